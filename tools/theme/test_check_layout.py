#!/usr/bin/python3
"""The layout check finds each kind of fault in a small fixture theme and passes its clean twin:
a text too long for its label (also one that fits only at 96 dots per inch), an item leaving the
screen, two keys overlapping, a picture the tables do not hold, a picture cut by its item's frame,
a machine-state popup's text too long for the popup's label; keys the front end never shows
together are not overlaps. With real pictures: a tile narrower than its key, a badge, an
information key or a text off the tile, a key on the title band's edge, a text of low contrast on
the picture under it (also one the front end writes), a text across the band's edge, a stand-in
text. On a smaller screen, which shows the window scaled down whole, it finds the
same faults and notes how high the texts stand on the screen. Usage: test_check_layout.py (exit
status 0 when every case holds)."""

import contextlib
import io
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_layout as L  # noqa: E402
from PIL import Image, ImageDraw  # noqa: E402


def utf16(lines):
    return b'\xff\xfe' + ''.join(l + '\r\n' for l in lines).encode('utf-16-le')


def merged(base, changes):
    out = dict(base)
    out.update(changes)
    return out


def row(fields):
    out = [''] * 37
    for i, v in fields.items():
        out[i] = str(v)
    return ';'.join(out)


# Real pictures of the fixture (the others are stand-ins the check cannot open): a tile of
# 262 x 218, a light page with a dark title band 160 pixels high, a foot band from 1840 and a
# frame round the items, a badge and a dark plate. Table number -> (file, width, height, painter).
def _tile(d, w, h):
    d.rounded_rectangle((2, 2, w - 3, h - 3), 20, fill=(250, 246, 238, 255), outline=(226, 206, 182, 255), width=3)


def _page(d, w, h):
    d.rectangle((0, 0, w, h), fill=(247, 242, 234, 255))
    d.rectangle((0, 0, w, 159), fill=(120, 70, 30, 255))
    d.rectangle((0, 1840, w, h), fill=(120, 70, 30, 255))
    d.rectangle((12, 166, w - 13, 1834), outline=(197, 139, 82, 255), width=2)


PICTURES = {204: ('tile.png', 262, 218, _tile),
            205: ('page.png', 1080, 1920, _page),
            206: ('badge.png', 170, 42, lambda d, w, h: d.rectangle((0, 0, w, h), fill=(30, 100, 190, 255))),
            207: ('plate.png', 300, 115, lambda d, w, h: d.rectangle((0, 0, w, h), fill=(20, 30, 90, 255)))}
BLACK = -16777216


def theme(folder, rows, message='ESPRESSO', page=1, texts=None, styles=None):
    """A theme of one page: message 1 and style 1 (26 points, white), style 2 (26 points,
    black), plus `texts` (number -> text in every language) and `styles` (number -> points, or
    (points, colour))."""
    cfg = os.path.join(folder, 'QMZ', 'Config')
    img = os.path.join(folder, 'QMZ', 'Image')
    os.makedirs(cfg)
    os.makedirs(img)
    texts = merged({1: message}, texts or {})
    with open(os.path.join(cfg, 'MessZBQ8147.csv'), 'wb') as f:
        f.write(utf16(['0;it;en;de;fr;es;pt'] + ['%d;%s' % (n, ';'.join([texts[n]] * 6)) for n in sorted(texts)]))
    points = merged({1: 26, 2: (26, BLACK)}, styles or {})
    looks = {n: v if isinstance(v, tuple) else (v, -1) for n, v in points.items()}
    with open(os.path.join(cfg, 'TextSet.csv'), 'w') as f:
        f.write(';;;;\n' + ''.join('%d;Sans,%d,0;%d;MiddleCenter;0\n' % ((n,) + looks[n]) if n in looks else '%d;;0;;0\n' % n
                                   for n in range(1, max(looks) + 1)))
    with open(os.path.join(cfg, 'backZBQ8147.csv'), 'wb') as f:
        f.write(utf16(['0;Immagine;Note', '201;key.png;key', '202;;', '203;key.png;key'] +
                      ['%d;%s;' % (n, PICTURES[n][0]) for n in sorted(PICTURES)]))
    with open(os.path.join(img, 'key.png'), 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
    for name, w, h, paint in PICTURES.values():
        im = Image.new('RGBA', (w, h), (0, 0, 0, 0))
        paint(ImageDraw.Draw(im), w, h)
        im.save(os.path.join(img, name))
    layout = os.path.join(folder, 'layout.csv')
    with open(layout, 'w') as f:
        f.write('/P%d;' % page + ';' * 35 + '\n')
        for r in rows:
            f.write(r + '\n')
    return folder, layout


KEY = {0: 0, 1: 100, 2: 100, 3: 300, 4: 200, 5: 201, 21: 110, 22: 110, 23: 280, 24: 80, 25: 1, 27: 1, 35: 1}

CASES = [
    ('clean', [row(KEY), row(merged(KEY, {0: 1, 1: 500, 21: 510, 35: 2}))], 'ESPRESSO', []),
    ('text too long', [row(KEY)], 'CAPPUCCINO DECAFFEINATO CON PANNA', ['does not fit its label']),
    # A word that fits at 96 dots per inch but not at the 100 of Qt's offscreen screen, on which
    # the panel simulator and the screenshots draw: the panel's pictures show it cut.
    ('text cut at 100 dots per inch', [row(merged(KEY, {23: 270}))], 'DECAFFEINATO', ['does not fit its label']),
    # U+0015 in the language table is a line break on the panel: two lines do not fit one.
    ('line break of the language table', [row(KEY)], 'ESPRESSO\x15ESPRESSO', ['does not fit its label']),
    ('item outside the screen', [row(merged(KEY, {1: 900, 21: 910}))], 'ESPRESSO', ['leaves the screen']),
    ('overlapping keys', [row(KEY), row(merged(KEY, {0: 1, 1: 250, 21: 260, 35: 2}))], 'ESPRESSO',
     ['key overlaps key 1']),
    ('key on a key', [row(KEY), row({0: 1, 1: 120, 2: 120, 3: 50, 4: 50, 35: 2})], 'ESPRESSO', []),
    ('missing picture', [row(merged(KEY, {5: 202}))], 'ESPRESSO', ['picture 202 is not in the image tables']),
    # Past the end of the tables the panel shows its placeholder: a note, not a fault.
    ('picture past the tables', [row(merged(KEY, {5: 210}))], 'ESPRESSO', []),
    ('picture cut by its item', [row(merged(KEY, {6: 150, 7: 100, 8: 300, 9: 60, 10: 201}))], 'ESPRESSO',
     ['is cut by its item']),
    # Ids 4 and 5 of a home page: the centred snack key and the side snack key, never shown together.
    ('alternative keys', [row(merged(KEY, {0: 4})), row(merged(KEY, {0: 5, 1: 250, 21: 260, 35: 2}))], 'ESPRESSO', []),
]

# What the pictures show: a page with its title band (picture 205) and keys on tiles (204, drawn
# keeping their shape), badges (206), a dark plate (207). Black texts are style 2, white ones 1.
PAGE = row({0: 0, 1: 0, 2: 0, 3: 1080, 4: 1920, 5: 205})
CARD = {0: 1, 1: 100, 2: 200, 3: 262, 4: 218, 5: 204, 21: 110, 22: 300, 23: 242, 24: 60, 25: 1, 27: 2,
        28: 180, 29: 360, 30: 170, 31: 42, 33: 206, 34: 1, 35: 1}
WIDE = {3: 330, 4: 210, 23: 314}
INFO = {0: 2, 1: 112, 2: 356, 3: 50, 4: 50, 6: 112, 7: 356, 8: 50, 9: 50, 10: 201, 35: 2}
LOOK_CASES = [
    ('card of its key\'s shape', [PAGE, row(CARD), row(merged(INFO, {1: 115, 6: 115}))], 'ESPRESSO', []),
    # A tile drawn keeping its shape on a wider key: 252 pixels of the key's 330, centred.
    ('tile narrower than its key', [PAGE, row(merged(CARD, WIDE))], 'ESPRESSO', ['narrower than its key']),
    ('badge outside its card', [PAGE, row(merged(CARD, {28: 200}))], 'ESPRESSO', ['badge 200,360 170x42 lies outside']),
    ('information key off its card', [PAGE, row(merged(CARD, WIDE)), row(merged(INFO, {1: 104, 6: 104}))], 'ESPRESSO',
     ['narrower than its key', 'key 104,356 50x50 lies on key 1 but outside its card']),
    ('text wider than its card', [PAGE, row(merged(CARD, WIDE))], 'DECAFFEINATO',
     ['narrower than its key', 'px wide, its card']),
    ('key on the title band\'s edge', [PAGE, row(merged(CARD, {2: 160, 22: 260, 29: 320}))], 'ESPRESSO',
     ['on the title band\'s edge']),
    ('key on the foot band\'s edge', [PAGE, row(merged(CARD, {2: 1630, 22: 1730, 29: 1790}))], 'ESPRESSO',
     ['on the foot band\'s edge']),
    ('white text on a light card', [PAGE, row(merged(CARD, {27: 1}))], 'ESPRESSO', ['contrast']),
    ('black text on a dark plate', [PAGE, row({0: 1, 1: 100, 2: 1700, 3: 300, 4: 115, 5: 207, 21: 110, 22: 1710,
                                               23: 280, 24: 90, 25: 1, 27: 2})], 'ESPRESSO', ['contrast']),
    ('white text on a dark plate', [PAGE, row({0: 1, 1: 100, 2: 1700, 3: 300, 4: 115, 5: 207, 21: 110, 22: 1710,
                                               23: 280, 24: 90, 25: 1, 27: 1})], 'ESPRESSO', []),
    # A text written by the front end (no message): its colour still counts.
    ('a written text on a dark plate', [PAGE, row({0: 1, 1: 100, 2: 1700, 3: 300, 4: 115, 5: 207, 21: 110, 22: 1710,
                                                   23: 280, 24: 90, 27: 2})], 'ESPRESSO', ['contrast']),
    ('text on the band\'s edge', [PAGE, row({0: 1, 1: 100, 2: 120, 3: 800, 4: 80, 21: 100, 22: 120, 23: 800, 24: 80,
                                             25: 1, 27: 2})], 'ESPRESSO', ['across an edge']),
    ('stand-in text', [PAGE, row(CARD)], 'Topping 1', ['stand-in text']),
    # The page's frame runs at x 12 and 1066: a key picture at x 5 lies across it.
    ('key across the page frame', [PAGE, row({0: 1, 1: 5, 2: 1030, 3: 140, 4: 140, 5: 204, 35: 1})], 'ESPRESSO',
     ['runs across the page frame\'s side']),
    ('key inside the page frame', [PAGE, row({0: 1, 1: 24, 2: 1030, 3: 140, 4: 140, 5: 204, 35: 1})], 'ESPRESSO', []),
]
# The standby page (35) shows the operator's pictures over its background: its texts need a
# plate of their own.
STANDBY_CASES = [
    ('standby text on the standby picture', [PAGE, row({0: 1, 1: 100, 2: 1700, 3: 300, 4: 115, 21: 110, 22: 1710,
                                                        23: 280, 24: 90, 27: 2})], ['lies on the standby picture']),
    ('standby text on a plate', [PAGE, row({0: 1, 1: 100, 2: 1700, 3: 300, 4: 115, 5: 207, 21: 110, 22: 1710,
                                            23: 280, 24: 90, 27: 1})], []),
]

# The machine-state popup of page 68 (item 1575): the texts of its kinds are not in the row, the
# front end writes them. Sold out (kind 8): message 2767 and 2774 in style 2937, 34 points (two
# lines of 53 px in the first label, 140 px high). name, texts, the kinds of fault expected.
STATE_POPUP = row({0: 1575, 1: 140, 2: 560, 3: 800, 4: 800, 21: 190, 22: 1060, 23: 700, 24: 140,
                   28: 190, 29: 1210, 30: 700, 31: 110})
POPUP_CASES = [
    ('state popup texts that fit', {2767: 'PRODUKT' + '\x15' + 'AUSVERKAUFT', 2774: 'BALD WIEDER DA'}, []),
    ('state popup text too long', {2767: 'PRODUKT LEIDER AUSVERKAUFT, BITTE ETWAS ANDERES WÄHLEN',
                                   2774: 'BALD WIEDER DA'}, ['popup message 2767 in']),
    ('state popup second text too long', {2767: 'AUSVERKAUFT', 2774: 'BALD WIEDER DA\x15DANKE\x15BIS BALD'},
     ['popup message 2774 in']),
    # A theme whose tables end before the popup's numbers: the panel shows no text, nothing to check.
    ('state popup past the tables', {}, []),
]

# The command line on other screens: name, rows, message, --size, the kinds of fault expected,
# lines expected in the output. The fixture's one text is 26 points, 35 px in the window.
SCALED = '800x480: the 1080x1920 window scaled by 0.25 to 270x480 at 265,0'
SCREEN_CASES = [
    ('clean at 800x480', [row(KEY)], 'ESPRESSO', '800x480', [],
     ['note: page 1: smallest text 8.8 px high on the screen (item 0, style 1: 35 px in the window)',
      'screen %s; smallest text 8.8 px high (page 1 item 0)' % SCALED, '0 faults']),
    ('text too long at 800x480', [row(KEY)], 'CAPPUCCINO DECAFFEINATO CON PANNA', '800x480',
     ['does not fit its label'], ['screen %s; smallest text 8.8 px high' % SCALED]),
    ('item outside the screen at 800x480', [row(merged(KEY, {1: 900, 21: 910}))], 'ESPRESSO', '800x480',
     ['leaves the screen'], []),
    ('overlapping keys at 800x480', [row(KEY), row(merged(KEY, {0: 1, 1: 250, 21: 260, 35: 2}))], 'ESPRESSO',
     '800x480', ['key overlaps key 1'], []),
    # Scaled by 5/12, an item that ends on the window's right edge still lies inside it.
    ('item on the window\'s edge at 1280x800', [row(merged(KEY, {1: 778, 3: 302, 21: 788}))], 'ESPRESSO',
     '1280x800', [],
     ['screen 1280x800: the 1080x1920 window scaled by 0.4167 to 450x800 at 415,0; smallest text 14.6 px high']),
    # A bigger screen shows the window unscaled at its corner: the window's edge is still the limit.
    ('bigger screen', [row(merged(KEY, {1: 900, 21: 910}))], 'ESPRESSO', '1200x2000', ['leaves the screen'],
     ['screen 1200x2000: the 1080x1920 window unscaled at 0,0; smallest text 35.0 px high (page 1 item 0)']),
    ('no texts', [row(merged(KEY, {25: 0}))], 'ESPRESSO', '800x480', [], ['screen %s; no texts' % SCALED]),
]


def found_all(expected, faults):
    """Every expected kind is found and nothing else is."""
    return all(any(e in f for f in faults) for e in expected) and all(any(e in f for e in expected) for f in faults)


def run_check(folder, layout, size):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = L.main(['check_layout.py', '--theme', folder, '--layout', layout, '--size', size])
    return status, out.getvalue().splitlines()


def main():
    failed = 0
    for name, rows, message, expected in CASES:
        with tempfile.TemporaryDirectory() as d:
            folder, layout = theme(d, rows, message)
            faults = L.check(folder, layout)
        ok = found_all(expected, faults)
        print('%s: %s%s' % ('PASS' if ok else 'FAIL', name, '' if ok else ' -> %r' % faults))
        failed += 0 if ok else 1
    for name, rows, message, expected in LOOK_CASES:
        with tempfile.TemporaryDirectory() as d:
            folder, layout = theme(d, rows, message)
            faults = L.check(folder, layout)
        ok = found_all(expected, faults)
        print('%s: %s%s' % ('PASS' if ok else 'FAIL', name, '' if ok else ' -> %r' % faults))
        failed += 0 if ok else 1
    for name, rows, expected in STANDBY_CASES:
        with tempfile.TemporaryDirectory() as d:
            folder, layout = theme(d, rows, page=35)
            faults = L.check(folder, layout)
        ok = found_all(expected, faults)
        print('%s: %s%s' % ('PASS' if ok else 'FAIL', name, '' if ok else ' -> %r' % faults))
        failed += 0 if ok else 1
    for name, texts, expected in POPUP_CASES:
        with tempfile.TemporaryDirectory() as d:
            folder, layout = theme(d, [STATE_POPUP], page=68, texts=texts, styles={2937: 34} if texts else None)
            faults = L.check(folder, layout)
        ok = found_all(expected, faults)
        print('%s: %s%s' % ('PASS' if ok else 'FAIL', name, '' if ok else ' -> %r' % faults))
        failed += 0 if ok else 1
    for name, rows, message, size, expected, lines in SCREEN_CASES:
        with tempfile.TemporaryDirectory() as d:
            folder, layout = theme(d, rows, message)
            status, output = run_check(folder, layout, size)
        faults = [l for l in output if l.startswith('page ')]
        ok = found_all(expected, faults) and status == (1 if expected else 0) and \
            all(any(l.startswith(e) for l in output) for e in lines)
        print('%s: %s%s' % ('PASS' if ok else 'FAIL', name, '' if ok else ' -> status %d %r' % (status, output)))
        failed += 0 if ok else 1
    total = len(CASES) + len(LOOK_CASES) + len(STANDBY_CASES) + len(POPUP_CASES) + len(SCREEN_CASES)
    print('%d passed, %d failed' % (total - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
