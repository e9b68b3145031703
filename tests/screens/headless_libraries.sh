#!/usr/bin/env bash
# The game loads SDL and its libraries only when it needs them. A headless run that draws no
# screenshot and measures no text (it asks for no state dump, which `state`, `expect` and `count`
# build) loads none of SDL, SDL_ttf, SDL_mixer or fontconfig. The state dump measures labels: the
# first time it loads SDL_ttf (and SDL with it), never SDL_mixer; a later run that measures the
# same labels with the same font finds their widths in the cache and loads none of them, and
# its dump is the same.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export XDG_CACHE_HOME="$work/cache"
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
for n in 1 2; do
    LD_DEBUG_OUTPUT="$work/state$n.ld" run "state$n" --headless > "$work/state$n.out" <<SCRIPT ||
wait 1.5
click StartGame
frames 2
state
quit
SCRIPT
        fail "the run $n with a state dump ended with $?"
done
unset LD_DEBUG
played="$(libraries play)"
[[ -n "$played" ]] || fail "the loader reported nothing"
for lib in libSDL2-2.0 libSDL2_ttf libSDL2_mixer libfontconfig; do
    if grep -q "$lib" <<< "$played"; then fail "a plain headless run loaded $lib"; fi
done
first="$(libraries state1)"
grep -q libSDL2_ttf <<< "$first" || fail "the first state dump did not load SDL_ttf: $first"
if grep -q libSDL2_mixer <<< "$first"; then fail "a headless run loaded SDL_mixer"; fi
grep -q '"widgetsOutside"' "$work/state1.out" || fail "no state dump: $(cat "$work/state1.out")"
again="$(libraries state2)"
for lib in libSDL2-2.0 libSDL2_ttf libSDL2_mixer libfontconfig; do
    if grep -q "$lib" <<< "$again"; then fail "a state dump of labels measured before loaded $lib"; fi
done
cmp -s "$work/state1.out" "$work/state2.out" ||
    fail "the state dumps differ: $(diff "$work/state1.out" "$work/state2.out")"
echo "libraries: $(wc -l <<< "$played") in a plain headless run, $(wc -l <<< "$first") with a" \
    "first state dump, $(wc -l <<< "$again") with the widths kept"
