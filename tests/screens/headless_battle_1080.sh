#!/usr/bin/env bash
# The battle at 1920 x 1080 shows the scene it shows at 1280 x 720: the same seed and script give
# the same colours over the picture, as much of it lit. And a run that takes the painted sprites
# and textures from the picture cache that an earlier run filled gives that run's picture to the
# last pixel.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export XDG_CACHE_HOME="$work/cache"
shoot() {
    local name="$1" size="$2"
    run "$name" --headless --screen "$size" <<SCRIPT || fail "$name ended with $?: $(cat "$work/$name.err")"
wait 1.2
click StartGame
click Level_1/SubLevel_1
wait 8
screenshot $work/$name.png
quit
SCRIPT
}
shoot painted 1920x1080
kept="$(find "$work/cache/tankgame/pictures" -name '*.pic' 2> /dev/null | wc -l)"
[[ "$kept" -gt 10 ]] || fail "the first run kept $kept pictures in the cache"
shoot cached 1920x1080
cmp -s "$work/painted.png" "$work/cached.png" || fail "the picture differs with the cache filled"
shoot small 1280x720
[[ "$(field "$work/painted.png" size)" == 1920x1080 ]] || fail "the shot is not 1920x1080"
read -r r1 g1 b1 <<< "$(field "$work/painted.png" mean)"
read -r r2 g2 b2 <<< "$(field "$work/small.png" mean)"
lit1="$(field "$work/painted.png" lit)"
lit2="$(field "$work/small.png" lit)"
awk -v r1="$r1" -v g1="$g1" -v b1="$b1" -v r2="$r2" -v g2="$g2" -v b2="$b2" \
    -v l1="$lit1" -v l2="$lit2" 'function d(a, b) { return a > b ? a - b : b - a }
    BEGIN { exit !(d(r1, r2) <= 3 && d(g1, g2) <= 3 && d(b1, b2) <= 3 && d(l1, l2) <= 0.01 &&
                   l1 > 0.9) }' ||
    fail "1080p: mean $r1 $g1 $b1, lit $lit1; 720p: mean $r2 $g2 $b2, lit $lit2"
echo "battle 1080p: the scene of 720p, the same picture from the cache ($kept pictures kept)"
