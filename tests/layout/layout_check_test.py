#!/usr/bin/env python3
"""The layer rules fail by themselves: tiny trees in a temporary folder,
checked against the tree's own layer table (cmake/NotaboardLayers.txt), by
the include check (layout_check.py) and by the link check that CMake runs
(nb_check_layering in cmake/NotaboardLayout.cmake).

layout_check_test.py ROOT CMAKE
"""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = CMAKE = None


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as fh:
            fh.write(textwrap.dedent(text))


class IncludeLayers(unittest.TestCase):
    # Every folder and header the table names, so that the table itself holds.
    def tree(self, extra):
        files = {}
        with open(os.path.join(ROOT, 'cmake', 'NotaboardLayers.txt'), encoding='utf-8') as table:
            for line in table:
                words = line.split('#', 1)[0].split()
                if words:
                    files[words[0] + '/Placeholder.h'] = '#pragma once\n'
                    files.update({w.lstrip('!'): '#pragma once\n' for w in words[1:] if w.endswith('.h')})
        files.update(extra)
        return files

    def check(self, files):
        with tempfile.TemporaryDirectory() as root:
            write(root, self.tree(files))
            run = subprocess.run([sys.executable, os.path.join(ROOT, 'tests', 'layout', 'layout_check.py'), root,
                                  '--layers', os.path.join(ROOT, 'cmake', 'NotaboardLayers.txt')],
                                 capture_output=True, text=True)
        lines = run.stdout.splitlines()
        return run.returncode, lines[:-1]

    def test_includes_down_the_layers_pass(self):
        status, findings = self.check({
            'toolkit/buttons/B.h': '#include "platform/gui/CFrame.h"\n#include "core/state/S.h"\n',
            'artwork/A.h': '#include "toolkit/buttons/B.h"\n',
            'app/editor/E.h': '#include "app/pages/P.h"\n#include "app/views/V.h"\n',
            'app/pages/P.h': '#include "app/views/V.h"\n#include "artwork/A.h"\n',
            'app/views/V.h': '#include "core/snapshot/L.h"\n',
            'module/M.cpp': '#include "app/editor/E.h"\n#include "platform/vst3/sdk/fobject.h"\n',
            'bench/X.cpp': '#include "tests/T.h"\n#include "module/M.h"\n',
            'tests/T.h': '#include "sim/U.h"\n#include "host/H.h"\n',
            'platform/gui/CFrame.h': '', 'core/state/S.h': '', 'core/snapshot/L.h': '', 'module/M.h': '',
            'platform/vst3/sdk/fobject.h': '', 'sim/U.h': '', 'host/H.h': '',
        })
        self.assertEqual(findings, [])
        self.assertEqual(status, 0)

    def test_a_header_left_out_of_a_folder_stays_out_of_reach(self):
        # The window's layers may use the link, but not its sends by a unit's
        # index; the core's own steps may.
        status, findings = self.check({
            'app/editor/E.cpp': '#include "core/link/UnitIndexSends.h"\n#include "core/link/BoundUnit.h"\n',
            'app/editor/jackpage/J.cpp': '#include "core/link/UnitIndexSends.h"\n',
            'core/hid/H.cpp': '#include "core/link/UnitIndexSends.h"\n',
            'core/link/BoundUnit.h': '',
        })
        self.assertEqual(findings, [
            'app/editor/E.cpp:1: app/editor may not include "core/link/UnitIndexSends.h"',
            'app/editor/jackpage/J.cpp:1: app/editor/jackpage may not include "core/link/UnitIndexSends.h"',
        ])
        self.assertEqual(status, 1)

    def test_every_breach_is_one_line(self):
        status, findings = self.check({
            'toolkit/buttons/B.cpp': '#include "toolkit/buttons/B.h"\n\n#include "artwork/A.h"\n',
            'toolkit/buttons/B.h': '',
            'artwork/A.h': '#include "toolkit/buttons/B.h"\n',
            'app/pages/P.cpp': '#include "app/editor/E.h"\n',
            'app/editor/E.h': '#include "app/pages/P.h"\n',
            'app/pages/P.h': '',
            'app/views/V.cpp': '#include "app/pages/P.h"\n',
            'core/state/S.h': '#include "core/hid/H.h"\n',
            'core/hid/H.h': '#include "app/views/V.h"\n',
            'app/views/V.h': '',
            'toolkit/views/T.h': '#include "core/hid/H.h"\n#include "tests/T.h"\n',
            'tests/T.h': '',
            'platform/gui/G.h': '#include "toolkit/views/T.h"\n',
            'host/Host.cpp': '#include "module/M.h"\n',
            'module/M.h': '',
            'sim/U.cpp': '#include "app/editor/E.h"\n',
            'elsewhere/X.cpp': '#include "core/hid/H.h"\n',
        })
        self.assertEqual(sorted(findings), sorted([
            'toolkit/buttons/B.cpp:3: toolkit may not include "artwork/A.h"',
            'app/pages/P.cpp:1: app/pages may not include "app/editor/E.h"',
            'app/views/V.cpp:1: app/views may not include "app/pages/P.h"',
            'core/state/S.h:1: core/state may not include "core/hid/H.h"',
            'core/hid/H.h:1: core/hid may not include "app/views/V.h"',
            'toolkit/views/T.h:1: toolkit may not include "core/hid/H.h"',
            'toolkit/views/T.h:2: toolkit may not include "tests/T.h"',
            'platform/gui/G.h:1: platform/gui may not include "toolkit/views/T.h"',
            'host/Host.cpp:1: host may not include "module/M.h"',
            'sim/U.cpp:1: sim may not include "app/editor/E.h"',
            'elsewhere/X.cpp: in no layer of %s' % os.path.join(ROOT, 'cmake', 'NotaboardLayers.txt'),
        ]))
        self.assertEqual(status, 1)

    # The jack page takes from app/editor only the headers the table names
    # for it: the window's headers, and a header the window gains later, are
    # barred without being listed anywhere.
    def test_the_jack_page_keeps_off_the_window_headers(self):
        status, findings = self.check({
            'app/editor/jackpage/Page.cpp': '#include "app/editor/OXCLayout.h"\n#include "app/editor/Editor.h"\n'
                                            '#include "app/editor/jackpage/PageHost.h"\n#include "app/pages/P.h"\n',
            'app/editor/jackpage/PageHost.h': '#include "app/editor/EditorViews.h"\n#include "app/editor/EditorState.h"\n',
            'app/editor/jackpage/Selectors.cpp': '#include "app/editor/EditorPages.h"\n'
                                                 '#include "app/editor/ViewVisibility.h"\n',
            'app/editor/jackpage/Tick.cpp': '#include "app/editor/ControlTags.h"\n#include "app/editor/WindowPart.h"\n',
            'app/editor/Editor.h': '#include "app/editor/jackpage/PageHost.h"\n#include "app/editor/WindowPart.h"\n',
            'app/editor/EditorViews.h': '', 'app/editor/EditorState.h': '', 'app/editor/EditorPages.h': '',
            'app/editor/WindowPart.h': '', 'app/pages/P.h': '',
        })
        self.assertEqual(sorted(findings), sorted([
            'app/editor/jackpage/Page.cpp:2: app/editor/jackpage may not include "app/editor/Editor.h"',
            'app/editor/jackpage/PageHost.h:1: app/editor/jackpage may not include "app/editor/EditorViews.h"',
            'app/editor/jackpage/PageHost.h:2: app/editor/jackpage may not include "app/editor/EditorState.h"',
            'app/editor/jackpage/Selectors.cpp:1: app/editor/jackpage may not include "app/editor/EditorPages.h"',
            'app/editor/jackpage/Tick.cpp:2: app/editor/jackpage may not include "app/editor/WindowPart.h"',
        ]))
        self.assertEqual(status, 1)

    def test_a_header_the_table_names_but_the_tree_lacks_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, {'cmake/NotaboardLayers.txt': 'core -\napp core\napp/room core app/Shared.h app/Gone.h\n',
                         'core/C.h': '', 'app/Shared.h': '', 'app/room/R.cpp': '#include "app/Shared.h"\n'})
            run = subprocess.run([sys.executable, os.path.join(ROOT, 'tests', 'layout', 'layout_check.py'), root],
                                 capture_output=True, text=True)
        self.assertEqual(run.stdout.splitlines()[:-1], ['cmake/NotaboardLayers.txt:3: no header app/Gone.h in the tree'])
        self.assertEqual(run.returncode, 1)

    def test_a_folder_the_tree_lacks_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, {'cmake/NotaboardLayers.txt': 'core -\napp core\ngone core\n',
                         'core/C.h': '', 'app/A.h': '#include "core/C.h"\n'})
            run = subprocess.run([sys.executable, os.path.join(ROOT, 'tests', 'layout', 'layout_check.py'), root],
                                 capture_output=True, text=True)
        self.assertEqual(run.stdout.splitlines()[:-1], ['cmake/NotaboardLayers.txt:3: no folder gone in the tree'])
        self.assertEqual(run.returncode, 1)


class LinkLayers(unittest.TestCase):
    # A project of interface libraries, one per folder, configured with the
    # tree's own layering check and table.
    def configure(self, links):
        folders = sorted({f for f, _ in links} | {'app/pages', 'app/editor', 'toolkit/buttons', 'artwork',
                                                  'core/hid', 'core/state'})
        files = {'CMakeLists.txt': textwrap.dedent('''\
            cmake_minimum_required(VERSION 3.25)
            project(layers NONE)
            include(%s/cmake/NotaboardLayout.cmake)
            %s
            %s
            nb_check_layering()
            ''') % (ROOT, '\n'.join('add_subdirectory(%s)' % f for f in folders),
                    '\n'.join('target_link_libraries(%s INTERFACE %s)' % (self.name(f), lib) for f, lib in links))}
        for f in folders:
            files[f + '/CMakeLists.txt'] = 'add_library(%s INTERFACE)\n' % self.name(f)
        with tempfile.TemporaryDirectory() as root:
            write(root, files)
            run = subprocess.run([CMAKE, '-S', root, '-B', os.path.join(root, 'build')],
                                 capture_output=True, text=True)
        return run.returncode, [l.strip() for l in run.stderr.splitlines() if ' links ' in l]

    @staticmethod
    def name(folder):
        return 'nb_' + folder.replace('/', '_')

    def test_links_down_the_layers_pass(self):
        status, breaches = self.configure([('app/editor', 'nb_app_pages'), ('artwork', 'nb_toolkit_buttons'),
                                           ('core/hid', 'nb_core_state')])
        self.assertEqual(breaches, [])
        self.assertEqual(status, 0)

    def test_every_breach_is_one_line(self):
        status, breaches = self.configure([('app/pages', 'nb_app_editor'), ('toolkit/buttons', 'nb_artwork'),
                                           ('core/state', 'nb_core_hid'), ('core/hid', 'usb')])
        self.assertEqual(sorted(breaches), sorted([
            'nb_app_pages (app/pages) links nb_app_editor (app/editor): app/pages may not use it',
            'nb_toolkit_buttons (toolkit/buttons) links nb_artwork (artwork): toolkit may not use it',
            'nb_core_state (core/state) links nb_core_hid (core/hid): core/state may not use it',
            'nb_core_hid (core/hid) links a libusb (usb)',
        ]))
        self.assertNotEqual(status, 0)


if __name__ == '__main__':
    ROOT, CMAKE = os.path.abspath(sys.argv[1]), sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
