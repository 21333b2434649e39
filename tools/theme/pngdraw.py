"""Small deterministic raster drawing for the theme's placeholder pictures.

Flat shapes on a palette canvas, text in a built-in 5x7 bitmap font (upper case, digits and
common punctuation; accents are dropped), written as palette PNG files with zlib. Only the
Python standard library is used, so the output is the same on every machine with the same zlib.
"""

import struct
import unicodedata
import zlib

GLYPHS = {
    'A': "01110 10001 10001 11111 10001 10001 10001",
    'B': "11110 10001 10001 11110 10001 10001 11110",
    'C': "01110 10001 10000 10000 10000 10001 01110",
    'D': "11110 10001 10001 10001 10001 10001 11110",
    'E': "11111 10000 10000 11110 10000 10000 11111",
    'F': "11111 10000 10000 11110 10000 10000 10000",
    'G': "01110 10001 10000 10111 10001 10001 01111",
    'H': "10001 10001 10001 11111 10001 10001 10001",
    'I': "01110 00100 00100 00100 00100 00100 01110",
    'J': "00111 00010 00010 00010 00010 10010 01100",
    'K': "10001 10010 10100 11000 10100 10010 10001",
    'L': "10000 10000 10000 10000 10000 10000 11111",
    'M': "10001 11011 10101 10101 10001 10001 10001",
    'N': "10001 10001 11001 10101 10011 10001 10001",
    'O': "01110 10001 10001 10001 10001 10001 01110",
    'P': "11110 10001 10001 11110 10000 10000 10000",
    'Q': "01110 10001 10001 10001 10101 10010 01101",
    'R': "11110 10001 10001 11110 10100 10010 10001",
    'S': "01111 10000 10000 01110 00001 00001 11110",
    'T': "11111 00100 00100 00100 00100 00100 00100",
    'U': "10001 10001 10001 10001 10001 10001 01110",
    'V': "10001 10001 10001 10001 10001 01010 00100",
    'W': "10001 10001 10001 10101 10101 10101 01010",
    'X': "10001 10001 01010 00100 01010 10001 10001",
    'Y': "10001 10001 10001 01010 00100 00100 00100",
    'Z': "11111 00001 00010 00100 01000 10000 11111",
    '0': "01110 10001 10011 10101 11001 10001 01110",
    '1': "00100 01100 00100 00100 00100 00100 01110",
    '2': "01110 10001 00001 00010 00100 01000 11111",
    '3': "11111 00010 00100 00010 00001 10001 01110",
    '4': "00010 00110 01010 10010 11111 00010 00010",
    '5': "11111 10000 11110 00001 00001 10001 01110",
    '6': "00110 01000 10000 11110 10001 10001 01110",
    '7': "11111 00001 00010 00100 01000 01000 01000",
    '8': "01110 10001 10001 01110 10001 10001 01110",
    '9': "01110 10001 10001 01111 00001 00010 01100",
    ' ': "00000 00000 00000 00000 00000 00000 00000",
    '-': "00000 00000 00000 11111 00000 00000 00000",
    '_': "00000 00000 00000 00000 00000 00000 11111",
    '.': "00000 00000 00000 00000 00000 01100 01100",
    ',': "00000 00000 00000 00000 01100 00100 01000",
    ':': "00000 01100 01100 00000 01100 01100 00000",
    '/': "00001 00010 00010 00100 01000 01000 10000",
    '+': "00000 00100 00100 11111 00100 00100 00000",
    '%': "11000 11001 00010 00100 01000 10011 00011",
    '(': "00010 00100 01000 01000 01000 00100 00010",
    ')': "01000 00100 00010 00010 00010 00100 01000",
    '#': "01010 01010 11111 01010 11111 01010 01010",
    '?': "01110 10001 00001 00010 00100 00000 00100",
    '!': "00100 00100 00100 00100 00100 00000 00100",
    "'": "00100 00100 01000 00000 00000 00000 00000",
    '&': "01100 10010 10100 01000 10101 10010 01101",
    '<': "00010 00100 01000 10000 01000 00100 00010",
    '>': "01000 00100 00010 00001 00010 00100 01000",
    '=': "00000 00000 11111 00000 11111 00000 00000",
    '*': "00000 00100 10101 01110 10101 00100 00000",
}
GLYPH_ROWS = {ch: [row for row in rows.split()] for ch, rows in GLYPHS.items()}


def plain(text):
    """Upper case without accents, limited to the glyphs of the font."""
    decomposed = unicodedata.normalize('NFD', text.upper())
    out = []
    for ch in decomposed:
        if unicodedata.combining(ch):
            continue
        out.append(ch if ch in GLYPH_ROWS else '?')
    return ''.join(out)


class Canvas:
    """A palette picture. colours: list of (r, g, b, a)."""

    def __init__(self, width, height, colours, background=0):
        self.w = width
        self.h = height
        self.colours = list(colours)
        self.px = bytearray([background]) * (width * height)

    def rect(self, x, y, w, h, c):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x1 <= x0 or y1 <= y0:
            return
        row = bytes([c]) * (x1 - x0)
        for yy in range(y0, y1):
            start = yy * self.w + x0
            self.px[start:start + (x1 - x0)] = row

    def frame(self, x, y, w, h, t, c):
        self.rect(x, y, w, t, c)
        self.rect(x, y + h - t, w, t, c)
        self.rect(x, y, t, h, c)
        self.rect(x + w - t, y, t, h, c)

    def round_rect(self, x, y, w, h, r, c):
        r = max(0, min(r, w // 2, h // 2))
        self.rect(x + r, y, w - 2 * r, h, c)
        self.rect(x, y + r, r, h - 2 * r, c)
        self.rect(x + w - r, y + r, r, h - 2 * r, c)
        for cx, cy in ((x + r, y + r), (x + w - r - 1, y + r), (x + r, y + h - r - 1),
                       (x + w - r - 1, y + h - r - 1)):
            self.ellipse(cx - r, cy - r, 2 * r + 1, 2 * r + 1, c)

    def ellipse(self, x, y, w, h, c):
        if w <= 0 or h <= 0:
            return
        a = w / 2.0
        b = h / 2.0
        cx = x + a
        cy = y + b
        for yy in range(max(0, y), min(self.h, y + h)):
            dy = (yy + 0.5 - cy) / b
            if abs(dy) > 1:
                continue
            half = a * (1 - dy * dy) ** 0.5
            x0 = int(round(cx - half))
            x1 = int(round(cx + half))
            self.rect(x0, yy, x1 - x0, 1, c)

    def polygon(self, points, c):
        ys = [p[1] for p in points]
        for yy in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            fy = yy + 0.5
            xs = []
            n = len(points)
            for i in range(n):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                if (y0 <= fy < y1) or (y1 <= fy < y0):
                    xs.append(x0 + (fy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                xa = int(round(xs[i]))
                xb = int(round(xs[i + 1]))
                self.rect(xa, yy, xb - xa, 1, c)

    def text_size(self, text, scale):
        return (len(text) * 6 - 1) * scale if text else 0, 7 * scale

    def text(self, x, y, text, scale, c):
        for i, ch in enumerate(text):
            rows = GLYPH_ROWS.get(ch, GLYPH_ROWS['?'])
            gx = x + i * 6 * scale
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == '1':
                        self.rect(gx + rx * scale, y + ry * scale, scale, scale, c)

    def text_block(self, x, y, w, h, lines, c, max_scale=8):
        """Centres lines of text in a box, at the largest scale that fits."""
        lines = [plain(line) for line in lines if line]
        if not lines:
            return
        scale = max_scale
        while scale > 1:
            widest = max(self.text_size(line, scale)[0] for line in lines)
            height = len(lines) * 9 * scale - 2 * scale
            if widest <= w and height <= h:
                break
            scale -= 1
        total = len(lines) * 9 * scale - 2 * scale
        ty = y + (h - total) // 2
        for line in lines:
            lw = self.text_size(line, scale)[0]
            self.text(x + (w - lw) // 2, ty, line, scale, c)
            ty += 9 * scale

    def png(self):
        raw = bytearray()
        for yy in range(self.h):
            raw.append(0)
            raw += self.px[yy * self.w:(yy + 1) * self.w]
        palette = b''.join(bytes(col[:3]) for col in self.colours)
        alpha = bytes(col[3] for col in self.colours)

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

        out = b'\x89PNG\r\n\x1a\n'
        out += chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 3, 0, 0, 0))
        out += chunk(b'PLTE', palette)
        if any(a != 255 for a in alpha):
            out += chunk(b'tRNS', alpha.rstrip(b'\xff') or b'\xff')
        out += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
        out += chunk(b'IEND', b'')
        return out
