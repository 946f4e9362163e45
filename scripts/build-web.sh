#!/usr/bin/env bash
# Installs what is missing, then builds the web page with Debian's emscripten into
# build-web/ (or the folder given): panoclip.html, one self-contained file, and the
# WebAssembly module inside it with its loader (tools/web/page_module.wasm and .js).
# The help pages' writer runs during the build, so it is built first for this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_dependencies.sh
out=$(realpath -m "${1:-build-web}")
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# emcc runs node, which does not look in Debian's folder of node modules by itself.
export NODE_PATH=/usr/share/nodejs
cmake -S . -B "$out/host" -DPANOCLIP_TOOL_ONLY=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/host" --target help_store_writer --parallel "$jobs" >/dev/null
# The toolchain file itself rather than emcmake, whose node options node 20 refuses.
cmake -S . -B "$out" -DPANOCLIP_TOOL_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DPANOCLIP_HOST_HELP_STORE_WRITER="$out/host/help_store_writer" >/dev/null
cmake --build "$out" --target web_page --parallel "$jobs"
