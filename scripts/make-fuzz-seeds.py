#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into tests/<folder>/seeds/<target>/.

Small valid inputs of every kind each target reads, so that a bounded CI run
starts inside the code instead of at its first refusal:

  fuzz_hex               plain and enciphered Intel HEX files (the enciphered
                         ones need fwcrypt: --fwcrypt build/default/core/firmware/fwcrypt),
                         records of every type, broken records of each kind
  fuzz_snapshot          the simulated units' own images (--sim-build
                         build/default: its sim/nb_usbprobe run over the fake
                         bus writes them) of each family, as they are and with
                         settings changed within range, current and old memory
                         layout, old and new firmware, from memory, through a
                         file and with the folder listed, under names of each
                         kind; and one image per refusal of the snapshot check
  fuzz_path              path data of the artwork
  nb_core_parsers_fuzz   configuration files, an amidi listing, base64 text
  fuzz_reports           report sequences: a capture of each family, the
                         handshake, the firmware notice, position reports, a
                         unit pulled mid-capture, a capture that times out
  fuzz_editor_reports    report sequences into a connected editor: the
                         handshake of four units, headers and versions,
                         activity, monitor events, SysEx slots, data log,
                         position reports of other units
  fuzz_editor_sequences  what units, users and hosts do, one action a record,
                         each named as the fuzzer's kActions table names it:
                         units of each model plugged, pulled alone and in a
                         burst, plugged back; icons, jacks, CALIBRATE, every
                         page; pedals sensed, gone and moved, footswitches,
                         memory pages, headers; jack page controls pressed,
                         dragged and released; snapshots captured and loaded;
                         the reset questions with a pedal, a pull or Auto
                         Select before OK; an edit and a load beside a pull;
                         a firmware update on a board, its loader's cable
                         pulled, the program button; the view attached again
                         and made anew; time going on, and actions following
                         without the world settling
  fuzz_sysex_monitor     SysEx field texts with a caret (typed pairs, a frame
                         with value slots, a long paste) and monitor reports
                         0x99 (a SysEx in three parts, count above 7; a run of
                         reports scrolled and drawn)
  fuzz_vst3_state        the processor's and the controller's states, with
                         and without stream attributes, byte order swapped
  fuzz_usb_descriptors   units as they present themselves, a unit behind a
                         kernel driver, foreign devices and interfaces,
                         report descriptors with long items and collections

Run from anywhere; existing seeds of the same name are replaced.
"""
import argparse
import os
import re
import struct
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# family: (model type, jacks, image size, has a global block)
FAMILIES = {"OX": (0, 1, 260, True), "OXQ": (1, 4, 860, False), "OXIO": (2, 3, 660, True),
            "OXIOB4": (8, 4, 860, True)}
PAGES, PAGE, PER_JACK, GLOBAL = 4, 48, 8, 52


def write(folder, name, data):
    path = os.path.join(ROOT, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def hex_record(kind, address, payload):
    body = bytes([len(payload), address >> 8 & 0xFF, address & 0xFF, kind]) + payload
    return ":" + body.hex().upper() + "%02X" % (-sum(body) & 0xFF) + "\n"


def hex_file():
    text = hex_record(4, 0, b"\x00\x00")
    for block in range(4):
        text += hex_record(0, block * 16, bytes((block * 16 + i) * 7 & 0xFF for i in range(16)))
    text += hex_record(2, 0, b"\x10\x00") + hex_record(0, 0, b"\x0C\x94\x34\x00")
    return text + hex_record(1, 0, b"")


def hex_seeds(fwcrypt):
    folder = "tests/core/firmware/seeds/fuzz_hex"
    plain = hex_file()
    write(folder, "plain.hex.bin", b"\x00" + plain.encode())
    write(folder, "plain-crlf.hex.bin", b"\x00" + plain.replace("\n", "\r\n").encode())
    # Every record type: extended linear (04) and segment (02) addresses,
    # start segment (03) and start linear (05) addresses, data, end.
    every = (hex_record(4, 0, b"\x00\x01") + hex_record(0, 0x10, bytes(range(16))) + hex_record(2, 0, b"\x12\x00") +
             hex_record(0, 0xFFF0, bytes(16)) + hex_record(3, 0, b"\x00\x00\x01\x00") +
             hex_record(5, 0, b"\x00\x01\x00\x00") + hex_record(1, 0, b""))
    write(folder, "every-record-type.hex.bin", b"\x00" + every.encode())
    data = hex_record(0, 0, b"\x01\x02\x03\x04")
    broken = {
        "bad-checksum": data[:-3] + "00\n",
        "short-record": ":0100\n",
        "no-colon": data[1:],
        "not-hex": data[:5] + "G" + data[6:],
        "count-past-line": ":FF00000001\n",
        "address-past-image": hex_record(4, 0, b"\x00\xFF") + hex_record(0, 0xFFF8, bytes(16)),
        "extended-bad-count": hex_record(4, 0, b"\x01") + data,
        "extended-bad-checksum": hex_record(4, 0, b"\x00\x02")[:-3] + "00\n" + data,
        "unknown-type": hex_record(6, 0, b"\x00") + data,
        "no-end-record": data,
        "end-only": hex_record(1, 0, b""),
        "line-without-break": ":" + "0" * 1100,
        "blank-lines": "\n\r\n" + data + "\n\n",
    }
    for name, text in broken.items():
        end = "" if name in ("no-end-record", "end-only", "line-without-break") else hex_record(1, 0, b"")
        write(folder, "broken-%s.hex.bin" % name, b"\x00" + (text + end).encode())
    enciphered = os.path.join(ROOT, folder, "enciphered.hex.bin")
    if os.path.exists(enciphered):
        # Byte 0 bits 0 and 1: the same image read through the reader's file path.
        with open(enciphered, "rb") as f:
            write(folder, "enciphered-file.hex.bin", b"\x03" + f.read()[1:])
    if not fwcrypt:
        return
    with tempfile.TemporaryDirectory() as tmp:
        key, src, dst = (os.path.join(tmp, n) for n in ("key", "in.hex", "out.hex"))
        with open(key, "w") as f:
            f.write("fuzz-key\n")
        with open(src, "w") as f:
            f.write(plain)
        subprocess.run([fwcrypt, "--key-file", key, src, dst], check=True)
        with open(dst, "rb") as f:
            write(folder, "enciphered.hex.bin", b"\x01" + f.read())


def image(family, layout):
    kind, jacks, size, _ = FAMILIES[family]
    data = bytearray((i * 13 + 5) & 0x7F for i in range(size))
    data[0:8] = bytes([layout, 0, kind | 0x20, 0x48, 12, 0, 0x21, 0x03])
    return bytes(data)


# --- snapshot files: the simulated units' own images, settings changed within range

# The simulated models (model code: family, type); the first OX and OXQ models
# carry no global block in a snapshot, their successors do.
SIM_MODELS = {"OX": ("OX", 0), "OXQ": ("OXQ", 1), "OXIO": ("OXIO", 2), "OXIOB4": ("OXIOB4", 8),
              "OXQ2": ("OXQ", 3), "OX2": ("OX", 4)}
RULE, RULES = 8, 28  # a transformer rule's size, the rules' place in the global block


def sim_images(sim_build):
    """Each model's image as a simulated unit holds it: the probe run over the fake bus writes them at exit."""
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, LD_PRELOAD=os.path.join(sim_build, "sim/libnb_fakeusb.so"),
                   NOTABOARD_SIM_UNITS=",".join(SIM_MODELS), NOTABOARD_SIM_IMAGE_DIR=tmp)
        subprocess.run([os.path.join(sim_build, "sim/nb_usbprobe")], env=env, check=True, stdout=subprocess.DEVNULL)
        images = {}
        for k, model in enumerate(SIM_MODELS):
            with open(os.path.join(tmp, "unit%d.bin" % k), "rb") as f:
                images[model] = f.read()
        return images


def global_first(family):
    return family in ("OXIO", "OXIOB4")


def page_at(family, jack, page):
    return 8 + (GLOBAL if global_first(family) else 0) + jack * (PER_JACK + PAGES * PAGE) + PER_JACK + page * PAGE


def rules_at(family):
    jacks = FAMILIES[family][1]
    return 8 + (0 if global_first(family) else jacks * (PER_JACK + PAGES * PAGE)) + RULES


def changed(img, family, n):
    """The image with settings a user can make: channels, numbers, modes and behaviours, pedal kinds, the
    transpose and the transformer rules, each within its range; `n` picks the values."""
    img = bytearray(img)
    jacks = FAMILIES[family][1]
    img[4] = (12 + 29 * n) % 128
    for jack in range(jacks):
        block = page_at(family, jack, 0) - PER_JACK
        img[block + 2] = (jack + 3 * n) % 9
        for page in range(PAGES):
            p = page_at(family, jack, page)
            m = n + jack + page
            img[p + 1], img[p + 2] = 1 + m % 16, 1 + (m + 5) % 17
            img[p + 3], img[p + 4] = (7 * m + 1) % 128, 127 - m % 128
            img[p + 6], img[p + 7] = (m * 11) % 58 | (m % 4) << 6, (m * 5) % 58
    sources, targets = (0xFF, 0xB0, 0x90, 0xC0, 0xA0, 0xD0), (0x00, 0xB0, 0x90, 0xC0, 0xA0, 0xD0, 0xE0)
    for k in range(3):
        r = rules_at(family) + k * RULE
        m = n + k
        img[r:r + RULE] = bytes([sources[m % 6], 0x80 if m % 3 == 0 else 1 + m % 16, (m * 9) % 128, m % 3,
                                 targets[m % 7], 0x80 | m % 17 if m % 2 else m % 17, 1 + m, 127 - m])
    return bytes(img)


# Values the check refuses, each with its place: name: (offset of the byte, value). In the order the
# models take them in turn, so that the rules' refusals fall on models whose snapshots carry rules.
def refused(family):
    page = page_at(family, 0, 2)
    rules = rules_at(family)
    return {"channel-98": (page + 1, 98), "number-200": (page + 4, 200), "rule-type-0x80": (rules + RULE, 0x80),
            "rule-channel-17": (rules + 2 * RULE + 5, 17), "rule-operation-3": (rules + 3, 3),
            "pedal-kind-9": (page_at(family, 1 % FAMILIES[family][1], 0) - PER_JACK + 2, 9),
            "mode-60": (page + 6, 60), "transpose-128": (4, 128)}


def snapshot_seeds(sim_build):
    folder = "tests/core/snapshot/seeds/fuzz_snapshot"
    if not sim_build:
        print("snapshot seeds kept: --sim-build names the build that has the simulated units")
        return
    images = sim_images(sim_build)
    for name in os.listdir(os.path.join(ROOT, folder)):
        os.remove(os.path.join(ROOT, folder, name))
    # Set-up: the unit's layout and type, then bit 0 new firmware, bit 1
    # through a file, bit 2 the folder listed, bits 3-5 the name's choice.
    for n, (model, (family, kind)) in enumerate(SIM_MODELS.items()):
        own = images[model]
        unit = bytes([13, kind | 0x20])
        write(folder, "%s-unit.bin" % model, unit + b"\x01" + own)
        write(folder, "%s-changed.bin" % model, unit + b"\x01" + changed(own, family, n))
        write(folder, "%s-changed-old-firmware.bin" % model, unit + b"\x00" + changed(own, family, n + 5))
        # The old memory layout: no per-jack bytes, no rules, old mode numbers.
        old = bytearray(changed(own, family, n + 2))
        old[0] = 8
        write(folder, "%s-layout8.bin" % model, unit + b"\x00" + bytes(old))
        flags = 1 | 2 | 4 | (2 * n) % 7 << 3
        write(folder, "%s-changed-file-listed.bin" % model, unit + bytes([flags]) + changed(own, family, n + 9))
        erased = bytearray(own)
        p = page_at(family, 0, 1)
        erased[p:p + PAGE] = b"\xFF" * PAGE
        erased[rules_at(family):rules_at(family) + RULE] = b"\xFF" * RULE
        write(folder, "%s-erased-records.bin" % model, unit + b"\x01" + bytes(erased))
        # Each refusal once, on the models in turn.
        for tag, (offset, value) in list(refused(family).items())[n::len(SIM_MODELS)]:
            bad = bytearray(changed(own, family, n))
            bad[offset] = value
            write(folder, "%s-refused-%s.bin" % (model, tag), unit + b"\x01" + bytes(bad))
    for tag, name in (("utf8", "Überspielung 2".encode()), ("latin1", b"\xdcberspielung"), ("dots", b"a.b.c")):
        write(folder, "OXQ2-named-%s.bin" % tag,
              bytes([13, 0x23, 1 | 2 | 4 | 7 << 3, len(name)]) + name + changed(images["OXQ2"], "OXQ", 3))
    write(folder, "OXQ-short.bin", bytes([13, 0x21, 1]) + images["OXQ"][:300])
    write(folder, "other-family.bin", bytes([13, 0x21, 1]) + images["OXIO"])
    write(folder, "unknown-model-listed.bin", bytes([13, 0x0F, 2 | 4]) + images["OX"])


def path_seeds():
    folder = "tests/toolkit/vector/seeds/fuzz_path"
    generated = os.path.join(ROOT, "artwork/generated")
    chosen = []
    for name in sorted(os.listdir(generated)):
        with open(os.path.join(generated, name), errors="replace") as f:
            for d in re.findall(r'"([MmLlHhVvCcSsQqTtAaZz0-9., \-]{40,1500})"', f.read()):
                kinds = set(c for c in d if c.isalpha())
                if d.lstrip()[:1] in "Mm" and not any(kinds <= set(c for c in p if c.isalpha()) for p in chosen):
                    chosen.append(d)
    for i, d in enumerate(chosen[:8]):
        write(folder, "artwork-%d.txt" % i, d)
    write(folder, "arcs-and-relative.txt", "m10 10 h20 v5 a5 5 0 0 1 -5 5 l-3-3 q2 2 4 4 t1 1 s2 2 3 3 z")


def parser_seeds():
    folder = "tests/core/services/seeds/nb_core_parsers_fuzz"
    write(folder, "config-default.txt",
          "lastx;500.000000\nlasty;300.000000\nlastXPos;0.000000\nlastYPos;0.000000\ntopMost;0.000000\n"
          "follow;1.000000\nuseNoteNumbers;0.000000\nautoSave;1\nshowToolTips;1\nfilterMIDI;1\ncurDevice;0\n"
          "curJack;0\nsortBy;0\nnoteNaming;3\n")
    write(folder, "config-key-and-long-line.txt",
          "firmwareKey;abc;def\ncurDevice;-1\ncurJack;3.9\n" + "x" * 70 + "\nnoteNaming;5\nlastx 640\n")
    write(folder, "amidi-listing.txt",
          "Dir Device    Name\nIO  hw:1,0,0  MIDI Ondix MIDI 1\nIO  hw:2,0,0  USB Keystation 49\n")
    write(folder, "base64.txt", "TUlESSBPbmRpeCBzbmFwc2hvdA==")


# --- unit reports for the drain: 9 set-up bytes, then (control, 64 bytes) records

def setup(armed, units, current, family="OXQ", layout=13):
    kind = FAMILIES[family][0]
    flags = (1 if armed else 0) | (units - 1) << 1 | current << 3
    return bytes([flags, layout, 0, kind | 0x20, 0, 0, 0, 0, 0])


def report(code, b1=0, b2=0, b3=0, payload=b""):
    r = bytearray(64)
    r[0:4] = bytes([code, b1, b2, b3])
    r[4:4 + len(payload)] = payload
    return bytes(r)


def record(r, unit=0, clock_step=0, arm=False, list_change=False):
    return bytes([unit | clock_step << 4 | (0x40 if arm else 0) | (0x80 if list_change else 0)]) + r


def dump(family):
    """A unit's answer to command 96: header, per jack its block and pages, then the global block."""
    kind, jacks, size, has_global = FAMILIES[family]
    img = image(family, 13)
    out = [report(0x82, payload=img[0:8])]
    offset = 8
    for jack in range(jacks):
        out.append(report(0x8E, jack, payload=img[offset:offset + PER_JACK]))
        for page in range(PAGES):
            start = offset + PER_JACK + page * PAGE
            out.append(report(0x80, jack, 0, page, img[start:start + PAGE]))
        offset += PER_JACK + PAGES * PAGE
    if has_global:
        out.append(report(0x86, payload=img[offset:offset + GLOBAL]))
    return out


def summary(kind, colour, version=(2, 9, 5, 17)):
    header = bytes([13, 0, kind | colour << 4, 0, 0, 0, 0, 0])
    return report(0x94, payload=header + bytes([0, 0, 0, 0]) + bytes(version) + bytes([4, 1, 1, 1, 1]))


def report_seeds():
    folder = "tests/core/hid/seeds/fuzz_reports"
    for family in FAMILIES:
        write(folder, "capture-%s.bin" % family,
              setup(True, 1, 0, family) + b"".join(record(r) for r in dump(family)))
    handshake = [record(summary(1, 0), 0), record(report(0xFD, payload=bytes([2, 9, 5, 17])), 0),
                 record(report(0x9E, 0), 0), record(report(0xA1, 0), 0), record(summary(2, 3), 1)]
    write(folder, "handshake-two-units.bin", setup(False, 2, 0) + b"".join(handshake))
    write(folder, "firmware-notice.bin", setup(False, 2, 0) + record(report(0x8F, payload=b"\x35"), 1))
    positions = [record(report(0x87, u, 0, 0, bytes([i, 0x40])), u) for i in range(4) for u in range(4)]
    write(folder, "positions-four-units.bin", setup(False, 4, 2) + b"".join(positions))
    pulled = [record(r) for r in dump("OXQ")[:7]]
    pulled.append(record(summary(8, 2), 0, list_change=True))
    pulled += [record(report(0x87, 0, 0, 0, b"\x01"), 0)]
    write(folder, "pull-mid-capture.bin", setup(True, 2, 0) + b"".join(pulled))
    timeout = [record(r) for r in dump("OXIO")[:3]] + [record(report(0x87), 0, clock_step=3)]
    timeout += [record(r, arm=i == 0) for i, r in enumerate(dump("OXIO"))]
    write(folder, "capture-times-out-then-again.bin", setup(True, 1, 0, "OXIO") + b"".join(timeout))


# --- unit reports into the editor's dispatch: 3 set-up bytes, then (unit, control, 64 bytes) records

def editor_setup(units, current, follow=True, counting=False, page=0xFF, jack=0):
    return bytes([(units - 1) | current << 2 | (0x10 if follow else 0) | (0x20 if counting else 0), page, jack])


def editor_record(r, unit=0, clock_step=0, tick=False):
    return bytes([unit & 0xFF, clock_step | (4 if tick else 0)]) + r


def editor_report_seeds():
    folder = "tests/app/editor/seeds/fuzz_editor_reports"
    kinds = [(1, 0), (3, 1), (0, 2), (8, 3)]
    handshake = [editor_record(summary(k, c), u, tick=True) for u, (k, c) in enumerate(kinds)]
    handshake += [editor_record(report(0x9E, 0, payload=bytes(49) + bytes([1, 3, 0, 0, 0, 4, 0, 1])), 0),
                  editor_record(report(0xA1, payload=bytes([3, 0x43, 0x12, 0]) + bytes(8) + bytes([12])), 0),
                  editor_record(report(0x8E), 0, tick=True)]
    write(folder, "handshake-four-units.bin", editor_setup(4, 0, counting=True) + b"".join(handshake))
    headers = [editor_record(report(0x82, payload=bytes([v, j, m | 0x30, 0x94, 2, 0, 1, 64])), u)
               for v, j, m, u in ((2, 0, 1, 0), (5, 3, 0, 0), (13, 9, 15, 0), (13, 2, 2, 1))]
    headers += [editor_record(report(0xFD, payload=bytes([2, 6, 9, 9])), 0),
                editor_record(report(0xFD, payload=bytes([2, 0xFF, 3, 1])), 0, tick=True)]
    write(folder, "headers-and-versions.bin", editor_setup(2, 0, follow=False, page=3) + b"".join(headers))
    monitor = [editor_record(report(0x99, 0, 200, payload=bytes([0xF0, 0, 0, 0, 60, 0, 2, 0]) * 7), 1),
               editor_record(report(0x99, 0, 1, payload=bytes([0xF0, 0, 0, 0, 9, 0, 1, 0])), 2),
               editor_record(report(0x87, 7, 7, 0, bytes([0xFF, 0x0F])), 0, tick=True)]
    write(folder, "monitor-and-activity.bin", editor_setup(3, 0, page=4) + b"".join(monitor))
    moves = [editor_record(report(0x20, j << 1, 5, 0, bytes([1])), u, clock_step=3)
             for u in range(4) for j in (0, 3, 7)]
    moves += [editor_record(report(0x81, 0, 0, 0, bytes([0x10, 200])), 2, clock_step=3),
              editor_record(report(0x83, 0xFF, 0, 0, bytes([0])), 2),
              editor_record(report(0x0E, 0, 0, 0, bytes([64, 1])), 2, tick=True)]
    write(folder, "selection-by-movement.bin", editor_setup(4, 1, jack=3) + b"".join(moves))
    log = [editor_record(report(0x97, payload=bytes(range(60))), u) for u in (0, 3, 0x80)]
    write(folder, "data-log.bin", editor_setup(4, 0) + b"".join(log))
    # The transformer page through headers of other models, activity and
    # position reports through its slots.
    transformer = [editor_record(summary(k, 0), 0, tick=True) for k in (1, 8, 2, 13, 0)]
    transformer += [editor_record(report(0x92, payload=bytes([0x80, 0xB0, 7, 0x81, 0x90, 0, 0, 0]) * 3), 0),
                    editor_record(report(0x87, 7, 7), 0),
                    editor_record(report(0x00, 0, 64, 0, bytes([0x11, 0x80])), 0, tick=True)]
    write(folder, "transformer-page-models.bin", editor_setup(1, 0, page=2) + b"".join(transformer))
# --- what units, users and hosts do: one action a record (FuzzEditorSequences.cpp)


def sequence_actions():
    """The fuzzer's actions by their names in its `kActions` table, with their numbers (their places there): the
    table is the one list, so a seed names its actions and no number is copied here."""
    with open(os.path.join(ROOT, "tests/app/editor/FuzzEditorSequences.cpp"), encoding="utf-8") as f:
        table = re.search(r"\bkActions\[\] = \{(.*?)\n\};", f.read(), re.S)
    if not table:
        raise SystemExit("FuzzEditorSequences.cpp: no kActions table")
    body = re.sub(r"//[^\n]*|/\*.*?\*/", "", table.group(1), flags=re.S)
    rows = re.findall(r'\{(\d+), "(\w+)",', body)
    if [int(n) for n, _ in rows] != list(range(len(rows))):
        raise SystemExit("FuzzEditorSequences.cpp: kActions rows out of their numbers")
    return {name: int(n) for n, name in rows}


SEQ = sequence_actions()
MODELS = {code: n for n, code in enumerate(
    ["OX", "OXQ", "OXIO", "OXQ2", "OX2", "OXIOB", "OXQB", "OXB", "OXIOB4", "OXB2", "OXIOB4R2", "OXB2R2", "OXQBR2"])}
VERSIONS = {"2.9.5.17": 0, "2.9.5.16": 1, "2.9.4.7": 2, "2.9.3.0": 3, "2.8.6.3": 4, "2.7.2.0": 5}
BUTTONS = {name: n for n, name in enumerate(
    ["editor", "routing", "transformer", "snapshots", "options", "monitor", "firmware", "close firmware"])}


def seq(action, *params):
    return bytes([SEQ[action]] + list(params))


def seq_unit(code, colour=0, version="2.9.5.17", form82=False, no_pedal_on_0=False, board=False):
    flags = colour | VERSIONS[version] << 3 | (0x40 if form82 else 0) | (0x80 if no_pedal_on_0 else 0)
    return seq("PlugBoard" if board else "Plug", MODELS[code], flags)


def seq_advance(ms):
    return seq("Advance", max(ms // 20 - 1, 0))


def seq_soon(ms=0, link_alone=False):
    """The next action follows without the world settling: `ms` (a multiple of 10, under 320) pass first,
    and with `link_alone` the link's turns alone."""
    return seq("Soon", ms // 10 * 4 | (0x80 if link_alone else 0))


def seq_button(name):
    return seq("Page", BUTTONS[name])


# The overlays, the ways their page, view or unit goes and the answers, as the fuzzer numbers them
# (`seqfuzz::Overlay`, `OverlayThenGone`, `seqfuzz::Answer`).
OVERLAYS = {name: n for n, name in enumerate(
    ["options factory reset", "firmware factory reset", "input reset", "overwrite", "delete", "name dialog",
     "mode menu", "pedal-type picker", "colour chooser", "transformer pop-up", "keyboard"])}
GONE = {name: n for n, name in enumerate(
    ["nothing", "plug", "other pulled", "own pulled and back", "only unit back", "time on", "attached again",
     "made anew"])}
ANSWERS = {name: n for n, name in enumerate(
    ["OK", "Cancel", "Escape", "click where OK was", "click where Cancel was"])}


def seq_overlay(overlay, gone, answer, n=0, other=0, later=0):
    """An overlay opened, its page, view or unit gone, `later` ms on (a multiple of 20) answered."""
    return seq("OverlayThenGone", OVERLAYS[overlay], n, GONE[gone], other, later // 20 << 3 | ANSWERS[answer])


def editor_sequence_seeds():
    folder = "tests/app/editor/seeds/fuzz_editor_sequences"
    write(folder, "one-unit-jacks-and-pedals.bin", seq_unit("OXQ") + seq("ClickJack", 2) + seq("ClickJack", 0) +
          seq("MovePedal", 0, 1, 200) + seq("SensePedal", 0, 1 | 4 | 8) + seq("MemoryPage", 0, 2) +
          seq("Header", 0) + seq("PickFunction", 0, 3) + seq_advance(600))
    write(folder, "calibrate-on-and-off.bin", seq_unit("OXQ") + seq("Calibrate") + seq_advance(400) +
          seq("Calibrate") + seq("SensePedal", 0, 1 | 4))
    write(folder, "two-units-chosen-pulled-back.bin", seq_unit("OXIO", 2) + seq_unit("OXQ2", 1, form82=True) +
          seq("ClickIcon", 1) + seq("Pull", 1) + seq("Replug", 1) + seq("ClickIcon", 0) + seq("AutoSelect") +
          seq("MovePedal", 1, 0, 90))
    write(folder, "four-units-a-burst.bin", seq_unit("OXQ2", 1) + seq_unit("OXIO", 2) + seq_unit("OXIOB4", 3) +
          seq_unit("OX", 4, "2.8.6.3") + seq("PullBurst", 0x0C) + seq("Replug", 2) + seq("Replug", 3))
    write(folder, "every-page.bin", seq_unit("OXIOB4", 0, "2.9.4.7") + b"".join(seq_button(b) for b in BUTTONS) +
          seq_button("editor"))
    write(folder, "firmware-page-on-a-board.bin", seq_unit("OXIO", 0, "2.9.5.16", board=True) +
          seq_button("firmware") + seq("Update") + seq_advance(5000) + seq("LoaderCable", 1) + seq_advance(5000) +
          seq("ProgramButton"))
    write(folder, "view-again-and-anew.bin", seq_unit("OXQ", 3, "2.9.3.0") + seq_unit("OX2", 5, "2.7.2.0") +
          seq("ClickIcon", 1) + seq("Reattach") + seq("ClickJack", 0) + seq("Reopen") + seq("ClickIcon", 0))
    # A longer day with three units: pedals moved on each (the one moved is
    # followed), pages opened and closed, a unit pulled and plugged back,
    # the view attached again; its length lets a run's inputs grow as long.
    write(folder, "three-units-a-day.bin", seq_unit("OXQ2", 1) + seq_unit("OXIO", 2, "2.9.4.7", form82=True) +
          seq_unit("OXIOB4R2", 4, no_pedal_on_0=True) + seq_advance(600) + seq("MovePedal", 1, 1, 40) +
          seq_advance(300) + seq("MovePedal", 2, 3, 220) + seq("MemoryPage", 2, 3) + seq("Header", 2) +
          seq("ClickJack", 1) + seq("PickFunction", 1, 5) + seq_button("routing") + seq_button("transformer") +
          seq_button("monitor") + seq_advance(400) + seq_button("monitor") + seq_button("editor") +
          seq("ClickIcon", 0) + seq("SensePedal", 1, 2 | 8) + seq("Pull", 2) + seq_advance(200) + seq("Replug", 2) +
          seq("AutoSelect") + seq("MovePedal", 2, 0, 128) + seq("Reattach") + seq("ClickIcon", 2) +
          seq("Calibrate") + seq("Calibrate") + seq_button("snapshots") + seq_button("options") +
          seq_button("editor") + seq_advance(2000))
    two_units = seq_unit("OXQ2", 1) + seq_unit("OXIO", 2)
    # A unit pulled and, before the editor's next tick (the link's turns
    # alone), its icon clicked or the firmware page opened.
    write(folder, "a-click-just-after-a-pull.bin", two_units + seq_unit("OXIOB4", 3) + seq_soon(link_alone=True) +
          seq("Pull", 0) + seq("ClickIcon", 1) + seq_soon(link_alone=True) + seq("Pull", 1) + seq_button("firmware"))
    write(folder, "monitor-on-and-off.bin", two_units + seq_button("monitor") + seq("ClickIcon", 1) +
          seq_button("monitor") + seq_button("editor"))
    # Jack page controls pressed, dragged and released with the mouse.
    write(folder, "drag-held-then-released.bin", seq_unit("OXQ2", 1) + seq_unit("OXQ", 2) + seq_advance(600) +
          seq("Press", 11) + seq("Drag", 0, 0xF0) + seq("Drag", 0, 0xF0) + seq("Release") + seq("Press", 5) +
          seq("Drag", 0, 0x10) + seq_advance(600) + seq("Release"))
    # Footswitches pressed and released on two units at once.
    write(folder, "footswitches-on-two-units.bin", two_units + seq_advance(600) + seq_soon() +
          seq("Footswitch", 1, 4) + seq("Footswitch", 0, 4) + seq_soon() + seq("Footswitch", 1, 0) +
          seq("Footswitch", 0, 0))
    write(folder, "pedals-on-two-units-at-once.bin", two_units + seq_advance(500) + seq("MovePedal", 1, 2, 0x40) +
          seq_advance(500) + seq_soon() + seq("MovePedal", 0, 1, 0x80) + seq("MovePedal", 1, 0, 0xC0))
    # Six units, two waiting for a place in the list, whose pedal and
    # footswitch are used; long after, two listed units are pulled and the
    # waiting ones listed: what they read before answering the greeting is
    # no activity.
    write(folder, "units-listed-late.bin", seq_unit("OXQ2", 0) + seq_unit("OXQ2", 1) + seq_unit("OXIO", 2) +
          seq_unit("OXQ", 3) + seq_unit("OXQ2", 4) + seq_unit("OXIO", 5) + seq("MovePedal", 4, 1, 0x40) +
          seq("Footswitch", 5, 4) + seq_advance(4800) + seq("PullBurst", 0x06) + seq_advance(2000))
    # Pedals sweeping on two units at once, the shown unit's on the jack
    # shown: the other unit is owed the window once a quiet period is over,
    # whatever the shown unit's jacks do.
    write(folder, "pedals-sweeping-on-two-units.bin", two_units + seq_advance(600) + seq_soon() +
          seq("SweepPedals", 1, 0x71) + seq("SweepPedals", 0, 0x71))
    # All four units streaming for 4 s, three pedals on the shown unit: its
    # own jack changes must not keep the others from their turn.
    write(folder, "pedals-sweeping-on-four-units.bin", seq_unit("OXQ", 1) + seq_unit("OXQ2", 2) +
          seq_unit("OXIO", 3) + seq_unit("OXIOB4", 4) + seq_advance(600) + seq_soon() + seq("SweepPedals", 0, 0xF7) +
          seq_soon() + seq("SweepPedals", 1, 0xF1) + seq_soon() + seq("SweepPedals", 2, 0xF1) +
          seq("SweepPedals", 3, 0xF1))
    # Snapshots captured on two units and one loaded.
    write(folder, "capture-a-snapshot.bin", two_units + seq_button("snapshots") + seq("Capture", 1) +
          seq_button("snapshots") + seq("Capture", 2) + seq_button("editor"))
    write(folder, "load-a-snapshot.bin", seq_unit("OXQ2") + seq_button("snapshots") + seq("Capture", 1) +
          seq("LoadSnapshot", 0))
    # A snapshot saved under a typed name, then overwritten with the question answered.
    write(folder, "save-then-overwrite.bin", seq_unit("OXQ2", 1) + seq_unit("OXQ", 2) + seq_button("snapshots") +
          seq("NameSnapshot", 5) + seq("ConfirmName") + seq("OverwriteSnapshot", 0) + seq("Answer", 0))
    # The controls of the pages over the jack page clicked, and numbers typed into the jack page's fields
    # (the second entry left open as a unit is chosen).
    write(folder, "page-controls-and-typing.bin", seq_unit("OXQ2", 1) + seq_unit("OXQ2", 2) +
          seq_button("routing") + seq("PageControl", 3) + seq("PageControl", 5) + seq_button("transformer") +
          seq("PageControl", 1) + seq_button("options") + seq("PageControl", 0) + seq_button("editor") +
          seq("TypeIntoField", 0, 3) + seq("TypeIntoField", 1, 0x87) + seq("ClickIcon", 1))
    # A picker opened and, once the unit before the chosen one left (the link's turns alone), a tile of its grid
    # clicked through the frame.
    write(folder, "a-tile-after-a-pull.bin", seq_unit("OXQ2", 1) + seq_unit("OXQ2", 2) + seq_unit("OXQ2", 3) +
          seq("ClickIcon", 1) + seq("Press", 1) + seq("Release") + seq_soon(link_alone=True) + seq("Pull", 0) +
          seq("ClickGridTile", 2))
    # The reset questions asked and, while they are open, a pedal moved on another jack, the unit asked for
    # pulled, or Auto Select clicked, then OK.
    two_oxq2 = seq_unit("OXQ2", 1) + seq_unit("OXQ2", 2) + seq_advance(600)
    write(folder, "input-reset-and-a-pedal.bin", two_oxq2 + seq("ClickIcon", 1) + seq("ClickJack", 2) +
          seq("ResetAsked", 1 << 1, 1, 0 | 40 << 2) + seq("ResetAsked", 1 << 1, 0, 1 | 40 << 2))
    write(folder, "factory-reset-and-a-pull.bin", two_oxq2 + seq("ClickIcon", 1) + seq_button("options") +
          seq("ResetAsked", 1 | 2 << 1, 1) + seq("ResetAsked", 1 | 3 << 1))
    # An edit and a load on the third of three units, each with the first of the others pulled in the same turn
    # of the link.
    write(folder, "edit-and-load-beside-a-pull.bin", two_oxq2 + seq_unit("OXQ2", 3) + seq("ClickIcon", 2) +
          seq_button("routing") + seq("ActThenPull", 0, 3, 0) + seq_button("snapshots") +
          seq("Capture", 1) + seq_button("editor") + seq("PickFunction", 0, 2) + seq_button("snapshots") +
          seq("ActThenPull", 2, 0, 0) + seq("Replug", 1) + seq("ClickIcon", 1) + seq_button("snapshots") +
          seq("ActThenPull", 2 | 5 << 2, 0, 0))
    # A number held open on jack 0 while that unit's pedal on jack 1 moves, then dragged.
    write(folder, "held-edit-and-a-pedal.bin", seq_unit("OXQ2", 1) + seq_advance(600) + seq("Press", 5) +
          seq("MovePedal", 0, 1, 200) + seq("Drag", 0, 0xF0) + seq("Release"))
    # A footswitch pressed on a third unit while two others' pedals move.
    write(folder, "a-switch-beside-two-pedals.bin", seq_unit("OXQ2", 1) + seq_unit("OXIO", 2) +
          seq_unit("OXQ2", 3) + seq_advance(600) + seq_soon(30) + seq("MovePedal", 0, 0, 0x40) + seq_soon(30) +
          seq("Footswitch", 1, 4) + seq_soon(50) + seq("MovePedal", 2, 0, 0x80) + seq_soon(50) +
          seq("MovePedal", 0, 0, 0x60) + seq("MovePedal", 2, 0, 0xA0) + seq_advance(1000))
    # A footswitch pressed during a quiet period behind another unit's pedal
    # moved before it, and a third unit's pedal moved after it: each served
    # in its order, one per quiet period, told step by step.
    write(folder, "a-switch-behind-a-held-pedal.bin", seq_unit("OXQ") + seq_unit("OXQ2", 1) + seq_unit("OXIO", 2) +
          seq_unit("OXQ2", 3) + seq_advance(600) + seq("SensePedal", 2, 4 | 8) + seq("MovePedal", 0, 0, 0x40) +
          seq_soon(30) + seq("Footswitch", 1, 4) + seq_soon(50) + seq("MovePedal", 3, 0, 0x80) +
          b"".join(seq_advance(20) for _ in range(10)))
    # A board's update beside another unit, the run going on.
    write(folder, "update-beside-a-unit.bin", seq_unit("OXQ2", 1) + seq_unit("OXIO", 2, "2.9.5.16", board=True) +
          seq("ClickIcon", 1) + seq_button("firmware") + seq("Update") + seq_advance(2000) + seq_advance(2000))
    write(folder, "colour-applied-beside-a-pull.bin", seq_unit("OXQ") + seq_unit("OXQ2", 1) + seq_unit("OXIO", 2) +
          seq("ClickIcon", 1) + seq_button("firmware") + seq("ApplyColour", 3, 0, 0) +
          seq("ApplyColour", 2, 1 | 3 << 2, 1) + seq("ApplyColour", 4, 2, 0) + seq_advance(400))
    # Each question and pop-up opened, then its page, view or unit taken away, then answered.
    write(folder, "questions-then-gone.bin", two_oxq2 + seq("ClickIcon", 1) + seq_button("snapshots") +
          seq("Capture", 1) +
          seq_overlay("options factory reset", "own pulled and back", "OK") +
          seq_overlay("firmware factory reset", "plug", "OK") +
          seq_overlay("input reset", "other pulled", "OK", other=0) +
          seq_overlay("overwrite", "attached again", "click where OK was") +
          seq_overlay("delete", "made anew", "OK") +
          seq_overlay("name dialog", "other pulled", "OK") +
          seq_overlay("options factory reset", "only unit back", "Cancel", later=100) +
          seq_overlay("input reset", "time on", "Escape") + seq("AnswerOverlay", ANSWERS["click where Cancel was"]))
    write(folder, "pop-ups-then-gone.bin", two_oxq2 + seq("ClickIcon", 1) +
          seq_overlay("mode menu", "plug", "click where OK was") +
          seq_overlay("pedal-type picker", "own pulled and back", "OK") +
          seq_overlay("colour chooser", "other pulled", "OK") +
          seq_overlay("transformer pop-up", "attached again", "Cancel") +
          seq_overlay("keyboard", "made anew", "click where Cancel was", n=2) +
          seq("OpenOverlay", OVERLAYS["keyboard"], 2) + seq("Pull", 1) + seq("AnswerOverlay", ANSWERS["OK"]))
    # A mode menu left open while its unit is pulled; a tile of another one clicked 40 ms after its unit's pull;
    # the pedal-type picker answered so; a jack of the picture of a unit that left clicked before its successor's
    # picture is drawn; another unit's pedal moved under an open picker.
    write(folder, "a-menu-across-its-pull.bin", two_oxq2 + seq("OpenOverlay", OVERLAYS["mode menu"], 0) +
          seq("Pull", 0))
    write(folder, "a-tile-across-its-pull.bin", two_oxq2 + seq("OpenOverlay", OVERLAYS["mode menu"], 0) +
          seq_soon(40) + seq("Pull", 0) + seq("ClickGridTile", 2))
    write(folder, "a-picker-across-its-pull.bin", two_oxq2 + seq("OpenOverlay", OVERLAYS["pedal-type picker"], 3) +
          seq_soon(40) + seq("Pull", 0) + seq("AnswerOverlay", ANSWERS["OK"]))
    write(folder, "a-jack-on-a-picture-that-left.bin", seq_unit("OXQ", 1) + seq_unit("OXIO", 2) + seq_advance(600) +
          seq_soon(50) + seq("Pull", 0) + seq("ClickJack", 3))
    write(folder, "a-pedal-under-an-open-picker.bin", two_oxq2 +
          seq("OpenOverlay", OVERLAYS["pedal-type picker"], 3) + seq("MovePedal", 1, 1, 0x80) + seq_advance(1000))
    # Both reset questions answered OK 300 ms after an earlier unit's pull: the list has moved under them.
    write(folder, "resets-after-an-earlier-pull.bin", two_oxq2 + seq_unit("OXQ2", 3) + seq("ClickIcon", 1) +
          seq_overlay("input reset", "other pulled", "OK", other=0, later=300) + seq("Replug", 0) +
          seq("ClickIcon", 2) + seq_overlay("options factory reset", "other pulled", "OK", other=0, later=300))
    # A question left open while its unit is pulled, or a unit plugged closes its page, and answered after.
    write(folder, "question-open-across-a-pull.bin", two_oxq2 + seq("ClickIcon", 1) +
          seq("OpenOverlay", OVERLAYS["options factory reset"], 0) + seq("Pull", 1) +
          seq("AnswerOverlay", ANSWERS["OK"]) + seq("Replug", 1) + seq("ClickIcon", 1) +
          seq("OpenOverlay", OVERLAYS["firmware factory reset"], 0) + seq_unit("OXQ", 4) +
          seq("AnswerOverlay", ANSWERS["click where OK was"]))
    # The firmware page's FACTORY RESET during a board's update, and OK clicked where its box would be.
    write(folder, "firmware-reset-during-a-run.bin", seq_unit("OXQ2", 1) +
          seq_unit("OXIO", 2, "2.9.5.16", board=True) + seq("ClickIcon", 1) + seq_button("firmware") +
          seq("Update") + seq("OpenOverlay", OVERLAYS["firmware factory reset"], 0) + seq_advance(2000) +
          seq("AnswerOverlay", ANSWERS["OK"]) + seq_advance(4000))
    # Both reset questions answered OK in the same turn of the link as another unit's pull.
    write(folder, "resets-answered-beside-a-pull.bin", two_oxq2 + seq_unit("OXQ2", 3) + seq("ClickIcon", 1) +
          seq("OpenOverlay", OVERLAYS["options factory reset"], 0) + seq_soon() +
          seq("AnswerOverlay", ANSWERS["OK"]) + seq("Pull", 0) + seq_advance(600) +
          seq("OpenOverlay", OVERLAYS["input reset"], 0) + seq_soon() + seq("AnswerOverlay", ANSWERS["OK"]) +
          seq("Pull", 2))
    # Three units, one chosen by its icon, another's switch pressed 170 ms later and a unit plugged just after.
    write(folder, "press-beside-a-plug.bin", two_oxq2 + seq_unit("OXQ2", 3) + seq("ClickIcon", 1) +
          seq_soon(170) + seq("Footswitch", 2, 4) + seq_soon() + seq_unit("OXQ2", 4) + seq_advance(2000))
    # The same press with its own unit pulled just after it, and time going on.
    write(folder, "press-then-its-unit-pulled.bin", two_oxq2 + seq_unit("OXQ2", 3) + seq("ClickIcon", 1) +
          seq_soon(170) + seq("Footswitch", 2, 4) + seq_soon() + seq("Pull", 2) + seq_advance(2000))
    # A board's update beside another unit failing in its boot loader: its page left open and the view made anew,
    # or its page closed during the run and time going on.
    update_beside = seq_unit("OXQ2", 1) + seq_unit("OXIO", 2, "2.9.5.16", board=True) + seq("ClickIcon", 1) + \
        seq_button("firmware") + seq("Update")
    loader_fails = seq("LoaderCable", 1) + b"".join(seq_advance(2000) for _ in range(6))
    write(folder, "failed-update-then-a-new-view.bin", update_beside + loader_fails + seq("Reopen") +
          seq_advance(2000))
    write(folder, "failed-update-its-page-closed.bin", update_beside + seq_button("close firmware") + loader_fails +
          seq_advance(2000))


def monitor_event(status, channel, route, flags, value1, value2):
    return struct.pack("<BBBBHH", status, channel, route, flags, value1, value2)


def sysex_monitor_seeds():
    folder = "tests/app/pages/seeds/fuzz_sysex_monitor"
    # Byte 0 even: a field text, byte 1 the caret before the key plus one.
    write(folder, "sysex-typed-pairs.bin", b"\x00\x04f0123")
    write(folder, "sysex-frame-and-slots.bin", b"\x00\x0fF0 43 D0 D1 F7")
    write(folder, "sysex-long-paste.bin", b"\x00\x00" + b"0123456789abcdef" * 3 + b" x-")
    # Byte 0 odd: a report 0x99 of count 9 (7 read).
    events = [monitor_event(0xF0, 1, 0x0A, 0, 10, 2), monitor_event(0xF0, 1, 0x0A, 0, 10, 3),
              monitor_event(0xF0, 1, 0x0A, 0, 5, 1), monitor_event(0x90, 1, 0x12, 0, 60, 0),
              monitor_event(0xFE, 1, 0x3F, 0xE8, 0, 0), monitor_event(0xB0, 17, 0x20, 0, 7, 0x8000 | 300),
              monitor_event(0x45, 1, 1, 1, 1, 1)]
    report = bytes([0x99, 0, 9, 0]) + b"".join(events)
    write(folder, "monitor-seven-events.bin", b"\x01" + report + bytes(64 - len(report)))
    # Byte 0 bit 1: the list drawn; bits 2-7: wheel steps (here -3).
    statuses = (0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0xF1, 0xF2, 0xF3, 0xF6, 0xF8, 0xFA, 0xFC, 0xFF)
    run = b""
    for k in range(6):
        events = [monitor_event(statuses[(7 * k + i) % len(statuses)], 1 + (k + i) % 16, (k * 7 + i) & 0x3F,
                                (i * 37) & 0xFF, (k * 31 + i) & 0x7F, (i * 11) & 0x7F) for i in range(7)]
        r = bytes([0x99, 0, 7, 0]) + b"".join(events)
        run += r + bytes(64 - len(r))
    write(folder, "monitor-run-scrolled-drawn.bin", bytes([(-3 << 2 | 3) & 0xFF]) + run)


def vst3_state_seeds():
    folder = "tests/module/seeds/fuzz_vst3_state"
    processor = struct.pack("<ffi", 0.5, 0.25, 1)
    write(folder, "processor.bin", b"\x00" + processor)

    def text(t):
        units = t.encode("utf-16-le")
        return bytes([len(units) // 2]) + units

    write(folder, "processor-project.bin", b"\x04" + text("Project") + text("/home/u/song.ardour") + processor)
    write(folder, "component-into-both.bin", b"\x03" + processor)
    message = "Hello World!".encode("utf-16-le")
    write(folder, "controller-text.bin", b"\x02\x00" + message + bytes(256 - len(message)))
    swapped = "Swapped".encode("utf-16-be")
    write(folder, "controller-text-swapped.bin", b"\x06" + text("Default") + text("") + b"\x01" + swapped +
          bytes(256 - len(swapped)))


def usb_descriptor_seeds():
    folder = "tests/core/hid/seeds/fuzz_usb_descriptors"
    unit_descriptor = bytes([0x06, 0xAB, 0xFF, 0x0A, 0x01, 0x02, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75,
                             0x08, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x02, 0x91, 0x02, 0xC0])

    def interface(cls, sub, proto, endpoints, descriptor, driver=False, refuse=False):
        shape = len(endpoints) | (8 if driver else 0) | (0x10 if refuse else 0)
        return bytes([cls, sub, proto, shape]) + bytes(endpoints) + bytes([len(descriptor)]) + descriptor

    def device(vendor, product, interfaces):
        return struct.pack("<HHB", vendor, product, len(interfaces)) + b"".join(interfaces)

    unit = device(0xFFFF, 0x0471, [interface(3, 0, 0, [0x81, 0x02], unit_descriptor)])
    write(folder, "one-unit.bin", unit)
    write(folder, "unit-behind-driver.bin",
          device(0xFFFF, 0x0473, [interface(1, 1, 0, [], b""),
                                  interface(3, 0, 0, [0x02, 0x83], unit_descriptor, driver=True)]))
    long_item = bytes([0xFE, 0x02, 0x08, 0x01, 0x02]) + unit_descriptor
    write(folder, "long-item-and-refusal.bin",
          device(0xFFFF, 0x0470, [interface(3, 0, 0, [0x81], long_item),
                                  interface(3, 0, 0, [0x81], unit_descriptor, refuse=True)]))
    write(folder, "four-devices.bin", unit + device(0x046D, 0xC52B, [interface(3, 1, 2, [0x81], bytes([5, 1, 9, 2]))]) +
          device(0xFFFF, 0x0486, [interface(3, 0, 0, [0x81], unit_descriptor)]) + unit)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fwcrypt", help="the fwcrypt program, for the enciphered HEX seed")
    parser.add_argument("--sim-build", help="a build folder with the simulated units (sim/nb_usbprobe and "
                        "sim/libnb_fakeusb.so), for the snapshot seeds")
    args = parser.parse_args()
    hex_seeds(args.fwcrypt)
    snapshot_seeds(args.sim_build)
    path_seeds()
    parser_seeds()
    report_seeds()
    editor_report_seeds()
    editor_sequence_seeds()
    sysex_monitor_seeds()
    vst3_state_seeds()
    usb_descriptor_seeds()


if __name__ == "__main__":
    main()
