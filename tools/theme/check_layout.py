#!/usr/bin/python3
"""Checks a theme's pages against its layout table, the way the panel lays them out: every text
fits its label at its style in each of the six languages, no item leaves the screen, keys do not
overlap each other (a small key laid wholly on a bigger one, like an information key on a
product tile, is allowed), and every picture a row names is in the image tables and in the
image folder. What the pictures show, where it can open them: a key's background (drawn keeping
its shape) as wide as its key, its badges, information keys and texts on that card, no key or
card starting or ending on the edge of the page's title or foot band or running across its
frame's side, every text readable on the picture under it (its style's colour against the
picture's) and not lying across an edge of it, and no stand-in text ("Topping 1").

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
import re
import sys
from fractions import Fraction

from PIL import Image, ImageFont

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
    # the accessible code (each with its card and texts).
    (set(range(1293, 1299)), set(range(1299, 1305)), set(range(1305, 1309)), set(range(1309, 1313))),
    # Payment system: the choice, its accessible twin, the cash request with its cancel key.
    (set(range(1314, 1320)), set(range(1320, 1326)), set(range(1326, 1331))),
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


def read_style_looks(folder):
    """Style number -> (text colour as RGB, alignment), from the style table's colour (a signed
    ARGB number) and alignment fields."""
    looks = {}
    with open(os.path.join(folder, 'TextSet.csv'), encoding='latin-1') as f:
        rows = f.read(8 << 20).split('\n')
    for n, row in enumerate(rows):
        fields = row.rstrip('\r').split(';')
        if len(fields) < 4 or not fields[1]:
            continue
        try:
            argb = int(fields[2]) & 0xFFFFFFFF
        except ValueError:
            continue
        looks[n] = (((argb >> 16) & 255, (argb >> 8) & 255, argb & 255), fields[3])
    return looks


def luminance(rgb):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


# Texts a theme must not show as they stand: the numbered stand-ins of a table that was never
# filled in ("Topping 1", "Tasto 3", "Text 12").
PLACEHOLDER = re.compile(r'^(topping|sciroppo|syrup|tasto|key|testo|text|messaggio|message|prodotto|product|'
                         r'selezione|selection)\s*\d+$', re.IGNORECASE)
# Least contrast of a text with the picture under it (the large-text level of the usual
# accessibility guidance), and the share of a text's box that may lie on parts of the picture
# of another brightness (a band's edge, a pictogram: a contrast of EDGE_CONTRAST with the rest)
# before the text counts as lying across it.
MIN_CONTRAST = 3.0
EDGE_SHARE = 0.12
EDGE_CONTRAST = 1.6
# How much of a key a background picture drawn keeping its shape may leave bare, per side, and
# how close under the title band of the page's background a key may start.
BARE_SHARE = 0.03
BAND_GAP = 6


class Pictures:
    """The pictures of a theme as the panel draws them: an item's background scaled into the
    item keeping its shape, centred; a label's background stretched over the label (a border
    image)."""

    def __init__(self, dirs, names):
        self.dirs, self.names = dirs, names
        self.cache = {}

    def path(self, n):
        name = self.names.get(n)
        if not name:
            return None
        for d in self.dirs:
            if os.path.isfile(os.path.join(d, name)):
                return os.path.join(d, name)
        return None

    def size(self, n):
        path = self.path(n)
        if not path:
            return None
        try:
            with Image.open(path) as im:
                return im.size
        except (OSError, ValueError):
            return None

    def fitted(self, n, x, y, w, h):
        """Where the picture lies when drawn keeping its shape, centred in the rectangle."""
        size = self.size(n)
        if not size or w <= 0 or h <= 0:
            return None
        pw, ph = size
        if pw * h > ph * w:
            dw, dh = w, max(1, round(ph * w / pw))
        else:
            dw, dh = max(1, round(pw * h / ph)), h
        return (x + (w - dw) // 2, y + (h - dh) // 2, dw, dh)

    def pixels(self, n, w, h):
        key = (n, w, h)
        if key not in self.cache:
            path = self.path(n)
            try:
                with Image.open(path) as im:
                    self.cache[key] = im.convert('RGBA').resize((max(1, w), max(1, h)), Image.BILINEAR)
            except (OSError, ValueError, TypeError, AttributeError):
                self.cache[key] = None
        return self.cache[key]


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
    looks_check(pages, messages, styles, read_style_looks(folder), Pictures(image_dirs, pictures), measure, fault)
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


# Pages whose background the front end replaces by a picture of any colour (the standby page
# shows the operator's standby pictures): a text there needs a card or plate of the theme's own
# under it.
UNKNOWN_GROUND = {35: 'the standby picture'}
# Rows whose background the front end replaces by a picture of its choice (the machine-state
# popups, by kind).
REPAINTED = {1574, 1575, 1576}
# Keys the front end draws at their picture's own size (the cup pre-selection keys).
PRESELECTION = {105, 106, 136, 137, 167, 168, 198, 199, 229, 230, 260, 261, 291, 292, 463, 464, 494, 495, 525, 526,
                556, 557, 587, 588, 705, 706, 947, 948, 978, 979, 1073, 1074, 1110, 1111, 1147, 1148, 1184, 1185,
                1221, 1222, 1258, 1259, 1373, 1374, 1403, 1404, 1470, 1471, 1503, 1504, 1535, 1536, 1568, 1569,
                1578, 1579, 1580, 1581, 1582, 1583, 1584, 1585}


def inside(a, b, slack=2):
    """Whether rectangle a (x, y, w, h) lies in b, give or take `slack` pixels."""
    return a[0] >= b[0] - slack and a[1] >= b[1] - slack and a[0] + a[2] <= b[0] + b[2] + slack and \
        a[1] + a[3] <= b[1] + b[3] + slack


def text_box(measure, text, points, label, align):
    """Where a text lies in its label: its widest wrapped line by its lines, placed by the
    style's alignment."""
    x, y, w, h = label
    ascent, descent = measure.font(points).getmetrics()
    widest, lines = 0, 0
    for paragraph in text.replace('\x15', '\n').replace('<br>', '\n').split('\n'):
        current = ''
        for word in paragraph.split():
            candidate = word if not current else current + ' ' + word
            if current and measure.width(candidate, points) > w - 2:
                widest, lines, current = max(widest, measure.width(current, points)), lines + 1, word
            else:
                current = candidate
        widest, lines = max(widest, measure.width(current, points)), lines + 1
    tw, th = min(w, int(widest)), min(h, lines * (ascent + descent))
    tx = x if 'Left' in align else (x + w - tw if 'Right' in align else x + (w - tw) // 2)
    ty = y if 'Top' in align else (y + h - th if 'Bottom' in align else y + (h - th) // 2)
    return (tx, ty, tw, th), widest


def band_bottom(pics, row):
    """The foot of the title band of a page's background picture: the first line, down its middle,
    of another colour than its top."""
    bg = num(row, BG)
    im = pics.pixels(bg, LAYOUT_W // 4, LAYOUT_H // 4) if pics.size(bg) else None
    if im is None:
        return None
    top = im.getpixel((im.width // 2, 0))
    for y in range(1, im.height // 4):
        if contrast(im.getpixel((im.width // 2, y)), top) > 1.5:
            return y * 4 if y > 1 else None
    return None


def foot_top(pics, row):
    """The top of the foot band of a page's background picture, if it has one: the first line, up
    its left side, of another colour than its foot."""
    bg = num(row, BG)
    im = pics.pixels(bg, LAYOUT_W // 4, LAYOUT_H // 4) if pics.size(bg) else None
    if im is None:
        return None
    x = im.width // 20
    foot = im.getpixel((x, im.height - 1))
    for y in range(im.height - 2, im.height * 3 // 4, -1):
        if contrast(im.getpixel((x, y)), foot) > 1.5:
            return (y + 1) * 4 if y < im.height - 2 else None
    return None


def frame_sides(pics, row):
    """The left and right lines of the frame a page's background picture draws round the page's
    items, if it has one: the first column, from each side along the middle, of another colour
    than the picture's edge."""
    bg = num(row, BG)
    im = pics.pixels(bg, LAYOUT_W, LAYOUT_H) if pics.size(bg) else None
    if im is None:
        return None
    y = im.height // 2
    sides = []
    for xs in (range(1, im.width // 10), range(im.width - 2, im.width - im.width // 10, -1)):
        edge = im.getpixel((xs[0] - (1 if xs.step > 0 else -1), y))
        sides.append(next((x for x in xs if contrast(im.getpixel((x, y)), edge) > 1.3), None))
    return tuple(sides) if None not in sides else None


def looks_check(pages, messages, styles, looks, pics, measure, fault):
    """What the page shows of its pictures: key backgrounds drawn as wide and high as their key,
    badges and texts on their card, nothing starting on the title band's edge, texts readable on
    the picture under them and not lying across its edges, no stand-in texts."""
    for page in sorted(pages):
        rows = [r for r in pages[page] if num(r, W) > 0 and num(r, H) > 0]
        whole = [r for r in rows if (num(r, X), num(r, Y), num(r, W), num(r, H)) == (0, 0, LAYOUT_W, LAYOUT_H)]
        page_bg = next((r for r in whole if num(r, BG) > 0), None)
        cards = []
        for row in rows:
            rid, rect = num(row, ID), (num(row, X), num(row, Y), num(row, W), num(row, H))
            if row in whole or rid in GROUP_OF or rid in HOST or num(row, BG) <= 0 or rid in PRESELECTION:
                continue
            drawn = pics.fitted(num(row, BG), *rect)
            if drawn is None:
                continue
            cards.append((row, rect, drawn))
            bare_w, bare_h = rect[2] - drawn[2], rect[3] - drawn[3]
            # A key that carries a picture or a text of its own is a card: its picture must cover
            # it (a bare pictogram key may be bigger than its pictogram).
            # The machine-state popups show their kind's picture, not the row's.
            card = any(num(row, at + 2) > 0 for at in IMGS + LABELS) and rid not in REPAINTED
            if num(row, KEY) > 0 and card and bare_w > max(2, 2 * BARE_SHARE * rect[2]):
                fault(page, row, 'background picture %d is drawn %dx%d at %d,%d, %s than its key %dx%d at %d,%d'
                      % (num(row, BG), drawn[2], drawn[3], drawn[0], drawn[1], 'narrower', rect[2], rect[3],
                         rect[0], rect[1]))
            for at in IMGS + LABELS:
                part = (num(row, at), num(row, at + 1), num(row, at + 2), num(row, at + 3))
                badge = num(row, at + 4) > 0 if at in IMGS else num(row, at + 5) > 0
                if badge and 0 < part[2] * part[3] <= rect[2] * rect[3] // 2 and not inside(part, drawn):
                    fault(page, row, '%s %d,%d %dx%d lies outside its card, drawn %dx%d at %d,%d'
                          % ('picture' if at in IMGS else 'badge', part[0], part[1], part[2], part[3],
                             drawn[2], drawn[3], drawn[0], drawn[1]))
            for other in rows:
                orect = (num(other, X), num(other, Y), num(other, W), num(other, H))
                if other is not row and num(other, KEY) > 0 and num(other, IMGS[0] + 4) > 0 and \
                        not never_together(rid, num(other, ID)) and \
                        orect[2] * orect[3] < rect[2] * rect[3] and \
                        inside(orect, rect, 0) and not inside(orect, drawn):
                    fault(page, other, 'key %d,%d %dx%d lies on key %s but outside its card, drawn %dx%d at %d,%d'
                          % (orect + (row[ID],) + (drawn[2], drawn[3], drawn[0], drawn[1])))
        band = band_bottom(pics, page_bg) if page_bg is not None else None
        if band:
            for row in rows:
                y, h = num(row, Y), num(row, H)
                shown = num(row, BG) > 0   # a card or a key's picture
                if shown and row not in whole and num(row, ID) not in GROUP_OF and band // 2 < y < band + BAND_GAP:
                    fault(page, row, 'starts at y %d, on the title band\'s edge (%d): leave it %d pixels'
                          % (y, band, BAND_GAP))
        sides = frame_sides(pics, page_bg) if page_bg is not None else None
        if sides:
            for row in rows:
                x, w = num(row, X), num(row, W)
                if num(row, BG) > 0 and row not in whole and num(row, ID) not in GROUP_OF and \
                        (x < sides[0] + 2 < x + w or x < sides[1] - 1 < x + w):
                    fault(page, row, 'runs across the page frame\'s side (x %d to %d, the frame\'s lines at %d and %d)'
                          % (x, x + w, sides[0], sides[1]))
        foot = foot_top(pics, page_bg) if page_bg is not None else None
        if foot:
            for row in rows:
                y, h = num(row, Y), num(row, H)
                shown = num(row, BG) > 0   # a card or a key's picture
                if shown and row not in whole and num(row, ID) not in GROUP_OF and \
                        foot - BAND_GAP < y + h < foot + (LAYOUT_H - foot) // 2:
                    fault(page, row, 'ends at y %d, on the foot band\'s edge (%d): leave it %d pixels'
                          % (y + h, foot, BAND_GAP))
        for row in rows:
            if num(row, ID) in GROUP_OF or num(row, ID) in HOST:
                continue   # laid on another page or a group: the pictures under them are elsewhere
            for at in LABELS:
                label = (num(row, at), num(row, at + 1), num(row, at + 2), num(row, at + 3))
                msg, style = num(row, at + 4), num(row, at + 6)
                if label[2] <= 0 or label[3] <= 0 or style not in looks or style not in styles:
                    continue
                text = ''
                if msg > 0 and msg in messages:
                    for lang, t in enumerate(messages[msg]):
                        if PLACEHOLDER.match(t.strip()):
                            fault(page, row, 'message %d in %s reads "%s", a stand-in text' % (msg, LANGUAGES[lang], t))
                    text = max(messages[msg], key=lambda t: measure.width(t, styles[style]))
                colour, align = looks[style]
                if text:
                    box, widest = text_box(measure, text, styles[style], label, align)
                    card = next((d for r, _, d in cards if r is row), None)
                    if card is not None and widest > card[2]:
                        fault(page, row, 'message %d ("%s") is %d px wide, its card %d' % (msg, text, widest, card[2]))
                elif msg > 0:
                    continue
                else:
                    # A text the front end writes (a credit, the board's lines): a line across the
                    # label's middle.
                    h = min(label[3], measure.font(styles[style]).getmetrics()[0])
                    box = (label[0] + label[2] // 4, label[1] + (label[3] - h) // 2, label[2] // 2, h)
                looks_under(page, row, at, box, colour, rows, whole, page_bg, pics, fault)


def looks_under(page, row, at, box, colour, rows, whole, page_bg, pics, fault):
    """The colours under a text's box: its label's own picture, else the smallest card on the
    page that holds the box, else the page's background."""
    layers = []
    if num(row, at + 5) > 0 and pics.size(num(row, at + 5)):
        lx, ly, lw, lh = (num(row, at + i) for i in range(4))
        layers.append((num(row, at + 5), (lx, ly, lw, lh)))
    holders = []
    for other in rows:
        if other in whole or num(other, BG) <= 0 or num(other, ID) in PRESELECTION or \
                never_together(num(row, ID), num(other, ID)):
            continue
        drawn = pics.fitted(num(other, BG), num(other, X), num(other, Y), num(other, W), num(other, H))
        if drawn and inside(box, drawn, 0):
            holders.append((drawn[2] * drawn[3], num(other, BG), drawn))
    layers += [(n, d) for _, n, d in sorted(holders)]
    if not layers and page in UNKNOWN_GROUND:
        fault(page, row, 'text %d,%d %dx%d lies on %s, of any colour: lay it on a card or plate'
              % (box + (UNKNOWN_GROUND[page],)))
        return
    if page_bg is not None:
        layers.append((num(page_bg, BG), (0, 0, LAYOUT_W, LAYOUT_H)))
    if not layers or box[2] <= 0 or box[3] <= 0:
        return
    samples = []
    steps_x, steps_y = 24, 6
    for i in range(steps_x):
        for j in range(steps_y):
            px = box[0] + (i + 0.5) * box[2] / steps_x
            py = box[1] + (j + 0.5) * box[3] / steps_y
            for n, (x, y, w, h) in layers:
                im = pics.pixels(n, max(1, w // 2), max(1, h // 2))
                if im is None or not (x <= px < x + w and y <= py < y + h):
                    continue
                p = im.getpixel((min(im.width - 1, int((px - x) / 2)), min(im.height - 1, int((py - y) / 2))))
                if p[3] >= 128:
                    samples.append(p[:3])
                    break
    if not samples:
        return
    samples.sort(key=luminance)
    ground = samples[len(samples) // 2]
    apart = [p for p in samples if contrast(p, ground) > EDGE_CONTRAST]
    if contrast(ground, colour) < MIN_CONTRAST:
        fault(page, row, 'text in colour #%02x%02x%02x on #%02x%02x%02x: contrast %.1f, below %.1f'
              % (colour + ground + (contrast(ground, colour), MIN_CONTRAST)))
    elif len(apart) > EDGE_SHARE * len(samples):
        fault(page, row, 'text %d,%d %dx%d lies across an edge of the picture under it: %d%% of it on #%02x%02x%02x, '
              'the rest on #%02x%02x%02x' % (box + (100 * len(apart) // len(samples),) + apart[len(apart) // 2] + ground))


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
