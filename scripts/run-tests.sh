#!/usr/bin/env bash
# Builds and runs every test, most programs in the one build where they tell
# the most, so that the whole run fits a small machine (the window tests
# labelled concurrency too run in all three builds, the host program's
# window checks in ci-release and ci-asan):
#   ci-release  gcc, optimised, no debug info: the X11 window tests, the
#               journeys, the benchmarks' smoke runs, the real-host check
#               and the sequence fuzzer's kept scenes;
#   ci-asan     clang, address and undefined-behaviour sanitizers: every unit
#               and concurrency test, the host program's window checks, the
#               libFuzzer targets' checked-in inputs, then each target
#               fuzzing for a bounded time, which reports and fails nothing
#               (the libraries are instrumented for the fuzzers' coverage);
#   ci-tsan     gcc, thread sanitizer: the concurrency tests only.
# ci-release and ci-asan build every program, also those they do not run
# (ci-release the fuzzers' sources as objects), so that gcc and clang each
# compile every source with warnings as errors.
# In both sanitizer builds each test program runs its cases in one process.
# After the tsan stage the README's editor command runs on the release build;
# its screenshot (build/screenshots/run-editor.png) must not be missing,
# blank or of one colour.
# Every stage runs even when an earlier one fails; the last lines name every
# failing test and the time each build and each test run took, and the exit
# status is non-zero when any test failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

. scripts/sanitizer-env.sh

passed=0
failures=()
timings=()
explored=()

# took WHAT START: notes for the summary how long WHAT ran since START
# (a value of $SECONDS).
took() {
  local s=$((SECONDS - $2))
  timings+=("$(printf '%-18s %3d:%02d' "$1" $((s / 60)) $((s % 60)))")
}

# editor_run PRESET: scripts/run-editor.sh on the preset's build, under an X
# server of its own, counted as one test.
editor_run() {
  local dir=build/screenshots
  local shot=$dir/run-editor.png
  echo "== run-editor: $1 ($(date -u +%T))"
  mkdir -p "$dir"
  rm -f "$shot"
  local start=$SECONDS
  NOTABOARD_PRESET=$1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    scripts/run-editor.sh --editor --seconds 5 --screenshot "$shot" >"$dir/run-editor.log" 2>&1
  local status=$?
  took "run-editor" "$start"
  if python3 scripts/check-screenshot.py "$shot" && [ "$status" -eq 0 ]; then
    passed=$((passed + 1))
  else
    tail -20 "$dir/run-editor.log"
    failures+=("run-editor: exit status $status, screenshot $shot (log: $dir/run-editor.log)")
  fi
}

# explore PRESET TEST_JOBS: each fuzzer of the preset's build fuzzes from its
# seeds for its bounded time and its final coverage is printed. libFuzzer
# follows the coverage it sees, which the targets' threads and timing vary,
# so two runs of the same code reach different inputs: what a run finds is
# listed ("fuzz finding") for a developer to reproduce and keep under
# findings/, and fails nothing, so that no run fails by chance on code that
# passed before. The finding goes with the build folder: its input is
# printed here in hex, and the input run once more through its program
# (the sequence fuzzer tells its story as it goes, up to a sanitizer's
# report), so that the log alone replays it.
explore() {
  local dir="build/$1"
  [ -d "$dir" ] || return 0
  echo "== fuzz exploration: $1 ($(date -u +%T))"
  local artifacts=(\( -name '*-crash-*' -o -name '*-leak-*' -o -name '*-timeout-*' -o -name '*-oom-*' \) -type f)
  find "$dir" "${artifacts[@]}" -delete
  local start=$SECONDS
  scripts/ci-conditions.sh xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j"$2" --timeout 600 -L fuzz-explore \
    >"$dir/fuzz-explore.log" 2>&1
  took "$1 fuzzing" "$start"
  awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3 } /DONE +cov: / { sub(/^#[0-9]+[ \t]+DONE +/, ""); print "fuzz coverage", name ":", $0 }' \
    "$dir/Testing/Temporary/LastTest.log" 2>/dev/null || true
  while IFS= read -r crash; do
    explored+=("fuzz finding: $crash")
    tell_finding "$crash"
  done < <(find "$dir" "${artifacts[@]}" | sort)
}

# tell_finding ARTIFACT: a fuzzer's finding in the log, its input in hex and
# what its program says when it runs that input alone (its last 400 lines).
tell_finding() {
  local program
  program=$(sed -E 's/-(crash|leak|timeout|oom)-[^/]*$//' <<<"$1")
  echo "== fuzz finding: $1"
  echo "== its input (hex): $(od -An -v -tx1 "$1" | tr -d ' \n')"
  [ -x "$program" ] || return 0
  echo "== $(basename "$program") run on it alone:"
  NOTABOARD_SEQUENCE_STORY=1 scripts/ci-conditions.sh timeout 300 "$program" "$1" 2>&1 | tail -n 400
}

# stage PRESET TEST_JOBS [ctest args...]: builds the preset, runs its tests
# (TEST_JOBS at a time, one X server per stage, in CI's conditions even on a
# developer's machine: scripts/ci-conditions.sh) and adds their outcome to
# the totals.
stage() {
  local preset=$1 test_jobs=$2; shift 2
  local dir="build/$preset"
  echo "== build: $preset ($(date -u +%T))"
  local start=$SECONDS
  if ! scripts/build.sh "$preset"; then
    took "$preset build" "$start"
    failures+=("$preset: the build failed")
    return
  fi
  took "$preset build" "$start"
  echo "== tests: $preset ($(date -u +%T))"
  rm -f "$dir/Testing/Temporary/LastTestsFailed.log"
  local log
  log=$(mktemp)
  start=$SECONDS
  scripts/ci-conditions.sh xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
    ctest --test-dir "$dir" --output-on-failure -j"$test_jobs" --timeout 600 "$@" 2>&1 | tee "$log"
  took "$preset tests" "$start"
  # "NN% tests passed, F tests failed out of T"
  local summary total failed
  summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
  if [ -z "$summary" ]; then
    if ! grep -q 'No tests were found' "$log"; then
      failures+=("$preset: ctest did not finish")
    fi
  else
    total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")
    failed=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    passed=$((passed + total - failed))
  fi
  if [ -f "$dir/Testing/Temporary/LastTestsFailed.log" ]; then
    while IFS= read -r line; do
      failures+=("$preset: ${line#*:}")
    done <"$dir/Testing/Temporary/LastTestsFailed.log"
  fi
  rm -f "$log"
}

run_start=$SECONDS
# The window tests and the journeys spend about three quarters of their time
# waiting for the editor's ticks and the X server, so twice as many run as
# there are cores.
stage ci-release $((2 * jobs)) -L 'x11|realhost|bench|journey|scenes'
# Every fuzzer runs its checked-in inputs once (seeds and past findings: the same inputs each time, so the stage passes or fails alike on
# every run of the same code).
stage ci-asan "$jobs" -LE 'realhost|fuzz-explore'
explore ci-asan "$jobs"
# The tsan build makes only the concurrency tests' programs.
stage ci-tsan "$jobs" -L concurrency --no-tests=ignore
editor_run ci-release
took "all stages" "$run_start"

echo
echo "== summary ($(date -u +%T))"
for t in "${timings[@]}"; do
  echo "time $t"
done
for f in "${explored[@]}"; do
  echo "$f"
done
for f in "${failures[@]}"; do
  echo "FAILED $f"
done
echo "$passed passed, ${#failures[@]} failed"
[ "${#failures[@]}" -eq 0 ]
