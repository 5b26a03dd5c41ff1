#!/usr/bin/env bash
# Installs every Debian package the build, the editor and the tests need.
# Run as root or through sudo.
set -euo pipefail
SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300"
# The timeout above covers dpkg's lock only: apt-get update gives up at once
# when the package lists are locked (an unattended upgrade on a fresh
# machine, another apt run), so it tries again for up to five minutes.
for attempt in $(seq 60); do
  if $APT update -qq; then break; fi
  if [ "$attempt" -eq 60 ]; then exit 1; fi
  sleep 5
done
# llvm: the llvm-symbolizer through which the sanitizers' reports name
# their functions (clang only recommends it).
$APT install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config ccache g++ clang clang-format libclang-rt-14-dev lld llvm \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libusb-dev libcairo2-dev libpango1.0-dev libxcb1-dev libxcb-util-dev libxcb-cursor-dev \
  libxcb-xkb-dev libxcb-xtest0-dev libxcb-shm0-dev libxkbcommon-dev libxkbcommon-x11-dev \
  libfontconfig-dev libglib2.0-dev librsvg2-dev xvfb xauth xdotool fonts-liberation alsa-utils xdg-utils python3 \
  ardour >/dev/null
