"""Draws the placeholder pictures of the default theme: flat shapes with their role written on
them (see catalog.picture_files and catalog.pictures for the list)."""

from pngdraw import Canvas

PALETTE = [
    (0, 0, 0, 0),          # 0 transparent
    (255, 255, 255, 255),  # 1 white
    (33, 33, 33, 255),     # 2 text
    (121, 85, 72, 255),    # 3 brown
    (250, 240, 225, 255),  # 4 cream
    (30, 136, 229, 255),   # 5 blue
    (220, 237, 252, 255),  # 6 light blue
    (67, 160, 71, 255),    # 7 green
    (211, 47, 47, 255),    # 8 red
    (255, 193, 7, 255),    # 9 gold
    (158, 158, 158, 255),  # 10 grey
    (236, 236, 236, 255),  # 11 light grey
    (55, 55, 55, 255),     # 12 dark
    (255, 255, 255, 128),  # 13 half-transparent white
    (245, 124, 0, 255),    # 14 orange
    (0, 137, 123, 255),    # 15 teal
    (93, 64, 55, 255),     # 16 chocolate
    (0, 0, 0, 110),        # 17 shade
    (215, 190, 160, 255),  # 18 light brown
    (0, 0, 0, 255),        # 19 black
    (200, 230, 201, 255),  # 20 light green
    (255, 224, 178, 255),  # 21 light orange
    (255, 205, 210, 255),  # 22 light red
    (178, 223, 219, 255),  # 23 light teal
]
WHITE, TEXT, GOLD, BLACK, TRANSPARENT = 1, 2, 9, 19, 0

# scheme -> (fill, light, text on fill)
SCHEMES = {
    'brown': (3, 18, 1), 'cream': (18, 4, 2), 'choco': (16, 18, 1), 'green': (7, 20, 1),
    'orange': (14, 21, 1), 'blue': (5, 6, 1), 'red': (8, 22, 1), 'grey': (10, 11, 1),
    'dark': (12, 11, 1), 'teal': (15, 23, 1),
}


def draw(w, h, shape, colour, lines):
    fill, light, ink = SCHEMES.get(colour or 'grey')
    c = Canvas(w, h, PALETTE, TRANSPARENT)
    m = max(2, min(w, h) // 20)
    if shape == 'transparent':
        pass
    elif shape == 'veil':
        c.rect(0, 0, w, h, 13)
    elif shape == 'shade':
        c.rect(0, 0, w, h, 17)
    elif shape == 'background':
        c.rect(0, 0, w, h, light)
        c.rect(0, 0, w, h // 12, fill)
        c.rect(0, h - h // 24, w, h // 24, fill)
        c.frame(m, h // 12 + m, w - 2 * m, h - h // 12 - h // 24 - 2 * m, max(2, m // 3), fill)
        # The caption goes in the foot band, in a soft colour, clear of the items laid over
        # the page (the title band carries the credit and display boxes).
        c.text_block(w // 10, h - h // 24 + h // 160, w * 8 // 10, h // 24 - h // 80, [' '.join(lines)], light, 16)
    elif shape == 'popup':
        c.round_rect(0, 0, w, h, min(w, h) // 12, fill)
        c.round_rect(m, m, w - 2 * m, h - 2 * m, min(w, h) // 14, light)
        c.text_block(2 * m, 2 * m, w - 4 * m, h - 4 * m, lines, fill, 10)
    elif shape in ('key', 'icon', 'logo'):
        if shape == 'key':
            c.round_rect(0, 0, w, h, min(w, h) // 5, fill)
        else:
            c.ellipse(0, 0, w, h, fill)
        inset = min(w, h) // 8 if shape != 'key' else m
        c.text_block(inset, inset, w - 2 * inset, h - 2 * inset, lines, ink, 8)
    elif shape == 'tick':
        c.round_rect(0, 0, w, h, min(w, h) // 5, fill)
        s = w / 100.0
        c.polygon([(20 * s, 52 * s), (32 * s, 40 * s), (45 * s, 55 * s), (72 * s, 25 * s), (84 * s, 37 * s),
                   (45 * s, 78 * s)], WHITE)
    elif shape == 'cup':
        draw_cup(c, w, h, fill, light, 1.0)
        c.text_block(4, h * 78 // 100, w - 8, h * 20 // 100, lines, TEXT, 4)
    elif shape.startswith('progress'):
        level = int(shape[len('progress'):]) / 4.0
        draw_cup(c, w, h * 90 // 100, 3, 4, level)
        c.text_block(4, h * 88 // 100, w - 8, h * 11 // 100, ['%d%%' % int(level * 100)], TEXT, 4)
    elif shape == 'snack':
        c.polygon([(w * 0.08, h * 0.25), (w * 0.16, h * 0.2), (w * 0.84, h * 0.2), (w * 0.92, h * 0.25),
                   (w * 0.92, h * 0.6), (w * 0.84, h * 0.65), (w * 0.16, h * 0.65), (w * 0.08, h * 0.6)], fill)
        c.rect(int(w * 0.2), int(h * 0.3), int(w * 0.6), int(h * 0.25), light)
        c.text_block(int(w * 0.2), int(h * 0.3), int(w * 0.6), int(h * 0.25), ['SNACK'], fill, 6)
        c.text_block(4, h * 70 // 100, w - 8, h * 28 // 100, lines, TEXT, 4)
    elif shape.startswith('topping'):
        o = int(shape[len('topping'):])
        body = 16 if o < 4 else 14
        c.ellipse(w // 10, h // 3, w * 8 // 10, h // 3, body)
        c.rect(w // 10, h // 3 + h // 6, w * 8 // 10, h // 8, body)
        for i in range(9):
            x = w // 6 + (i * 37) % (w * 2 // 3)
            y = h // 3 + 4 + (i * 23) % (h // 6)
            c.rect(x, y, max(3, w // 40), max(3, w // 40), GOLD if o < 4 else WHITE)
        c.text_block(4, h * 64 // 100, w - 8, h * 34 // 100, lines, TEXT, 4)
    elif shape.startswith('bar'):
        level = int(shape[3:])
        c.round_rect(0, 0, w, h, h // 3, 11)
        seg = (w - 2 * m) // 8
        for i in range(8):
            c.round_rect(m + i * seg + 2, m + h // 6, seg - 4, h - 2 * m - h // 3, 4, fill if i < level else 10)
    elif shape.startswith('dose'):
        level = int(shape[4:])
        for i in range(3):
            bh = h * (i + 1) // 4
            c.rect(w // 8 + i * w * 9 // 32, h - bh - 4, w * 7 // 32, bh, fill if i <= level else 10)
    elif shape.startswith('flag'):
        draw_flag(c, w, h, int(shape[4:]))
    elif shape.startswith('arrow'):
        d = shape.split('-')[1]
        c.round_rect(0, 0, w, h, min(w, h) // 5, fill)
        if d == 'up':
            pts = [(w / 2, h * 0.2), (w * 0.85, h * 0.75), (w * 0.15, h * 0.75)]
        elif d == 'down':
            pts = [(w * 0.15, h * 0.25), (w * 0.85, h * 0.25), (w / 2, h * 0.8)]
        else:
            pts = [(w * 0.3, h * 0.15), (w * 0.8, h / 2), (w * 0.3, h * 0.85)]
        c.polygon(pts, WHITE)
    elif shape == 'pointer':
        c.polygon([(2, 2), (2, h * 0.8), (w * 0.3, h * 0.62), (w * 0.5, h * 0.95), (w * 0.62, h * 0.88),
                   (w * 0.43, h * 0.56), (w * 0.75, h * 0.56)], BLACK)
        c.polygon([(6, 9), (6, h * 0.68), (w * 0.3, h * 0.53), (w * 0.52, h * 0.86), (w * 0.55, h * 0.84),
                   (w * 0.36, h * 0.5), (w * 0.6, h * 0.5)], WHITE)
    elif shape == 'keyboard':
        # Drawn under the keyboard of page 43 (placed at -5, 55 in its panel): a light band for
        # the product list, then a dark board with one key shape under each key of the form,
        # whose own texts (white or grey) name the keys.
        c.round_rect(0, 0, w, h, 24, 11)
        c.round_rect(8, 282, w - 16, h - 286, 18, 12)
        columns = [4, 101, 199, 298, 397, 495, 595, 694, 793, 890]
        for r, y in enumerate([389, 453, 518, 585]):
            for i, x in enumerate(columns):
                if r == 3 and i == 8:
                    continue          # the bottom row's "_" spans two columns
                kw = 195 if r == 3 and i == 7 else 97
                if r == 3 and i == 0:
                    x -= 1            # "Z" sits one pixel further left
                c.round_rect(x + 5 + 3, y - 55 + 3, kw - 6, 59, 8, 10)
    else:
        raise ValueError('unknown shape ' + shape)
    return c.png()


def draw_cup(c, w, h, fill, light, level):
    top = h * 12 // 100
    bottom = h * 70 // 100
    left, right = w * 22 // 100, w * 70 // 100
    taper = w * 6 // 100
    c.ellipse(w * 10 // 100, h * 66 // 100, w * 72 // 100, h * 10 // 100, 10)
    body = [(left, top), (right, top), (right - taper, bottom), (left + taper, bottom)]
    c.polygon(body, 1)
    c.ellipse(right - taper // 2, h * 25 // 100, w * 16 // 100, h * 26 // 100, 12)
    c.ellipse(right - taper // 2 + w * 4 // 100, h * 31 // 100, w * 8 // 100, h * 14 // 100, 0)
    c.polygon(body, 12)
    inner = [(left + 4, top + 4), (right - 4, top + 4), (right - taper - 4, bottom - 4), (left + taper + 4, bottom - 4)]
    c.polygon(inner, 1)
    if level > 0:
        fill_top = int(bottom - 4 - (bottom - top - 8) * level)
        t = (fill_top - top) / float(bottom - top)
        lx = left + 4 + taper * t
        rx = right - 4 - taper * t
        c.polygon([(lx, fill_top), (rx, fill_top), (right - taper - 4, bottom - 4), (left + taper + 4, bottom - 4)], fill)


def draw_flag(c, w, h, lang):
    if lang == 0:    # Italy
        for i, col in enumerate((7, 1, 8)):
            c.rect(i * w // 3, 0, w // 3 + 1, h, col)
    elif lang == 1:  # United Kingdom, simplified
        c.rect(0, 0, w, h, 5)
        c.rect(0, h * 2 // 5, w, h // 5, 1)
        c.rect(w * 2 // 5, 0, w // 5, h, 1)
        c.rect(0, h * 9 // 20, w, h // 10, 8)
        c.rect(w * 9 // 20, 0, w // 10, h, 8)
    elif lang == 2:  # Germany
        for i, col in enumerate((BLACK, 8, GOLD)):
            c.rect(0, i * h // 3, w, h // 3 + 1, col)
    elif lang == 3:  # France
        for i, col in enumerate((5, 1, 8)):
            c.rect(i * w // 3, 0, w // 3 + 1, h, col)
    elif lang == 4:  # Spain
        c.rect(0, 0, w, h, 8)
        c.rect(0, h // 4, w, h // 2, GOLD)
    else:            # Portugal
        c.rect(0, 0, w, h, 8)
        c.rect(0, 0, w * 2 // 5, h, 7)
        c.ellipse(w * 2 // 5 - h // 5, h * 3 // 10, h * 2 // 5, h * 2 // 5, GOLD)
    c.frame(0, 0, w, h, 2, 12)


def animated_gif(w, h, frames):
    """A small looping GIF89a: each frame is a list of palette indices (4-colour palette)."""
    colours = [(220, 237, 252), (30, 136, 229), (255, 255, 255), (55, 55, 55)]
    out = bytearray(b'GIF89a')
    out += bytes([w & 255, w >> 8, h & 255, h >> 8, 0xF1, 0, 0])
    for col in colours:
        out += bytes(col)
    out += b'\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00'
    for frame in frames:
        out += b'\x21\xf9\x04\x04\x32\x00\x00\x00'  # 500 ms per frame
        out += b'\x2c\x00\x00\x00\x00' + bytes([w & 255, w >> 8, h & 255, h >> 8, 0])
        out += bytes([2]) + _sub_blocks(_lzw(frame, 2))
    out += b'\x3b'
    return bytes(out)


def _lzw(pixels, min_size):
    clear = 1 << min_size
    end = clear + 1
    table = {bytes([i]): i for i in range(clear)}
    size = min_size + 1
    nxt = end + 1
    bits = 0
    nbits = 0
    out = bytearray()

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 255)
            bits >>= 8
            nbits -= 8

    emit(clear)
    current = b''
    for p in pixels:
        candidate = current + bytes([p])
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if nxt < 4096:
            table[candidate] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            size = min_size + 1
            nxt = end + 1
        current = bytes([p])
    if current:
        emit(table[current])
        if nxt >= (1 << size) and size < 12:
            size += 1
    emit(end)
    if nbits:
        out.append(bits & 255)
    return bytes(out)


def _sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def water_gif():
    """Water-module popup animation: a drop falling into a glass."""
    w, h = 120, 160
    frames = []
    for step in range(4):
        px = bytearray(w * h)
        for y in range(100, 150):
            for x in range(30, 90):
                px[y * w + x] = 3 if (x in (30, 89) or y == 149) else (1 if y > 150 - 12 * (step + 1) else 0)
        cy = 20 + step * 20
        for y in range(cy, cy + 16):
            half = (y - cy) // 2
            for x in range(60 - half, 60 + half + 1):
                px[y * w + x] = 1
        frames.append(px)
    return animated_gif(w, h, frames)
