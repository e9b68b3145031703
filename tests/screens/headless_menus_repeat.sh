#!/usr/bin/env bash
# The main menu and the level selection, shot in two headless runs with the same seed, are the
# same pictures to the last pixel, and they are pictures (not black).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
for n in 1 2; do
    run "run$n" --headless <<SCRIPT || fail "run $n ended with $?: $(cat "$work/run$n.err")"
wait 1.2
screenshot $work/menu$n.png
click StartGame
wait 1
screenshot $work/levels$n.png
quit
SCRIPT
done
for shot in menu levels; do
    cmp -s "$work/${shot}1.png" "$work/${shot}2.png" || fail "the $shot differs between two runs"
    lit="$(field "$work/${shot}1.png" lit)"
    colours="$(field "$work/${shot}1.png" colours)"
    awk -v l="$lit" -v c="$colours" 'BEGIN { exit !(l > 0.9 && c > 200) }' ||
        fail "the $shot is not a picture: lit $lit, colours $colours"
done
echo "menus: the same pictures in both runs"
