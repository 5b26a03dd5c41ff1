#!/usr/bin/env python3
"""Builds the artwork drawings, checks them against artwork/contract/*.txt and
writes artwork/generated/. With --check it writes into a temporary folder
instead and fails unless the committed sources are the same and every
contract record holds. --only limits both to some families, so a family can
be worked on while another one is half drawn."""

import argparse
import filecmp
import importlib
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import contract  # noqa: E402
import emit  # noqa: E402
import font  # noqa: E402
import geom  # noqa: E402
import palette  # noqa: E402
import shapes as shp  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))


def families():
    """The names of the modules of families/. Each has FOLDER, CLASSES (class name to a
    function returning its shapes), PLACES, and optionally GRADIENTS (class
    name to a function returning its gradient records), SOURCES (file name
    in artwork/generated/ to a function returning the file's text, for
    tables other than artwork classes) and check(drawings)."""
    folder = os.path.join(HERE, 'families')
    return sorted(f[:-3] for f in os.listdir(folder) if f.endswith('.py') and not f.startswith('_'))


def load(names):
    return {n: importlib.import_module('families.' + n) for n in names}


class Built:
    """The drawings of some families, with where each one goes."""

    def __init__(self, fams):
        self.families = fams
        self.drawings, self.gradients, self.folders, self.family_of, self.places = {}, {}, {}, {}, {}
        for name, fam in fams.items():
            grads = getattr(fam, 'GRADIENTS', {})
            for cls, fn in fam.CLASSES.items():
                self.drawings[cls] = fn()
                self.gradients[cls] = grads[cls]() if cls in grads else []
                self.folders[cls] = fam.FOLDER
                self.family_of[cls] = name
            self.places.update(fam.PLACES)

    def problems(self):
        out = []
        for fam in self.families.values():
            if hasattr(fam, 'check'):
                out += fam.check(self.drawings)
        return out


def check_contract(records, drawings, places):
    """Every record against the drawings; returns the failures as text."""
    bad = []
    for rec in records:
        kind, cls = rec[0], rec[1]
        if cls not in drawings:
            bad.append('%s: no drawing for a contract record (%s)' % (cls, kind))
            continue
        sh = drawings[cls]
        if kind == 'count' and len(sh) != rec[2]:
            bad.append('%s: %d shapes, contract %d' % (cls, len(sh), rec[2]))
        elif kind == 'frame':
            got = shp.frame(sh)
            for name, g, w in zip(('left', 'top', 'right', 'bottom'), got, rec[2:6]):
                if abs(g - w) > rec[6]:
                    who = [i for i, s in enumerate(sh) if abs(s.box()['left top right bottom'.split().index(name)] - g) < 1e-9]
                    bad.append('%s: frame %s %.4f, contract %.4f (set by shape %s)' % (cls, name, g, w, who))
        elif kind == 'aspect':
            f = shp.frame(sh)
            if abs((f[2] - f[0]) / (f[3] - f[1]) / (rec[2] / rec[3]) - 1) > rec[4]:
                bad.append('%s: aspect off' % cls)
        elif kind == 'color':
            if rec[2] >= len(sh) or sh[rec[2]].rgba != rec[3]:
                bad.append('%s: colour of shape %d is not 0x%08X' % (cls, rec[2], rec[3]))
        elif kind == 'id':
            hits = [s for s in sh if s.id == rec[2]]
            if len(hits) <= rec[3]:
                bad.append('%s: no shape %d with id %s' % (cls, rec[3], rec[2]))
            elif any(abs(g - w) > 0.01 for g, w in zip(hits[rec[3]].box(), rec[4:8])):
                bad.append('%s: id %s box %s' % (cls, rec[2], hits[rec[3]].box()))
        elif kind == 'place':
            idx = places.get((cls, rec[2]))
            if idx is None:
                bad.append('%s: no shape for place %s' % (cls, rec[2]))
            elif any(abs(g - w) > rec[7] for g, w in zip(sh[idx].box(), rec[3:7])):
                bad.append('%s: place %s box %s' % (cls, rec[2], sh[idx].box()))
        elif kind == 'kind':
            s = sh[rec[2]] if rec[2] < len(sh) else None
            if s is None or s.kind != rec[3] or any(abs(a - b) > 1e-9 for a, b in zip(s.numbers, rec[4:])):
                bad.append('%s: shape %d is not the %s of the contract' % (cls, rec[2], rec[3]))
        elif kind == 'neutral':
            for i, s in enumerate(sh):
                b = s.box()
                inside = b[0] >= rec[2] and b[1] >= rec[3] and b[2] <= rec[4] and b[3] <= rec[5]
                if inside and (s.rgba & 255) == 255 and not palette.is_neutral(s.rgba):
                    bad.append('%s: shape %d in a neutral region is coloured' % (cls, i))
    # Ids: exactly the ones the contract lists.
    listed = {(r[1], r[2]) for r in records if r[0] == 'id'}
    for cls, sh in drawings.items():
        for i, s in enumerate(sh):
            if s.id and (cls, s.id) not in listed:
                bad.append('%s: shape %d carries id %s that the contract does not list' % (cls, i, s.id))
            if s.kind == 'path':
                shp.check_winding(s)
    return bad


def selfcheck():
    """The generator's own parts: exact curve boxes against dense sampling,
    and every glyph of the font as parser-exact, outward-wound outlines."""
    bad = []
    for curve in (((0, 0), (10, -20), (30, 40), (40, 0)), ((5, 5), (-10, 0), (20, 30), (0, 10))):
        exact = geom.cubic_box(*curve)
        sampled = geom.points_box([geom.cubic_point(*curve, i / 20000) for i in range(20001)])
        if any(abs(a - b) > 1e-4 for a, b in zip(exact, sampled)):
            bad.append('curve box %s differs from the sampled %s' % (exact, sampled))
    for ch in font.GLYPHS:
        contours = font.glyph_contours(ch, 0, 0, 10, 1.2, slant=0.2)
        try:
            emit.path_text(contours)
        except ValueError as e:
            bad.append('glyph %r: %s' % (ch, e))
        if not contours or geom.signed_area(contours[0]) <= 0:
            bad.append('glyph %r is not wound outward' % ch)
    return bad


def write_sources(out, built):
    """One source per class and one places file per family; returns the
    names of the files written."""
    os.makedirs(out, exist_ok=True)
    written = []
    for cls, sh in sorted(built.drawings.items()):
        header = '%s/%s.h' % (built.folders[cls], cls)
        with open(os.path.join(out, cls + '.cpp'), 'w', encoding='utf-8') as f:
            f.write(emit.class_source(cls, header, sh, built.gradients[cls]))
        written.append(cls + '.cpp')
    for name, fam in built.families.items():
        if not fam.PLACES:
            continue
        fname = 'places-%s.txt' % name
        with open(os.path.join(out, fname), 'w', encoding='utf-8') as f:
            f.write('# Generated by tools/artgen/gen.py: <class> <place> <shape index from 0>\n')
            for (cls, place), idx in sorted(fam.PLACES.items()):
                f.write('%s %s %d\n' % (cls, place, idx))
        written.append(fname)
    for fam in built.families.values():
        for fname, fn in sorted(getattr(fam, 'SOURCES', {}).items()):
            with open(os.path.join(out, fname), 'w', encoding='utf-8') as f:
                f.write(fn())
            written.append(fname)
    return written


def same_files(committed, made, names, whole):
    """The committed generated files against the freshly made ones; with
    whole, the committed folder may hold nothing else."""
    have = sorted(os.listdir(committed)) if os.path.isdir(committed) else []
    diffs = ['%s is missing' % n for n in names if n not in have]
    if whole:
        diffs += ['%s is not made by the generator' % n for n in have if n not in names]
    present = [n for n in names if n in have]
    _, mismatch, errors = filecmp.cmpfiles(committed, made, present, shallow=False)
    return diffs + ['%s differs from what the generator makes' % m for m in mismatch + errors]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--check', action='store_true', help='compare with the committed sources; write nothing')
    ap.add_argument('--root', default=ROOT, help='source tree (default: this checkout)')
    ap.add_argument('--only', action='append', metavar='FAMILY',
                    help='build, check and write only this family (a module of families/); repeatable')
    args = ap.parse_args(argv)
    gen_dir = os.path.join(args.root, 'artwork', 'generated')
    names = families()
    unknown = sorted(set(args.only or []) - set(names))
    if unknown:
        print('artgen: no family %s (have %s)' % (', '.join(unknown), ', '.join(names)), file=sys.stderr)
        return 2
    # Only the chosen families are imported: another one may be half written.
    fams = load([n for n in names if not args.only or n in args.only])
    try:
        records = contract.read_folder(os.path.join(args.root, 'artwork', 'contract'))
    except (OSError, contract.ContractError) as e:
        print('artgen: %s' % e, file=sys.stderr)
        return 2
    built = Built(fams)
    if args.only:
        records = [r for r in records if r[1] in built.drawings]
    problems = selfcheck() + check_contract(records, built.drawings, built.places) + built.problems()
    for p in problems:
        print('artgen: %s' % p, file=sys.stderr)
    if problems:
        return 1
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            names = write_sources(tmp, built)
            diffs = same_files(gen_dir, tmp, names, whole=not args.only)
        for d in diffs:
            print('artgen: %s' % d, file=sys.stderr)
        if diffs:
            print('artgen: run tools/artgen/gen.py and commit artwork/generated/', file=sys.stderr)
            return 1
        print('artgen: %d drawings match the contract and the committed sources' % len(built.drawings))
        return 0
    write_sources(gen_dir, built)
    print('artgen: wrote %d drawings to %s' % (len(built.drawings), gen_dir))
    return 0


if __name__ == '__main__':
    sys.exit(main())
