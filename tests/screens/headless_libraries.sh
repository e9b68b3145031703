#!/usr/bin/env bash
# The game loads SDL and its libraries only when it needs them: a headless run that draws no
# screenshot and measures no text (it asks for no state dump, which `state`, `expect` and `count`
# build) loads none of SDL, SDL_ttf, SDL_mixer or fontconfig; the state dump, which measures
# labels, loads SDL_ttf (and SDL with it) but never SDL_mixer; and both runs end well.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# libraries NAME: the libraries the loader opened in run NAME, one a line.
libraries() {
    grep -ho 'file=[^ ]*' "$work/$1.ld".* | sed 's/^file=//' | sort -u
}
export LD_DEBUG=files
LD_DEBUG_OUTPUT="$work/play.ld" run play --headless <<SCRIPT || fail "the run ended with $?"
wait 1.5
click StartGame
frames 2
click Level_1/SubLevel_1
wait 8
quit
SCRIPT
LD_DEBUG_OUTPUT="$work/state.ld" run state --headless > "$work/state.out" <<SCRIPT ||
wait 1.5
state
quit
SCRIPT
    fail "the run with a state dump ended with $?"
unset LD_DEBUG
played="$(libraries play)"
[[ -n "$played" ]] || fail "the loader reported nothing"
for lib in libSDL2-2.0 libSDL2_ttf libSDL2_mixer libfontconfig; do
    if grep -q "$lib" <<< "$played"; then fail "a plain headless run loaded $lib"; fi
done
dumped="$(libraries state)"
grep -q libSDL2_ttf <<< "$dumped" || fail "the state dump did not load SDL_ttf: $dumped"
if grep -q libSDL2_mixer <<< "$dumped"; then fail "a headless run loaded SDL_mixer"; fi
grep -q '"widgetsOutside"' "$work/state.out" || fail "no state dump: $(cat "$work/state.out")"
echo "libraries: $(wc -l <<< "$played") in a plain headless run, $(wc -l <<< "$dumped") with a state dump"
