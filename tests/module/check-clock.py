#!/usr/bin/env python3
"""No object of the built module reads the time or waits by itself.

check-clock.py MODULE.so OBJECTS.txt TABLE.txt SOURCE_ROOT BUILD_DIR

OBJECTS.txt lists the object files the module is built from, one a line.
Each that calls a clock or a wait of the system (clock_gettime, nanosleep,
usleep, poll, a timed wait of a condition, std::chrono's now(), ...) must be
the object of a source that TABLE.txt allows each of those calls, with what
the source makes it for: one line a source and a call, so that a source
allowed the date may not sleep. The module's one clock (core/state/Clock.cpp)
and its worker starter (core/state/Workers.cpp) are among them; every other
source reads the time through Clock::nowMicros, waits through Clock::sleepMs
and paces a worker through Workers::pause, so that a rig installing its own
clock governs them all. An allowed source stays out of its library's unity
batches (cmake/NotaboardUnity.cmake), or its neighbours would share its
allowance. The module itself is read too: each clock or wait it imports must
come from an object read here, so that the object list leaves none out. A
call the table allows a source whose object does not make it, a source the
tree does not have, and a line that names no clock or wait are reported as
well.
Exit status 1 with one line per finding.
"""
import os
import re
import subprocess
import sys

# The system's clocks and waits, by their demangled names.
CLOCK = re.compile(
    r'^(?:nanosleep|clock_nanosleep|usleep|sleep|alarm|setitimer|timerfd_create|'
    r'clock_gettime|gettimeofday|time|ftime|clock|times|timespec_get|'
    r'poll|ppoll|select|pselect|epoll_wait|epoll_pwait|'
    r'pthread_cond_timedwait|pthread_cond_clockwait|sem_timedwait|sem_clockwait|'
    r'pthread_mutex_timedlock|pthread_mutex_clocklock|pthread_timedjoin_np|'
    r'std::this_thread::__sleep_for\(.*\)|std::.*::now\(\))$')
# The library's inline namespaces, left out of the names the table gives:
# std::chrono::_V2::steady_clock::now() is std::chrono::steady_clock::now().
INLINE_NAMESPACE = re.compile(r'\b_V\d+::')
# What a newcomer wrote, for a call that does not say it.
WRITTEN_AS = {'nanosleep': 'std::this_thread::sleep_for'}
UNDEFINED = re.compile(r'^([^:]+):\s+U\s+(.+)$')
OBJECT = re.compile(r'^(.*?)CMakeFiles/[^/]+\.dir/(.*)\.o$')
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
HOW = ('read the time through Clock::nowMicros and wait through Clock::sleepMs (core/state/Clock.h), pace '
       'a worker through Workers::pause (core/state/Workers.h), or allow the source that call in {table}, '
       'one line a call, with what the source makes it for')


def undefined(paths, dynamic=False):
    """{path: {clock or wait named}} of each file's undefined symbols."""
    found = {p: set() for p in paths}
    for i in range(0, len(paths), 200):
        chunk = paths[i:i + 200]
        args = ['nm', '-A', '-u', '-C'] + (['-D'] if dynamic else []) + chunk
        out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            # "path:    U name", the name with its version after "@" when dynamic
            m = UNDEFINED.match(line)
            name = INLINE_NAMESPACE.sub('', m.group(2).split('@')[0]) if m else ''
            if CLOCK.match(name):
                found.setdefault(m.group(1), set()).add(name)
    return found


def sources_of(obj, root, build):
    """The sources (paths from root) an object is compiled from: one, or a
    unity batch's."""
    rel = os.path.relpath(obj, build)
    m = OBJECT.match(rel)
    if not m:
        return [rel]
    folder, name = m.groups()
    name = name.replace('__/', '../')
    generated = os.path.join(build, folder, name)
    if os.path.isfile(generated):
        with open(generated, encoding='utf-8') as f:
            base = os.path.dirname(generated)
            return [os.path.relpath(os.path.normpath(os.path.join(base, inc)), root)
                    for inc in INCLUDE.findall(f.read())]
    return [os.path.normpath(os.path.join(folder, name))]


def allowed(table):
    """{source: {call: what for}} of the table's lines, and the findings of
    the lines that allow nothing."""
    out = {}
    findings = []
    with open(table, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            fields = line.split('\t')
            if len(fields) != 3 or not all(fields):
                findings.append(f'{table}:{number}: not "source<TAB>call<TAB>what for": a line allows one source '
                                'one call, for what it says')
            elif not CLOCK.match(fields[1]):
                findings.append(f'{table}:{number}: {fields[1]} is no clock or wait this check reads: name the '
                                'call as the check names it (nanosleep for std::this_thread::sleep_for)')
            else:
                out.setdefault(fields[0], {})[fields[1]] = fields[2]
    return out, findings


def named(calls):
    """The calls, each with what a newcomer wrote for it when that differs."""
    return ', '.join(f'{c} ({WRITTEN_AS[c]})' if c in WRITTEN_AS else c for c in sorted(calls))


def main():
    if len(sys.argv) != 6:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    module, listing, table, root, build = sys.argv[1:]
    root, build = os.path.realpath(root), os.path.realpath(build)
    with open(listing, encoding='utf-8') as f:
        objects = sorted({os.path.realpath(line.strip()) for line in f if line.strip()})
    allow, findings = allowed(table)
    how = HOW.format(table=table)
    used = set()
    calling = {}
    for obj, names in undefined(objects).items():
        if not names:
            continue
        used |= names
        sources = sources_of(obj, root, build)
        if len(sources) == 1 and sources[0] in allow:
            source = sources[0]
            calling[source] = names
            extra = names - allow[source].keys()
            if extra:
                findings.append(f'{source}: calls {named(extra)} by itself, which {table} does not allow it (it '
                                f'allows {", ".join(sorted(allow[source]))} alone): {how}')
        elif any(s in allow for s in sources):
            findings.append(f'{obj}: a unity batch of {", ".join(sources)} calls {named(names)}: keep the allowed '
                            'source out of its batches (nb_unity_exclude, cmake/NotaboardUnity.cmake)')
        else:
            where = sources[0] if len(sources) == 1 else f'one of {", ".join(sources)} (a unity batch)'
            findings.append(f'{where}: calls {named(names)} by itself: {how}')
    imported = undefined([module], dynamic=True)[module]
    for name in sorted(imported - used):
        findings.append(f'{module} imports {name}, which no object of {listing} calls: the list leaves out an '
                        'object of the module')
    for source in sorted(allow):
        if not os.path.isfile(os.path.join(root, source)):
            findings.append(f'{source}: allowed in {table}, not in the tree')
            continue
        for call in sorted(allow[source].keys() - calling.get(source, set())):
            findings.append(f'{source}: allowed {call} in {table}, but its object does not call it: take that '
                            'line out')
    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())
