#!/usr/bin/env bash
# Builds the plug-in and opens it in the project's own minimal VST3 host.
# NOTABOARD_PRESET names the build preset (default: default); CI sets
# ci-release so that it opens the build its window tests already made.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${NOTABOARD_PRESET:-default}
build=build/$preset
scripts/build.sh "$preset"
# With no MIDI Ondix unit on USB, the editor talks to simulated units
# (NOTABOARD_SIM_UNITS chooses them; NOTABOARD_REAL_USB=1 forces real USB).
if [ -z "${NOTABOARD_REAL_USB:-}" ] && ! "$build/sim/nb_usbprobe" >/dev/null 2>&1; then
  export LD_PRELOAD="$PWD/$build/sim/libnb_fakeusb.so${LD_PRELOAD:+:$LD_PRELOAD}"
fi
exec "$build/host/notaboard-host" "$@" "$build/Notaboard.vst3"
