#!/usr/bin/env bash
# Without any OpenGL ES driver: a headless run without screenshots never needs one and ends
# well; one that asks for a screenshot stops with a one-line message naming what is missing and
# exit status 1.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# EGL then finds no driver at all.
export __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json
export __EGL_VENDOR_LIBRARY_DIRS=/nonexistent
printf 'wait 1.5\nclick StartGame\nwait 1\nquit\n' | run plain --headless || fail "a run without screenshots ended with $?"
printf 'wait 1.2\nscreenshot %s\nquit\n' "$work/shot.png" | run shot --headless
rc=$?
[[ "$rc" == 1 ]] || fail "a screenshot without OpenGL ES ended with $rc, not 1"
message="$(grep -v -e '^HandleAd' -e '^Advertising' -e '^Text:' "$work/shot.err")"
[[ "$(printf '%s\n' "$message" | grep -c .)" == 1 ]] || fail "not one line: $message"
[[ "$message" == "tankgame: no OpenGL ES context off screen: "* ]] || fail "message: $message"
[[ "$message" == *"libgl1-mesa-dri"* ]] || fail "the message names no package: $message"
[[ ! -e "$work/shot.png" ]] || fail "a picture was written"
echo "no OpenGL ES: $message"
