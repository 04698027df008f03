#!/usr/bin/env bash
# Installs what is missing, builds the program folder and starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)"
exec build/Tavolex/Tavolex "$@"
