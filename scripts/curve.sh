#!/usr/bin/env bash
# Measures the curve of the packaged tables with the scripted player of
# tests/flow/PlayThroughTest.cpp, on the headless clock, one process per run (a battle's outcome
# also depends on the battles run before it in the same process), in parallel. Build first
# (./test.sh); the tables are read from assets/ as they are now.
#
#   scripts/curve.sh fixed still|script LEVELS SEEDS [STAGES]
#       every stage (or STAGES, e.g. "2-3 5-3") with every upgrade at each of LEVELS (e.g.
#       0,6,12), standing still or played by the scripted player without shopping: wins per
#       stage, the mean seconds of a win and of a loss, the mean health left after a win
#   scripts/curve.sh road SEEDS [TRIES] [LAG]
#       the scripted player from a new player's first launch, shopping between stages, until
#       it has lost TRIES times (default 3) or won 5-3; per seed the stages in the order played:
#       W or L, the seconds played, the lowest and highest upgrade level before the stage
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tests="${TANK_BUILD_DIR:-build/test}/tests/tank_tests"
[[ -x "$tests" ]] || { echo "no $tests: build with ./test.sh first" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
all="1-1 1-2 1-3 2-1 2-2 2-3 3-1 3-2 3-3 4-1 4-2 4-3 5-1 5-2 5-3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
jobs="$(nproc)"

case "${1:-}" in
fixed)
    play="$2" levels="${3//,/ }" seeds="${4//,/ }" stages="${5:-$all}"
    for k in $levels; do for st in $stages; do for sd in $seeds; do
        echo "$k $st $sd"
    done; done; done | xargs -P "$jobs" -L 1 bash -c '
        CURVE_PLAY='"$play"' CURVE_LEVELS=$0 CURVE_STAGES=$1 CURVE_SEEDS=$2 '"$tests"' \
            --gtest_also_run_disabled_tests \
            --gtest_filter=CurveMeasure.DISABLED_EveryStageAtFixedUpgrades 2>/dev/null |
            grep -E "^(still|script)" | sed "s/.*| //" > '"$out"'/$0_$1_$2'
    for k in $levels; do for st in $stages; do for sd in $seeds; do
        printf '%s %s %s\n' "$k" "$st" "$(cat "$out/${k}_${st}_${sd}")"
    done; done; done | awk -v play="$play" -v stages="$stages" '
        function row(title, what,   i, j, c, a, b) {
          print title
          for (i = 1; i <= nk; i++) { printf "%-6s up%3d ", play, ks[i]
            for (j = 1; j <= ns; j++) { c = ks[i] SUBSEP col[j]
              if (what == "wins") printf "%8s", (w[c] + 0) "/" n[c]
              else if (what == "hp") printf "%8s", w[c] ? sprintf("%.0f", h[c] / w[c]) : "-"
              else { a = w[c] ? sprintf("%.0f", tw[c] / w[c]) : ""; b = l[c] ? sprintf("%.0f", tl[c] / l[c]) : ""
                     printf "%8s", a "/" b } }
            print "" } }
        { k = $1; st = $2; n[k, st]++; if (!(k in seen)) { seen[k] = 1; ks[++nk] = k }
          hp = $5; sub(/^hp/, "", hp); t = $4; sub(/s$/, "", t)
          if ($3 == "W") { w[k, st]++; h[k, st] += hp; tw[k, st] += t } else { l[k, st]++; tl[k, st] += t } }
        END {
          ns = split(stages, col, " ")
          printf "%-12s", ""; for (j = 1; j <= ns; j++) printf "%8s", col[j]; print ""
          row("wins", "wins")
          row("mean seconds of a win / of a loss", "time")
          row("mean health left after a win", "hp") }'
    ;;
road)
    seeds="${2//,/ }" tries="${3:-3}" lag="${4:-1}"
    for sd in $seeds; do echo "$sd"; done | xargs -P "$jobs" -L 1 bash -c '
        CURVE_SEEDS=$0 CURVE_TRIES='"$tries"' CURVE_LAG='"$lag"' '"$tests"' \
            --gtest_also_run_disabled_tests \
            --gtest_filter=CurveMeasure.DISABLED_ScriptedPlayerFromTheFirstLaunch 2>/dev/null |
            grep -E "^script/" > '"$out"'/$0'
    for sd in $seeds; do
        awk '{ lo = 99; hi = 0; for (i = 4; i <= 9; i++) { if ($i < lo) lo = $i; if ($i > hi) hi = $i }
               for (i = 1; i <= NF; i++) if ($i == "|") { r = $(i + 1); t = $(i + 2) }
               sub(/\..*/, "", t)
               line = line " " $2 r t "(" lo "/" hi ")" }
             END { print FILENAME ":" line }' "$out/$sd" | sed "s|^$out/|seed |"
    done
    ;;
*)
    awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"
    exit 2
    ;;
esac
