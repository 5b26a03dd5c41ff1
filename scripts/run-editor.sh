#!/usr/bin/env bash
# Builds the plug-in and opens it in the project's own minimal VST3 host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default
exec build/default/host/notaboard-host "$@" build/default/Notaboard.vst3
