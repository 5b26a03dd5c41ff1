#!/usr/bin/env bash
# scripts/ci-conditions.sh COMMAND [ARGS...]
# Runs COMMAND the way CI runs it on a fresh machine: standard input from
# /dev/null, no descriptor but 0-2 inherited, a session of its own (no
# controlling terminal), CI=true and an empty HOME of its own, removed
# afterwards. The exit status is COMMAND's. A test that passes only with what
# a developer's session hands down (a terminal, open descriptors, a HOME with
# history) fails under it as it would in CI:
#   scripts/ci-conditions.sh ctest --test-dir build/default -R tools
set -uo pipefail
home=$(mktemp -d /tmp/nb-ci-home-XXXXXX) || exit 2
trap 'rm -rf "$home"' EXIT
# 255 is bash's handle on this script, closed on exec anyway.
for fd in /proc/$$/fd/*; do
  fd=${fd##*/}
  if [ "$fd" -gt 2 ] && [ "$fd" -ne 255 ]; then
    eval "exec $fd>&-" 2>/dev/null
  fi
done
CI=true HOME=$home setsid -w "$@" </dev/null &
child=$!
# The command has no terminal to be interrupted from: pass the signal on.
trap 'kill -TERM "$child" 2>/dev/null' INT TERM HUP
while :; do
  wait "$child"
  status=$?
  # wait returns early (above 128) when a trapped signal came in.
  kill -0 "$child" 2>/dev/null || break
done
exit "$status"
