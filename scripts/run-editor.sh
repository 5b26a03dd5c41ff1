#!/usr/bin/env bash
# Builds the plug-in and opens it in the project's own minimal VST3 host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default
# With no MIDI Ondix unit on USB, the editor talks to simulated units
# (NOTABOARD_SIM_UNITS chooses them; NOTABOARD_REAL_USB=1 forces real USB).
if [ -z "${NOTABOARD_REAL_USB:-}" ] && ! build/default/sim/nb_usbprobe >/dev/null 2>&1; then
  export LD_PRELOAD="$PWD/build/default/sim/libnb_fakeusb.so${LD_PRELOAD:+:$LD_PRELOAD}"
fi
exec build/default/host/notaboard-host "$@" build/default/Notaboard.vst3
