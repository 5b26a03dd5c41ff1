#!/usr/bin/env python3
"""The report route reads a report's code only by the listed names.

check-report-codes.py ROOT DISPATCH... --steps STEP...

Paths are from ROOT; a folder stands for every .cpp and .h file in it.
DISPATCH are the dispatch's own files, which read the raw bytes; STEP the
files of the steps it hands reports to (the pages, the jack page, the
snapshot capture), which take ReportCode::ServedReport: its code is a
ServedCode, read by the names of ReportCode::Served, and neither it nor byte
0 reads as a number where the compiler sees it. What the compiler does not
hold is reported, one line per finding, exit status 1:
- in DISPATCH, a byte 0 compared with a number or with a ReportCode:: name
  the list does not have, a switch on a byte 0 read as a plain byte, and a
  page's or the jack page's step handed the raw report;
- in STEP, the raw report taken (packetBuf), and byte 0 read as a plain
  byte: a report's (a name with "report" in it) or one compared with a
  ReportCode:: name;
- in both, a code made a number or a number a code by hand: the type Served
  named but in `using enum` and its names, std::to_underlying,
  std::underlying_type, and a cast of a code().
Every message names the list a new code goes in: NB_SERVED_REPORT_CODES,
core/link/ReportCodes.h.
"""
import os
import re
import sys

CODE_LIST = 'core/link/ReportCodes.h'
LIST_IT = f'list a new code in NB_SERVED_REPORT_CODES ({CODE_LIST})'
BYTE0 = r'[A-Za-z_][\w.]*(?:->\w+)*\[0\]'
OPERATOR = r'(?:==|!=|<=|>=|<|>)'
# A byte 0 on either side of a comparison; the other side up to the next
# blank, parenthesis or logical operator.
COMPARED = re.compile(rf'{BYTE0}\s*{OPERATOR}\s*([\w:]+)|([\w:]+)\s*{OPERATOR}\s*{BYTE0}')
RAW_SWITCH = re.compile(rf'switch\s*\(\s*{BYTE0}\s*\)')
NUMBER = re.compile(r'(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*$')
# Served named as a type: anything but `using enum ReportCode::Served` and
# one of its names (Served::kX).
SERVED_TYPE = re.compile(r'(?<!using enum ReportCode::)(?<!using enum )\bServed\b(?!\s*::\s*k\w)')
UNDERLYING = re.compile(r'\b(?:to_underlying|underlying_type(?:_t)?)\b')
CODE_CAST = re.compile(r'\b\w+_cast\s*<[^;]*?>\s*\([^;]*\bcode\s*\(\s*\)')
# A page's or the jack page's step called with the raw report, or with its
# bytes from byte 0 (`report.data + 4`, the bytes from 4 on, is not that).
STEP_CALL = re.compile(r'(?:\bui\.\w+\s*->|\bjackPage\(\)\.)\s*\w+\s*\((.*)\)')
RAW_REPORT_ARG = re.compile(r'\breport(?:\.data)?\b(?!\s*\+|\.data)')
# Byte 0 of what a step names a report.
REPORT_BYTE0 = re.compile(r'\b\w*[Rr]eport\w*(?:(?:->|\.)data)?\s*\[0\]')


def served_names(root):
    with open(f'{root}/{CODE_LIST}', encoding='utf-8') as f:
        return set(re.findall(r'\bX\((k\w+),\s*0x[0-9A-Fa-f]+\)', f.read()))


def cast_findings(path, number, line):
    out = []
    if SERVED_TYPE.search(line) or UNDERLYING.search(line) or CODE_CAST.search(line):
        out.append(f'{path}:{number}: a report\'s code made a number, or a number a code, by hand: compare '
                   f'r.code() with the names of ReportCode::Served, or {LIST_IT}')
    return out


def dispatch_findings(path, text, served):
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
                           f'{LIST_IT}')
        if RAW_SWITCH.search(line):
            out.append(f'{path}:{number}: a switch on byte 0 as a plain byte: switch on '
                       f'ReportCode::ServedReport(...).code(), whose cases name listed codes only; {LIST_IT}')
        call = STEP_CALL.search(line)
        if call and RAW_REPORT_ARG.search(call.group(1)):
            out.append(f'{path}:{number}: a step handed the raw report: hand it ReportCode::ServedReport, '
                       f'whose code reads by name only; {LIST_IT}')
        out += cast_findings(path, number, line)
    return out


def step_findings(path, text, served):
    out = []
    code = re.sub(r'//[^\n]*', '', text)
    for number, line in enumerate(code.splitlines(), 1):
        if re.search(r'\bpacketBuf\b', line):
            out.append(f'{path}:{number}: a step takes the raw report (packetBuf): take '
                       f'const ReportCode::ServedReport&, whose code reads by name only; {LIST_IT}')
        if REPORT_BYTE0.search(line) or any((m.group(1) or m.group(2)).startswith('ReportCode::')
                                            for m in COMPARED.finditer(line)):
            out.append(f'{path}:{number}: a step reads byte 0 as a plain byte: read r.code() of its '
                       f'ReportCode::ServedReport by name; {LIST_IT}')
        out += cast_findings(path, number, line)
    return out


def sources(root, paths):
    for path in paths:
        if os.path.isdir(f'{root}/{path}'):
            yield from sorted(f'{path}/{name}' for name in os.listdir(f'{root}/{path}')
                              if name.endswith(('.cpp', '.h')))
        else:
            yield path


# The check itself: what a change would write in either kind of file is
# found, and the route's own lines are not.
SELF_TEST = [
    (dispatch_findings, 'if (b[0] == 0x9B)', 1),
    (dispatch_findings, 'if (report.data[0] != ReportCode::kSysExSlot)', 1),
    (dispatch_findings, 'switch (r[0])', 1),
    (dispatch_findings, 'ui.optionsPage->ledStyleArrived(report);', 1),
    (dispatch_findings, 'ui.optionsPage->ledStyleArrived(report.data);', 1),
    (dispatch_findings, 'ui.testResultView->addResult(report.data + 4, TestResult::kSize);', 0),
    (dispatch_findings, 'switch (b.code())', 0),
    (step_findings, 'void ledStyleArrived(const packetBuf& report);', 1),
    (step_findings, 'if (report->data[0] == ReportCode::kGlobalBlock)', 1),
    (step_findings, 'if (report->data[0] == 0x84)', 1),
    (step_findings, 'if (report[0] == 0x84)', 1),
    (step_findings, 'if (static_cast<std::uint8_t>(r.code()) == 0x9B)', 1),
    (step_findings, 'case static_cast<ReportCode::Served>(0x9B):', 1),
    (step_findings, 'const ReportCode::Served code = r.code();', 1),
    (step_findings, 'if (std::to_underlying(ReportCode::Served(r.code())) == 0x9B)', 1),
    (step_findings, 'using enum ReportCode::Served;', 0),
    (step_findings, 'if (r.code() == ReportCode::Served::kMemoryHeader)', 0),
    (step_findings, 'if (outputMode[0] == 45)', 0),
]


def main():
    args = sys.argv[1:]
    if len(args) < 2 or '--steps' not in args:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = args[0]
    split = args.index('--steps')
    dispatch, steps = args[1:split], args[split + 1:]
    served = served_names(root)
    if not served:
        print(f'{CODE_LIST}: no row of NB_SERVED_REPORT_CODES read')
        return 1
    for check, line, expected in SELF_TEST:
        if len(check('plant', line, served)) != expected:
            print(f'check-report-codes.py misreads "{line}" ({check.__name__}): mend its patterns')
            return 1
    found = []
    for check, paths in ((dispatch_findings, dispatch), (step_findings, steps)):
        for path in sources(root, paths):
            with open(f'{root}/{path}', encoding='utf-8') as f:
                found += check(path, f.read(), served)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
