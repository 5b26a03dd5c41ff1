#!/usr/bin/env bash
# tests/support/own-x-server.sh PROGRAM [ARGS...]
# Runs a window test program on an X server of its own, as the journeys run.
# CTest runs several window tests at once: on one shared server another
# test's window can lie over this one's, so that the pixels read back are
# the other window's and the keys and clicks sent through XTEST reach it.
# Xvfb picks a free display itself (-displayfd). Without Xvfb the program
# runs on the display it was given.
set -u
command -v Xvfb >/dev/null 2>&1 || exec "$@"
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
# Until the server writes its display number (at most 30 s).
for _ in $(seq 300); do
  [ -s "$number" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
display=$(head -n 1 "$number")
if [ -z "$display" ]; then
  echo "own-x-server: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=:$display "$@"
