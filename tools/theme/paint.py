"""Paints the pictures of the built-in theme: antialiased shapes and pictograms in one flat style,
with the DejaVu fonts the panel itself uses (fonts-dejavu-core).

Every picture is drawn at SS times its size and scaled down, then reduced to a palette so the
repository stays light. Pictures carry no words where the page shows a text of its own: product
pictures, keys and popups are pictograms; the page's labels say what they are. The output is the
same bytes for the same inputs (no clock, no random source)."""

import io
import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4
FONT_DIR = '/usr/share/fonts/truetype/dejavu/'

# One palette for the whole theme: warm coffee tones, a blue for actions, status colours.
INK = (45, 38, 34)
WHITE = (255, 255, 255)
CREAM = (250, 244, 234)
PAPER = (255, 252, 246)
ESPRESSO = (92, 58, 38)
COFFEE = (140, 94, 60)
CARAMEL = (198, 140, 83)
FOAM = (243, 232, 214)
BLUE = (28, 112, 196)
BLUE_LIGHT = (219, 234, 250)
GREEN = (46, 150, 84)
RED = (205, 54, 48)
ORANGE = (236, 128, 32)
TEAL = (18, 132, 128)
GREY = (150, 146, 142)
GREY_LIGHT = (232, 229, 225)
DARK = (60, 56, 54)
GOLD = (240, 184, 40)

# scheme -> (main colour, light tint, colour of marks drawn on the main colour)
SCHEMES = {
    'brown': (COFFEE, (238, 222, 204), WHITE), 'cream': (CARAMEL, CREAM, WHITE),
    'choco': (ESPRESSO, (232, 216, 204), WHITE), 'green': (GREEN, (222, 240, 226), WHITE),
    'orange': (ORANGE, (252, 232, 210), WHITE), 'blue': (BLUE, BLUE_LIGHT, WHITE),
    'red': (RED, (250, 224, 222), WHITE), 'grey': (GREY, GREY_LIGHT, WHITE),
    'dark': (DARK, GREY_LIGHT, WHITE), 'teal': (TEAL, (214, 238, 236), WHITE),
}


def font(size, bold=True):
    return ImageFont.truetype(FONT_DIR + ('DejaVuSans-Bold.ttf' if bold else 'DejaVuSans.ttf'), max(6, int(size)))


class Pic:
    """A picture being painted: coordinates are given at the final size and scaled here. Every
    shape is composited over what is already there (alpha blending), except `cut`, which makes a
    transparent hole."""

    def __init__(self, w, h, background=(0, 0, 0, 0)):
        self.w, self.h = w, h
        # Large pictures (page backgrounds) need less oversampling for smooth edges.
        self.ss = SS if w * h <= 400000 else 2
        self.im = Image.new('RGBA', (w * self.ss, h * self.ss), background)
        self.raw = ImageDraw.Draw(self.im)

    @staticmethod
    def _c(c, a=255):
        return c if len(c) == 4 else (c[0], c[1], c[2], a)

    def _box(self, x, y, w, h):
        s = self.ss
        return [x * s, y * s, (x + w) * s - 1, (y + h) * s - 1]

    def _paint(self, bbox, fn, pad=2, colours=()):
        """Draws fn(draw, dx, dy) on a layer the size of bbox and composites it; opaque colours
        are drawn straight onto the picture (the same result, without the layer)."""
        if colours and all(c is None or (len(c) == 4 and c[3] == 255) for c in colours):
            fn(self.raw, 0, 0)
            return
        x0 = max(0, int(math.floor(bbox[0])) - pad)
        y0 = max(0, int(math.floor(bbox[1])) - pad)
        x1 = min(self.im.size[0], int(math.ceil(bbox[2])) + pad + 1)
        y1 = min(self.im.size[1], int(math.ceil(bbox[3])) + pad + 1)
        if x1 <= x0 or y1 <= y0:
            return
        layer = Image.new('RGBA', (x1 - x0, y1 - y0), (0, 0, 0, 0))
        fn(ImageDraw.Draw(layer), -x0, -y0)
        self.im.alpha_composite(layer, (x0, y0))

    @staticmethod
    def _shift(box, dx, dy):
        return [box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy]

    def rect(self, x, y, w, h, c, a=255):
        b = self._box(x, y, w, h)
        self._paint(b, lambda d, dx, dy: d.rectangle(self._shift(b, dx, dy), fill=self._c(c, a)),
                    colours=(self._c(c, a),))

    def rrect(self, x, y, w, h, r, c, a=255, outline=None, width=0):
        b = self._box(x, y, w, h)
        if b[2] <= b[0] or b[3] <= b[1]:
            return
        self._paint(b, lambda d, dx, dy: d.rounded_rectangle(
            self._shift(b, dx, dy), radius=max(0, r * self.ss), fill=None if c is None else self._c(c, a),
            outline=None if outline is None else self._c(outline), width=int(width * self.ss)),
            colours=(None if c is None else self._c(c, a), None if outline is None else self._c(outline)))

    def ellipse(self, x, y, w, h, c, a=255, outline=None, width=0):
        b = self._box(x, y, w, h)
        if b[2] <= b[0] or b[3] <= b[1]:
            return
        self._paint(b, lambda d, dx, dy: d.ellipse(
            self._shift(b, dx, dy), fill=None if c is None else self._c(c, a),
            outline=None if outline is None else self._c(outline), width=int(width * self.ss)),
            colours=(None if c is None else self._c(c, a), None if outline is None else self._c(outline)))

    def chord(self, x, y, w, h, start, end, c, a=255):
        b = self._box(x, y, w, h)
        self._paint(b, lambda d, dx, dy: d.chord(self._shift(b, dx, dy), start, end, fill=self._c(c, a)))

    def cut(self, x, y, w, h):
        self.raw.ellipse(self._box(x, y, w, h), fill=(0, 0, 0, 0))

    def poly(self, pts, c, a=255):
        s = self.ss
        q = [(px * s, py * s) for px, py in pts]
        b = [min(v[0] for v in q), min(v[1] for v in q), max(v[0] for v in q), max(v[1] for v in q)]
        self._paint(b, lambda d, dx, dy: d.polygon([(px + dx, py + dy) for px, py in q], fill=self._c(c, a)),
                    colours=(self._c(c, a),))

    def line(self, pts, c, width, a=255):
        s = self.ss
        q = [(px * s, py * s) for px, py in pts]
        r = width * s / 2.0
        b = [min(v[0] for v in q) - r, min(v[1] for v in q) - r, max(v[0] for v in q) + r, max(v[1] for v in q) + r]

        def fn(d, dx, dy):
            d.line([(px + dx, py + dy) for px, py in q], fill=self._c(c, a), width=max(1, int(width * s)),
                   joint='curve')
            for px, py in (q[0], q[-1]):
                d.ellipse([px + dx - r, py + dy - r, px + dx + r, py + dy + r], fill=self._c(c, a))
        self._paint(b, fn)

    def arc(self, x, y, w, h, start, end, c, width):
        b = self._box(x, y, w, h)
        self._paint(b, lambda d, dx, dy: d.arc(self._shift(b, dx, dy), start, end, fill=self._c(c),
                                               width=max(1, int(width * self.ss))))

    def shadow(self, x, y, w, h, r, blur, alpha=70):
        """A soft drop shadow under a rounded box."""
        s = self.ss
        pad = int(blur * s * 3) + 2
        b = self._box(x, y, w, h)
        x0, y0 = max(0, int(b[0]) - pad), max(0, int(b[1]) - pad)
        x1, y1 = min(self.im.size[0], int(b[2]) + pad), min(self.im.size[1], int(b[3]) + pad)
        # Blurred at a quarter of the size: a soft shadow has no detail to lose, and a blur of a
        # full-page layer at full size costs seconds.
        q = 4
        small = Image.new('RGBA', (max(1, (x1 - x0) // q), max(1, (y1 - y0) // q)), (0, 0, 0, 0))
        sb = [v / q for v in self._shift(b, -x0, -y0)]
        ImageDraw.Draw(small).rounded_rectangle(sb, radius=r * s / q, fill=(0, 0, 0, alpha))
        small = small.filter(ImageFilter.GaussianBlur(max(0.5, blur * s / q)))
        layer = small.resize((x1 - x0, y1 - y0), Image.BILINEAR)
        self.im.alpha_composite(layer, (x0, y0))

    def paste(self, other, mask_radius):
        mask = Image.new('L', self.im.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, self.im.size[0] - 1, self.im.size[1] - 1],
                                               radius=mask_radius * self.ss, fill=255)
        self.im.paste(other.im, (0, 0), mask)

    def text(self, cx, cy, text, size, c, bold=True, max_w=None):
        """Centred text; shrinks to fit max_w."""
        while True:
            f = font(size * self.ss, bold)
            l, t, r, b = self.raw.textbbox((0, 0), text, font=f)
            if max_w is None or (r - l) <= max_w * self.ss or size <= 6:
                break
            size -= 1
        self.raw.text((cx * self.ss - (r + l) / 2.0, cy * self.ss - (b + t) / 2.0), text, font=f, fill=self._c(c))

    def png(self):
        im = self.im.resize((self.w, self.h), Image.LANCZOS)
        # A palette keeps the files small; the antialiased edges stay within 256 shades.
        pal = im.quantize(colors=256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        clear = im.getchannel('A').point(lambda a: 255 if a == 0 else 0)
        if clear.getbbox() and not _stays_clear(pal, clear):
            # The quantizer can lump the faint edge of a shadow with the clear pixels around it,
            # which would then show the picture's rectangle over the page: the clear pixels get
            # a fully transparent entry of their own.
            pal = im.quantize(colors=255, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
            pal.putpalette(pal.getpalette('RGBA')[:4 * 255] + [0, 0, 0, 0], 'RGBA')
            pal.paste(255, mask=clear)
        out = io.BytesIO()
        pal.save(out, format='PNG', optimize=True)
        return out.getvalue()


def _stays_clear(pal, clear):
    """Whether every pixel marked in `clear` has a fully transparent entry in the palette picture."""
    entries = pal.getpalette('RGBA')
    used = pal.histogram(mask=clear)
    return all(entries[4 * i + 3] == 0 for i, count in enumerate(used) if count)


# ---------------------------------------------------------------------------------------------
# Backgrounds and panels

# Technician pages whose keys at the top lie lower than the title band of the other pages, as
# (title band's height, foot band's height) of the 1080 x 1920 page, so that each key lies wholly
# on the band or wholly on the card. The settings form's parameter pages (sfondo2.png) have the
# module switch and the factory reset (y 50 to 170) and the back key (y 50 to 150) on the band,
# their parameter rows from y 190 and the cancel and save keys at y 1770 to 1870 on a card that
# reaches the screen's foot. The maintenance form (manutenzione.jpg) has its map key (y 85 to
# 211) and help key (y 71 to 201) on the band, its function keys from y 275 on the card.
TECHNICIAN_BANDS = {'parameters': (176, 0), 'maintenance': (224, 80)}


def background(p, scheme, kind):
    main, light, _ = SCHEMES[scheme]
    w, h = p.w, p.h
    top = h // 12
    # The direct-selection page lays keys down to the screen's foot: no foot band.
    foot = 0 if kind == 'tall' else h // 24
    if kind in TECHNICIAN_BANDS:
        top, foot = (v * h // 1920 for v in TECHNICIAN_BANDS[kind])
    # Page: a light tint, slightly warmer towards the bottom.
    for i in range(16):
        t = i / 15.0
        col = tuple(int(light[k] * (1 - 0.06 * t) + PAPER[k] * 0.06 * (1 - t)) for k in range(3))
        p.rect(0, h * i // 16, w, h // 16 + 1, col)
    # Title band (the credit and the board's display lines sit on it) and foot band.
    p.rect(0, 0, w, top, main)
    p.rect(0, top, w, max(2, h // 400), (0, 0, 0), 40)
    if foot:
        p.rect(0, h - foot, w, foot, main)
    # The frame the page's items are laid in: close to the screen's edges and to the title band,
    # so that the keys of the layout (from 30 pixels off the edges, from just under the band) lie
    # inside it and nothing crosses its line.
    m = max(2, min(w, h) // 90)
    fx, fy, fw, fh = m, top + m // 2, w - 2 * m, h - top - foot - m
    p.shadow(fx, fy + 4, fw, fh, 28, 10, 45)
    p.rrect(fx, fy, fw, fh, 28, PAPER, 235)
    p.rrect(fx, fy, fw, fh, 28, None, outline=main, width=max(2, m // 6))
    # A row of beans on the foot band: the only ornament, no words.
    bean_y = h - foot / 2.0
    for i in range(9 if foot else 0):
        bx = w * (i + 1) / 10.0
        coffee_bean(p, bx, bean_y, foot * 0.3, tuple(int(v * 0.8) for v in main))
    if kind == 'phone':
        phone_pictogram(p, w / 2.0, h / 2.0, min(w, h) * 0.35, main)
    elif kind in ('technician', 'parameters', 'maintenance'):
        spanner(p, w / 2.0, h / 2.0, min(w, h) * 0.3, main, 40)
    elif kind == 'keypad':
        settings_keypad(p)


# The settings form's keypad page (1080 x 1920): the form lays the board's two display lines
# and nine transparent keypad keys over this picture, so the picture draws the display's window
# under the lines and a key cap under each key. Rectangles as the form places them (its 768 x
# 1280 design scaled by 1.40625 and 1.5, heights plus 5).
KEYPAD_DISPLAY = (300, 985, 480, 146)
# (board key code, x, y): every cap is 182 x 162.
KEYPAD_KEYS = ((1, 50, 1197), (2, 248, 1197), (3, 447, 1197), (4, 645, 1197), (10, 845, 1197),
               (6, 149, 1374), (7, 347, 1374), (8, 547, 1374), (9, 745, 1374))
KEYPAD_KEY_SIZE = (182, 162)
# What each key does in the board's programming menu: walk up and down the entries, open one,
# back to the list, values down and up by 1 and by 10, leave the menu. The caps show it as
# marks and figures, no words; the small figure in a corner is the key's code on the board.
KEYPAD_MARKS = {1: 'up', 2: 'down', 3: 'tick', 4: 'back', 10: 'x', 6: '-1', 7: '+1', 8: '-10', 9: '+10'}


def settings_keypad(p):
    x, y, w, h = KEYPAD_DISPLAY
    p.rrect(x, y, w, h, 18, DARK)
    p.rrect(x + 10, y + 10, w - 20, h - 20, 10, (214, 226, 204))
    kw, kh = KEYPAD_KEY_SIZE
    for code, kx, ky in KEYPAD_KEYS:
        face = RED if code == 10 else (BLUE if code <= 4 else DARK)
        p.rrect(kx, ky + 6, kw, kh - 6, 22, tuple(int(v * 0.6) for v in face))
        p.rrect(kx, ky, kw, kh - 8, 22, face)
        cx, cy = kx + kw / 2.0, ky + (kh - 8) / 2.0
        mark = KEYPAD_MARKS[code]
        if mark == 'up':
            p.poly([(cx, cy - 38), (cx + 44, cy + 30), (cx - 44, cy + 30)], WHITE)
        elif mark == 'down':
            p.poly([(cx - 44, cy - 30), (cx + 44, cy - 30), (cx, cy + 38)], WHITE)
        elif mark in ('tick', 'back', 'x'):
            glyph(p, mark, cx, cy, 110, WHITE)
        else:
            p.text(cx, cy + 2, mark.replace('-', '\u2212'), 56, WHITE)
        p.text(kx + 26, ky + 24, str(code), 22, GREY_LIGHT)


def coffee_bean(p, cx, cy, r, c):
    p.ellipse(cx - r * 0.7, cy - r, r * 1.4, r * 2, c)
    p.arc(cx - r * 0.35, cy - r * 0.9, r * 0.7, r * 1.8, 100, 260, tuple(int(v * 0.8) for v in c), max(1, r * 0.12))


def phone_pictogram(p, cx, cy, size, c):
    w, h = size * 0.5, size
    p.rrect(cx - w / 2, cy - h / 2, w, h, size * 0.06, c)
    p.rrect(cx - w / 2 + size * 0.04, cy - h / 2 + size * 0.1, w - size * 0.08, h - size * 0.2, size * 0.02, WHITE)
    bluetooth_rune(p, cx, cy, size * 0.45, c, size * 0.035)


def bluetooth_rune(p, cx, cy, size, c, width):
    s = size / 2.0
    p.line([(cx - s * 0.45, cy - s * 0.45), (cx + s * 0.45, cy + s * 0.45), (cx, cy + s * 0.9), (cx, cy - s * 0.9),
            (cx + s * 0.45, cy - s * 0.45), (cx - s * 0.45, cy + s * 0.45)], c, width)


def spanner(p, cx, cy, size, c, alpha):
    lay = Pic(p.w, p.h)
    lay.line([(cx - size * 0.35, cy + size * 0.35), (cx + size * 0.2, cy - size * 0.2)], c, size * 0.14)
    lay.ellipse(cx + size * 0.08, cy - size * 0.5, size * 0.42, size * 0.42, c)
    lay.cut(cx + size * 0.2, cy - size * 0.52, size * 0.2, size * 0.2)
    lay.im.putalpha(lay.im.getchannel('A').point(lambda v: v * alpha // 255))
    p.im.alpha_composite(lay.im)


def popup(p, scheme, kind):
    main, light, _ = SCHEMES[scheme]
    w, h = p.w, p.h
    m = max(6, min(w, h) // 28)
    r = min(w, h) // 14
    # The popup's picture is scaled into an item over the page: its shadow, a quarter margin
    # down and blurred by a fifth of it, fades out within the margin (three blur widths), so
    # nothing of the picture's rectangle shows round the card.
    p.shadow(m, m + m / 4.0, w - 2 * m, h - 2 * m, r, m / 5.0, 90)
    p.rrect(m, m, w - 2 * m, h - 2 * m, r, WHITE)
    band = max(12, h // 14)
    p.rrect(m, m, w - 2 * m, band + r, r, main)
    p.rect(m, m + band, w - 2 * m, r, WHITE)
    p.rrect(m, m, w - 2 * m, h - 2 * m, r, None, outline=main, width=max(3, m // 3))
    icon = min(w, h) * 0.28
    cx, cy = w / 2.0, m + band + icon * 0.75
    if kind == 'touch':
        touch_pictogram(p, cx, cy, icon, main)
    elif kind.startswith('cup'):
        cup_popup_pictogram(p, cx, cy, icon, main, int(kind[3:]))
    elif kind == 'ingredients':
        leaf(p, cx, m + band / 2.0, band * 0.7, WHITE)
    elif kind in ('cash', 'cashless', 'choice'):
        pay_pictograms(p, kind, main, w, h, m, band)
    elif kind == 'qr':
        # Where the page draws the code (or the wait picture) over it: it shows only while
        # neither is drawn.
        qr_pictogram(p, w / 2.0, m + band + (h - band) * 0.4, min(w, h) * 0.12, main)
    elif kind == 'wallet':
        # One mark per app, under the title that follows the band: a chat bubble, a wallet.
        chat_pictogram(p, w * 0.3, m + band + icon * 1.05, icon, main)
        wallet_pictogram(p, w * 0.7, m + band + icon * 1.05, icon, main)


def chat_pictogram(p, cx, cy, s, c):
    """Two speech bubbles, the larger in front."""
    light = tuple(int(v * 0.55 + 255 * 0.45) for v in c)
    p.ellipse(cx - s * 0.12, cy - s * 0.42, s * 0.6, s * 0.44, light)
    p.ellipse(cx - s * 0.5, cy - s * 0.25, s * 0.72, s * 0.52, c)
    p.poly([(cx - s * 0.36, cy + s * 0.16), (cx - s * 0.44, cy + s * 0.4), (cx - s * 0.18, cy + s * 0.22)], c)
    for i in range(3):
        p.ellipse(cx - s * 0.3 + i * s * 0.17, cy - s * 0.04, s * 0.1, s * 0.1, WHITE)


def wallet_pictogram(p, cx, cy, s, c):
    """A wallet with a note showing at its top and a clasp."""
    p.rrect(cx - s * 0.36, cy - s * 0.4, s * 0.62, s * 0.3, s * 0.04, GOLD)
    p.rrect(cx - s * 0.48, cy - s * 0.24, s * 0.96, s * 0.62, s * 0.08, c)
    p.rrect(cx + s * 0.12, cy - s * 0.02, s * 0.36, s * 0.2, s * 0.06, tuple(int(v * 0.7) for v in c))
    p.ellipse(cx + s * 0.2, cy + s * 0.04, s * 0.08, s * 0.08, WHITE)


def touch_pictogram(p, cx, cy, s, c):
    # A finger on a screen with a smear: the screen needs cleaning.
    p.rrect(cx - s * 0.6, cy - s * 0.45, s * 1.2, s * 0.9, s * 0.08, None, outline=c, width=s * 0.05)
    for i in range(3):
        p.arc(cx - s * (0.15 + 0.1 * i), cy - s * (0.15 + 0.1 * i), s * (0.3 + 0.2 * i), s * (0.3 + 0.2 * i), 200, 340,
              c, s * 0.03)
    p.rrect(cx - s * 0.08, cy - s * 0.05, s * 0.16, s * 0.55, s * 0.08, c)


def cup_popup_pictogram(p, cx, cy, s, c, which):
    cup_shape(p, cx - s * 0.5, cy - s * 0.5, s, s, c, FOAM, 0.0, 'cup')
    if which == 1:      # take the suggested cup: a tick
        badge(p, cx + s * 0.5, cy - s * 0.35, s * 0.22, GREEN, 'tick')
    elif which in (2, 3):  # cup position or cup error: a cross
        badge(p, cx + s * 0.5, cy - s * 0.35, s * 0.22, RED, 'cross')
    elif which == 4:    # cup bigger than needed: an arrow down
        badge(p, cx + s * 0.5, cy - s * 0.35, s * 0.22, ORANGE, 'down')
    elif which == 6:    # check the cup: a magnifying glass
        badge(p, cx + s * 0.5, cy - s * 0.35, s * 0.22, BLUE, 'look')
    elif which == 7:    # remove the cup: an arrow up, away from the outlet
        badge(p, cx + s * 0.5, cy - s * 0.35, s * 0.22, GREEN, 'up')
    else:               # move the cup: arrows both ways
        badge(p, cx + s * 0.5, cy - s * 0.35, s * 0.22, BLUE, 'both')


def badge(p, cx, cy, r, c, mark):
    p.ellipse(cx - r, cy - r, 2 * r, 2 * r, c)
    wdt = r * 0.22
    if mark == 'tick':
        p.line([(cx - r * 0.45, cy), (cx - r * 0.1, cy + r * 0.35), (cx + r * 0.5, cy - r * 0.35)], WHITE, wdt)
    elif mark == 'cross':
        p.line([(cx - r * 0.4, cy - r * 0.4), (cx + r * 0.4, cy + r * 0.4)], WHITE, wdt)
        p.line([(cx + r * 0.4, cy - r * 0.4), (cx - r * 0.4, cy + r * 0.4)], WHITE, wdt)
    elif mark == 'down':
        p.line([(cx, cy - r * 0.5), (cx, cy + r * 0.45)], WHITE, wdt)
        p.line([(cx - r * 0.38, cy + r * 0.08), (cx, cy + r * 0.48), (cx + r * 0.38, cy + r * 0.08)], WHITE, wdt)
    elif mark == 'up':
        p.line([(cx, cy + r * 0.5), (cx, cy - r * 0.45)], WHITE, wdt)
        p.line([(cx - r * 0.38, cy - r * 0.08), (cx, cy - r * 0.48), (cx + r * 0.38, cy - r * 0.08)], WHITE, wdt)
    elif mark == 'minus':
        p.line([(cx - r * 0.45, cy), (cx + r * 0.45, cy)], WHITE, wdt * 1.2)
    elif mark == 'look':
        p.ellipse(cx - r * 0.48, cy - r * 0.48, r * 0.66, r * 0.66, None, outline=WHITE, width=wdt * 0.8)
        p.line([(cx + r * 0.08, cy + r * 0.08), (cx + r * 0.45, cy + r * 0.45)], WHITE, wdt)
    else:
        p.line([(cx - r * 0.55, cy), (cx + r * 0.55, cy)], WHITE, wdt)
        p.line([(cx - r * 0.25, cy - r * 0.3), (cx - r * 0.55, cy), (cx - r * 0.25, cy + r * 0.3)], WHITE, wdt)
        p.line([(cx + r * 0.25, cy - r * 0.3), (cx + r * 0.55, cy), (cx + r * 0.25, cy + r * 0.3)], WHITE, wdt)


def leaf(p, cx, cy, s, c):
    p.ellipse(cx - s * 0.5, cy - s * 0.3, s, s * 0.6, c)
    p.line([(cx - s * 0.55, cy + s * 0.2), (cx + s * 0.35, cy - s * 0.1)], SCHEMES['cream'][0], s * 0.06)


def pay_pictograms(p, kind, c, w, h, m, band):
    s = min(w, h) * 0.22
    # The choice: under its title; a wait card: in the middle, under its title and its text.
    y = m + band + s * 1.15 if kind == 'choice' else h * 0.55
    if kind in ('cash', 'choice'):
        x = w * (0.3 if kind == 'choice' else 0.5)
        for i in range(3):
            p.ellipse(x - s * 0.45 + i * s * 0.12, y - s * 0.3 - i * s * 0.12, s * 0.7, s * 0.7, GOLD,
                      outline=tuple(int(v * 0.75) for v in GOLD), width=s * 0.03)
    if kind in ('cashless', 'choice'):
        x = w * (0.7 if kind == 'choice' else 0.5)
        p.rrect(x - s * 0.55, y - s * 0.35, s * 1.1, s * 0.7, s * 0.08, c)
        p.rect(x - s * 0.55, y - s * 0.2, s * 1.1, s * 0.12, DARK)
        p.rrect(x - s * 0.42, y + s * 0.05, s * 0.25, s * 0.16, s * 0.03, GOLD)
        for i in range(3):
            p.arc(x + s * 0.1 - i * s * 0.08, y - s * 0.02 - i * s * 0.08, s * (0.2 + 0.16 * i), s * (0.2 + 0.16 * i),
                  -50, 50, WHITE, s * 0.03)


def qr_pictogram(p, cx, cy, s, c):
    cell = s / 7.0
    for (gx, gy) in ((0, 0), (4, 0), (0, 4)):
        p.rect(cx - s / 2 + gx * cell, cy - s / 2 + gy * cell, 3 * cell, 3 * cell, c)
        p.rect(cx - s / 2 + (gx + 0.6) * cell, cy - s / 2 + (gy + 0.6) * cell, 1.8 * cell, 1.8 * cell, WHITE)
        p.rect(cx - s / 2 + (gx + 1) * cell, cy - s / 2 + (gy + 1) * cell, cell, cell, c)
    for (gx, gy) in ((4, 4), (5, 5), (6, 4), (4, 6), (6, 6), (5, 3)):
        p.rect(cx - s / 2 + gx * cell, cy - s / 2 + gy * cell, cell, cell, c)


# ---------------------------------------------------------------------------------------------
# Machine-state popups: the popup's card is `popup`; the media picture shows the state as a
# disc in the state's colour with a white pictogram, the page writing what it means.

def state_picture(p, scheme, mark):
    main, _, ink = SCHEMES[scheme]
    w, h = p.w, p.h
    # The disc stands in the middle of the popup's media area, clear of its edges (the area's
    # top runs under the card's band).
    s = min(w, h) * 0.8
    cx, cy = w / 2.0, h / 2.0
    p.ellipse(cx - s * 0.5, cy - s * 0.5 + s * 0.03, s, s, (0, 0, 0), 40)
    p.ellipse(cx - s * 0.5, cy - s * 0.5, s, s, main)
    g = s * 0.62
    STATE_MARKS[mark](p, cx, cy, g, ink, main)
    # The sheen goes over the pictogram, so the holes cut in the disc's colour share it.
    p.ellipse(cx - s * 0.46, cy - s * 0.46, s * 0.92, s * 0.46, WHITE, 28)


def _hourglass(p, cx, cy, g, c, bg):
    wd = g * 0.06
    top, bottom, hw = cy - g * 0.42, cy + g * 0.42, g * 0.3
    p.rrect(cx - hw - g * 0.06, top - g * 0.06, 2 * (hw + g * 0.06), g * 0.08, g * 0.03, c)
    p.rrect(cx - hw - g * 0.06, bottom - g * 0.02, 2 * (hw + g * 0.06), g * 0.08, g * 0.03, c)
    p.line([(cx - hw, top + g * 0.02), (cx - g * 0.04, cy), (cx - hw, bottom)], c, wd)
    p.line([(cx + hw, top + g * 0.02), (cx + g * 0.04, cy), (cx + hw, bottom)], c, wd)
    # Sand: what is left above, the heap below and the thread between.
    p.poly([(cx - hw * 0.55, cy - g * 0.17), (cx + hw * 0.55, cy - g * 0.17), (cx, cy - g * 0.02)], c)
    p.poly([(cx, cy + g * 0.2), (cx + hw * 0.8, bottom - g * 0.02), (cx - hw * 0.8, bottom - g * 0.02)], c)
    p.line([(cx, cy), (cx, cy + g * 0.22)], c, wd * 0.5)


def _thermometer(p, cx, cy, g, c, bg):
    # The machine warming up: a thermometer with its column low and heat rising beside it.
    x = cx - g * 0.1
    p.rrect(x - g * 0.1, cy - g * 0.45, g * 0.2, g * 0.66, g * 0.1, None, outline=c, width=g * 0.05)
    p.ellipse(x - g * 0.17, cy + g * 0.14, g * 0.34, g * 0.34, c)
    p.rect(x - g * 0.04, cy - g * 0.05, g * 0.08, g * 0.25, c)
    for i in range(3):
        p.line([(x + g * 0.2, cy - g * (0.32 - 0.14 * i)), (x + g * 0.32, cy - g * (0.32 - 0.14 * i))], c, g * 0.045)
    for i, dx in enumerate((0.32, 0.46)):
        pts = [(cx + dx * g + math.sin(t / 2.0 + i) * g * 0.04, cy + g * 0.38 - t * g * 0.07) for t in range(0, 9)]
        p.line(pts, c, g * 0.045)


def _cups(p, cx, cy, g, c, bg):
    # A stack of cups down to its last ones.
    for i in range(3):
        top = cy - g * 0.42 + i * g * 0.1
        p.poly([(cx - g * 0.28, top), (cx + g * 0.28, top), (cx + g * 0.2, cy + g * 0.42), (cx - g * 0.2, cy + g * 0.42)],
               c)
        p.line([(cx - g * 0.3, top), (cx + g * 0.3, top)], bg, g * 0.035)
    p.line([(cx - g * 0.3, cy + g * 0.42), (cx + g * 0.3, cy + g * 0.42)], bg, g * 0.02)


def _water(p, cx, cy, g, c, bg):
    # A drop falling into a tank that fills.
    p.poly([(cx, cy - g * 0.5), (cx + g * 0.2, cy - g * 0.16), (cx - g * 0.2, cy - g * 0.16)], c)
    p.ellipse(cx - g * 0.22, cy - g * 0.3, g * 0.44, g * 0.44, c)
    for i in range(2):
        y = cy + g * (0.26 + 0.14 * i)
        pts = [(cx - g * 0.42 + t * g * 0.105, y + math.sin(t * 1.6) * g * 0.03) for t in range(9)]
        p.line(pts, c, g * 0.05)


def _cleaning(p, cx, cy, g, c, bg):
    # Bubbles and a sparkle.
    for bx, by, r in ((-0.22, 0.12, 0.2), (0.2, 0.26, 0.13), (0.08, -0.02, 0.09), (-0.3, -0.26, 0.08)):
        p.ellipse(cx + bx * g - r * g, cy + by * g - r * g, 2 * r * g, 2 * r * g, None, outline=c, width=g * 0.045)
    sx, sy, r = cx + g * 0.22, cy - g * 0.26, g * 0.2
    p.poly([(sx, sy - r), (sx + r * 0.22, sy - r * 0.22), (sx + r, sy), (sx + r * 0.22, sy + r * 0.22), (sx, sy + r),
            (sx - r * 0.22, sy + r * 0.22), (sx - r, sy), (sx - r * 0.22, sy - r * 0.22)], c)


def _cup_mark(p, cx, cy, g, c, bg, style='cup'):
    cup_shape(p, cx - g * 0.5, cy - g * 0.55, g, g, c, tuple(int(v * 0.85) for v in bg[:3]), 0.8, style)


def _not_available(p, cx, cy, g, c, bg):
    # The drink's cup with a bar across: it cannot be made now.
    _cup_mark(p, cx - g * 0.08, cy + g * 0.02, g * 0.95, c, bg)
    badge(p, cx + g * 0.32, cy - g * 0.3, g * 0.2, RED, 'minus')


def _sold_out(p, cx, cy, g, c, bg):
    # An empty canister: its outline, a few grains left at the bottom.
    top, bottom = cy - g * 0.38, cy + g * 0.4
    p.line([(cx - g * 0.34, top), (cx - g * 0.24, bottom), (cx + g * 0.24, bottom), (cx + g * 0.34, top)], c, g * 0.06)
    p.rrect(cx - g * 0.4, top - g * 0.08, g * 0.8, g * 0.08, g * 0.03, c)
    for i, dx in enumerate((-0.12, -0.02, 0.09, 0.16)):
        p.ellipse(cx + dx * g - g * 0.035, bottom - g * 0.09 - (i % 2) * g * 0.03, g * 0.07, g * 0.05, c)


def _spanner_glyph(p, cx, cy, g, c, bg):
    # A spanner lying from bottom left to top right, its open jaw at the top.
    hx, hy, r = cx + g * 0.2, cy - g * 0.2, g * 0.21
    p.line([(cx - g * 0.34, cy + g * 0.34), (hx, hy)], c, g * 0.13)
    p.ellipse(hx - r, hy - r, 2 * r, 2 * r, c)
    u, v, jaw = (0.7071, -0.7071), (0.7071, 0.7071), g * 0.075
    p.poly([(hx + v[0] * jaw, hy + v[1] * jaw), (hx - v[0] * jaw, hy - v[1] * jaw),
            (hx + u[0] * r * 1.6 - v[0] * jaw, hy + u[1] * r * 1.6 - v[1] * jaw),
            (hx + u[0] * r * 1.6 + v[0] * jaw, hy + u[1] * r * 1.6 + v[1] * jaw)], bg)
    p.ellipse(cx - g * 0.4, cy + g * 0.28, g * 0.12, g * 0.12, bg)


def _out_of_order(p, cx, cy, g, c, bg):
    _spanner_glyph(p, cx - g * 0.06, cy + g * 0.06, g * 0.9, c, bg)
    badge(p, cx + g * 0.3, cy + g * 0.3, g * 0.2, DARK, 'cross')


def _link(p, cx, cy, g, c, bg):
    # A plug pulled out of its socket, a spark between.
    p.rrect(cx - g * 0.5, cy - g * 0.16, g * 0.26, g * 0.32, g * 0.05, c)
    for dy in (-0.08, 0.08):
        p.rect(cx - g * 0.24, cy + dy * g - g * 0.025, g * 0.12, g * 0.05, c)
    p.line([(cx - g * 0.62, cy), (cx - g * 0.5, cy)], c, g * 0.06)
    p.rrect(cx + g * 0.22, cy - g * 0.2, g * 0.28, g * 0.4, g * 0.05, c)
    for dy in (-0.08, 0.08):
        p.rect(cx + g * 0.22, cy + dy * g - g * 0.025, g * 0.08, g * 0.05, bg)
    p.line([(cx + g * 0.5, cy), (cx + g * 0.62, cy)], c, g * 0.06)
    p.line([(cx + g * 0.04, cy - g * 0.3), (cx - g * 0.04, cy - g * 0.04), (cx + g * 0.06, cy + g * 0.04),
            (cx - g * 0.02, cy + g * 0.3)], c, g * 0.045)


def _alarm(p, cx, cy, g, c, bg):
    # A warning triangle.
    r = g * 0.08
    p.poly([(cx, cy - g * 0.46), (cx + g * 0.5, cy + g * 0.4), (cx - g * 0.5, cy + g * 0.4)], c)
    p.line([(cx, cy - g * 0.42), (cx + g * 0.48, cy + g * 0.38), (cx - g * 0.48, cy + g * 0.38), (cx, cy - g * 0.42)],
           c, r)
    p.rrect(cx - g * 0.045, cy - g * 0.22, g * 0.09, g * 0.36, g * 0.04, bg)
    p.ellipse(cx - g * 0.055, cy + g * 0.2, g * 0.11, g * 0.11, bg)


def _service(p, cx, cy, g, c, bg):
    # A gear: the technician is working on the machine.
    teeth = 8
    outer, inner = g * 0.46, g * 0.34
    pts = []
    for i in range(teeth * 2):
        a0 = (i - 0.28) * math.pi / teeth
        a1 = (i + 0.28) * math.pi / teeth
        r = outer if i % 2 == 0 else inner
        pts += [(cx + math.cos(a0) * r, cy + math.sin(a0) * r), (cx + math.cos(a1) * r, cy + math.sin(a1) * r)]
    p.poly(pts, c)
    p.ellipse(cx - g * 0.14, cy - g * 0.14, g * 0.28, g * 0.28, bg)


def _mug(p, cx, cy, g, c, bg):
    _cup_mark(p, cx, cy + g * 0.04, g * 1.05, c, bg, 'mug')


STATE_MARKS = {
    'busy': _hourglass, 'notready': _thermometer, 'cups': _cups, 'water': _water, 'cleaning': _cleaning,
    'notavailable': _not_available, 'soldout': _sold_out, 'outoforder': _out_of_order, 'link': _link,
    'alarm': _alarm, 'service': _service, 'mug': _mug,
}


# ---------------------------------------------------------------------------------------------
# Products

def cup_shape(p, x, y, w, h, body, drink, level, style):
    """A cup or glass seen from the side, in a box; level 0..1 of drink seen through a glass."""
    cx = x + w / 2.0
    p.ellipse(x + w * 0.1, y + h * 0.84, w * 0.8, h * 0.12, (0, 0, 0), 40)
    if style == 'glass':
        top, bottom = y + h * 0.1, y + h * 0.88
        lw, rw = w * 0.3, w * 0.24
        p.poly([(cx - lw, top), (cx + lw, top), (cx + rw, bottom), (cx - rw, bottom)], (236, 242, 246))
        if level > 0:
            ft = bottom - (bottom - top) * level * 0.92
            t = (ft - top) / (bottom - top)
            hw = lw + (rw - lw) * t
            p.poly([(cx - hw + 4, ft), (cx + hw - 4, ft), (cx + rw - 4, bottom - 4), (cx - rw + 4, bottom - 4)], drink)
        p.line([(cx - lw, top), (cx - rw, bottom), (cx + rw, bottom), (cx + lw, top)], GREY, max(2, w * 0.02))
        return
    if style == 'mug':
        top, bottom, lw, rw = y + h * 0.22, y + h * 0.86, w * 0.3, w * 0.28
    elif style == 'small':
        top, bottom, lw, rw = y + h * 0.38, y + h * 0.84, w * 0.24, w * 0.18
    else:
        top, bottom, lw, rw = y + h * 0.28, y + h * 0.86, w * 0.3, w * 0.22
    hx = cx + (lw + rw) / 2.0
    p.ellipse(hx - w * 0.06, top + (bottom - top) * 0.12, w * 0.24, (bottom - top) * 0.55, body,
              outline=tuple(max(0, int(v * 0.72)) for v in body[:3]), width=max(1.5, w * 0.018))
    p.cut(hx + w * 0.0, top + (bottom - top) * 0.24, w * 0.12, (bottom - top) * 0.31)
    edge = tuple(max(0, int(v * 0.72)) for v in body[:3])
    p.poly([(cx - lw, top), (cx + lw, top), (cx + rw, bottom - h * 0.04), (cx - rw, bottom - h * 0.04)], body)
    p.ellipse(cx - rw, bottom - h * 0.08, 2 * rw, h * 0.08, body)
    # A rim along the sides, so a white cup stands out on a white tile.
    p.line([(cx - lw, top), (cx - rw, bottom - h * 0.04)], edge, max(1.5, w * 0.018))
    p.line([(cx + lw, top), (cx + rw, bottom - h * 0.04)], edge, max(1.5, w * 0.018))
    p.arc(cx - rw, bottom - h * 0.08, 2 * rw, h * 0.08, 0, 180, edge, max(1.5, w * 0.018))
    p.ellipse(cx - lw, top - h * 0.05, 2 * lw, h * 0.1, tuple(int(v * 0.8) for v in body[:3]))
    p.ellipse(cx - lw * 0.88, top - h * 0.035, 2 * lw * 0.88, h * 0.07, drink)
    # A highlight down the left side.
    p.poly([(cx - lw * 0.8, top + h * 0.06), (cx - lw * 0.6, top + h * 0.06), (cx - rw * 0.65, bottom - h * 0.1),
            (cx - rw * 0.82, bottom - h * 0.1)], WHITE, 60)
    p.ellipse(cx - w * 0.4, bottom - h * 0.035, w * 0.8, h * 0.07, (228, 224, 220), outline=(200, 196, 190),
              width=max(1, w * 0.008))


def steam(p, cx, top, s, c):
    for i, dx in enumerate((-0.12, 0.0, 0.12)):
        x0 = cx + dx * s
        pts = [(x0 + math.sin(t / 3.0 + i) * s * 0.03, top - t * s * 0.018) for t in range(0, 11)]
        p.line(pts, c, max(1.5, s * 0.018), 150)


# Per family colour: cup body, drink colour, style.
CUP_STYLES = {
    'brown': ((250, 250, 248), (88, 52, 30), 'small'),
    'teal': ((250, 250, 248), (226, 204, 170), 'cup'),
    'choco': (ESPRESSO, (70, 36, 22), 'mug'),
    'green': ((236, 242, 246), (196, 120, 40), 'glass'),
    'orange': (ORANGE, (160, 104, 56), 'cup'),
    'blue': (BLUE, (226, 204, 170), 'mug'),
    'grey': ((250, 250, 248), (170, 160, 150), 'cup'),
    'cream': ((250, 250, 248), (120, 80, 50), 'cup'),
}


def cup_picture(p, scheme):
    body, drink, style = CUP_STYLES.get(scheme, CUP_STYLES['grey'])
    w, h = p.w, p.h
    s = min(w, h)
    x, y = (w - s) / 2.0, (h - s) / 2.0
    cup_shape(p, x + s * 0.05, y + s * 0.12, s * 0.9, s * 0.86, body, drink, 0.75, style)
    if style != 'glass':
        steam(p, x + s * 0.5, y + s * 0.32, s, (190, 180, 170))


def progress_picture(p, level):
    w, h = p.w, p.h
    cup_shape(p, w * 0.1, h * 0.02, w * 0.8, h * 0.86, (236, 242, 246), (110, 66, 38), level, 'glass')
    bar_y = h * 0.92
    p.rrect(w * 0.12, bar_y, w * 0.76, h * 0.05, h * 0.025, GREY_LIGHT)
    if level > 0:
        p.rrect(w * 0.12, bar_y, w * 0.76 * level, h * 0.05, h * 0.025, GREEN)


SNACK_KINDS = {'MINERAL WATER': 'bottle', 'CHOCOLATE BAR': 'bar', 'CREAM BISCUIT': 'biscuit', 'CROISSANT': 'croissant',
               'CRISPS': 'crisps', 'FRUIT JUICE': 'juice', 'SNACK': 'bag'}


def snack_picture(p, caption):
    kind = SNACK_KINDS.get(caption, 'bag')
    w, h = p.w, p.h
    s = min(w, h)
    cx, cy = w / 2.0, h / 2.0
    p.ellipse(cx - s * 0.42, cy + s * 0.34, s * 0.84, s * 0.1, (0, 0, 0), 40)
    if kind == 'bottle':
        p.rrect(cx - s * 0.14, cy - s * 0.2, s * 0.28, s * 0.58, s * 0.07, (170, 214, 240))
        p.poly([(cx - s * 0.14, cy - s * 0.16), (cx - s * 0.06, cy - s * 0.34), (cx + s * 0.06, cy - s * 0.34),
                (cx + s * 0.14, cy - s * 0.16)], (170, 214, 240))
        p.rrect(cx - s * 0.07, cy - s * 0.42, s * 0.14, s * 0.09, s * 0.02, BLUE)
        p.rect(cx - s * 0.14, cy + s * 0.0, s * 0.28, s * 0.16, WHITE)
        p.rect(cx - s * 0.14, cy + s * 0.05, s * 0.28, s * 0.05, BLUE)
    elif kind == 'bar':
        p.poly([(cx - s * 0.42, cy - s * 0.05), (cx + s * 0.3, cy - s * 0.25), (cx + s * 0.42, cy + s * 0.05),
                (cx - s * 0.3, cy + s * 0.25)], (110, 62, 36))
        p.poly([(cx - s * 0.05, cy - s * 0.15), (cx + s * 0.3, cy - s * 0.25), (cx + s * 0.42, cy + s * 0.05),
                (cx + s * 0.07, cy + s * 0.15)], RED)
        p.line([(cx - s * 0.02, cy - s * 0.14), (cx + s * 0.1, cy + s * 0.14)], GOLD, s * 0.025)
    elif kind == 'biscuit':
        for i in range(3):
            oy = cy + s * 0.12 - i * s * 0.13
            p.rrect(cx - s * 0.34, oy - s * 0.06, s * 0.68, s * 0.13, s * 0.06, (214, 164, 96))
            p.rect(cx - s * 0.3, oy - s * 0.01, s * 0.6, s * 0.03, (250, 240, 222))
    elif kind == 'croissant':
        for i, (dx, r) in enumerate(((-0.26, 0.12), (-0.13, 0.16), (0.0, 0.19), (0.13, 0.16), (0.26, 0.12))):
            p.ellipse(cx + dx * s - r * s, cy - r * s * 0.8 + abs(dx) * s * 0.3, 2 * r * s, 1.6 * r * s,
                      (214, 146, 64) if i % 2 else (196, 126, 48))
    elif kind == 'crisps':
        p.poly([(cx - s * 0.26, cy - s * 0.36), (cx + s * 0.26, cy - s * 0.36), (cx + s * 0.3, cy + s * 0.36),
                (cx - s * 0.3, cy + s * 0.36)], GOLD)
        p.rect(cx - s * 0.28, cy - s * 0.36, s * 0.56, s * 0.06, RED)
        p.rect(cx - s * 0.3, cy + s * 0.3, s * 0.6, s * 0.06, RED)
        p.ellipse(cx - s * 0.14, cy - s * 0.1, s * 0.28, s * 0.2, (250, 222, 140), outline=(214, 164, 64),
                  width=s * 0.01)
    elif kind == 'juice':
        p.rect(cx - s * 0.16, cy - s * 0.22, s * 0.32, s * 0.6, ORANGE)
        p.poly([(cx - s * 0.16, cy - s * 0.22), (cx, cy - s * 0.36), (cx + s * 0.16, cy - s * 0.22)], (250, 190, 90))
        p.rect(cx + s * 0.04, cy - s * 0.44, s * 0.03, s * 0.16, WHITE)
        p.ellipse(cx - s * 0.1, cy - s * 0.02, s * 0.2, s * 0.2, GOLD)
        p.line([(cx, cy - s * 0.02), (cx + s * 0.04, cy - s * 0.08)], GREEN, s * 0.03)
    else:
        p.rrect(cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.64, s * 0.08, ORANGE)
        p.rect(cx - s * 0.3, cy - s * 0.22, s * 0.6, s * 0.05, WHITE, 160)
        p.ellipse(cx - s * 0.12, cy - s * 0.06, s * 0.24, s * 0.24, WHITE, 200)


def topping_picture(p, index):
    w, h = p.w, p.h
    s = min(w, h)
    cx, cy = w / 2.0, h / 2.0
    if index >= 4:     # syrups: a bottle with a pump
        colour = (180, 104, 30) if index == 4 else (140, 92, 56)
        p.ellipse(cx - s * 0.3, cy + s * 0.34, s * 0.6, s * 0.08, (0, 0, 0), 40)
        p.rrect(cx - s * 0.17, cy - s * 0.12, s * 0.34, s * 0.5, s * 0.06, colour)
        p.rect(cx - s * 0.05, cy - s * 0.3, s * 0.1, s * 0.2, DARK)
        p.rect(cx - s * 0.05, cy - s * 0.32, s * 0.2, s * 0.05, DARK)
        p.rect(cx - s * 0.14, cy + s * 0.02, s * 0.28, s * 0.16, CREAM)
        return
    bowl = (236, 230, 222)
    p.ellipse(cx - s * 0.36, cy + s * 0.18, s * 0.72, s * 0.12, (0, 0, 0), 40)
    p.chord(cx - s * 0.36, cy - s * 0.22, s * 0.72, s * 0.6, 0, 180, bowl)
    p.ellipse(cx - s * 0.36, cy - s * 0.02, s * 0.72, s * 0.16, (200, 192, 184))
    crumb = [(92, 52, 30), (120, 70, 40), (250, 120, 140), (214, 170, 100)][index]
    crumb2 = [(70, 38, 22), (240, 240, 240), (120, 200, 250), (180, 120, 60)][index]
    for i in range(26):
        a = i * 2.399
        r = s * 0.3 * math.sqrt((i + 0.5) / 26.0)
        px, py = cx + math.cos(a) * r, cy + s * 0.05 + math.sin(a) * r * 0.22 - s * 0.04
        c = crumb if i % 3 else crumb2
        if index == 1 or index == 2:
            p.line([(px - s * 0.02, py), (px + s * 0.02, py - s * 0.01)], c, s * 0.02)
        else:
            p.ellipse(px - s * 0.025, py - s * 0.02, s * 0.05, s * 0.04, c)


# ---------------------------------------------------------------------------------------------
# Keys, icons, small parts

def key(p, scheme, mark=None):
    main, light, ink = SCHEMES[scheme]
    w, h = p.w, p.h
    r = min(w, h) // 5
    sh = max(1, min(w, h) // 30)
    p.rrect(0, sh, w, h - sh, r, tuple(int(v * 0.7) for v in main))
    p.rrect(0, 0, w, h - sh, r, main)
    p.rrect(sh, sh, w - 2 * sh, (h - sh) // 2, r, WHITE, 28)
    if mark:
        glyph(p, mark, w / 2.0, (h - sh) / 2.0, min(w, h - sh) * 0.6, ink)


def glyph(p, mark, cx, cy, s, c):
    wd = max(1.5, s * 0.11)
    if mark == 'x':
        p.line([(cx - s * 0.3, cy - s * 0.3), (cx + s * 0.3, cy + s * 0.3)], c, wd)
        p.line([(cx + s * 0.3, cy - s * 0.3), (cx - s * 0.3, cy + s * 0.3)], c, wd)
    elif mark == '+':
        p.line([(cx - s * 0.32, cy), (cx + s * 0.32, cy)], c, wd)
        p.line([(cx, cy - s * 0.32), (cx, cy + s * 0.32)], c, wd)
    elif mark == '-':
        p.line([(cx - s * 0.32, cy), (cx + s * 0.32, cy)], c, wd)
    elif mark == 'home':
        p.poly([(cx, cy - s * 0.42), (cx + s * 0.45, cy), (cx - s * 0.45, cy)], c)
        p.rect(cx - s * 0.3, cy - s * 0.02, s * 0.6, s * 0.4, c)
        p.rect(cx - s * 0.08, cy + s * 0.12, s * 0.16, s * 0.26, (0, 0, 0), 70)
    elif mark == 'back':
        p.arc(cx - s * 0.25, cy - s * 0.3, s * 0.6, s * 0.6, -90, 90, c, wd)
        p.line([(cx + s * 0.05, cy - s * 0.3), (cx - s * 0.25, cy - s * 0.3)], c, wd)
        p.poly([(cx - s * 0.42, cy - s * 0.3), (cx - s * 0.18, cy - s * 0.48), (cx - s * 0.18, cy - s * 0.12)], c)
        p.line([(cx + s * 0.05, cy + s * 0.3), (cx - s * 0.3, cy + s * 0.3)], c, wd)
    elif mark == 'access':
        p.ellipse(cx - s * 0.07, cy - s * 0.45, s * 0.14, s * 0.14, c)
        p.line([(cx, cy - s * 0.25), (cx, cy + s * 0.02), (cx + s * 0.22, cy + s * 0.02), (cx + s * 0.3, cy + s * 0.3)],
               c, wd * 0.8)
        p.line([(cx - s * 0.16, cy - s * 0.15), (cx + s * 0.16, cy - s * 0.15)], c, wd * 0.7)
        p.arc(cx - s * 0.32, cy - s * 0.12, s * 0.5, s * 0.5, 60, 300, c, wd * 0.7)
    elif mark == 'tick':
        p.line([(cx - s * 0.32, cy), (cx - s * 0.08, cy + s * 0.26), (cx + s * 0.34, cy - s * 0.24)], c, wd)
    elif mark == 'reset':
        p.arc(cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, 40, 320, c, wd * 0.8)
        p.poly([(cx + s * 0.3, cy - s * 0.28), (cx + s * 0.32, cy + s * 0.02), (cx + s * 0.06, cy - s * 0.12)], c)
    elif mark == 'on':
        p.ellipse(cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, None, outline=c, width=wd * 0.8)
        p.ellipse(cx - s * 0.14, cy - s * 0.14, s * 0.28, s * 0.28, c)
    elif mark == 'off':
        p.ellipse(cx - s * 0.3, cy - s * 0.3, s * 0.6, s * 0.6, None, outline=c, width=wd * 0.8)


def preselection_key(p, what, on):
    key(p, 'green' if on else 'grey')
    w, h = p.w, p.h
    s = min(w, h) * 0.62
    cx, cy = w / 2.0, h / 2.0 - 2
    if what == 'sugar':
        # Two sugar cubes.
        for dx, dy in ((-0.18, 0.08), (0.16, 0.12), (0.0, -0.16)):
            x0, y0 = cx + dx * s, cy + dy * s
            p.rrect(x0 - s * 0.16, y0 - s * 0.16, s * 0.32, s * 0.32, s * 0.05, WHITE)
            p.rrect(x0 - s * 0.16, y0 - s * 0.16, s * 0.32, s * 0.32, s * 0.05, None, outline=(0, 0, 0, 50),
                    width=s * 0.02)
    else:
        # A milk drop.
        p.poly([(cx, cy - s * 0.46), (cx + s * 0.26, cy + s * 0.02), (cx - s * 0.26, cy + s * 0.02)], WHITE)
        p.ellipse(cx - s * 0.3, cy - s * 0.2, s * 0.6, s * 0.6, WHITE)
    if not on:
        p.line([(cx - s * 0.45, cy + s * 0.45), (cx + s * 0.45, cy - s * 0.45)], RED, s * 0.09)


def icon(p, scheme, mark):
    main, light, ink = SCHEMES[scheme]
    w, h = p.w, p.h
    s = min(w, h)
    cx, cy = w / 2.0, h / 2.0
    p.ellipse(cx - s / 2.0, cy - s / 2.0, s, s, main)
    p.ellipse(cx - s * 0.46, cy - s * 0.46, s * 0.92, s * 0.46, WHITE, 28)
    g = s * 0.6
    if mark == 'bt':
        bluetooth_rune(p, cx, cy, g, ink, max(1.5, g * 0.09))
    elif mark == 'usb':
        p.line([(cx, cy + g * 0.42), (cx, cy - g * 0.3)], ink, max(1.5, g * 0.08))
        p.poly([(cx, cy - g * 0.48), (cx + g * 0.12, cy - g * 0.28), (cx - g * 0.12, cy - g * 0.28)], ink)
        p.line([(cx, cy + g * 0.15), (cx - g * 0.25, cy - g * 0.02), (cx - g * 0.25, cy - g * 0.12)], ink,
               max(1.5, g * 0.06))
        p.ellipse(cx - g * 0.32, cy - g * 0.22, g * 0.14, g * 0.14, ink)
        p.line([(cx, cy + g * 0.25), (cx + g * 0.25, cy + g * 0.08), (cx + g * 0.25, cy - g * 0.05)], ink,
               max(1.5, g * 0.06))
        p.rect(cx + g * 0.19, cy - g * 0.15, g * 0.12, g * 0.12, ink)
        p.ellipse(cx - g * 0.1, cy + g * 0.32, g * 0.2, g * 0.2, ink)
    elif mark == 'net':
        for i in range(3):
            p.arc(cx - g * (0.15 + 0.17 * i), cy - g * (0.05 + 0.17 * i) + g * 0.15, g * (0.3 + 0.34 * i),
                  g * (0.3 + 0.34 * i), 225, 315, ink, max(1.5, g * 0.08))
        p.ellipse(cx - g * 0.08, cy + g * 0.18, g * 0.16, g * 0.16, ink)
    elif mark == 'pay':
        p.rrect(cx - g * 0.4, cy - g * 0.28, g * 0.8, g * 0.56, g * 0.08, ink)
        p.rect(cx - g * 0.4, cy - g * 0.14, g * 0.8, g * 0.1, main)
    elif mark == 'info':
        p.ellipse(cx - g * 0.09, cy - g * 0.45, g * 0.18, g * 0.18, ink)
        p.rrect(cx - g * 0.08, cy - g * 0.16, g * 0.16, g * 0.58, g * 0.04, ink)
    elif mark == 'error':
        p.rrect(cx - g * 0.07, cy - g * 0.42, g * 0.14, g * 0.55, g * 0.05, ink)
        p.ellipse(cx - g * 0.08, cy + g * 0.24, g * 0.16, g * 0.16, ink)
    elif mark == 'wait':
        p.ellipse(cx - g * 0.4, cy - g * 0.4, g * 0.8, g * 0.8, None, outline=ink, width=g * 0.07)
        p.line([(cx, cy - g * 0.26), (cx, cy), (cx + g * 0.2, cy + g * 0.12)], ink, g * 0.07)
    elif mark == 'restore':
        glyph(p, 'reset', cx, cy, g * 1.1, ink)
    elif mark == 'insert':
        p.line([(cx, cy - g * 0.4), (cx, cy + g * 0.2)], ink, g * 0.1)
        p.poly([(cx - g * 0.25, cy + g * 0.05), (cx + g * 0.25, cy + g * 0.05), (cx, cy + g * 0.38)], ink)
    elif mark in ('classics', 'withmilk', 'specials'):
        style = {'classics': 'small', 'withmilk': 'cup', 'specials': 'mug'}[mark]
        drink = {'classics': (88, 52, 30), 'withmilk': (226, 204, 170), 'specials': (70, 36, 22)}[mark]
        cup_shape(p, cx - g * 0.55, cy - g * 0.55, g * 1.1, g * 1.1, WHITE, drink, 0.8, style)
    elif mark in ('family1', 'family2', 'family3', 'family4', 'family5', 'family6'):
        scheme_of = ['brown', 'teal', 'choco', 'green', 'orange', 'blue'][int(mark[-1]) - 1]
        body, drink, style = CUP_STYLES[scheme_of]
        cup_shape(p, cx - g * 0.55, cy - g * 0.58, g * 1.1, g * 1.1, WHITE if style != 'glass' else body, drink, 0.8,
                  style)
    elif mark == 'snack':
        p.rrect(cx - g * 0.3, cy - g * 0.36, g * 0.6, g * 0.72, g * 0.08, WHITE)
        p.rect(cx - g * 0.3, cy - g * 0.24, g * 0.6, g * 0.08, main)
    elif mark in ('topping1', 'topping2', 'topping3', 'topping4'):
        n = int(mark[-1])
        p.chord(cx - g * 0.42, cy - g * 0.3, g * 0.84, g * 0.7, 0, 180, WHITE)
        for i in range(n + 2):
            p.ellipse(cx - g * 0.3 + i * g * 0.6 / (n + 1) - g * 0.06, cy - g * 0.12, g * 0.12, g * 0.12, GOLD)
    elif mark in ('syrup1', 'syrup2'):
        p.rrect(cx - g * 0.2, cy - g * 0.15, g * 0.4, g * 0.55, g * 0.06, WHITE)
        p.rect(cx - g * 0.05, cy - g * 0.4, g * 0.1, g * 0.25, WHITE)


def flag(p, lang):
    w, h = p.w, p.h
    r = min(w, h) // 8
    inner = Pic(w, h)
    if lang == 0:
        for i, col in enumerate(((0, 146, 70), WHITE, (206, 43, 55))):
            inner.rect(i * w / 3.0, 0, w / 3.0 + 1, h, col)
    elif lang == 1:
        inner.rect(0, 0, w, h, (1, 33, 105))
        inner.line([(0, 0), (w, h)], WHITE, h * 0.2)
        inner.line([(w, 0), (0, h)], WHITE, h * 0.2)
        inner.line([(0, 0), (w, h)], (200, 16, 46), h * 0.07)
        inner.line([(w, 0), (0, h)], (200, 16, 46), h * 0.07)
        inner.rect(0, h * 0.36, w, h * 0.28, WHITE)
        inner.rect(w / 2.0 - h * 0.14, 0, h * 0.28, h, WHITE)
        inner.rect(0, h * 0.42, w, h * 0.16, (200, 16, 46))
        inner.rect(w / 2.0 - h * 0.08, 0, h * 0.16, h, (200, 16, 46))
    elif lang == 2:
        for i, col in enumerate(((0, 0, 0), (221, 0, 0), (255, 206, 0))):
            inner.rect(0, i * h / 3.0, w, h / 3.0 + 1, col)
    elif lang == 3:
        for i, col in enumerate(((0, 35, 149), WHITE, (237, 41, 57))):
            inner.rect(i * w / 3.0, 0, w / 3.0 + 1, h, col)
    elif lang == 4:
        inner.rect(0, 0, w, h, (170, 21, 27))
        inner.rect(0, h / 4.0, w, h / 2.0, (241, 191, 0))
    else:
        inner.rect(0, 0, w, h, (255, 0, 0))
        inner.rect(0, 0, w * 0.4, h, (0, 102, 0))
        inner.ellipse(w * 0.4 - h * 0.2, h * 0.3, h * 0.4, h * 0.4, (255, 204, 0))
    p.paste(inner, r)
    p.rrect(0, 0, w, h, r, None, outline=(0, 0, 0, 70), width=max(1, min(w, h) // 40))


def arrow(p, scheme, direction):
    main, _, ink = SCHEMES[scheme]
    w, h = p.w, p.h
    r = min(w, h) // 4
    p.rrect(0, 0, w, h, r, main)
    s = min(w, h)
    cx, cy = w / 2.0, h / 2.0
    if direction == 'up':
        pts = [(cx, cy - s * 0.3), (cx + s * 0.32, cy + s * 0.22), (cx - s * 0.32, cy + s * 0.22)]
    elif direction == 'down':
        pts = [(cx - s * 0.32, cy - s * 0.22), (cx + s * 0.32, cy - s * 0.22), (cx, cy + s * 0.3)]
    elif direction == 'left':
        pts = [(cx - s * 0.3, cy), (cx + s * 0.22, cy - s * 0.32), (cx + s * 0.22, cy + s * 0.32)]
    else:
        pts = [(cx + s * 0.3, cy), (cx - s * 0.22, cy - s * 0.32), (cx - s * 0.22, cy + s * 0.32)]
    p.poly(pts, ink)


def page_key(p):
    """A light key with a dark rim and no mark: the key's own caption, drawn over it in the
    panel's dark text, says which way it turns the page."""
    w, h = p.w, p.h
    r = min(w, h) // 4
    sh = max(1, min(w, h) // 20)
    p.rrect(0, sh, w, h - sh, r, tuple(int(v * 0.7) for v in GREY))
    p.rrect(0, 0, w, h - sh, r, GREY_LIGHT)
    p.rrect(0, 0, w, h - sh, r, None, outline=GREY, width=max(2, min(w, h) // 20))


def sugar_bar(p, scheme, level):
    main, light, _ = SCHEMES[scheme]
    w, h = p.w, p.h
    p.rrect(0, 0, w, h, h // 3, GREY_LIGHT)
    m = max(4, h // 8)
    seg = (w - 2 * m) / 8.0
    for i in range(8):
        p.rrect(m + i * seg + 3, m + h // 8, seg - 6, h - 2 * m - h // 4, max(2, h // 10),
                main if i < level else (205, 200, 194))


def dose_bar(p, scheme, level):
    main, _, _ = SCHEMES[scheme]
    w, h = p.w, p.h
    for i in range(3):
        bh = h * (i + 1) / 4.0
        p.rrect(w / 8.0 + i * w * 9 / 32.0, h - bh - 4, w * 7 / 32.0, bh, max(2, w // 60),
                main if i <= level else (205, 200, 194))


def pointer(p):
    w, h = p.w, p.h
    outer = [(2, 2), (2, h * 0.8), (w * 0.3, h * 0.62), (w * 0.5, h * 0.95), (w * 0.62, h * 0.88),
             (w * 0.43, h * 0.56), (w * 0.75, h * 0.56)]
    p.poly(outer, INK)
    inner = [(5, 8), (5, h * 0.7), (w * 0.3, h * 0.54), (w * 0.52, h * 0.86), (w * 0.56, h * 0.84),
             (w * 0.37, h * 0.5), (w * 0.63, h * 0.5)]
    p.poly(inner, WHITE)


def keyboard(p):
    # Under the product-search keyboard: a light band for the list, then a dark board with one key
    # shape under each key of the form, whose own texts name the keys.
    w, h = p.w, p.h
    p.rrect(0, 0, w, h, 24, GREY_LIGHT)
    p.rrect(8, 282, w - 16, h - 286, 18, DARK)
    columns = [4, 101, 199, 298, 397, 495, 595, 694, 793, 890]
    for r, y in enumerate([389, 453, 518, 585]):
        for i, x in enumerate(columns):
            if r == 3 and i == 8:
                continue
            kw = 195 if r == 3 and i == 7 else 97
            if r == 3 and i == 0:
                x -= 1
            p.rrect(x + 8, y - 52, kw - 6, 59, 8, (96, 92, 90))


def code_keypad(p):
    """The home page's selection-code keypad: two rows of six key caps under the page's twelve
    keys (A 1 2 3 4 5 / B 6 7 8 9 0). The keys carry no text of their own, so the caps do."""
    w, h = p.w, p.h
    labels = ("A", "1", "2", "3", "4", "5", "B", "6", "7", "8", "9", "0")
    cw, ch = w / 6.0, h / 2.0
    for i, lab in enumerate(labels):
        r, c = divmod(i, 6)
        x, y = c * cw + 3, r * ch + 3
        letter = lab in ("A", "B")
        face = BLUE if letter else DARK
        p.rrect(x, y + 2, cw - 6, ch - 6, 10, tuple(int(v * 0.6) for v in face))
        p.rrect(x, y, cw - 6, ch - 8, 10, face)
        p.rrect(x + 2, y + 2, cw - 10, (ch - 8) / 2.0, 8, WHITE, 30)
        p.text(x + (cw - 6) / 2.0, y + (ch - 8) / 2.0, lab, ch * 0.5, WHITE)


def wide_key(p, scheme):
    """A plain wide key (menu bar, family key frame): the page writes its own label on it."""
    main, light, _ = SCHEMES[scheme]
    w, h = p.w, p.h
    r = min(w, h) // 5
    sh = max(2, min(w, h) // 30)
    p.rrect(0, sh, w, h - sh, r, tuple(int(v * 0.75) for v in main))
    p.rrect(0, 0, w, h - sh, r, main)
    p.rrect(sh, sh, w - 2 * sh, (h - sh) // 2, r, WHITE, 25)


def light_wide_key(p, scheme):
    """A wide key with a light face and a rim of the scheme's colour: the technician forms write
    their captions on it in the panel's dark text."""
    main, light, _ = SCHEMES[scheme]
    w, h = p.w, p.h
    r = min(w, h) // 5
    sh = max(2, min(w, h) // 30)
    p.rrect(0, sh, w, h - sh, r, tuple(int(v * 0.75) for v in main))
    p.rrect(0, 0, w, h - sh, r, main)
    p.rrect(sh * 2, sh * 2, w - 4 * sh, h - 5 * sh, max(2, r - 2 * sh), light)


def family_key(p):
    w, h = p.w, p.h
    r = min(w, h) // 7
    p.shadow(4, 6, w - 8, h - 10, r, 3, 60)
    p.rrect(2, 2, w - 4, h - 8, r, PAPER)
    p.rrect(2, 2, w - 4, h - 8, r, None, outline=(226, 206, 182), width=3)


def plate(p):
    """A dark, half-clear plate under white texts laid over a picture of any colour (the credit
    and the board's lines over the standby picture)."""
    r = min(p.w, p.h) // 5
    p.rrect(0, 0, p.w, p.h, r, DARK, 190)


def shade(p):
    p.rrect(0, 0, p.w, p.h, min(p.w, p.h) // 6, (0, 0, 0), 110)


def veil(p):
    p.rect(0, 0, p.w, p.h, WHITE, 128)


def module_key(p, on):
    key(p, 'green' if on else 'red', 'on' if on else 'off')


def draw(w, h, shape, colour, lines, name=''):
    p = Pic(w, h)
    caption = lines[0] if lines else ''
    if shape == 'transparent':
        pass
    elif shape == 'veil':
        veil(p)
    elif shape == 'shade':
        shade(p)
    elif shape == 'background':
        kind = 'phone' if name.startswith('Macchina') else 'keypad' if name == 'programmazione.jpg' else (
            'parameters' if name == 'sfondo2.png' else 'maintenance' if name == 'manutenzione.jpg'
            else 'technician' if name in ('sfondo menu acqua.png', 'sfondo contatori.png')
            else 'tall' if name.startswith('fondo dirette') else 'page')
        background(p, colour or 'cream', kind)
    elif shape == 'popup':
        popup(p, colour or 'cream', popup_kind(name))
    elif shape.startswith('state-'):
        state_picture(p, colour or 'grey', shape[len('state-'):])
    elif shape == 'key':
        key_of(p, name, colour or 'grey', caption)
    elif shape in ('icon', 'logo'):
        icon(p, colour or 'grey', icon_mark(name, caption))
    elif shape == 'tick':
        key(p, colour or 'green', 'tick')
    elif shape == 'cup':
        cup_picture(p, colour or 'grey')
    elif shape.startswith('progress'):
        progress_picture(p, int(shape[len('progress'):]) / 4.0)
    elif shape == 'snack':
        snack_picture(p, caption)
    elif shape.startswith('topping'):
        topping_picture(p, int(shape[len('topping'):]))
    elif shape.startswith('bar'):
        sugar_bar(p, colour or 'brown', int(shape[3:]))
    elif shape.startswith('dose'):
        dose_bar(p, colour or 'brown', int(shape[4:]))
    elif shape.startswith('flag'):
        flag(p, int(shape[4:]))
    elif shape.startswith('arrow'):
        arrow(p, colour or 'dark', shape.split('-')[1])
    elif shape == 'page-key':
        page_key(p)
    elif shape == 'pointer':
        pointer(p)
    elif shape == 'plate':
        plate(p)
    elif shape == 'keyboard':
        keyboard(p)
    else:
        raise ValueError('unknown shape ' + shape)
    return p.png()


def popup_kind(name):
    if name.startswith('pouperroretouch'):
        return 'touch'
    if name.startswith('popup bicchiere'):
        return 'cup' + name.split()[-1].split('.')[0]
    if name.startswith('popup ingredienti'):
        return 'ingredients'
    if name.startswith('Drufane_wait_cashless'):
        return 'cashless'
    if name.startswith('Drufane_wait_cash'):
        return 'cash'
    if name.startswith('Drufane'):
        return 'choice'
    if 'QR' in name:
        return 'qr'
    if name.startswith('WeChat'):
        return 'wallet'
    return 'plain'


ICON_MARKS = {'BT': 'bt', 'USB': 'usb', 'NET': 'net', 'PAY': 'pay', 'I': 'info', 'ERROR': 'error', 'WAIT': 'wait',
              'RESTORE': 'restore', 'INSERT': 'insert', 'CLASSICS': 'classics', 'WITH MILK': 'withmilk',
              'SPECIALS': 'specials', 'SNACK': 'snack', 'Syrup 1': 'syrup1', 'Syrup 2': 'syrup2',
              'Topping 1': 'topping1', 'Topping 2': 'topping2', 'Topping 3': 'topping3', 'Topping 4': 'topping4'}


def icon_mark(name, caption):
    if caption.startswith('FAMILY '):
        return 'family' + caption.split()[-1]
    return ICON_MARKS.get(caption, '')


def key_of(p, name, scheme, caption):
    if name.startswith('preselezione-'):
        preselection_key(p, 'sugar' if 'zucchero' in name else 'milk', name.endswith('_2.png'))
    elif name == 'tastiera snack.png':
        code_keypad(p)
    elif name.startswith('tasto famiglia'):
        family_key(p)
    elif name == 'tasto menu.png':
        light_wide_key(p, scheme)
    elif name in ('barra nosnack.png', 'handle.jpg') or name.startswith('tasto menu '):
        wide_key(p, scheme)
    elif name.startswith('modulo'):
        module_key(p, 'on' in name)
    else:
        mark = {'X': 'x', '+': '+', '-': '-', 'HOME': 'home', 'RETURN': 'back', 'ACCESS': 'access',
                'RESET': 'reset', 'ON': 'on', 'OFF': 'off'}.get(caption)
        key(p, scheme, mark)
