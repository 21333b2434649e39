"""The water-module popup's animation: a small looping GIF89a, its frames drawn pixel by pixel and
encoded here."""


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
