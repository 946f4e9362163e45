#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, the Linux tool's
# tests and the end-to-end tests of the DOS programs in DOSBox and on FreeDOS in qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
