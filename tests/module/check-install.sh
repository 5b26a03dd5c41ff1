#!/bin/sh
# check-install.sh CMAKE BUILD_DIR ARCH: `cmake --install` puts the bundle
# into ~/.vst3 of the installing user (a temporary HOME here; only the
# plug-in's install component).
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" "$1" --install "$2" --component vst3 >/dev/null
so="$home/.vst3/Notaboard.vst3/Contents/$3/Notaboard.so"
if [ ! -f "$so" ]; then
  echo "not installed: $so"
  exit 1
fi
echo "installed: $so"
