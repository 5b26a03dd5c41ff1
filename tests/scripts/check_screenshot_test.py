#!/usr/bin/env python3
"""The CI's screenshot check on PNG files made here: it passes real pictures
in every row filter and fails missing, unreadable, blank and one-colour ones."""
import os
import runpy
import struct
import subprocess
import sys
import tempfile
import types
import unittest
import zlib

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-screenshot.py")
# The script's functions, loaded without running its command line.
check_screenshot = types.SimpleNamespace(**runpy.run_path(SCRIPT))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def filtered(kind, line, previous, bpp):
    """Encodes one row with PNG filter `kind`."""
    out = bytearray()
    for i, x in enumerate(line):
        left = line[i - bpp] if i >= bpp else 0
        up = previous[i]
        up_left = previous[i - bpp] if i >= bpp else 0
        predictor = [0, left, up, (left + up) >> 1, check_screenshot.paeth(left, up, up_left)][kind]
        out.append((x - predictor) & 0xFF)
    return bytes([kind]) + bytes(out)


def png(pixels, colour_type=2, filters=(0,)):
    """pixels: rows of tuples; each row takes the next filter in turn."""
    bpp = check_screenshot.CHANNELS[colour_type]
    height, width = len(pixels), len(pixels[0]) if pixels else 0
    raw, previous = bytearray(), bytes(width * bpp)
    for y, row in enumerate(pixels):
        line = bytes(v for p in row for v in p)
        raw += filtered(filters[y % len(filters)], line, previous, bpp)
        previous = line
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))


def gradient(width, height, alpha=False):
    return [[(x * 7 % 256, y * 11 % 256, (x + y) % 256) + ((200,) if alpha else ())
             for x in range(width)] for y in range(height)]


class ScreenshotCheck(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_every_row_filter_decodes_to_the_pixels_written(self):
        pixels = gradient(23, 10)
        path = self.write("filters.png", png(pixels, filters=(0, 1, 2, 3, 4)))
        width, height, rows, bpp = check_screenshot.decode(path)
        self.assertEqual((width, height, bpp), (23, 10, 3))
        self.assertEqual(rows, [bytes(v for p in row for v in p) for row in pixels])
        self.assertIsNone(check_screenshot.check(path))

    def test_verdicts(self):
        flat = [[(40, 40, 40)] * 50 for _ in range(40)]
        nearly = [row[:] for row in flat]
        nearly[0][0] = (255, 0, 0)  # 1 pixel of 2000: still blank
        mostly = [row[:] for row in flat]
        for y in range(2):
            mostly[y] = [(255, 255, 255)] * 50  # 100 of 2000 pixels: a picture
        cases = [
            ("picture.png", png(gradient(30, 20)), None),
            ("rgba.png", png(gradient(30, 20, alpha=True), colour_type=6, filters=(4, 1)), None),
            ("mostly-flat.png", png(mostly), None),
            ("one-colour.png", png(flat), "one colour"),
            ("transparent.png", png([[(0, 0, 0, 0)] * 8] * 8, colour_type=6), "one colour"),
            ("nearly-blank.png", png(nearly), "blank: one colour covers 100.0%"),
            ("empty.png", png([]), "empty"),
            ("text.png", b"not a picture", "unreadable: not a PNG file"),
            ("cut.png", png(gradient(30, 20))[:60], "unreadable: truncated chunk"),
        ]
        for name, data, verdict in cases:
            with self.subTest(name):
                self.assertEqual(check_screenshot.check(self.write(name, data)), verdict)
        self.assertEqual(check_screenshot.check(os.path.join(self.dir.name, "absent.png")), "missing")

    def test_exit_status_and_one_line_per_file(self):
        good = self.write("good.png", png(gradient(30, 20)))
        bad = self.write("bad.png", png([[(1, 2, 3)] * 4] * 4))
        run = subprocess.run([sys.executable, SCRIPT, good], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)
        run = subprocess.run([sys.executable, SCRIPT, good, bad], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout.splitlines()[1], f"FAILED {bad}: one colour")
        self.assertEqual(subprocess.run([sys.executable, SCRIPT], capture_output=True).returncode, 2)


if __name__ == "__main__":
    unittest.main()
