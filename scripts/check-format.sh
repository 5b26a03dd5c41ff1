#!/usr/bin/env bash
# Fails, naming each file, when a C or C++ file git tracks differs from what
# clang-format makes of it with the repository's .clang-format (the nearest
# one above the file). artwork/generated is left out: it is the artwork
# generator's output, which artwork_generated_check holds to the generator.
# Usage: scripts/check-format.sh [clang-format binary]
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=${1:-${CLANG_FORMAT:-clang-format}}
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
files=(':!:artwork/generated/' '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
# Many files to one formatter run: starting it costs more than formatting.
output=$(git ls-files -z -- "${files[@]}" |
  xargs -0 -r -P "$(nproc)" -n 100 "$formatter" --style=file --dry-run -Werror --ferror-limit=1 2>&1) || true
report=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$output" | sort -u)
# Anything else the formatter says wrong (an unreadable file or style) fails too.
other=$(grep -E '^(error|Error)|^[^[:space:]]+:[0-9]+:[0-9]+: error:' <<<"$output" | grep -v 'error: code should be clang-formatted' || true)
if [ -n "$other" ]; then
  echo "check-format: $formatter failed:" >&2
  echo "$other" >&2
  exit 2
fi
if [ -n "$report" ]; then
  echo "check-format: these files differ from what $("$formatter" --version | head -1) makes of them;" \
    "format each with: $formatter -i FILE" >&2
  echo "$report" >&2
  exit 1
fi
echo "check-format: $(git ls-files -- "${files[@]}" | wc -l) files as the formatter leaves them"
