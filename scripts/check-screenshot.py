#!/usr/bin/env python3
"""check-screenshot.py FILE.png...: fails when a screenshot is missing,
unreadable, blank or of one colour.

A picture passes when it decodes as an 8-bit, non-interlaced PNG (what the
host's cairo writes), has at least one pixel and no single colour covers more
than 99 % of it. Prints one line per file; the exit status is 1 when any
failed. Only the standard library: no image tools needed in CI.
"""
import struct
import sys
import zlib
from collections import Counter

MAX_SHARE = 0.99
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # grey, RGB, grey+alpha, RGBA


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(path):
    """Returns (width, height, rows of bytes, bytes per pixel)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, header, idat = 8, None, bytearray()
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise ValueError("truncated chunk")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError("no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    bpp = CHANNELS[colour]
    raw = zlib.decompress(bytes(idat))
    stride = width * bpp
    if len(raw) < height * (stride + 1):
        raise ValueError("image data too short")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                up_left = previous[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + paeth(left, up, up_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"bad filter {kind} in row {y}")
        rows.append(bytes(line))
        previous = line
    return width, height, rows, bpp


def check(path):
    try:
        width, height, rows, bpp = decode(path)
    except FileNotFoundError:
        return "missing"
    except (OSError, ValueError, zlib.error) as e:
        return f"unreadable: {e}"
    if width == 0 or height == 0:
        return "empty"
    colours = Counter()
    for row in rows:
        colours.update(row[i:i + bpp] for i in range(0, len(row), bpp))
    share = colours.most_common(1)[0][1] / (width * height)
    if len(colours) == 1:
        return "one colour"
    if share > MAX_SHARE:
        return f"blank: one colour covers {share:.1%}"
    print(f"ok {path}: {width} x {height}, {len(colours)} colours, the commonest {share:.1%}")
    return None


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    failed = 0
    for path in paths:
        problem = check(path)
        if problem:
            print(f"FAILED {path}: {problem}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
