#!/usr/bin/env python3
"""A report's code is read only by the listed names.

check-report-codes.py ROOT FOLDER...

Every .cpp and .h file below each FOLDER (a path from ROOT) is read, but
core/link/ReportCodes.h, where the names are made. The core's drain hands
the snapshot capture and the editor's dispatch a report typed,
ReportCode::ServedReport, and every step of theirs reads it so: its code as
a ServedCode, by the names of ReportCode::Served, and its other bytes by
constant indexes from 1. The compiler refuses byte 0 read as a byte or
handed on among raw bytes, and a code cast to a number or compared with one.
What it cannot see is reported, one line per finding, exit status 1:
- a code made a number or a number a code by hand: the type Served named
  but in `using enum` and its names, std::to_underlying,
  std::underlying_type, and a cast of a code();
- a report's bytes read before where they were handed: a negative index.
Every message names the list a new code goes in: NB_SERVED_REPORT_CODES,
core/link/ReportCodes.h.
"""
import os
import re
import sys

CODE_LIST = 'core/link/ReportCodes.h'
LIST_IT = f'list a new code in NB_SERVED_REPORT_CODES ({CODE_LIST})'
# Served named as a type: anything but `using enum ReportCode::Served` and
# one of its names (Served::kX).
SERVED_TYPE = re.compile(r'(?<!using enum ReportCode::)(?<!using enum )\bServed\b(?!\s*::\s*k\w)')
UNDERLYING = re.compile(r'\b(?:to_underlying|underlying_type(?:_t)?)\b')
CODE_CAST = re.compile(r'\b\w+_cast\s*<[^;]*?>\s*\([^;]*\bcode\s*\(\s*\)')
# An index below 0 (not a decrement).
NEGATIVE_INDEX = re.compile(r'\[\s*-(?!-)')


def findings(path, text):
    out = []
    code = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group().count('\n'), text, flags=re.S)
    code = re.sub(r'//[^\n]*', '', code)
    for number, line in enumerate(code.splitlines(), 1):
        if SERVED_TYPE.search(line) or UNDERLYING.search(line) or CODE_CAST.search(line):
            out.append(f'{path}:{number}: a report\'s code made a number, or a number a code, by hand: compare '
                       f'r.code() with the names of ReportCode::Served, or {LIST_IT}')
        if NEGATIVE_INDEX.search(line):
            out.append(f'{path}:{number}: bytes read before where they were handed (a negative index): a '
                       f'report\'s code is read as r.code(), by name; {LIST_IT}')
    return out


def sources(root, folder):
    for parent, _, names in sorted(os.walk(f'{root}/{folder}')):
        for name in sorted(names):
            path = os.path.relpath(f'{parent}/{name}', root)
            if name.endswith(('.cpp', '.h')) and path != CODE_LIST:
                yield path


# The check itself: what a change would write is found, and the route's own
# lines are not.
SELF_TEST = [
    ('case static_cast<ReportCode::Served>(0x9B):', 1),
    ('const ReportCode::Served code = r.code();', 1),
    ('if (std::to_underlying(ReportCode::Served(r.code())) == 0x9B)', 1),
    ('if (static_cast<int>(std::underlying_type_t<ReportCode::Served>(r.code())) == 0x9B)', 1),
    ('const std::uint8_t code = (r + 1)[-1];', 1),
    ('const std::uint8_t* rest = r + 1;\nif (rest[ -1] == 0x9B)', 1),
    ('using enum ReportCode::Served;', 0),
    ('if (r.code() == ReportCode::Served::kTranspose)', 0),
    ('switch (r.code()) /* the Served names */', 0),
    ('rects[i] = rects[--count];', 0),
    ('std::memcpy(event, events + 8 * k, sizeof event);', 0),
]


def main():
    root, folders = sys.argv[1] if len(sys.argv) > 1 else '', sys.argv[2:]
    if not folders:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    for line, expected in SELF_TEST:
        if len(findings('plant', line)) != expected:
            print(f'check-report-codes.py misreads "{line}": mend its patterns')
            return 1
    found = []
    for folder in folders:
        paths = list(sources(root, folder))
        if not paths:
            print(f'{folder}: no source read')
            return 1
        for path in paths:
            with open(f'{root}/{path}', encoding='utf-8') as f:
                found += findings(path, f.read())
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
