#!/usr/bin/python3
"""Checks a theme's pages against its layout table, the way the panel lays them out: every text
fits its label at its style in each of the six languages, no item leaves the screen, keys do not
overlap each other (a small key laid wholly on a bigger one, like an information key on a
product tile, is allowed), and every picture a row names is in the image tables and in the
image folder.

Usage: check_layout.py [--theme DIR] [--layout FILE] [--size WxH] [--quiet]

  --theme DIR    a theme folder: DIR/QMZ/Config/*.csv and DIR/QMZ/Image (as installed on a
                 panel or in a theme archive), or the built-in layout of DIR/QMZ/*.csv
                 (default: frontend/resources/theme of this repository)
  --layout FILE  the page-layout table (default: frontend/resources/layout/temaRQ.csv)
  --size WxH     the screen (default 1080x1920); the layout is scaled to it, texts keep their
                 point size, as on the panel

Prints one line per fault, "page P item ID: reason", and ends with status 1 when there is any.
Texts are measured with the panel's font (DejaVu Sans) at 96 dots per inch, wrapped at word
boundaries as the panel's labels wrap them, inside their one-pixel frame."""

import os
import sys

from PIL import ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
LAYOUT_W, LAYOUT_H = 1080, 1920
LANGUAGES = ('Italian', 'English', 'German', 'French', 'Spanish', 'Portuguese')
IMAGE_TABLES = (('immZBQ8147.csv', 0, 200), ('backZBQ8147.csv', 201, 1085), ('back2ZBQ8147.csv', 1086, 3065))

# Field positions of a layout row (37 fields).
ID, X, Y, W, H, BG = 0, 1, 2, 3, 4, 5
IMGS = (6, 11, 16)            # x, y, w, h, picture
LABELS = (21, 28)             # x, y, w, h, message, background picture, style
KEY, NOTE = 35, 36


class Fault(Exception):
    pass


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


class Measure:
    """Word-wrapped text in a box, as a panel label lays it out."""

    def __init__(self):
        self.fonts = {}

    def font(self, points):
        px = max(1, round(points * 96 / 72.0))
        if px not in self.fonts:
            self.fonts[px] = ImageFont.truetype(FONT, px)
        return self.fonts[px]

    def fits(self, text, points, w, h):
        """None when the text fits, else the reason."""
        f = self.font(points)
        ascent, descent = f.getmetrics()
        line_h = ascent + descent
        inner_w, inner_h = w - 2, h - 2
        lines = 0
        for paragraph in text.replace('<br>', '\n').split('\n'):
            words = paragraph.split()
            if not words:
                lines += 1
                continue
            current = ''
            for word in words:
                if f.getlength(word) > inner_w:
                    return 'the word "%s" is %d px wide, the label %d' % (word, f.getlength(word), inner_w)
                candidate = word if not current else current + ' ' + word
                if f.getlength(candidate) <= inner_w:
                    current = candidate
                else:
                    lines += 1
                    current = word
            lines += 1
        if lines * line_h > inner_h:
            return '%d lines of %d px need %d px, the label has %d' % (lines, line_h, lines * line_h, inner_h)
        return None


def check(theme, layout, size=(LAYOUT_W, LAYOUT_H)):
    faults = []
    folder = table_folder(theme)
    messages = read_messages(folder)
    styles = read_styles(folder)
    pictures = read_pictures(folder)
    image_dirs = [os.path.join(theme, 'QMZ', 'Image')]
    pages = read_layout(layout)
    sx, sy = size[0] / float(LAYOUT_W), size[1] / float(LAYOUT_H)
    measure = Measure()

    def fault(page, row, reason):
        faults.append('page %d item %s: %s' % (page, row[ID], reason))

    def scaled(x, y, w, h):
        return (round(x * sx), round(y * sy), round(w * sx), round(h * sy))

    def on_screen(page, row, what, x, y, w, h):
        if w <= 0 or h <= 0:
            return
        if x < 0 or y < 0 or x + w > LAYOUT_W or y + h > LAYOUT_H:
            fault(page, row, '%s %d,%d %dx%d leaves the screen' % (what, x, y, w, h))

    def picture(page, row, n, what):
        if n <= 0:
            return
        name = pictures.get(n)
        if not name:
            fault(page, row, '%s picture %d is not in the image tables' % (what, n))
        elif not any(os.path.isfile(os.path.join(d, name)) for d in image_dirs):
            fault(page, row, '%s picture %d "%s" is not in the image folder' % (what, n, name))

    for page in sorted(pages):
        keys = []
        for row in pages[page]:
            x, y, w, h = num(row, X), num(row, Y), num(row, W), num(row, H)
            if w <= 0 or h <= 0:
                continue
            whole_page = x == 0 and y == 0 and w == LAYOUT_W and h == LAYOUT_H
            on_screen(page, row, 'item', x, y, w, h)
            picture(page, row, num(row, BG), 'background')
            for at in IMGS:
                on_screen(page, row, 'picture', num(row, at), num(row, at + 1), num(row, at + 2), num(row, at + 3))
                picture(page, row, num(row, at + 4), 'item')
            for at in LABELS:
                lx, ly, lw, lh = num(row, at), num(row, at + 1), num(row, at + 2), num(row, at + 3)
                if lw <= 0 or lh <= 0:
                    continue
                on_screen(page, row, 'label', lx, ly, lw, lh)
                picture(page, row, num(row, at + 5), 'label')
                msg, style = num(row, at + 4), num(row, at + 6)
                if msg <= 0 or msg not in messages or style not in styles:
                    continue
                _, _, slw, slh = scaled(lx, ly, lw, lh)
                for lang, text in enumerate(messages[msg]):
                    if not text:
                        continue
                    reason = measure.fits(text, styles[style], slw, slh)
                    if reason:
                        fault(page, row, 'message %d in %s ("%s") does not fit its label: %s'
                              % (msg, LANGUAGES[lang], text, reason))
            if num(row, KEY) > 0 and not whole_page:
                keys.append((row, (x, y, x + w, y + h)))
        for i in range(len(keys)):
            for j in range(i + 1, len(keys)):
                (ra, a), (rb, b) = keys[i], keys[j]
                ix = min(a[2], b[2]) - max(a[0], b[0])
                iy = min(a[3], b[3]) - max(a[1], b[1])
                if ix <= 0 or iy <= 0:
                    continue
                inside = (a[0] >= b[0] and a[1] >= b[1] and a[2] <= b[2] and a[3] <= b[3]) or \
                         (b[0] >= a[0] and b[1] >= a[1] and b[2] <= a[2] and b[3] <= a[3])
                if not inside:
                    fault(page, ra, 'key overlaps key %s by %dx%d' % (rb[ID], ix, iy))
    return faults


def main(argv):
    theme = os.path.join(REPO, 'frontend', 'resources', 'theme')
    layout = os.path.join(REPO, 'frontend', 'resources', 'layout', 'temaRQ.csv')
    size = (LAYOUT_W, LAYOUT_H)
    quiet = False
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
        elif a == '--quiet':
            quiet = True
        else:
            print(__doc__, file=sys.stderr)
            return 2
    try:
        faults = check(theme, layout, size)
    except (Fault, OSError) as e:
        print('check_layout: %s' % e, file=sys.stderr)
        return 2
    if not quiet:
        for f in faults:
            print(f)
    print('%d faults' % len(faults))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
