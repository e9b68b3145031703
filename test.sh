#!/usr/bin/env bash
# Builds everything (warnings are errors) and runs every test: unit tests, headless scenarios,
# and, when TANK_SANITIZE=ON is given, the same under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh
build="${TANK_BUILD_DIR:-build/test}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANK_WERROR=ON \
    -DTANK_SANITIZE="${TANK_SANITIZE:-OFF}" > /dev/null
cmake --build "$build"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
