#!/usr/bin/env bash
# scripts/stress-tests.sh [-n REPEATS] [-p PRESET] [-j TESTS] [ctest selection args...]
# Runs one build's tests (the default preset's unless -p names another;
# TESTS at once, one per core unless -j says otherwise) again and again (each
# until it fails, at most REPEATS times, 20 by default) while stress-ng keeps
# every core busy, then names the first failures. The tests run in CI's conditions (scripts/ci-conditions.sh: no
# standard input, no inherited descriptor but 0-2, a session of their own,
# CI=true, an empty HOME), not in the caller's session. Not part of CI: a test
# that depends on the machine's speed or on what its run inherits fails here
# long before it fails there. It uses the cores it is given, so a small
# machine is one taskset away:
#   scripts/stress-tests.sh -n 20
#   scripts/stress-tests.sh -n 50 -R '^(hid_|firmware)'
#   taskset -c 0,1 scripts/stress-tests.sh -n 5 -p ci-asan -LE realhost
#   taskset -c 0,1 scripts/stress-tests.sh -n 5 -p ci-release -j 4 -L 'x11|realhost|bench|journey'
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
repeats=20
preset=default
while [ $# -gt 0 ]; do
  case "$1" in
    -n) repeats=$2; shift 2 ;;
    -p) preset=$2; shift 2 ;;
    -j) testJobs=$2; shift 2 ;;
    *) break ;;
  esac
done
jobs=$(nproc)
testJobs=${testJobs:-$jobs}
dir=build/$preset
. scripts/sanitizer-env.sh

if ! command -v stress-ng >/dev/null; then
  SUDO=
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq \
    --no-install-recommends stress-ng >/dev/null || { echo "stress-ng is not available" >&2; exit 2; }
fi

scripts/build.sh "$preset" || exit 2

# One load process per core, for as long as the tests run.
stress-ng --cpu "$jobs" --cpu-method matrixprod --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null' EXIT

log=$dir/stress.log
failedList=$dir/Testing/Temporary/LastTestsFailed.log
rm -f "$failedList"
echo "== stress: every test up to $repeats times, $testJobs at once, $jobs cores loaded"
start=$(date +%s)
scripts/ci-conditions.sh xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  ctest --test-dir "$dir" --output-on-failure -j"$testJobs" --timeout 600 \
  --repeat until-fail:"$repeats" "$@" >"$log" 2>&1
status=$?
elapsed=$(( $(date +%s) - start ))

echo "== summary ($((elapsed / 60)) min $((elapsed % 60)) s, full log in $log)"
grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -1
if [ -f "$failedList" ]; then
  echo "first failures:"
  while IFS= read -r line; do
    name=${line#*:}
    echo "-- $name"
    # The test's first failure message from the log.
    awk -v t="$name" '
      index($0, "Test") && index($0, t) && /\*\*\*|Failed|Timeout/ { found = 1; next }
      found && /(Failure|failed|Error|error:|Which is|Expected|Actual|Value of)/ { print "   " $0; if (++n == 8) exit }
      found && /^ *Start / { exit }' "$log"
  done <"$failedList"
fi
exit "$status"
