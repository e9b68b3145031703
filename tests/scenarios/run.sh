#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder: run.sh TANKGAME SCRIPT
# Directives in the script's comment lines:
#   #@ args ...          more command-line options (for example --lang ChineseSimplified --seed 3)
#   #@ resources DIR     a resources folder (relative to the script) laid over the packaged assets
#   #@ data DIR          files (relative to the script) copied into the data folder first
#   #@ file FILE TEXT    afterwards FILE in the data folder must contain TEXT
#   #@ absent FILE       afterwards FILE must not exist in the data folder
#   #@ log TEXT          the game's log (standard error) must contain TEXT
#   #@ exit N            the exit code the run must end with (default 0)
#   #@ untouched         afterwards the data folder must hold nothing the game wrote
#   #@ window            run in a window (the SDL backend, no display needed) instead of headless
set -uo pipefail
game="$1"
script="$2"
here="$(cd "$(dirname "$script")" && pwd)"
assets="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)"
data="$(mktemp -d /tmp/tank-scenario-XXXXXX)"
trap 'rm -rf "$data"' EXIT

args=(--data-dir "$data" --seed 1)
headless=(--headless)
resources=()
want_exit=0
while IFS= read -r line; do
    set -- $line
    [[ "${1:-}" == "#@" ]] || continue
    shift
    case "$1" in
        args) shift; args+=("$@") ;;
        window) headless=() ;;
        resources) resources+=(--resources "$here/$2") ;;
        data) cp -r "$here/$2/." "$data/" ;;
        exit) want_exit="$2" ;;
    esac
done < "$script"
resources+=(--resources "$assets")

# No display is ever reached: a window run must not wait on a message box nobody can close.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" "${headless[@]}" "${args[@]}" "${resources[@]}" \
    --script "$script" 2> "$data/.stderr"
rc=$?
cat "$data/.stderr" >&2
fail=0
if [[ "$rc" != "$want_exit" ]]; then
    echo "scenario: exit code $rc, wanted $want_exit" >&2
    fail=1
fi
while IFS= read -r line; do
    read -r -a words <<< "$line"
    [[ "${words[0]:-}" == "#@" ]] || continue
    case "${words[1]}" in
        file)
            text="${line#*"${words[2]}" }"
            if [[ ! -f "$data/${words[2]}" ]]; then
                echo "scenario: ${words[2]} was not written" >&2; fail=1
            elif ! grep -qF -- "$text" "$data/${words[2]}"; then
                echo "scenario: ${words[2]} does not contain: $text" >&2; fail=1
            fi ;;
        absent)
            if [[ -e "$data/${words[2]}" ]]; then echo "scenario: ${words[2]} exists" >&2; fail=1; fi ;;
        untouched)
            written="$(cd "$data" && find . -mindepth 1 ! -name .stderr)"
            if [[ -n "$written" ]]; then echo "scenario: the data folder was written: $written" >&2; fail=1; fi ;;
        log)
            text="${line#*log }"
            if ! grep -qF -- "$text" "$data/.stderr"; then echo "scenario: log lacks: $text" >&2; fail=1; fi ;;
    esac
done < "$script"
exit $fail
