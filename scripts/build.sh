#!/usr/bin/env bash
# scripts/build.sh [preset]: configures and builds one preset (default, asan, tsan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
