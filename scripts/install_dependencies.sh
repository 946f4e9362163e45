#!/usr/bin/env bash
# Installs the Debian packages that building and testing PANOCLIP need, when missing.
set -euo pipefail

packages=(
    g++ make cmake binutils python3 nasm
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    dosbox xvfb xdotool x11-xkb-utils x11-utils imagemagick
    qemu-system-x86 mtools bochsbios vgabios
    console-data zlib1g-dev ansilove
    chromium fonts-dejavu-core python3-html5lib tmux
    zip groff-base dpkg-dev file
    time strace
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64
    emscripten firefox-esr
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
