#!/usr/bin/env python3
"""Writes a memory image of a four-jack unit (OXQ) for a simulated unit, in
the snapshot file format (the image byte for byte):

    scripts/make-sim-image.py /tmp/pedals.oxp
    NOTABOARD_SIM_UNITS="OXQ=/tmp/pedals.oxp" scripts/run-editor.sh

Jack 0 holds an expression pedal, jack 1 a footswitch, jack 2 piano pedals
and jack 3 a hi-hat, each with page 0 set away from the factory settings."""
import struct
import sys

IMAGE_SIZE, LAYOUT_VERSION, MODEL_OXQ = 860, 13, 1


def word(page, offset, value):
    page[offset:offset + 2] = struct.pack("<H", value)


def output(page, o, channel, number, mode, maximum, flag_bits):
    """Output 0 or 1 of page 0; flag_bits are output 0's bit places."""
    page[1 + o], page[3 + o], page[6 + o] = channel, number, mode
    word(page, 12 + 2 * o, maximum)
    page[5] |= flag_bits << o if o == 1 else flag_bits


def expression():
    page = bytearray(48)
    output(page, 0, 3, 11, 1, 52000, 0x04)  # curve on
    word(page, 8, 6000)
    for k, v in enumerate((9000, 30000, 40000, 62000)):
        word(page, 16 + 2 * k, v)
    word(page, 26, 100)
    word(page, 30, 900)
    word(page, 32, 26000)  # smoothing
    word(page, 34, 41000)  # maximum change rate
    word(page, 36, 30000)
    page[40], page[41] = 40, 90
    return page


def footswitch():
    page = bytearray(48)
    output(page, 0, 2, 64, 1, 65535, 0x40)  # momentary
    output(page, 1, 2, 80, 1, 65535, 0x10)  # latching, toggle
    return page


def piano():
    page = bytearray(48)
    output(page, 0, 5, 64, 1, 65535, 0x40)
    output(page, 1, 5, 66, 1, 65535, 0x40)
    page[16], page[17], page[18], page[19] = 5, 67, 1, 0x40
    word(page, 22, 65535)
    return page


def hihat():
    page = expression()
    page[6] = 10  # hi-hat mode
    return page


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    image = bytearray(IMAGE_SIZE)
    image[0], image[2] = LAYOUT_VERSION, MODEL_OXQ
    for jack, (kind, page) in enumerate(((0, expression()), (3, footswitch()), (7, piano()), (2, hihat()))):
        block = 8 + 200 * jack
        image[block + 1], image[block + 2] = 1, kind
        for p in range(4):
            image[block + 8 + 48 * p:block + 56 + 48 * p] = page
    for rule in range(3):
        image[808 + 28 + 8 * rule:808 + 36 + 8 * rule] = bytes((0xFF, 0xFF, 0xFF, 0, 0, 1, 0x3C, 0x7F))
    with open(sys.argv[1], "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main()
