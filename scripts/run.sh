#!/usr/bin/env bash
# Builds everything and opens DOSBox with the built DOS programs on drive C:. A
# self-display file made from a demonstration screen, DEMO.COM, runs first. With
# no display, DOSBox runs under Xvfb and a screenshot is saved instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

run=build/run
drive=$run/drive
rm -rf "$run"
mkdir -p "$drive"
cp build/tests/dos/ENCTEST.COM build/tests/dos/MENUTEST.COM "$drive/"
python3 scripts/demo_screen.py "$run/demo.bin"
build/tools/panoclip encode --screen "$run/demo.bin" --format com --block 8,20,16,59 -o "$drive/DEMO.COM"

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
DISPLAY=$display import -window "$window" "$run/screenshot.png"
echo "No display: DOSBox ran under Xvfb. Screenshot: $run/screenshot.png"
echo "The DOS programs are in $drive."
