#!/usr/bin/python3
"""Writes the fixture live theme: the configuration set a machine carries in "QMZ" after a theme
install, for tests and the panel simulator. It is the built-in theme with its tables reaching the
numbers the front end names past their built-in ends (messages up to 2784, pictures up to 3393,
styles up to 2952), so machine-state popups, structured families (their sub-family key pictures
and tab styles too) and product keys from 100 can be drawn. Kept apart from the built-in theme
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
import pictures as P  # noqa: E402

LAST_MESSAGE = 2784
LAST_PICTURE = 3393
LAST_STYLE = 2952

# Machine-state popups by kind: (text, second text) in English; every language shows the same.
STATE_TEXTS = {
    2760: 'MACHINE BUSY<br>PLEASE WAIT', 2761: 'MACHINE NOT READY', 2762: 'CUPS RUNNING OUT',
    2763: 'WATER LOADING', 2764: 'WATER LOADING<br>PLEASE WAIT', 2765: 'CLEANING IN PROGRESS',
    2766: 'PRODUCT NOT AVAILABLE', 2767: 'PRODUCT SOLD OUT', 2768: 'SELECTION NOT AVAILABLE',
    2769: 'OUT OF ORDER', 2770: 'COMMUNICATION ERROR', 2771: 'MACHINE IN ALARM',
    2772: 'MACHINE STATE', 2773: 'PLEASE CHOOSE ANOTHER PRODUCT', 2774: 'REFILL EXPECTED SOON',
    2775: 'PLEASE CHOOSE ANOTHER PRODUCT', 2776: 'MACHINE STATE', 2777: 'MACHINE STATE',
    2778: 'MACHINE STATE', 2779: 'MAINTENANCE IN PROGRESS', 2780: 'MACHINE STATE', 2781: 'MACHINE STATE',
    2782: 'YOUR OWN MUG?<br>PLACE IT AND CONFIRM', 2783: 'CHECK THE CUP<br>AND CONFIRM',
    2784: 'REMOVE THE CUP',
}

# Popup pictures: number -> (file, colour, caption lines)
STATE_PICTURES = {
    3370: ('stato sfondo tazza.png', 'green', ('MUG',), 'background'),
    3372: ('stato sfondo acqua.png', 'teal', ('WATER',), 'background'),
    3373: ('stato sfondo.png', 'grey', ('MACHINE STATE',), 'background'),
    3375: ('stato 1.png', 'orange', ('BUSY',), 'icon'),
    3376: ('stato 2.png', 'red', ('NOT', 'READY'), 'icon'),
    3377: ('stato 3.png', 'orange', ('CUPS',), 'icon'),
    3379: ('stato acqua.png', 'blue', ('WATER',), 'icon'),
    3380: ('stato 6.png', 'teal', ('CLEANING',), 'icon'),
    3381: ('stato 7.png', 'grey', ('NOT', 'AVAILABLE'), 'icon'),
    3382: ('stato 8.png', 'grey', ('SOLD OUT',), 'icon'),
    3384: ('stato 10.png', 'red', ('OUT OF', 'ORDER'), 'icon'),
    3385: ('stato 11.png', 'red', ('LINK',), 'icon'),
    3386: ('stato 12.png', 'red', ('ALARM',), 'icon'),
    3387: ('stato 13.png', 'dark', ('SERVICE',), 'icon'),
    3391: ('stato tazza.png', 'green', ('MUG',), 'icon'),
    3392: ('popup bicchiere 6.png', 'blue', ('CHECK', 'THE CUP'), 'popup'),
    3393: ('popup bicchiere 7.png', 'blue', ('REMOVE', 'THE CUP'), 'popup'),
}


def messages():
    rows = G.message_table(C.messages())
    for n in range(C.MESSAGE_ROWS, LAST_MESSAGE + 1):
        text = STATE_TEXTS.get(n, '')
        rows.append(';'.join([str(n)] + [text] * 6))
    return rows


# The sub-family keys of the structured family pages: six styles a family from 2855, two a
# sub-family, the key as it stands and the key shaded while another sub-family is chosen.
TAB_STYLES = (2855, 2890)
TAB_COLOUR = '-16777215'     # near black
SHADED_TAB_COLOUR = '-6381922'  # grey 9E9E9E


def styles():
    rows = G.text_set(C.styles())
    for n in range(C.STYLE_ROWS, LAST_STYLE + 1):
        if 2930 <= n <= 2952:
            rows.append('%d;Source Sans Pro,34,0;-16777215;MiddleCenter;0' % n)
        elif TAB_STYLES[0] <= n <= TAB_STYLES[1]:
            shaded = (n - TAB_STYLES[0]) % 2 == 1
            rows.append('%d;Source Sans Pro,30,1;%s;MiddleLeft;0' % (n, SHADED_TAB_COLOUR if shaded else TAB_COLOUR))
        else:
            rows.append('%d;;0;;0' % n)
    return rows


# The sub-family key pictures (an icon a sub-family, the same three for every family) and the
# shade laid over a key while another sub-family is chosen, drawn as the catalogue declares them.
SUBFAMILY_PICTURES = range(3080, 3099)


def subfamily_files(pictures):
    files = {}
    for n in SUBFAMILY_PICTURES:
        name = pictures[n].file
        w, h, shape, colour, lines = C.FILES[name]
        files[name] = P.draw(w, h, shape, colour, lines)
    return files


def structured_pictures():
    """Pictures of the product keys from 100, their linked products and option cups: the files of
    the built-in theme's keys 1-30, options and snacks, named again."""
    p = {}
    for key in range(100, 208):
        p[2 * key + 2902] = (C.cup_file((key - 100) % 30 + 1), 'Tazza Tasto %d' % key)
    for k in range(1, 7):
        p[2 * k + 3350] = (C.SNACK_FILES[k - 1], 'Snack %d tasto 100+' % k)
        p[2 * k + 3349] = ('logo snack.png', 'Logo snack %d tasto 100+' % k)
    for o in range(6):
        p[3322 + 2 * o] = (C.TOPPING_CUPS[o], 'Opzione %d tasto 100+' % (o + 1))
        p[3337 + 2 * o] = (C.TOPPING_CUPS[o], 'Opzione %d tasto 100+ spirale' % (o + 1))
    return p


def back2_rows(pictures):
    rows = G.image_rows(pictures, *C.TABLE3, header=True)
    extra = structured_pictures()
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
    for n, (name, colour, lines, shape) in sorted(STATE_PICTURES.items()):
        if shape == 'background':
            size = (900, 1300)
            drawn = P.draw(size[0], size[1], 'popup', colour, ())
        elif shape == 'popup':
            drawn = P.draw(700, 500, 'popup', colour, lines)
        else:
            drawn = P.draw(400, 400, 'icon', colour, lines)
        out['QMZ/Image/' + name] = drawn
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
