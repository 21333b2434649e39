#!/usr/bin/python3
"""Checks a theme's pages against its layout table, the way the panel lays them out: every text
fits its label at its style in each of the six languages, no item leaves the screen, keys do not
overlap each other (a small key laid wholly on a bigger one, like an information key on a
product tile, is allowed), and every picture a row names is in the image tables and in the
image folder.

Usage: check_layout.py [--theme DIR] [--layout FILE] [--size WxH] [--images DIR] [--quiet]

  --theme DIR    a theme folder: DIR/QMZ/Config/*.csv and DIR/QMZ/Image (as installed on a
                 panel or in a theme archive), or the built-in layout of DIR/QMZ/*.csv
                 (default: frontend/resources/theme of this repository)
  --layout FILE  the page-layout table (default: frontend/resources/layout/temaRQ.csv)
  --size WxH     the panel's screen (default 1080x1920). The front end lays its pages out at
                 1080x1920 on every screen; a screen smaller in either dimension shows that
                 window scaled down uniformly to fit, centred on black, and a bigger one shows it
                 unscaled at its top-left corner.
  --images DIR   a further folder of pictures the panel finds the theme's files in (a live
                 theme that carries only the pictures the built-in theme lacks: the built-in
                 ones, frontend/resources/theme/QMZ/Image); may be given more than once
  --quiet        only the summary lines

Prints one line per fault, "page P item ID: reason", notes ("note: ...") that are not faults,
among them each page's smallest text as the screen shows it, and two summary lines: the screen
with its scale and smallest text, and the number of faults. Ends with status 1 when there is
any fault. Texts are measured with the panel's font (DejaVu Sans), wrapped at word boundaries as
the panel's labels wrap them, inside their one-pixel frame: their widths at 100 dots per inch, as
Qt's offscreen screen draws them (the panel simulator's pictures and the screenshots; a panel's X
screen at 96 leaves them more room), their lines as tall as at 96."""

import os
import sys
from fractions import Fraction

from PIL import ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
LAYOUT_W, LAYOUT_H = 1080, 1920
LANGUAGES = ('Italian', 'English', 'German', 'French', 'Spanish', 'Portuguese')
# The image tables and the numbers each one holds (a live theme's last table may run past the
# built-in one's end, 3068).
IMAGE_TABLES = (('immZBQ8147.csv', 0, 200), ('backZBQ8147.csv', 201, 1085), ('back2ZBQ8147.csv', 1086, 3499))

# Field positions of a layout row (37 fields).
ID, X, Y, W, H, BG = 0, 1, 2, 3, 4, 5
IMGS = (6, 11, 16)            # x, y, w, h, picture
LABELS = (21, 28)             # x, y, w, h, message, background picture, style
KEY, NOTE = 35, 36


# What the front end does with some rows, by item id (the ids are the front end's own, the same
# in every theme's layout table).
#
# The topping set-up page 45 lays some of its items on four group widgets; their coordinates in
# the table count from the group's corner.
GROUPS = {'wdgPer': (0, 786), 'wdgScp': (0, 1050), 'wdgTop': (0, 1198), 'wdgSnack': (0, 1474)}
GROUP_OF = {}
for _ids, _g in (((886, 889, 892, 903), 'wdgScp'), ((890, 891, 893, 894, 904, 1265), 'wdgTop'),
                 (tuple(range(906, 918)) + (922,), 'wdgSnack'), (tuple(range(1266, 1278)), 'wdgPer')):
    for _i in _ids:
        GROUP_OF[_i] = _g

# Rows of the pages that hold items for other pages (38: the sugar keys and captions of the
# confirmation and topping pages; 56: the personalisation items of pages 45 and 34): the page
# each one is shown on.
HOST = {826: 14, 827: 14, 828: 15, 829: 15, 830: 32, 831: 32, 832: 32, 833: 26, 834: 26, 835: 24,
        836: 24, 837: 14, 838: 15, 839: 24, 840: 26, 841: 32, 842: 34, 843: 34, 844: 34, 845: 34}
HOST.update({i: 45 for i in range(1265, 1278)})
HOST.update({i: 34 for i in range(1278, 1293)})

# Keys the front end never shows together: on each line, sets of ids of which one at most is on
# the screen at a time.
ALTERNATIVES = [
    # Home pages: the centred snack key, or the snack and menu keys side by side.
    ({4}, {5, 6}), ({31}, {32, 33}), ({59}, {60, 61}), ({362}, {363, 364}), ({389}, {390, 391}),
    ({417}, {418, 419}), ({992}, {993, 994}), ({1021}, {1022, 1023}),
    # The touch-error popup: cancel and confirm, or a centred cancel alone.
    ({847, 848}, {849}),
    # QR payment: the choice of the app, its accessible twin, the code with its cancel key and
    # the accessible code.
    ({1294, 1295}, {1300, 1301}, {1308}, {1312}),
    # Payment system: the choice, its accessible twin, the cash request with its cancel key.
    ({1315, 1316}, {1321, 1322}, {1330}),
    # Direct selection: the family row for three, four, five or six families.
    (set(range(1413, 1416)), set(range(1416, 1420)), set(range(1420, 1425)), set(range(1425, 1431))),
    # Accessible structured pages: the sub-family keys, or the chosen sub-family's product panel.
    ({1510, 1511}, set(range(1512, 1537))),
    ({1542, 1543, 1544}, set(range(1545, 1570))),
]
# Texts the front end writes into a popup's label instead of the row's own (the rows name one
# message, or none): page, item, label (0 or 1), message, style (None: the row's). The
# dispensing-area popups (page 39) show message 131 + condition - 1 for conditions 1 to 5 and
# messages 2783 and 2784 for 6 and 7 (CustomerPopups::areaPopup); the machine-state popups
# (pages 67 to 69) show their kind's texts (StatePopupKinds), and on page 68 the second style
# dresses the first label too. Numbers past a theme's tables are not shown, so not checked.
POPUP_TEXTS = [(39, 846, 0, 131 + c, None) for c in range(1, 5)] + [(39, 846, 0, 2783, 2812), (39, 846, 0, 2784, 2952)]
for _text, _style in ((2760, 2930), (2761, 2931), (2762, 2932), (2763, 2933), (2765, 2935), (2769, 2939),
                      (2770, 2940), (2771, 2941), (2779, 2949)):
    POPUP_TEXTS.append((67, 1574, 0, _text, _style))
for _text, _text2, _style2 in ((2766, 2773, 2936), (2767, 2774, 2937), (2768, 2775, 2938)):
    POPUP_TEXTS += [(68, 1575, 0, _text, _style2), (68, 1575, 1, _text2, _style2)]
POPUP_TEXTS += [(69, 1576, 0, 2764, 2942), (69, 1576, 0, 2782, 2952)]

_VARIANT = {}
for _n, _sets in enumerate(ALTERNATIVES):
    for _v, _ids in enumerate(_sets):
        for _i in _ids:
            _VARIANT[_i] = (_n, _v)


def never_together(a, b):
    va, vb = _VARIANT.get(a), _VARIANT.get(b)
    return va is not None and vb is not None and va[0] == vb[0] and va[1] != vb[1]


class Fault(Exception):
    pass


class Screen:
    """What a screen of W x H shows of the panel's window, which the front end lays out at
    1080 x 1920 on every screen: on a screen smaller in either dimension, the whole window scaled
    by min(W/1080, H/1920) and centred, black around it; on a bigger one, the window unscaled at
    the top-left corner. A uniform scale keeps every fit, cut and overlap of the window, so the
    page check holds on every screen once it holds in the window; what the scale changes is how
    high the texts stand on the glass. Exact fractions: an item that ends on the window's edge
    stays inside it at every scale."""

    def __init__(self, width=LAYOUT_W, height=LAYOUT_H):
        if width <= 0 or height <= 0:
            raise Fault('the screen %dx%d has no area' % (width, height))
        self.width, self.height = width, height
        self.scale = min(Fraction(1), Fraction(width, LAYOUT_W), Fraction(height, LAYOUT_H))
        if self.scale < 1:
            self.left = (width - LAYOUT_W * self.scale) / 2
            self.top = (height - LAYOUT_H * self.scale) / 2
        else:
            self.left = self.top = Fraction(0)

    def place(self, x, y, w, h):
        """Where a rectangle of the window lies on the screen."""
        s = self.scale
        return (self.left + x * s, self.top + y * s, w * s, h * s)

    def shows(self, x, y, w, h):
        """Whether a rectangle of the window lies wholly in the part of the screen that shows
        the window."""
        wx, wy, ww, wh = self.place(0, 0, LAYOUT_W, LAYOUT_H)
        sx, sy, sw, sh = self.place(x, y, w, h)
        return sx >= wx and sy >= wy and sx + sw <= wx + ww and sy + sh <= wy + wh

    def text_height(self, px):
        """The height on the screen of a font of `px` pixels in the window."""
        return float(px * self.scale)

    def describe(self):
        wx, wy, ww, wh = self.place(0, 0, LAYOUT_W, LAYOUT_H)
        if self.scale == 1:
            how = 'unscaled'
        else:
            how = 'scaled by %.4g to %gx%g' % (float(self.scale), round(float(ww), 1), round(float(wh), 1))
        return 'screen %dx%d: the %dx%d window %s at %d,%d' % (self.width, self.height, LAYOUT_W, LAYOUT_H,
                                                                how, int(wx), int(wy))


def read_utf16_table(path):
    with open(path, 'rb') as f:
        data = f.read(16 << 20)
    if data.startswith(b'\xff\xfe'):
        data = data[2:]
    text = data.decode('utf-16-le', errors='replace')
    return [line.rstrip('\r') for line in text.split('\n')]


def table_folder(theme):
    for sub in ('QMZ/Config', 'QMZ'):
        folder = os.path.join(theme, sub)
        if os.path.isfile(os.path.join(folder, 'MessZBQ8147.csv')):
            return folder
    raise Fault('no MessZBQ8147.csv under %s/QMZ/Config or %s/QMZ' % (theme, theme))


def read_messages(folder):
    messages = {}
    for line in read_utf16_table(os.path.join(folder, 'MessZBQ8147.csv'))[1:]:
        fields = line.split(';')
        if fields and fields[0].strip().isdigit():
            messages[int(fields[0])] = fields[1:7] + [''] * (6 - len(fields[1:7]))
    return messages


def read_styles(folder):
    styles = {}
    path = os.path.join(folder, 'TextSet.csv')
    with open(path, encoding='latin-1') as f:
        rows = f.read(8 << 20).split('\n')
    for n, row in enumerate(rows):
        fields = row.rstrip('\r').split(';')
        if len(fields) < 2 or not fields[1]:
            continue
        font = fields[1].split(',')
        if len(font) < 3:
            continue
        try:
            styles[n] = int(font[1].strip())
        except ValueError:
            continue
    return styles


def read_pictures(folder):
    pictures = {}
    for name, first, last in IMAGE_TABLES:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        for line in read_utf16_table(path):
            fields = line.split(';')
            if len(fields) >= 2 and fields[0].strip().isdigit():
                n = int(fields[0])
                if first <= n <= last and fields[1]:
                    pictures[n] = fields[1]
    return pictures


def read_layout(path):
    pages = {}
    page = None
    with open(path, encoding='latin-1') as f:
        for line in f:
            fields = line.rstrip('\r\n').split(';')
            if fields[0].startswith('/P'):
                try:
                    page = int(fields[0][2:])
                except ValueError:
                    page = None
                if page is not None:
                    pages.setdefault(page, [])
                continue
            if page is None or len(fields) < 37 or not fields[0].lstrip('-').isdigit():
                continue
            pages[page].append(fields)
    return pages


def num(fields, i):
    try:
        return int(fields[i])
    except (ValueError, IndexError):
        return 0


# The dots per inch a label's text is laid out at: a panel's X screen has 96, Qt's offscreen
# screen 100 (its font sizes in pixels are a twenty-fifth larger). A text must fit both: its
# words are wrapped at the widths of the wider, and a line is as tall as its glyphs at 96 (the
# few pixels more of a line at 100 are space above and below the glyphs, which the label's
# centring leaves visible).
WRAP_DPI, LINE_DPI = 100, 96
REFERENCE_PX = 1000   # widths are measured once at this size and scaled


class Measure:
    """Word-wrapped text in a box, as a panel label lays it out."""

    def __init__(self):
        self.fonts = {}
        self.reference = ImageFont.truetype(FONT, REFERENCE_PX)

    @staticmethod
    def pixels(points):
        """The pixel size of a font of `points` on the panel (96 dots per inch)."""
        return max(1, round(points * LINE_DPI / 72.0))

    def font(self, points):
        px = self.pixels(points)
        if px not in self.fonts:
            self.fonts[px] = ImageFont.truetype(FONT, px)
        return self.fonts[px]

    def width(self, text, points):
        """The text's width in pixels at WRAP_DPI (fractional sizes, as Qt lays text out)."""
        return self.reference.getlength(text) * points * WRAP_DPI / 72.0 / REFERENCE_PX

    def fits(self, text, points, w, h):
        """None when the text fits, else the reason."""
        ascent, descent = self.font(points).getmetrics()
        line_h = ascent + descent
        inner_w, inner_h = w - 2, h - 2
        lines = 0
        # The language table marks a line break with U+0015; the panel shows it as <br>.
        for paragraph in text.replace('\x15', '\n').replace('<br>', '\n').split('\n'):
            words = paragraph.split()
            if not words:
                lines += 1
                continue
            current = ''
            for word in words:
                if self.width(word, points) > inner_w:
                    return 'the word "%s" is %d px wide, the label %d' % (word, self.width(word, points), inner_w)
                candidate = word if not current else current + ' ' + word
                if self.width(candidate, points) <= inner_w:
                    current = candidate
                else:
                    lines += 1
                    current = word
            lines += 1
        if lines * line_h > inner_h:
            return '%d lines of %d px need %d px, the label has %d' % (lines, line_h, lines * line_h, inner_h)
        return None


def check(theme, layout, screen=None, notes=None, texts=None, images=()):
    """The faults of the theme's pages on `screen` (default: a 1080 x 1920 one); `notes`, when
    given, receives the pictures named past the end of the image tables (the panel shows its
    placeholder picture for them: the built-in tables end at 3068, and some pictures of the
    structured family pages lie beyond, for a live theme); `texts`, when given, receives for each
    page that shows a text its smallest one, as (font pixels in the window, item id, style)."""
    screen = screen or Screen()
    faults = []
    folder = table_folder(theme)
    messages = read_messages(folder)
    styles = read_styles(folder)
    pictures = read_pictures(folder)
    last_picture = max(pictures) if pictures else 0
    image_dirs = [os.path.join(theme, 'QMZ', 'Image')] + list(images)
    pages = read_layout(layout)
    measure = Measure()

    def fault(page, row, reason):
        faults.append('page %d item %s: %s' % (page, row[ID], reason))

    def on_screen(page, row, what, x, y, w, h):
        if w <= 0 or h <= 0:
            return
        if not screen.shows(x, y, w, h):
            fault(page, row, '%s %d,%d %dx%d leaves the screen' % (what, x, y, w, h))

    def within(page, row, what, at):
        """A picture or label is a child of its item: the panel places it at the distance of its
        corner from the item's corner, and the item's frame cuts what lies outside. Returns the
        part left visible (a label's text must fit that part)."""
        w, h = num(row, at + 2), num(row, at + 3)
        rx, ry = abs(num(row, at) - num(row, X)), abs(num(row, at + 1) - num(row, Y))
        iw, ih = num(row, W), num(row, H)
        visible_w, visible_h = max(0, min(w, iw - rx)), max(0, min(h, ih - ry))
        if w > 0 and h > 0 and what == 'picture' and (visible_w < w or visible_h < h):
            fault(page, row, '%s %d,%d %dx%d is cut by its item\'s frame %dx%d'
                  % (what, num(row, at), num(row, at + 1), w, h, iw, ih))
        return visible_w, visible_h

    def picture(page, row, n, what):
        if n <= 0:
            return
        name = pictures.get(n)
        if not name and n > last_picture:
            if notes is not None:
                notes.append('page %d item %s: %s picture %d lies past the image tables (the panel shows its '
                             'placeholder)' % (page, row[ID], what, n))
        elif not name:
            fault(page, row, '%s picture %d is not in the image tables' % (what, n))
        elif not any(os.path.isfile(os.path.join(d, name)) for d in image_dirs):
            fault(page, row, '%s picture %d "%s" is not in the image folder' % (what, n, name))

    def fits(page, row, vw, vh, msg, style, what):
        for lang, text in enumerate(messages[msg]):
            if not text:
                continue
            reason = measure.fits(text, styles[style], vw, vh)
            if reason:
                fault(page, row, '%s %d in %s ("%s") does not fit its label: %s'
                      % (what, msg, LANGUAGES[lang], text, reason))

    keys = {}
    for page in sorted(pages):
        for row in pages[page]:
            x, y, w, h = num(row, X), num(row, Y), num(row, W), num(row, H)
            if w <= 0 or h <= 0:
                continue
            rid = num(row, ID)
            dx, dy = GROUPS.get(GROUP_OF.get(rid), (0, 0))
            whole_page = x == 0 and y == 0 and w == LAYOUT_W and h == LAYOUT_H
            on_screen(page, row, 'item', x + dx, y + dy, w, h)
            picture(page, row, num(row, BG), 'background')
            for at in IMGS:
                within(page, row, 'picture', at)
                picture(page, row, num(row, at + 4), 'item')
            for at in LABELS:
                lw, lh = num(row, at + 2), num(row, at + 3)
                if lw <= 0 or lh <= 0:
                    continue
                vw, vh = within(page, row, 'label', at)
                picture(page, row, num(row, at + 5), 'label')
                msg, style = num(row, at + 4), num(row, at + 6)
                if msg <= 0 or msg not in messages or style not in styles:
                    continue
                if texts is not None and vw > 0 and vh > 0 and any(messages[msg]):
                    shown = (measure.pixels(styles[style]), rid, style)
                    host = HOST.get(rid, page)
                    texts[host] = min(texts.get(host, shown), shown)
                fits(page, row, vw, vh, msg, style, 'message')
            if num(row, KEY) > 0 and not whole_page:
                keys.setdefault(HOST.get(rid, page), []).append((page, row, (x + dx, y + dy, x + dx + w, y + dy + h)))
    for page, item, label, msg, style in POPUP_TEXTS:
        row = next((r for r in pages.get(page, ()) if num(r, ID) == item), None)
        if row is None:
            continue
        at = LABELS[label]
        if style is None:
            style = num(row, at + 6)
        if msg not in messages or style not in styles or num(row, at + 2) <= 0 or num(row, at + 3) <= 0:
            continue
        vw, vh = within(page, row, 'label', at)
        fits(page, row, vw, vh, msg, style, 'popup message')
    for host in sorted(keys):
        on_host = keys[host]
        for i in range(len(on_host)):
            for j in range(i + 1, len(on_host)):
                (pa, ra, a), (pb, rb, b) = on_host[i], on_host[j]
                if never_together(num(ra, ID), num(rb, ID)):
                    continue
                ix = min(a[2], b[2]) - max(a[0], b[0])
                iy = min(a[3], b[3]) - max(a[1], b[1])
                if ix <= 0 or iy <= 0:
                    continue
                inside = (a[0] >= b[0] and a[1] >= b[1] and a[2] <= b[2] and a[3] <= b[3]) or \
                         (b[0] >= a[0] and b[1] >= a[1] and b[2] <= a[2] and b[3] <= a[3])
                if not inside:
                    where = '' if pb == pa else ' of page %d' % pb
                    fault(pa, ra, 'key overlaps key %s%s by %dx%d' % (rb[ID], where, ix, iy))
    return faults


def text_sizes(screen, texts):
    """How high the texts stand on the screen: a note per page with its smallest text, and a
    summary line with the screen's scale and the smallest text of all pages."""
    notes = []
    for page in sorted(texts):
        px, item, style = texts[page]
        notes.append('page %d: smallest text %.1f px high on the screen (item %d, style %d: %d px in the window)'
                     % (page, screen.text_height(px), item, style, px))
    if not texts:
        return notes, screen.describe() + '; no texts'
    page = min(sorted(texts), key=lambda p: texts[p][0])
    px, item, _ = texts[page]
    return notes, '%s; smallest text %.1f px high (page %d item %d)' % (screen.describe(), screen.text_height(px),
                                                                          page, item)


def main(argv):
    theme = os.path.join(REPO, 'frontend', 'resources', 'theme')
    layout = os.path.join(REPO, 'frontend', 'resources', 'layout', 'temaRQ.csv')
    size = (LAYOUT_W, LAYOUT_H)
    quiet = False
    images = []
    args = list(argv[1:])
    while args:
        a = args.pop(0)
        if a == '--theme' and args:
            theme = args.pop(0)
        elif a == '--layout' and args:
            layout = args.pop(0)
        elif a == '--size' and args:
            try:
                w, h = args.pop(0).lower().split('x')
                size = (int(w), int(h))
            except ValueError:
                print('--size takes WxH', file=sys.stderr)
                return 2
        elif a == '--images' and args:
            images.append(args.pop(0))
        elif a == '--quiet':
            quiet = True
        else:
            print(__doc__, file=sys.stderr)
            return 2
    try:
        screen = Screen(*size)
        notes, texts = [], {}
        faults = check(theme, layout, screen, notes, texts, images)
    except (Fault, OSError) as e:
        print('check_layout: %s' % e, file=sys.stderr)
        return 2
    text_notes, summary = text_sizes(screen, texts)
    if not quiet:
        for n in notes + text_notes:
            print('note: ' + n)
        for f in faults:
            print(f)
    print(summary)
    print('%d faults' % len(faults))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
