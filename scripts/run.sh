#!/usr/bin/env bash
# Builds everything and opens DOSBox with PANOCLIP loaded: PANOCLIP /I goes resident,
# then a self-display file made from a demonstration screen, DEMO.COM, draws a
# program's whole screen above the DOS prompt; F10 pops PANOCLIP up over it. With no
# display, DOSBox runs under Xvfb, the script presses F10, saves the screen as
# SNAP00.CMP and takes a screenshot of the menu over the program's screen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

run=build/run
drive=$run/drive
rm -rf "$run"
mkdir -p "$drive"
cp build/PANOCLIP.COM build/UNVEIL.COM build/tests/dos/ENCTEST.COM build/tests/dos/MENUTEST.COM "$drive/"
python3 scripts/demo_screen.py "$run/demo.bin"
build/tools/panoclip encode --screen "$run/demo.bin" --format com -o "$drive/DEMO.COM"
# DOSBox's console reads ANSI sequences: the cursor goes to the last row, which the
# demonstration screen leaves empty for the prompt.
to_last_row=$(printf '\033[24;1H')

cat > "$run/dosbox.conf" <<CONF
[sdl]
output=surface
[dosbox]
machine=svga_s3
[cpu]
cycles=fixed 15000
[autoexec]
@echo off
mount c "$(realpath "$drive")"
c:
cls
PANOCLIP /I
echo $to_last_row
DEMO
echo ready > READY.TXT
CONF

if [ -n "${DISPLAY:-}" ]; then
    exec env HOME="$(realpath "$run")" dosbox -conf "$run/dosbox.conf"
fi

# No display: run under Xvfb, wait for the guest's marker, take a screenshot.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$dosbox" "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display HOME="$(realpath "$run")" SDL_AUDIODRIVER=dummy dosbox -conf "$run/dosbox.conf" >/dev/null 2>&1 &
dosbox=$!
for _ in $(seq 200); do [ -e "$drive/READY.TXT" ] && break; sleep 0.1; done
window=$(DISPLAY=$display xdotool search --pid "$dosbox" 2>/dev/null | tail -1)
if [ -z "$window" ] || [ ! -e "$drive/READY.TXT" ]; then
    echo "DOSBox did not come up on $display" >&2
    exit 1
fi
# The menu comes at the next timer tick; the saved file tells that it took the 1, and
# the saved-as window stays two seconds before the menu is back.
DISPLAY=$display xdotool windowfocus --sync "$window" key F10
sleep 1
DISPLAY=$display xdotool key 1
for _ in $(seq 200); do [ -e "$drive/SNAP00.CMP" ] && break; sleep 0.1; done
sleep 2.5
DISPLAY=$display import -window "$window" "$run/screenshot.png"
echo "No display: DOSBox ran under Xvfb. Screenshot of PANOCLIP's menu: $run/screenshot.png"
echo "The DOS programs are in $drive."
