#!/usr/bin/env python3
"""The editor's dispatch reads a report's code only by the listed names.

check-report-codes.py ROOT SOURCE...

The switches of the dispatch take ReportCode::Served, so a case can name no
code outside NB_SERVED_REPORT_CODES (core/link/ReportCodes.h); the pages'
handlers and the snapshot capture take ReportCode::ServedReport, whose code
is a Served and whose byte 0 cannot be read as a plain byte: the compiler
holds them. What it does not hold is a code tested by hand where the raw
bytes are read: in SOURCE (paths from ROOT, the dispatch's own files) a byte
0 compared with a number or with a ReportCode:: name the list does not have,
or a switch on a byte 0 not taken through ReportCode::served, is reported.
Exit status 1 with one line per finding.
"""
import re
import sys

CODE_LIST = 'core/link/ReportCodes.h'
BYTE0 = r'[A-Za-z_][\w.]*(?:->\w+)*\[0\]'
OPERATOR = r'(?:==|!=|<=|>=|<|>)'
# A byte 0 on either side of a comparison; the other side up to the next
# blank, parenthesis or logical operator.
COMPARED = re.compile(rf'{BYTE0}\s*{OPERATOR}\s*([\w:]+)|([\w:]+)\s*{OPERATOR}\s*{BYTE0}')
RAW_SWITCH = re.compile(rf'switch\s*\(\s*{BYTE0}\s*\)')
NUMBER = re.compile(r'(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*$')


def served_names(root):
    with open(f'{root}/{CODE_LIST}', encoding='utf-8') as f:
        return set(re.findall(r'\bX\((k\w+),\s*0x[0-9A-Fa-f]+\)', f.read()))


def findings(path, text, served):
    out = []
    code = re.sub(r'//[^\n]*', '', text)
    for number, line in enumerate(code.splitlines(), 1):
        for m in COMPARED.finditer(line):
            other = m.group(1) or m.group(2)
            name = other.removeprefix('ReportCode::')
            if NUMBER.match(other):
                out.append(f'{path}:{number}: byte 0 compared with the number {other}: name the code by its '
                           f'row of NB_SERVED_REPORT_CODES ({CODE_LIST}) and serve it in a case of the step')
            elif other.startswith('ReportCode::') and name.startswith('k') and name not in served:
                out.append(f'{path}:{number}: byte 0 compared with {other}, a code the editor does not serve: '
                           f'list it in NB_SERVED_REPORT_CODES ({CODE_LIST})')
        if RAW_SWITCH.search(line):
            out.append(f'{path}:{number}: a switch on byte 0 as a plain byte: switch on ReportCode::served(...) '
                       'so that its cases name listed codes only')
    return out


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root, sources = sys.argv[1], sys.argv[2:]
    served = served_names(root)
    if not served:
        print(f'{CODE_LIST}: no row of NB_SERVED_REPORT_CODES read')
        return 1
    # The check itself: a code tested by hand and a switch on a plain byte,
    # as a change would write them, are found.
    plant = 'if (b[0] == 0x9B)\nif (report.data[0] != ReportCode::kSysExSlot)\nswitch (r[0])\n'
    if len(findings('plant', plant, served)) != 3:
        print('check-report-codes.py no longer finds a code tested by hand: mend its patterns')
        return 1
    found = []
    for path in sources:
        with open(f'{root}/{path}', encoding='utf-8') as f:
            found += findings(path, f.read(), served)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
