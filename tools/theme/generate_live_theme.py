#!/usr/bin/python3
"""Writes the fixture live theme: the configuration set a machine carries in "QMZ" after a theme
install, for tests and the panel simulator. It is the built-in theme with its tables reaching the
numbers the front end names past their built-in ends (pictures up to 3393, styles up to 4107; the
built-in message table holds every message already), so machine-state popups, structured families (their sub-family key pictures,
tab styles and topping-page backgrounds too), product keys from 100 and the topping pages of
every family can be drawn. Its own pictures are painted in the built-in theme's style (paint.py):
the machine-state popups a card and a pictogram, with no words, since the popups write their
texts, which are in the six languages of the message table. Kept apart from the built-in theme
(frontend/resources/theme), whose tables keep their documented row counts.

Usage: generate_live_theme.py [OUTPUT_DIR]   (default: tools/theme/livetheme of this repository)
       generate_live_theme.py --check [OUTPUT_DIR]   (exit 1 when the committed files differ)

Output: QMZ/Config/ (Config.ini and the message, service, image and style tables), QMZ/Image/
(the pictures the built-in theme does not carry; the others fall back to the embedded files of
the same name) and livetheme.qrc, which embeds the set under ":/livetheme/".
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalog as C  # noqa: E402
import generate_theme as G  # noqa: E402
import paint  # noqa: E402

LAST_MESSAGE = 2784
LAST_PICTURE = 3393
# The topping pages style their texts by family, adding an offset to the layout's styles
# (ToppingLayout::pageLook); the largest, the direct selections' accessible page, reaches 4107.
LAST_STYLE = 4107

# Popup pictures: number -> (file, colour scheme, pictogram, kind). The backgrounds are the
# popup's card at the size of the popup's item (800 x 800, shown unscaled); the state pictures
# fill the popup's media area (600 x 420); the dispensing-area popups 6 and 7 are drawn as the
# built-in popups 1 to 5 (700 x 500).
STATE_PICTURES = {
    3370: ('stato sfondo tazza.png', 'green', None, 'card'),
    3372: ('stato sfondo acqua.png', 'blue', None, 'card'),
    3373: ('stato sfondo.png', 'cream', None, 'card'),
    3375: ('stato 1.png', 'orange', 'busy', 'state'),
    3376: ('stato 2.png', 'red', 'notready', 'state'),
    3377: ('stato 3.png', 'orange', 'cups', 'state'),
    3379: ('stato acqua.png', 'blue', 'water', 'state'),
    3380: ('stato 6.png', 'teal', 'cleaning', 'state'),
    3381: ('stato 7.png', 'grey', 'notavailable', 'state'),
    3382: ('stato 8.png', 'grey', 'soldout', 'state'),
    3384: ('stato 10.png', 'red', 'outoforder', 'state'),
    3385: ('stato 11.png', 'red', 'link', 'state'),
    3386: ('stato 12.png', 'red', 'alarm', 'state'),
    3387: ('stato 13.png', 'dark', 'service', 'state'),
    3391: ('stato tazza.png', 'green', 'mug', 'state'),
    3392: ('popup bicchiere 6.png', 'blue', None, 'popup'),
    3393: ('popup bicchiere 7.png', 'blue', None, 'popup'),
}
PICTURE_SIZES = {'card': (800, 800), 'state': (600, 420), 'popup': (700, 500)}


def state_picture(name, scheme, mark, kind):
    w, h = PICTURE_SIZES[kind]
    if kind == 'state':
        return paint.draw(w, h, 'state-' + mark, scheme, ())
    return paint.draw(w, h, 'popup', scheme, (), name)


def messages():
    # The built-in table already reaches every message the front end names (the machine-state
    # and dispensing-area popups' texts among them).
    assert C.MESSAGE_ROWS > LAST_MESSAGE
    return G.message_table(C.messages())


# The sub-family keys of the structured family pages: six styles a family from 2855, two a
# sub-family, the key as it stands and the key shaded while another sub-family is chosen.
TAB_STYLES = (2855, 2890)
TAB_COLOUR = '-16777215'     # near black
# The shade over a key darkens it to about 8E8E8E: its name goes light grey, dimmed and still legible.
SHADED_TAB_COLOUR = '-1644826'  # light grey E6E6E6

def styles():
    """The built-in style table reaching LAST_STYLE: the machine-state popups' and sub-family
    keys' styles, and the catalog's looks past the built-in end (the topping pages' styles of
    the sixth family, the direct selections and the keys from 100)."""
    catalog = C.styles()
    rows = G.text_set(catalog)
    for n in range(C.STYLE_ROWS, LAST_STYLE + 1):
        if 2930 <= n <= 2952:
            rows.append('%d;Source Sans Pro,34,0;-16777215;MiddleCenter;0' % n)
        elif TAB_STYLES[0] <= n <= TAB_STYLES[1]:
            shaded = (n - TAB_STYLES[0]) % 2 == 1
            rows.append('%d;Source Sans Pro,30,1;%s;MiddleLeft;0' % (n, SHADED_TAB_COLOUR if shaded else TAB_COLOUR))
        else:
            rows.append(catalog[n].row if n in catalog else '%d;;0;;0' % n)
    return rows


# The sub-family key pictures (an icon a sub-family, the same three for every family) and the
# shade laid over a key while another sub-family is chosen, painted as the catalogue declares them.
SUBFAMILY_PICTURES = range(3080, 3099)


def subfamily_files(pictures):
    files = {}
    for n in SUBFAMILY_PICTURES:
        name = pictures[n].file
        w, h, shape, colour, lines = C.FILES[name]
        files[name] = paint.draw(w, h, shape, colour, lines, name)
    return files


# The topping pages' backgrounds while a structured family is chosen (ToppingLayout::pageLook):
# the built-in topping page's.
STRUCTURED_TOPPING_BACKGROUNDS = {3319: 'Sfondo topping famiglie strutturate',
                                  3320: 'Sfondo topping famiglie strutturate disabili'}


def structured_pictures(pictures):
    """Pictures of the product keys from 100, their linked products and option cups: the files of
    the built-in theme's keys 1-30, options and snacks, named again; and the topping pages'
    backgrounds of the structured families."""
    p = {}
    for key in range(100, 208):
        p[2 * key + 2902] = (C.cup_file((key - 100) % 30 + 1), 'Tazza Tasto %d' % key)
    for k in range(1, 7):
        p[2 * k + 3350] = (C.SNACK_FILES[k - 1], 'Snack %d tasto 100+' % k)
        p[2 * k + 3349] = ('logo snack.png', 'Logo snack %d tasto 100+' % k)
    for o in range(6):
        p[3322 + 2 * o] = (C.TOPPING_CUPS[o], 'Opzione %d tasto 100+' % (o + 1))
        p[3337 + 2 * o] = (C.TOPPING_CUPS[o], 'Opzione %d tasto 100+ spirale' % (o + 1))
    for n, note in STRUCTURED_TOPPING_BACKGROUNDS.items():
        p[n] = (pictures[236].file, note)
    return p


def back2_rows(pictures):
    rows = G.image_rows(pictures, *C.TABLE3, header=True)
    extra = structured_pictures(pictures)
    for n in range(C.TABLE3[1] + 1, LAST_PICTURE + 1):
        if n in STATE_PICTURES:
            name = STATE_PICTURES[n][0]
            rows.append('%d;%s;Popup' % (n, name))
        elif n in extra:
            rows.append('%d;%s;%s' % (n, extra[n][0], extra[n][1]))
        elif n in SUBFAMILY_PICTURES:
            rows.append('%d;%s;%s' % (n, pictures[n].file, pictures[n].role))
        else:
            rows.append('%d;;' % n)
    return rows


def generate():
    pictures = C.pictures()
    builtin = G.generate(with_pictures=False)
    out = {}
    out['QMZ/Config/Config.ini'] = builtin['QMZ/Config.ini']
    out['QMZ/Config/ServZBQ8147.csv'] = builtin['QMZ/ServZBQ8147.csv']
    out['QMZ/Config/immZBQ8147.csv'] = builtin['QMZ/immZBQ8147.csv']
    out['QMZ/Config/backZBQ8147.csv'] = builtin['QMZ/backZBQ8147.csv']
    out['QMZ/Config/MessZBQ8147.csv'] = G.utf16(messages(), '\n')
    out['QMZ/Config/back2ZBQ8147.csv'] = G.utf16(back2_rows(pictures), '\n')
    out['QMZ/Config/TextSet.csv'] = ''.join(r + '\n' for r in styles()).encode('ascii')
    for n, (name, scheme, mark, kind) in sorted(STATE_PICTURES.items()):
        out['QMZ/Image/' + name] = state_picture(name, scheme, mark, kind)
    for name, drawn in subfamily_files(pictures).items():
        out['QMZ/Image/' + name] = drawn
    lines = ['<!DOCTYPE RCC>', '<!-- Generated by tools/theme/generate_live_theme.py: do not edit. -->',
             '<RCC version="1.0">', '<qresource prefix="/livetheme">']
    for path in sorted(out):
        lines.append('    <file>%s</file>' % path)
    lines += ['</qresource>', '</RCC>']
    out['livetheme.qrc'] = ''.join(line + '\n' for line in lines).encode('utf-8')
    return out


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == '--check'
    if check:
        args = args[1:]
    target = os.path.abspath(args[0] if args else os.path.join(HERE, 'livetheme'))
    files = generate()
    if check:
        bad = []
        for rel, data in sorted(files.items()):
            path = os.path.join(target, rel)
            if not os.path.isfile(path) or open(path, 'rb').read() != data:
                bad.append(rel)
        for rel in bad:
            print('differs: ' + rel)
        return 1 if bad else 0
    for rel, data in files.items():
        path = os.path.join(target, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
    print('%d files written to %s' % (len(files), target))
    return 0


if __name__ == '__main__':
    sys.exit(main())
