#!/usr/bin/env bash
# Installs what is missing, then builds the tool for 64-bit Windows with Debian's
# mingw-w64 into build-windows/ (or the folder given): panoclip.exe and
# panoclip-VERSION-windows.zip (panoclip.exe, the manual page as text, COPYING.txt).
# The help pages' writer runs during the build, so it is built first for this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_dependencies.sh
out=$(realpath -m "${1:-build-windows}")
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake -S . -B "$out/host" -DPANOCLIP_TOOL_ONLY=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host" --target help_store_writer --parallel "$jobs" >/dev/null
cmake -S . -B "$out" -DPANOCLIP_TOOL_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DPANOCLIP_HOST_HELP_STORE_WRITER="$out/host/help_store_writer" >/dev/null
cmake --build "$out" --parallel "$jobs"
