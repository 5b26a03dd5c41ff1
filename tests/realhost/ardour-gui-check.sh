#!/usr/bin/env bash
# tests/realhost/ardour-gui-check.sh MODULE.so FAKEUSB.so XWINDOW OUTDIR
# The editor in Ardour's GUI. A session made by ardour7-lua holds the
# plug-in on a track and, in its window list, the plug-in's editor as open;
# Ardour (on the Dummy audio back end, set up in its configuration) opens
# the editor on load, as it does for any session saved with it open. Two
# simulated units are on the fake USB bus. Passes when the editor's window
# shows with our controls in it, the units received the handshake
# (commands 76 and 1), an XTEST click on jack 2 (at its place in the
# editor's control map) reaches the current unit as commands 76 and 2,
# Ardour saves and quits cleanly, and, started again on the session it
# saved, reopens the editor with jack 2 current in the handshake.
# Screenshots in OUTDIR, with an index.html: ardour-gui.png (the screen),
# ardour-gui-editor.png (the editor's window after the handshake),
# ardour-gui-jack2.png (after the click), ardour-gui-again.png (the second
# start). XWINDOW is tests/realhost's realhost_xwindow (screenshots, the
# editor's own window inside Ardour's).
# Runs on its own X server (Xvfb), in a temporary HOME, under time limits;
# every wait polls with a generous deadline. A failed run keeps its folder.
set -euo pipefail

usage="usage: ardour-gui-check.sh MODULE.so FAKEUSB.so XWINDOW OUTDIR"
so=${1:?$usage}
fakeusb=${2:?$usage}
xwindow=${3:?$usage}
outdir=${4:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
checkshot="$here/../../scripts/check-screenshot.py"
bundle=$(cd "$(dirname "$so")/../.." && pwd)
name=$(basename "$bundle" .vst3)
units="OXQ2:1@2.9.5.17,OX:0@2.8.6.3"
deadline=120 # seconds for each wait

passed=0
fail() {
  echo "realhost-gui: FAIL: $*" >&2
  exit 1
}

[ -f "$so" ] || fail "no module at $so"
[ -f "$fakeusb" ] || fail "no fake libusb at $fakeusb"
[ -x "$xwindow" ] || fail "no realhost_xwindow at $xwindow"
scanner=$(dpkg -L ardour 2>/dev/null | grep '/ardour-vst3-scanner$' | head -n1 || true)
[ -x "$scanner" ] || fail "ardour-vst3-scanner not found (scripts/install-deps.sh installs ardour)"
[ -f "$checkshot" ] || fail "no scripts/check-screenshot.py"
for tool in ardour ardour7-lua Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || fail "$tool not found (scripts/install-deps.sh installs it)"
done
mkdir -p "$outdir"
outdir=$(cd "$outdir" && pwd)
rm -f "$outdir"/ardour-gui*.png "$outdir/index.html"

work=$(mktemp -d)
xvfb_pid=
ardour_pid=
log=ardour.log
cleanup() {
  # Only what this script started, by its process id.
  if [ -n "$ardour_pid" ] && kill -0 "$ardour_pid" 2>/dev/null; then
    kill -TERM "$ardour_pid" 2>/dev/null || true
    wait "$ardour_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ "$passed" -eq 1 ]; then
    rm -rf "$work"
  else
    echo "realhost-gui: kept $work (HOME, session, Ardour's output)" >&2
  fi
}
trap cleanup EXIT
# A test runner that gives up sends TERM: clean up then as well.
trap 'exit 143' TERM INT
export HOME="$work/home" XDG_CACHE_HOME="$work/home/cache" XDG_CONFIG_HOME="$work/home/config"
unset WAYLAND_DISPLAY
mkdir -p "$HOME/.vst3" "$XDG_CONFIG_HOME/ardour7"

# until_true SECONDS COMMAND...: runs the command every half second until it
# succeeds; status 1 when the deadline passes, 2 when Ardour has ended.
until_true() {
  local limit=$(($(date +%s) + $1))
  shift
  until "$@"; do
    if [ -n "$ardour_pid" ] && ! kill -0 "$ardour_pid" 2>/dev/null; then
      return 2
    fi
    [ "$(date +%s)" -lt "$limit" ] || return 1
    sleep 0.5
  done
}

# ended SECONDS: waits until Ardour has ended; status 1 when the deadline passes.
ended() {
  local limit=$(($(date +%s) + $1))
  while kill -0 "$ardour_pid" 2>/dev/null; do
    [ "$(date +%s)" -lt "$limit" ] || return 1
    sleep 0.5
  done
}

show_windows() {
  echo "-- windows shown:"
  xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
    echo "  $(xdotool getwindowname "$w"), $(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p')"
  done
}

# The plug-in as in the headless check: a back-dated copy the scanner has
# cached under the path the session looks in.
cp -r "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/$name.vst3"
touch -d '-2 seconds' "$installed/Contents/x86_64-linux/$name.so"
LD_LIBRARY_PATH="$(dirname "$scanner")" DISPLAY='' timeout 60 "$scanner" -f -q "$installed" \
  >"$work/scan.out" 2>&1 || {
  cat "$work/scan.out"
  fail "the scanner failed"
}

echo "== session"
session="$work/sessions/nbgui"
(cd "$work" && DISPLAY='' timeout 180 ardour7-lua "$here/gui-session.lua" "$session" nbgui) \
  >"$work/lua.out" 2>&1 || {
  cat "$work/lua.out"
  fail "ardour7-lua could not make the session"
}
read -r route proc < <(sed -n 's/^ids \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$work/lua.out") || true
[ -n "${proc:-}" ] || {
  cat "$work/lua.out"
  fail "the session script named no plug-in"
}
# The session's GUI state as Ardour saves it: the window list, where the
# plug-in's own editor ("custom-ui") is open, below the main window.
! grep -q '<Extra>' "$session/nbgui.ardour" || fail "the new session already has GUI state"
editor_state="<Window name=\"P-$route-$proc\" visible=\"1\" x-off=\"0\" y-off=\"740\" x-size=\"-1\" y-size=\"-1\" custom-ui=\"1\"/>"
sed -i "s|^</Session>|  <Extra>\n    <UI>\n      $editor_state\n    </UI>\n  </Extra>\n</Session>|" \
  "$session/nbgui.ardour"
grep -qF "$editor_state" "$session/nbgui.ardour" || fail "could not add the editor's window to the session"

# Ardour's configuration: past the first-run wizard (".a7"), the Dummy back
# end shown and started at once, without the Audio/MIDI Setup dialog.
touch "$XDG_CONFIG_HOME/ardour7/.a7"
cat >"$XDG_CONFIG_HOME/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF

echo "== X server"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
until_true "$deadline" grep -q '^[0-9]' "$work/display" || {
  cat "$work/xvfb.log"
  fail "Xvfb did not start"
}
export DISPLAY=":$(head -n1 "$work/display")"
echo "display $DISPLAY"

control="$work/simctl.sock"

# sim REQUEST: the data lines of the fake library's answer (sim/README.md,
# the control channel); status 1 on "error".
sim() {
  python3 - "$control" "$1" <<'EOF'
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.settimeout(30)
s.connect(sys.argv[1])
s.sendall((sys.argv[2] + "\n").encode())
buffer = b""
while True:
    data = s.recv(65536)
    if not data:
        sys.exit("the control channel closed")
    buffer += data
    *lines, buffer = buffer.split(b"\n")
    for line in lines:
        text = line.decode()
        if text == "ok":
            sys.exit(0)
        if text.startswith("error"):
            sys.exit(text)
        print(text)
EOF
}

# received K: command and b1 (hex) of each report unit K received, on one line.
received() { (sim "received $1" 2>/dev/null || true) | cut -c1-4 | tr '\n' ' '; }

# shot FILE [WINDOW]: a screenshot that is neither blank nor of one colour.
shot() {
  "$xwindow" shot "$@" >/dev/null && python3 "$checkshot" "$1" >"$work/shot.out" 2>&1
}

# start_ardour LOG: Ardour on the session, the fake libusb with the two units.
start_ardour() {
  rm -f "$control" "$work/control-map"
  LD_PRELOAD="$fakeusb" NOTABOARD_SIM_UNITS="$units" NOTABOARD_SIM_CONTROL="$control" \
    NOTABOARD_CONTROL_MAP="$work/control-map" \
    timeout -k 10 600 ardour -n -a "$session/nbgui.ardour" >"$work/$1" 2>&1 &
  ardour_pid=$!
  log=$1
}

show_log() {
  # Without the module's lines on each USB enumeration.
  echo "-- Ardour's output (last 40 lines but the USB device lists):"
  grep -v -E '^(device: |  )' "$work/$log" 2>/dev/null | tail -n 40 || true
}

editor_window() { xdotool search --onlyvisible --name "Notaboard VST3" 2>/dev/null | head -n1; }
editor_shown() { [ -n "$(editor_window)" ] && [ -s "$work/control-map" ]; }
plug_found() { read -r plug plug_x plug_y plug_width plug_height < <("$xwindow" plug "$window"); }
# The map's first line is the frame's; its value, the views left to draw.
map_drawn() { awk 'NR == 1 { drawn = ($7 == "CFrame" && $9 == 0) } END { exit !drawn }' "$work/control-map"; }

# await_editor: waits for the editor's window and our own window in it (the
# XEmbed plug) holding the controls of the map, drawn.
await_editor() {
  local status=0 count right bottom
  until_true "$deadline" editor_shown || status=$?
  if [ "$status" -ne 0 ]; then
    "$xwindow" shot "$outdir/ardour-gui.png" || true
    show_log
    show_windows
    [ "$status" -eq 2 ] && fail "Ardour ended before the editor showed"
    fail "the editor did not show within $deadline s"
  fi
  window=$(editor_window)
  echo "editor window: $(xdotool getwindowname "$window"), $(xdotool getwindowgeometry "$window" |
    sed -n 's/.*Geometry: //p')"
  until_true "$deadline" plug_found || fail "no XEmbed plug in the editor's window"
  # Measured once the window has drawn every view: a map written while it
  # still lays out (a loaded machine) holds places of before.
  until_true "$deadline" map_drawn || fail "the editor's window did not finish drawing within $deadline s"
  # Map lines: tag sub left top right bottom class shown value caption; hidden
  # controls keep places outside the window.
  read -r count right bottom < <(awk '$8 == 1 { n++; if ($5 > r) r = $5; if ($6 > b) b = $6 } END { print n + 0, r + 0, b + 0 }' \
    "$work/control-map")
  echo "our window: $plug_width x $plug_height at $plug_x,$plug_y; control map: $count controls within $right x $bottom"
  [ "$right" -gt 0 ] && [ "$right" -le "$plug_width" ] && [ "$bottom" -le "$plug_height" ] ||
    fail "the editor's controls (to $right x $bottom) do not fit its window ($plug_width x $plug_height)"
  # The editor draws from its timer.
  until_true "$deadline" shot "$work/plug.png" "$plug" || {
    cat "$work/shot.out"
    fail "the editor's own window stayed blank"
  }
}

# Jack 2's button (tag 'j1'): in the map once the current unit is shown.
jack2=$(((0x6A << 8) | 0x31))
unit_shown() { awk -v tag="$jack2" '$1 == tag && $2 == 0 && $8 == 1 { ok = 1 } END { exit !ok }' "$work/control-map"; }

# shot_editor FILE: the editor's window once it shows the current unit.
shot_editor() {
  until_true "$deadline" unit_shown || fail "the editor does not show the current unit's jacks"
  shot "$outdir/$1" "$window" || {
    cat "$work/shot.out"
    fail "the editor's window is blank"
  }
  cat "$work/shot.out"
}

# The handshake: command 76 selecting the current jack J, then command 1
# with b1 = J + 3, to the current unit 0; command 1 with b1 = 1 to unit 1.
handshake_done() {
  local unit0 unit1
  unit0=$(sim "received 0" 2>/dev/null | cut -c1-4) || return 1
  unit1=$(sim "received 1" 2>/dev/null | cut -c1-4) || return 1
  awk -v sel="4c0$1" -v con="010$(($1 + 3))" '$0 == sel { s = 1 } s && $0 == con { ok = 1 } END { exit !ok }' \
    <<<"$unit0" && grep -qx '0101' <<<"$unit1"
}

# await_handshake J: the handshake with jack J (0..3) current.
await_handshake() {
  local status=0
  until_true "$deadline" handshake_done "$1" || status=$?
  echo "unit 0 received (command, b1): $(received 0)"
  echo "unit 1 received (command, b1): $(received 1)"
  [ "$status" -eq 0 ] || {
    show_log
    fail "the units did not receive the handshake with jack $(($1 + 1)) current (76 and 1 to unit 0, 1 to unit 1)"
  }
}

# quit_ardour: saves and quits as a user does (Ctrl+S, Ctrl+Q in the main
# window): the editor closes and the module unloads; Ardour must end on its
# own, cleanly. Our window takes the keyboard focus on a click; with no
# window manager to give it back, the focus is set to the main window here.
quit_ardour() {
  local main status=0
  main=$(xdotool search --onlyvisible --name "nbgui - Ardour" 2>/dev/null | head -n1)
  [ -n "$main" ] || {
    show_windows
    fail "Ardour's main window is not shown"
  }
  xdotool windowfocus "$main" mousemove --window "$main" 600 400 key ctrl+s key ctrl+q
  ended "$deadline" || {
    show_log
    show_windows
    fail "Ardour did not quit within $deadline s of Ctrl+Q"
  }
  wait "$ardour_pid" || status=$?
  ardour_pid=
  [ "$status" -eq 0 ] || {
    show_log
    fail "Ardour exited with status $status"
  }
}

echo "== Ardour"
start_ardour ardour.log
await_editor
await_handshake 0
sim list
shot_editor ardour-gui-editor.png
shot "$outdir/ardour-gui.png" || {
  cat "$work/shot.out"
  fail "the screen is blank"
}
cat "$work/shot.out"

# A click as a person makes it, through Ardour's window into ours: jack 2's
# button at its place in the control map, in our own window's pixels.
read -r left top right bottom < <(awk -v tag="$jack2" '$1 == tag && $2 == 0 && $8 == 1 { print $3, $4, $5, $6; exit }' \
  "$work/control-map")
sim "clear 0" >/dev/null
xdotool mousemove $((plug_x + (left + right) / 2)) $((plug_y + (top + bottom) / 2)) click 1
# setJack: command 76 with b1 = 1, then command 2 with b1 = 1.
jack_selected() {
  sim "received 0" 2>/dev/null | cut -c1-4 |
    awk '/^4c01/ { selected = 1 } selected && /^0201/ { ok = 1 } END { exit !ok }'
}
status=0
until_true "$deadline" jack_selected || status=$?
echo "unit 0 received after the click (command, b1): $(received 0)"
[ "$status" -eq 0 ] || {
  show_log
  fail "the click on jack 2 did not reach unit 0 as commands 76 and 2"
}
shot "$outdir/ardour-gui-jack2.png" "$window" || {
  cat "$work/shot.out"
  fail "the editor's window is blank after the click"
}
cat "$work/shot.out"
quit_ardour

# Started again on the session Ardour saved: it reopens the editor from the
# window list it wrote itself, and the handshake selects jack 2, the jack
# chosen before (kept in our configuration in HOME).
echo "== Ardour again"
grep -q '<Window name="P-[0-9]*-[0-9]*" visible="1"' "$session/nbgui.ardour" ||
  fail "Ardour did not save the editor's window as open"
start_ardour ardour-again.log
await_editor
await_handshake 1
shot_editor ardour-gui-again.png
quit_ardour

cat >"$outdir/index.html" <<'EOF'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Notaboard in Ardour</title></head>
<body>
<h1>Notaboard in Ardour's GUI</h1>
<p>A session with the plug-in on track "T", opened by Ardour with the editor open,
two simulated units on the bus: an OXQ2 (blue, the current unit) and an OX (red).</p>
<h2>ardour-gui-editor.png: the editor's window after the handshake</h2>
<img src="ardour-gui-editor.png" alt="the editor's window">
<h2>ardour-gui-jack2.png: after a click on jack 2</h2>
<img src="ardour-gui-jack2.png" alt="the editor's window showing jack 2">
<h2>ardour-gui.png: the screen</h2>
<img src="ardour-gui.png" alt="the screen">
<h2>ardour-gui-again.png: Ardour started again on the session it saved</h2>
<img src="ardour-gui-again.png" alt="the editor's window, reopened, on jack 2">
</body></html>
EOF
passed=1
echo "realhost-gui: OK"
