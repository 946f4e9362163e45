#!/usr/bin/env bash
# Installs what is missing, then builds the tool for 64-bit Windows with Debian's
# mingw-w64 into build-windows/ (or the folder given first): panoclip.exe and
# panoclip-VERSION-windows.zip, the release for DOSBox users, which holds the DOS
# programs and the web page of the native build in build/ (or the folder given second).
# Those are built there first, so that the zip holds the very bytes of that build.
# The help pages' writer runs during the build, so it is built first for this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_dependencies.sh
out=$(realpath -m "${1:-build-windows}")
dos=$(realpath -m "${2:-build}")
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ -f "$dos/CMakeCache.txt" ] || cmake -S . -B "$dos" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dos" --target PANOCLIP UNVEIL web_page --parallel "$jobs" >/dev/null
cmake -S . -B "$out/host" -DPANOCLIP_TOOL_ONLY=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host" --target help_store_writer --parallel "$jobs" >/dev/null
cmake -S . -B "$out" -DPANOCLIP_TOOL_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DPANOCLIP_HOST_HELP_STORE_WRITER="$out/host/help_store_writer" -DPANOCLIP_DOS_BUILD_DIR="$dos" >/dev/null
cmake --build "$out" --parallel "$jobs"
