#!/usr/bin/env bash
# Builds and runs every test: the normal build (with the real-host check),
# then the address and undefined-behaviour sanitizer build, then the
# thread-sanitizer build of the concurrency tests, then the libFuzzer targets
# for a bounded time each. One X server per test stage.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="suppressions=$root/tests/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_ctest() { # run_ctest PRESET [ctest args...]
  local preset=$1; shift
  echo "== tests: $preset"
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --test-dir "build/$preset" --output-on-failure -j"$jobs" --timeout 600 "$@"
}

scripts/build.sh default
run_ctest default

scripts/build.sh asan
run_ctest asan -LE realhost

# Only the concurrency tests run under the thread sanitizer; the tsan preset
# builds just their programs (the "concurrency_tests" target).
scripts/build.sh tsan
run_ctest tsan -L concurrency --no-tests=ignore

# libFuzzer targets (clang), each for a bounded time from its checked-in
# seeds, and a replay of every past finding; then each run's final coverage.
scripts/build.sh fuzz
ctest --test-dir build/fuzz --output-on-failure -j"$jobs" -L fuzz --no-tests=ignore
awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3 } /DONE +cov: / && name !~ /findings$/ { sub(/^#[0-9]+[ \t]+DONE +/, ""); print "fuzz coverage", name ":", $0 }' \
  build/fuzz/Testing/Temporary/LastTest.log || true
