#!/usr/bin/env bash
# Measures the curve of the packaged tables with the scripted player of
# tests/flow/PlayThroughTest.cpp, on the headless clock, one process per run (a battle's outcome
# also depends on the battles run before it in the same process), CURVE_JOBS (default 5) at a
# time. Build first (./test.sh); the tables are read from assets/ as they are now. SEEDS is a
# list such as 1-8 or 1,4,7.
#
#   scripts/curve.sh report [SEEDS]
#       everything below on SEEDS (default 1-8): the road with up to 10 lost tries, the road of
#       a player who never upgrades, and the fixed styles (a tank that never moves with no
#       upgrades, the scripted player with no upgrades, a tank that never moves with every
#       upgrade at 12)
#   scripts/curve.sh road SEEDS [TRIES] [LAG] [UPGRADE]
#       the scripted player from a new player's first launch: it drives, keeps away from the
#       units that blow themselves up, uses its props and buys upgrades (none with UPGRADE 0)
#       and props only with the gold it has (no gold pack, no out-of-stock grant), until it has
#       lost TRIES times (default 3) or won 5-3. Per stage: wins at the first try, the median
#       seconds, the longest empty field (no enemy in play between the first arrival and the
#       last kill), the median health left at a win, the median volleys and boss shots at the
#       tank, the median gold earned beside the price of the next upgrade level, the bosses and
#       the longest wait for one (from the first arrival of the wave before its own); per seed
#       the stage reached and the lost tries
#   scripts/curve.sh fixed still|script LEVELS SEEDS [STAGES]
#       every stage (or STAGES, e.g. "2-3 5-3") with every upgrade at each of LEVELS (e.g.
#       0,12), standing still or played by the scripted player, neither shopping: per stage the
#       wins, the median seconds, the median health left at a win and the median volleys and
#       boss shots
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
tests="${TANK_BUILD_DIR:-build/test}/tests/tank_tests"
[[ -x "$tests" ]] || { echo "no $tests: build with ./test.sh first" >&2; exit 2; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
all="1-1 1-2 1-3 2-1 2-2 2-3 3-1 3-2 3-3 4-1 4-2 4-3 5-1 5-2 5-3"
jobs="${CURVE_JOBS:-5}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# 1-8 or 1,4,7 as words.
seeds_of() {
    local s
    for s in ${1//,/ }; do
        if [[ "$s" == *-* ]]; then seq "${s%-*}" "${s#*-}"; else echo "$s"; fi
    done | tr '\n' ' '
}

# Shared awk: medians of space-separated lists.
awk_lib='
function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    if (n == 0) return "-"
    for (i = 2; i <= n; i++) { t = v[i] + 0; for (j = i - 1; j >= 1 && v[j] + 0 > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
    return n % 2 ? v[(n + 1) / 2] + 0 : (v[n / 2] + v[n / 2 + 1]) / 2
}
function fmt(x) { return x == "-" ? "-" : sprintf("%.0f", x) }
function parse(   i, kv) {
    delete f
    f["won"] = ""
    for (i = 1; i <= NF; i++) {
        if ($i == "W" || $i == "L") f["won"] = $i
        else if (split($i, kv, "=") == 2) f[kv[1]] = kv[2]
    }
}'

# Runs the road of each seed in its own process into $out/road_<seed>.
run_road() {
    local seeds="$1" tries="$2" lag="$3" upgrade="$4"
    for sd in $seeds; do echo "$sd"; done | xargs -P "$jobs" -I{} bash -c '
        CURVE_SEEDS={} CURVE_TRIES='"$tries"' CURVE_LAG='"$lag"' CURVE_UPGRADE='"$upgrade"' \
            '"$tests"' --gtest_also_run_disabled_tests \
            --gtest_filter=CurveMeasure.DISABLED_ScriptedPlayerFromTheFirstLaunch 2>/dev/null |
            grep "^road " > '"$out"'/road_{} || true'
}

print_road() {
    local seeds="$1" title="$2"
    echo "$title"
    for sd in $seeds; do cat "$out/road_$sd"; done | awk -v stages="$all" "$awk_lib"'
        { parse(); st = f["stage"]; first = f["try"] == 1
          if (first) { n[st]++; if (f["won"] == "W") w[st]++
                       t[st] = t[st] " " f["t"]; v[st] = v[st] " " f["volleys"]
                       b[st] = b[st] " " f["bossShots"]; g[st] = g[st] " " f["gold"]
                       p[st] = p[st] " " f["next"]; bo[st] = bo[st] " " f["bosses"]
                       split(f["up"], u, ","); lo = 99; for (x in u) if (u[x] + 0 < lo) lo = u[x] + 0
                       uw[st] = uw[st] " " u[5]; um[st] = um[st] " " lo }
          if (f["won"] == "W") h[st] = h[st] " " f["hp"]
          lv = substr(st, 1, 1)
          if (f["won"] == "W") lh[lv] = lh[lv] " " f["hp"]
          if (first) lf[lv] = lf[lv] " " (f["volleys"] + f["bossShots"])
          if (f["empty"] + 0 > e[st] + 0) e[st] = f["empty"]
          if (f["won"] == "W") { if (!(st in lo_t) || f["t"] + 0 < lo_t[st]) lo_t[st] = f["t"] + 0
                                 if (f["t"] + 0 > hi_t[st] + 0) hi_t[st] = f["t"] + 0 }
          if (f["bossWait"] + 0 > bw[st] + 0) bw[st] = f["bossWait"]
          played[st] = 1
          sd = f["seed"]; lost[sd] += f["won"] == "L"; last[sd] = st f["won"]
          if (!(sd in seen)) { seen[sd] = 1; order[++ns] = sd } }
        END {
          printf "%-5s %6s %5s %8s %6s %4s %8s %6s %5s %6s %6s %7s %9s\n", "stage", "first", "secs", "won in", "empty",
                 "hp", "volleys", "boss", "gold", "price", "up", "bosses", "bossWait"
          k = split(stages, col, " ")
          for (j = 1; j <= k; j++) { st = col[j]; if (!(st in played)) continue
            printf "%-5s %6s %5s %8s %6.1f %4s %8s %6s %5s %6s %6s %7s %9s\n", st, (w[st] + 0) "/" n[st],
                   fmt(median(t[st])), (st in lo_t ? fmt(lo_t[st]) "-" fmt(hi_t[st]) : "-"), e[st], fmt(median(h[st])), fmt(median(v[st])),
                   fmt(median(b[st])), fmt(median(g[st])), fmt(median(p[st])),
                   fmt(median(uw[st])) "/" fmt(median(um[st])), fmt(median(bo[st])),
                   (bw[st] > 0 ? sprintf("%.1f", bw[st]) : "-") }
          line = ""
          for (lv = 1; lv <= 5; lv++) if (lv in lf)
            line = line sprintf("  L%d %s hp, %s shots", lv, fmt(median(lh[lv])), fmt(median(lf[lv])))
          print "per level, median health at a win and volleys + boss shots a stage:" line
          line = ""; total = 0
          for (i = 1; i <= ns; i++) { sd = order[i]; total += lost[sd]
            line = line sprintf(" s%s:%s/%d", sd, last[sd], lost[sd]) }
          print "reached/lost:" line "  (lost in all: " total ")" }'
}

# The fixed style of each (upgrade level, stage, seed) in its own process into $out/fixed_*.
run_fixed() {
    local play="$1" levels="$2" seeds="$3" stages="$4"
    for k in $levels; do for st in $stages; do for sd in $seeds; do
        echo "$k $st $sd"
    done; done; done | xargs -P "$jobs" -L 1 bash -c '
        CURVE_PLAY='"$play"' CURVE_LEVELS=$0 CURVE_STAGES=$1 CURVE_SEEDS=$2 '"$tests"' \
            --gtest_also_run_disabled_tests \
            --gtest_filter=CurveMeasure.DISABLED_EveryStageAtFixedUpgrades 2>/dev/null |
            grep "^fixed " > '"$out"'/fixed_'"$play"'_$0_$1_$2 || true'
}

print_fixed() {
    local play="$1" levels="$2" stages="$3"
    cat "$out"/fixed_"$play"_* | awk -v stages="$stages" -v levels="$levels" -v play="$play" "$awk_lib"'
        { parse(); c = f["up"] SUBSEP f["stage"]; n[c]++
          if (f["won"] == "W") { w[c]++; h[c] = h[c] " " f["hp"] }
          t[c] = t[c] " " f["t"]; v[c] = v[c] " " f["volleys"]; b[c] = b[c] " " f["bossShots"] }
        END {
          nk = split(levels, ks, " "); k = split(stages, col, " ")
          for (i = 1; i <= nk; i++) {
            printf "%s, every upgrade at %d\n", (play == "still" ? "standing still" : "scripted player"), ks[i]
            printf "%-5s %6s %5s %4s %8s %6s\n", "stage", "wins", "secs", "hp", "volleys", "boss"
            for (j = 1; j <= k; j++) { c = ks[i] SUBSEP col[j]
              printf "%-5s %6s %5s %4s %8s %6s\n", col[j], (w[c] + 0) "/" n[c], fmt(median(t[c])),
                     fmt(median(h[c])), fmt(median(v[c])), fmt(median(b[c])) } } }'
}

case "${1:-}" in
report)
    seeds="$(seeds_of "${2:-1-8}")"
    run_road "$seeds" 10 1 1
    print_road "$seeds" "the road: shopping, up to 10 lost tries"
    run_road "$seeds" 3 1 0
    echo
    print_road "$seeds" "the road of a player who never upgrades, up to 3 lost tries"
    rm -f "$out"/road_*
    for style in "still 0" "script 0" "still 12"; do
        set -- $style
        run_fixed "$1" "$2" "$seeds" "$all"
        echo
        print_fixed "$1" "$2" "$all"
        rm -f "$out"/fixed_*
    done
    ;;
road)
    seeds="$(seeds_of "$2")"
    run_road "$seeds" "${3:-3}" "${4:-1}" "${5:-1}"
    print_road "$seeds" "the road"
    ;;
fixed)
    play="$2" levels="${3//,/ }" seeds="$(seeds_of "$4")" stages="${5:-$all}"
    run_fixed "$play" "$levels" "$seeds" "$stages"
    print_fixed "$play" "$levels" "$stages"
    ;;
*)
    awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"
    exit 2
    ;;
esac
