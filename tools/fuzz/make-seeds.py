#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets (tests/fuzz/corpus/<target>/).

Run from the repository root: python3 tools/fuzz/make-seeds.py
The seeds are committed; running again gives the same files.
"""
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
OUT = os.path.join(ROOT, 'tests', 'fuzz', 'corpus')


def put(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode('latin-1')
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def gpp(payload):
    body = struct.pack('<H', len(payload)) + payload
    return body + struct.pack('<H', sum(body) & 0xFFFF)


def line_bytes(data, piece=1):
    """Reply-assembly input: the bytes as they come off the line, in pieces of `piece` bytes
    (0: at once), in steps of at most 64 bytes."""
    out = b''
    for i in range(0, len(data), 64):
        chunk = data[i:i + 64]
        out += bytes([2 | ((len(chunk) - 1) << 2)]) + chunk + bytes([piece])
    return out


def status(mode=0, credit=250, flags=0, drink=0):
    data = bytearray(39)
    data[0] = mode
    data[5:7] = struct.pack('<H', credit)
    data[7] = 2
    data[10] = drink
    data[11:13] = struct.pack('<H', flags)
    data[14] = 7
    data[32:34] = struct.pack('<H', 0x1B)
    return bytes([0x0A, 0, 39]) + bytes(data)


answers = {
    'status': status(),
    'status-dispensing': status(flags=0x0002, drink=12),
    'status-short': status()[:20],
    'identity': bytes([0x08, 0, 8, 0, 0, 123, 0, 1, 0, 5, 12]),
    'slaves': bytes([0x07, 0, 0x2D, 0x01, 2, 1, 7, 0, 0, 0]),
    'btname': bytes([0x20, 0, 8]) + b'ZELVO-42',
    'avail': bytes([0x0A, 0, 4, 0, 1, 2, 0]),
    'prices': bytes([0x0A, 0, 3]) + struct.pack('<HHH', 50, 60, 70),
    'answer2': bytes([0x0A, 0, 2, 7, 8, 3, 1, 2, 3, 0x02, 2, 0x0C, 0x05]),
    'answer6': bytes([0x0A, 0, 2]) + struct.pack('<HH', 300, 400) + bytes([1]) + struct.pack('<H', 9),
    'answer8': bytes([0x0A, 0, 2, 5, 1, 1, 1, 6, 2, 2, 2, 1, 9]),
    'answer31-old': bytes([0x0A, 0xFD, 0]),
    'answer12': bytes([0x0A, 0, 2]) + struct.pack('<HHHH', 1, 2, 3, 4),
    'answer15': bytes([0x0A, 0, 49]) + bytes((i * 37) & 0xFF for i in range(49)),
    'display': bytes([0x0A, 0, 5]) + b'READY' + bytes([6]) + b'SELECT',
    'logs': bytes([0x0B, 0, 1, 1, 2, 24, 10, 0, 1, 3, 4, 24, 11, 30]),
    'language': bytes([0x0B, 0, 5]),
}
for name, payload in answers.items():
    put('fuzz_boardanswers', 'frame-' + name, bytes([1]) + payload)
    put('fuzz_replyassembly', 'gpp-' + name, bytes([3]) + line_bytes(gpp(payload)))
put('fuzz_boardanswers', 'text-status', bytes([0]) + gpp(status()).hex().encode())
put('fuzz_boardanswers', 'text-cut', bytes([0]) + gpp(status()).hex()[:30].encode())
put('fuzz_replyassembly', 'gpp-two-frames', bytes([3]) + line_bytes(gpp(answers['avail']) + gpp(answers['prices']), 0))
put('fuzz_replyassembly', 'gpp-bad-checksum', bytes([3]) + line_bytes(gpp(answers['avail'])[:-1] + b'\x00'))
put('fuzz_replyassembly', 'gpp-late-bytes', bytes([3]) + line_bytes(bytes.fromhex('0000')) + bytes([1] * 4)
    + line_bytes(bytes.fromhex('110b0000')))
put('fuzz_replyassembly', 'gpp-after-bad-sum', bytes([3]) + line_bytes(bytes.fromhex('000004000008000408000800')))
put('fuzz_replyassembly', 'gpp-next-request', bytes([3]) + line_bytes(gpp(answers['identity'])[:5])
    + bytes([0 | (1 << 2), 0x0A, 0x00]) + line_bytes(gpp(answers['status'])))
put('fuzz_replyassembly', 't-frame', bytes([0x1F]) + line_bytes(bytes([0x1F, 0, 0, 0, 0x1F])))
put('fuzz_replyassembly', 't-longer-than-announced', bytes([0x30]) + line_bytes(bytes.fromhex('ff0696ff'), 0))
put('fuzz_replyassembly', 't-ack', bytes([0x30]) + bytes([0x20 | (1 << 2), 0x12, 0x00]) + line_bytes(bytes([0x24])))

put('fuzz_configtables', 'config-ini', bytes([0 | (6 << 3)]) + (
    '30\r\n5\r\nFalse;False;False;False;False\r\nTrue\r\nTrue;True;True;True;True;True\r\n3\r\n'
    'False\r\nFalse\r\nFalse\r\nFalse\r\n30\r\n5\r\nFalse\r\n1;2;3;OFF;OFF\r\nFalse\r\nFalse\r\nTrue\r\n'
    'True\r\n4\r\nTrue;False;True;False;False;True\r\n').encode())
put('fuzz_configtables', 'textset', bytes([1]) + b';;;;\n1;Source Sans Pro,30,0;-16777216;MiddleCenter;1\n'
    b'2;Courier New,20,1;-1;TopLeft;2\n3;;0;;0\n')
put('fuzz_configtables', 'messages-utf16', bytes([2 | (1 << 3)]) + b'\xff\xfe' + '0;Italiano;English\r\n1;Caff\u00e8;Coffee\r\n/ c\r\n2;T\u00e8;Tea\r\n'.encode('utf-16-le'))
put('fuzz_configtables', 'images', bytes([3]) + b'0;Immagine;Note\n1;a.png;\n0123;x;\n201;Fondo Famiglie.JPG;Selezione\n2;;\n')
put('fuzz_configtables', 'products', bytes([4]) + b'x;Selezione;Immagine\nx;A12;b.png;;;;;;;NOME;DESC\n/x;C1;a.png\n')
put('fuzz_configtables', 'webpay', bytes([5]) + b'first\r\nSN1\r\nhttp://h:1\r\n')
put('fuzz_configtables', 'lcd', bytes([6]) + b'65\r\n66\r\nzz\r\n232\r\n')
put('fuzz_configtables', 'rotazione', bytes([7]) + b'5\n7\n')

layout_lines = open(os.path.join(ROOT, 'frontend', 'resources', 'layout', 'temaRQ.csv'), 'rb').read().split(b'\n')
put('fuzz_layouttable', 'tema-head', b'\n'.join(layout_lines[:40]) + b'\n')
put('fuzz_layouttable', 'tema-popups', b'\n'.join(l for l in layout_lines if l.startswith(b'/P39') or l.startswith(b'84')) + b'\n')
put('fuzz_layouttable', 'short-rows', b'/P1;x\n1;249;356\n\n/P72 ;y\r\n2;-40;abc;2147483647\n')

put('fuzz_schedule', 'programs', bytes([0]) + (
    'VideoF;1;spot.mp4\nImageF;1;pic.png\nImageE;1;e.png\nONprg;1\nProgram;1\nEnabled;1\nMode;2\n'
    'Time01;7\nMonday;24\nTuesday;9\nStart;1;01/01/2026\nStop;1;31/12/2026\nHour;3\nVideo;1\nImage;1\n'
    'Program;2\nEnabled;0\nONset;1\nSet\nEnabled;1\nVideo;1\nKey;12\nSet\nEnabled;1\nImage;1\nFamily;2\n').encode())
put('fuzz_schedule', 'media-off', bytes([1]) + b'ONprg;0\r\nProgram;1\r\nONset;0\r\n')

put('fuzz_videolist', 'names', b'spot.mp4\nsecond one.avi\n\n../etc/passwd\nsub/x.mp4\n')
put('fuzz_videolist', 'crlf', b'a.mp4\r\nb.mp4\r\n')


def zip_bytes(entries, encrypt=False):
    """A small archive built in memory; entries are (name, data, unix mode or None)."""
    import io
    import zipfile
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            if mode is not None:
                info.external_attr = mode << 16
            z.writestr(info, data)
    return buf.getvalue()


put('fuzz_ziparchive', 'theme', zip_bytes([('QMZ/', b'', 0o40755), ('QMZ/Config/Config.ini', b'30\r\n5\r\n', 0o100644),
                                           ('QMZ/Image/a.png', b'\x89PNG\r\n\x1a\n' + bytes(40), 0o100644)]))
put('fuzz_ziparchive', 'dot-dot', zip_bytes([('../outside/x', b'x', None), ('a/../../y', b'y', None)]))
put('fuzz_ziparchive', 'absolute', zip_bytes([('/outside/x', b'x', None), ('C:\\x', b'x', None)]))
put('fuzz_ziparchive', 'symlink', zip_bytes([('link', b'../outside', 0o120777), ('link/x', b'x', None)]))
put('fuzz_ziparchive', 'fifo', zip_bytes([('pipe', b'', 0o010644)]))
src_zip = os.path.join(ROOT, 'tests', 'common', 'data', 'infozip-zipcrypto.zip')
if os.path.exists(src_zip):
    put('fuzz_ziparchive', 'zipcrypto', open(src_zip, 'rb').read())


def pieces(options, *chunks):
    """A phone-link input: the option byte, then each radio piece as its length and bytes."""
    out = bytes([options])
    for c in chunks:
        out += bytes([len(c)]) + c
    return out


def remote(sub, key, x=0, y=0):
    return gpp(bytes([0x50, 1, sub, key]) + struct.pack('<HH', x, y))


put('fuzz_phonelink', 'key-digit', pieces(3, remote(0, 38)))
put('fuzz_phonelink', 'code-a12', pieces(3, remote(0, 47), remote(0, 38), remote(0, 39)))
put('fuzz_phonelink', 'move-and-tap', pieces(4, remote(1, 0, 540, 960)[:5], remote(1, 0, 540, 960)[5:], remote(0, 1, 540, 960)))
put('fuzz_phonelink', 'pointer-back', pieces(0, remote(3, 0, 10, 10), gpp(bytes([0x50, 0]))))
