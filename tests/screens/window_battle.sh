#!/usr/bin/env bash
# The game in a real window (needs a display, such as CI's Xvfb): through the menus into the
# first stage, then a screenshot through the runner that must show the battle: the battle scene
# is on, and the picture is the lit, many-coloured sandy field, not a black window. Then the
# same display without any OpenGL ES driver must give a clear one-line error.
#   window_battle.sh TANKGAME PNG_CHECK
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ -n "${DISPLAY:-}" ]] || fail "no DISPLAY to open the window on"
unset SDL_VIDEODRIVER
run window <<SCRIPT || fail "the windowed run ended with $?: $(cat "$work/window.err")"
wait 1.2
click StartGame
click Level_1/SubLevel_1
wait 6
expect scene 1
screenshot $work/battle.png
quit
SCRIPT
[[ -f "$work/battle.png" ]] || fail "no screenshot"
[[ "$(field "$work/battle.png" size)" == "1280x720" ]] || fail "size $(field "$work/battle.png" size)"
lit="$(field "$work/battle.png" lit)"
colours="$(field "$work/battle.png" colours)"
read -r r g b <<< "$(field "$work/battle.png" mean)"
echo "window: battle screenshot lit $lit, colours $colours, mean $r $g $b"
# Sand under a warm light: red above blue on average.
awk -v l="$lit" -v c="$colours" -v r="$r" -v b="$b" \
    'BEGIN { exit !(l > 0.95 && c > 500 && r > b + 30) }' || fail "not the battle"
# The same display without any OpenGL ES driver: one line naming what is missing, exit status 1,
# never a black window.
printf 'wait 1\nquit\n' | __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json \
    __EGL_VENDOR_LIBRARY_DIRS=/nonexistent run nogl
rc=$?
[[ "$rc" == 1 ]] || fail "a window without OpenGL ES ended with $rc, not 1"
message="$(grep -v -e '^HandleAd' -e '^Advertising' "$work/nogl.err")"
[[ "$(printf '%s\n' "$message" | grep -c .)" == 1 ]] || fail "not one line: $message"
[[ "$message" == "tankgame: no OpenGL ES 3.0 for the window"* ]] || fail "message: $message"
echo "window without OpenGL ES: $message"
