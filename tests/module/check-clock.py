#!/usr/bin/env python3
"""No object of the built module reads the time or waits by itself.

check-clock.py MODULE.so OBJECTS.txt TABLE.txt SOURCE_ROOT BUILD_DIR

OBJECTS.txt lists the object files the module is built from, one a line.
Each that calls a clock or a wait of the system (clock_gettime, nanosleep,
usleep, poll, a timed wait of a condition, std::chrono's now(), ...) must be
the object of a source that TABLE.txt allows, with why: the module's one
clock (core/state/Clock.cpp) and its worker starter (core/state/Workers.cpp)
among them; every other source reads the time through Clock::nowMicros,
waits through Clock::sleepMs and paces a worker through Workers::pause, so
that a rig installing its own clock governs them all. An allowed source
stays out of its library's unity batches (cmake/NotaboardUnity.cmake), or
its neighbours would share its allowance. The module itself is read too:
each clock or wait it imports must come from an object read here, so that
the object list leaves none out. A source the table allows whose object
calls none of them, or that the tree does not have, is reported as well.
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
UNDEFINED = re.compile(r'^([^:]+):\s+U\s+(.+)$')
OBJECT = re.compile(r'^(.*?)CMakeFiles/[^/]+\.dir/(.*)\.o$')
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
HOW = ('read the time through Clock::nowMicros and wait through Clock::sleepMs (core/state/Clock.h), pace '
       'a worker through Workers::pause (core/state/Workers.h), or allow the source in {table} with why')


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
            if m and CLOCK.match(m.group(2).split('@')[0]):
                found.setdefault(m.group(1), set()).add(m.group(2).split('@')[0])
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
    out = {}
    with open(table, encoding='utf-8') as f:
        for line in f:
            line = line.rstrip('\n')
            if line and not line.startswith('#'):
                source, _, why = line.partition('\t')
                out[source] = why
    return out


def main():
    if len(sys.argv) != 6:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    module, listing, table, root, build = sys.argv[1:]
    root, build = os.path.realpath(root), os.path.realpath(build)
    with open(listing, encoding='utf-8') as f:
        objects = sorted({os.path.realpath(line.strip()) for line in f if line.strip()})
    allow = allowed(table)
    how = HOW.format(table=table)
    findings = []
    used = set()
    calling = set()
    for obj, names in undefined(objects).items():
        if not names:
            continue
        used |= names
        sources = sources_of(obj, root, build)
        calls = ', '.join(sorted(names))
        if len(sources) == 1 and sources[0] in allow:
            calling.add(sources[0])
        elif any(s in allow for s in sources):
            findings.append(f'{obj}: a unity batch of {", ".join(sources)} calls {calls}: keep the allowed source '
                            'out of its batches (nb_unity_exclude, cmake/NotaboardUnity.cmake)')
        else:
            where = sources[0] if len(sources) == 1 else f'one of {", ".join(sources)} (a unity batch)'
            findings.append(f'{where}: calls {calls} by itself: {how}')
    imported = undefined([module], dynamic=True)[module]
    for name in sorted(imported - used):
        findings.append(f'{module} imports {name}, which no object of {listing} calls: the list leaves out an '
                        'object of the module')
    for source in sorted(allow):
        if not os.path.isfile(os.path.join(root, source)):
            findings.append(f'{source}: allowed in {table}, not in the tree')
        elif source not in calling:
            findings.append(f'{source}: allowed in {table}, but its object calls no clock or wait: take its line out')
    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())
