#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game, e.g. ./run.sh --lang Chinese
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANK_TESTS=OFF > /dev/null
cmake --build build/release --target tankgame
exec build/release/app/tankgame "$@"
