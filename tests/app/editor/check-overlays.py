#!/usr/bin/env python3
"""Nothing in app/ puts a view on the window but through its one owner.

check-overlays.py ROOT

Every .cpp and .h file under ROOT/app is read, comments and strings left
out. A view reaches the window (the frame, the main container, a page) only
through OverlayOwner (app/views/OverlayOwner.h): `place` for the window's
own parts and pages, `open` for whatever is opened over it, which the owner
ends with the unit, page and view it was opened for. A container adding its
own children from its own members (`addView(child)`, unqualified) builds
itself and is not reported. Reported, one line per finding, exit status 1:
- addView called on another view (`frame->addView`, `page.addView`,
  `CViewContainer::addView`), anywhere but in the owner's own file.
Before reading the tree the check runs on lines of its own, which must be
found and passed as written below.
"""
import os
import re
import sys

OWNER = 'app/views/OverlayOwner.cpp'
# addView named through an object, a pointer or a class: another view's.
QUALIFIED_ADD = re.compile(r'(?:->|\.|::)\s*addView\s*\(')
HOW = ('put it on the window through OverlayOwner (app/views/OverlayOwner.h): place() for a part of '
       'the window or a page, open() for what is opened over it')

OWN_LINES = {
    'frame->addView(popup);': True,
    'getFrame()->addView(keyboard);': True,
    'host.windowFrame()->addView(view);': True,
    'ui.mainContainer -> addView (range);': True,
    'page.addView(label);': True,
    'CViewContainer::addView(view, before);': True,
    'addView(button);': False,
    'overlays.open(frame, popup, std::move(menu));': False,
    'overlays.place(frame, ui.layout);': False,
    'bool addView(CView* view) override;': False,
}

COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_only(text):
    # Blanks in place of comments and strings, lines kept.
    return COMMENT_OR_STRING.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)


def findings_in(path, text):
    out = []
    for number, line in enumerate(code_only(text).splitlines(), 1):
        if QUALIFIED_ADD.search(line):
            out.append(f'{path}:{number}: a view added to another view: {HOW}')
    return out


def own_lines_findings():
    out = []
    for line, found in OWN_LINES.items():
        if bool(findings_in('own', line)) != found:
            out.append(f'check-overlays.py: its own line "{line}" was {"passed" if found else "reported"}')
    return out


def main(argv):
    root = argv[0]
    findings = own_lines_findings()
    for folder, _, names in os.walk(os.path.join(root, 'app')):
        for name in sorted(names):
            if os.path.splitext(name)[1] not in ('.cpp', '.h'):
                continue
            path = os.path.relpath(os.path.join(folder, name), root)
            if path == OWNER:
                continue
            with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                findings += findings_in(path, f.read())
    for finding in findings:
        print(finding)
    print(f'{len(findings)} finding(s)')
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
