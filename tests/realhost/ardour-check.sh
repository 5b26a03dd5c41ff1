#!/usr/bin/env bash
# tests/realhost/ardour-check.sh MODULE.so
# Loads the built plug-in in Debian's Ardour, headless: the VST3 scanner must
# accept it with the expected bus layout, then a Lua session adds it to a
# track, sets "Gain", plays, saves, reloads and reads the value back.
# Everything runs in a temporary HOME, with no display, under time limits.
set -euo pipefail

so=${1:?usage: ardour-check.sh MODULE.so}
here=$(cd "$(dirname "$0")" && pwd)
bundle=$(cd "$(dirname "$so")/../.." && pwd)
name=$(basename "$bundle" .vst3)

fail() { echo "realhost: FAIL: $*" >&2; exit 1; }

[ -f "$so" ] || fail "no module at $so"
[ "$(basename "$so")" = "$name.so" ] || fail "module $so does not match its bundle $bundle"

scanner=$(dpkg -L ardour 2>/dev/null | grep '/ardour-vst3-scanner$' | head -n1 || true)
[ -x "$scanner" ] || fail "ardour-vst3-scanner not found (scripts/install-deps.sh installs ardour)"
command -v ardour7-lua >/dev/null || fail "ardour7-lua not found (scripts/install-deps.sh installs ardour)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME/.vst3"

# A session finds VST3 modules only through the scanner's cache, keyed by the
# path below; the cache is stale unless the module is older than it in whole
# seconds, hence the back-dated copy.
cp -r "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/$name.vst3"
touch -d '-2 seconds' "$installed/Contents/x86_64-linux/$name.so"

echo "== scanner: $installed"
status=0
LD_LIBRARY_PATH="$(dirname "$scanner")" timeout 60 "$scanner" -f -v "$installed" \
  >"$work/scan.out" 2>"$work/scan.err" || status=$?
cat "$work/scan.out"
if [ -s "$work/scan.err" ]; then
  echo "-- scanner standard error:"; cat "$work/scan.err"
  fail "the scanner wrote to standard error (exit status $status)"
fi
[ "$status" -eq 0 ] || fail "the scanner exited with status $status"
grep -qx '\[Info\]: Found Plugin: Notaboard VST3' "$work/scan.out" || fail "the scanner did not report the plug-in"

shopt -s nullglob
caches=("$XDG_CACHE_HOME"/ardour7/vst/*.v3i)
[ "${#caches[@]}" -eq 1 ] || fail "expected one scanner cache file, found ${#caches[@]}"
info=$(grep -o '<VST3Info [^>]*>' "${caches[0]}" || true)
[ -n "$info" ] || fail "no VST3Info entry in ${caches[0]}"
for attr in 'name="Notaboard VST3"' 'vendor="Quartzvale"' 'category="Fx"' 'version="1.0.0.0"' \
            'sdk-version="VST 3.7.5"' 'n_inputs="2"' 'n_outputs="2"' 'n_midi_inputs="1"' 'n_midi_outputs="0"'; do
  grep -qF "$attr" <<<"$info" || fail "cache entry lacks $attr: $info"
done
echo "== scanner cache: $info"

echo "== session"
status=0
(cd "$work" && timeout 180 ardour7-lua "$here/session-check.lua" "$work/sessions/nbcheck") \
  >"$work/lua.out" 2>&1 || status=$?
cat "$work/lua.out"
[ "$status" -eq 0 ] || fail "the Lua session check exited with status $status"
grep -qx 'session-check: OK' "$work/lua.out" || fail "the Lua session check did not finish"
echo "realhost: OK"
