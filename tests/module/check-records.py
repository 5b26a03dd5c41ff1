#!/usr/bin/env python3
"""Every process-wide record of the built module is accounted for.

check-records.py MODULE.so RECORDS.txt

The module's writable objects (.data, .bss and their thread-local forms) by
their demangled names, against RECORDS.txt: each record there is reset by
resetModuleRecords (module/ModuleLifecycle.cpp), or kept, with the reason
why a module loaded again in the same process may find it as it was. A
record of the module that the file does not name is reported: a new record
gets its reset (and a row in module_records_test.cpp, which fails on a
record listed as reset without one) or its reason, so
that no test finds it later by a sequence that fails only after another.
Names the file lists that the build does not have are not reported (an
optimised build may drop or fold some).
Exit status 1 with one line per unaccounted record.
"""
import re
import subprocess
import sys

WRITABLE = {'.data', '.bss', '.tdata', '.tbss'}
# The platform layers (the GUI library, the module's entry count) start and
# end with their own hooks; guard variables, compiler and sanitizer objects
# are no records.
IGNORED_PREFIXES = ('VSTGUI::', 'Steinberg::', 'guard variable for ', 'DW.ref.', 'completed.', '_', '.')
# clang names the ABI tag of a variable's type, gcc does not.
ABI_TAG = re.compile(r'\[abi:[^\]]*\]')


def records_of(module):
    out = subprocess.run(['objdump', '-t', '-C', module], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        # "address flags section<TAB>size [.hidden] name"; thread-local
        # objects carry no object flag.
        head, tab, rest = line.partition('\t')
        section = head.split()[-1] if tab else ''
        if section not in WRITABLE or (' O ' not in head and not section.startswith('.t')):
            continue
        fields = rest.split(None, 1)
        name = ABI_TAG.sub('', fields[1].removeprefix('.hidden ')) if len(fields) == 2 else ''
        if name and not name.startswith(IGNORED_PREFIXES):
            names.add(name)
    return names


def listed(table):
    names = set()
    with open(table, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            names.add(line.split('\t', 1)[0])
    return names


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    module, table = sys.argv[1:]
    missing = sorted(records_of(module) - listed(table))
    for name in missing:
        print(f'{name}: a process-wide record that {table} does not name: reset it in '
              'resetModuleRecords (and add its row to module_records_test.cpp), or list it as kept with why')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
