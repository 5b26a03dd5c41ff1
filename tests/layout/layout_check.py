#!/usr/bin/env python3
"""The tree's layout rules that the compiler does not see.

layout_check.py ROOT [--layers TABLE] [--no-usb PROGRAM...]

- Every include of a project header is root-relative ("core/hid/HID_Platform.h"):
  a quoted include that does not name a file from ROOT but names a header of
  the tree by a shorter path is reported.
- Every include of a project header keeps to the layers: TABLE (by default
  ROOT/cmake/NotaboardLayers.txt, which explains its form) says which folder
  may include which folders, or single headers, and which single headers of
  those folders it may not ("!header"). A file in no folder of the
  table, and a folder or header of the table that the tree does not have,
  are reported too.
- The programs after --no-usb (the toolkit tests) carry no libusb: no usb_*
  symbol, defined or wanted, and no libusb among their shared libraries.
Exit status 1 with one line per finding.
"""
import os
import re
import subprocess
import sys

SOURCE_EXT = {'.c', '.cc', '.cpp', '.cxx', '.h', '.hh', '.hpp', '.hxx', '.inc', '.ipp', '.inl'}
# Blanks only within the line, so that a match starts on the include's line.
INCLUDE_RE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def sources(root):
    try:
        out = subprocess.run(['git', 'ls-files', '-z', '--cached', '--others', '--exclude-standard'],
                             cwd=root, check=True, capture_output=True).stdout.decode()
        files = [f for f in out.split('\0') if f]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for d, subdirs, names in os.walk(root):
            rel = os.path.relpath(d, root)
            if rel.split(os.sep)[0] in ('build', '.git'):
                subdirs[:] = []
                continue
            files += [os.path.normpath(os.path.join(rel, n)) for n in names]
    return [f for f in files if os.path.splitext(f)[1] in SOURCE_EXT and os.path.isfile(os.path.join(root, f))]


def include_findings(root):
    files = sources(root)
    suffixes = {}
    for f in files:
        parts = f.split('/')
        for i in range(1, len(parts)):
            suffixes.setdefault('/'.join(parts[i:]), f)
    findings = []
    for f in files:
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as fh:
            text = fh.read()
        for m in INCLUDE_RE.finditer(text):
            name = m.group(1)
            if os.path.isfile(os.path.join(root, name)):
                continue
            norm = os.path.normpath(os.path.join(os.path.dirname(f), name))
            project = suffixes.get(os.path.normpath(name).lstrip('./')) or (norm if norm in suffixes.values() else None)
            if project:
                line = text.count('\n', 0, m.start()) + 1
                findings.append('%s:%d: include "%s" as "%s"' % (f, line, name, project))
    return findings


def read_layers(path):
    """The table as {folder: [folders and headers it may use]}, and the line
    of each folder (a header's: where it is first named)."""
    uses, lines = {}, {}
    with open(path, encoding='utf-8') as fh:
        for number, text in enumerate(fh, 1):
            words = text.split('#', 1)[0].split()
            if words:
                uses[words[0]] = [w for w in words[1:] if w != '-']
                lines[words[0]] = number
                for w in uses[words[0]]:
                    lines.setdefault(w, number)
    return uses, lines


def within(path, folder):
    return path == folder or path.startswith(folder + '/')


def layer_of(path, uses):
    holding = [f for f in uses if within(path, f)]
    return max(holding, key=len) if holding else None


def layer_findings(root, table):
    uses, lines = read_layers(table)
    name = os.path.relpath(table, root) if within(os.path.abspath(table), os.path.abspath(root)) else table
    findings = []
    for folder in sorted(set(uses) | {u.lstrip('!') for us in uses.values() for u in us}):
        header = os.path.splitext(folder)[1] in SOURCE_EXT
        if not (os.path.isfile if header else os.path.isdir)(os.path.join(root, folder)):
            findings.append('%s:%d: no %s %s in the tree' % (name, lines.get(folder, 0),
                                                             'header' if header else 'folder', folder))
    for f in sources(root):
        layer = layer_of(f, uses)
        if layer is None:
            findings.append('%s: in no layer of %s' % (f, name))
            continue
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as fh:
            text = fh.read()
        for m in INCLUDE_RE.finditer(text):
            target = m.group(1)
            if not os.path.isfile(os.path.join(root, target)) or layer_of(target, uses) is None:
                continue
            left_out = {u[1:] for u in uses[layer] if u.startswith('!')}
            if target in left_out or not any(within(target, allowed) for allowed in [layer] + uses[layer]):
                line = text.count('\n', 0, m.start()) + 1
                findings.append('%s:%d: %s may not include "%s"' % (f, line, layer, target))
    return findings


def usb_findings(programs):
    findings = []
    for p in programs:
        symbols = subprocess.run(['nm', p], capture_output=True, text=True).stdout
        used = sorted({l.split()[-1] for l in symbols.splitlines() if re.search(r'\busb_[a-z_]+$', l)})
        if used:
            findings.append('%s links libusb symbols: %s' % (p, ', '.join(used[:5])))
        libs = subprocess.run(['ldd', p], capture_output=True, text=True).stdout
        if 'libusb' in libs:
            findings.append('%s loads a libusb' % p)
    return findings


def main(argv):
    root = argv[0]
    programs = argv[argv.index('--no-usb') + 1:] if '--no-usb' in argv else []
    table = argv[argv.index('--layers') + 1] if '--layers' in argv else os.path.join(root, 'cmake', 'NotaboardLayers.txt')
    findings = include_findings(root) + layer_findings(root, table) + usb_findings(programs)
    for f in findings:
        print(f)
    print('%d finding(s)' % len(findings))
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
