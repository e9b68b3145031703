#!/usr/bin/env bash
# Builds everything (warnings are errors) and runs every test: unit tests, headless scenarios,
# and, when TANK_SANITIZE=ON is given, the same under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh
build="${TANK_BUILD_DIR:-build/test}"
sanitize="${TANK_SANITIZE:-OFF}"
# Benchmarks measure the real build; under the sanitizers they would only cost time.
bench=ON
[[ "$sanitize" == "ON" ]] && bench=OFF
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANK_WERROR=ON \
    -DTANK_SANITIZE="$sanitize" -DTANK_BENCH="$bench" > /dev/null
cmake --build "$build"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# The GL driver's thread-local storage (a library EGL loads at run time) confuses the leak
# check's walk of dynamic thread-local blocks; the driver's own memory is left out of the report
# anyway (tests/lsan.supp).
export ASAN_OPTIONS="intercept_tls_get_addr=0"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
