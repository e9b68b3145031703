#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder: run.sh TANKGAME SCRIPT
# Directives in the script's comment lines:
#   #@ args ...          more command-line options (for example --lang ChineseSimplified --seed 3)
#   #@ resources DIR     a resources folder (relative to the script) laid over the packaged assets
#   #@ sparse FILE SIZE  a resources folder laid over all others, holding only FILE as a sparse
#                        file of SIZE bytes (as truncate takes it: 100G)
#   #@ data DIR          files (relative to the script) copied into the data folder first
#   #@ script FILE       the game runs FILE (absolute, or relative to the script) as its script
#                        instead of this one, whose directives still hold
#   #@ other-copy        another copy of the game holds the data folder while this one runs: it
#                        is started first on the same folder, has passed its first frames (and so
#                        taken the folder) before `data` files are copied and this copy starts,
#                        and quits after it
#   #@ file FILE TEXT    afterwards FILE in the data folder must contain TEXT
#   #@ absent FILE       afterwards FILE must not exist in the data folder
#   #@ log TEXT          the game's log must contain TEXT: standard error, or the log file that
#                        the game keeps in the data folder (never the other copy's)
#   #@ stderr TEXT       standard error itself must contain TEXT
#   #@ quiet             the game must print nothing on standard error
#   #@ exit N            the exit code the run must end with (default 0)
#   #@ untouched         afterwards the data folder must be as this copy found it: nothing
#                        written, renamed or removed
#   #@ quits             the game must quit before the script's end; without it, a run that
#                        the game ended early fails (the lines after the quit never ran)
#   #@ window            run in a window (the SDL backend, no display needed) instead of headless
set -uo pipefail
game="$1"
script="$2"
here="$(cd "$(dirname "$script")" && pwd)"
assets="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)"
work="$(mktemp -d /tmp/tank-scenario-XXXXXX)"
data="$work/data"
mkdir "$data"
holder=""
cleanup() {
    if [[ -n "$holder" ]]; then
        exec 7>&- 2> /dev/null
        kill "$holder" 2> /dev/null
        wait "$holder" 2> /dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

args=(--data-dir "$data" --seed 1)
headless=(--headless)
resources=()
datadirs=()
runs="$script"
other_copy=0
want_exit=0
while IFS= read -r line; do
    set -- $line
    [[ "${1:-}" == "#@" ]] || continue
    shift
    case "$1" in
        args) shift; args+=("$@") ;;
        window) headless=() ;;
        resources) resources+=(--resources "$here/$2") ;;
        sparse)
            mkdir -p "$work/sparse/$(dirname "$2")"
            truncate -s "$3" "$work/sparse/$2"
            resources=(--resources "$work/sparse" "${resources[@]}") ;;
        data) datadirs+=("$here/$2") ;;
        script) [[ "$2" == /* ]] && runs="$2" || runs="$here/$2" ;;
        other-copy) other_copy=1 ;;
        exit) want_exit="$2" ;;
    esac
done < "$script"
resources+=(--resources "$assets")

fail=0
if [[ "$other_copy" == 1 ]]; then
    # The other copy reads its script from a pipe: once it has answered `state`, its first
    # frames have run and it waits, holding the folder, for the line that ends it.
    mkfifo "$work/other.in"
    "$game" --headless --data-dir "$data" --seed 2 "${resources[@]}" --script - \
        < "$work/other.in" > "$work/other.out" 2> "$work/other.err" &
    holder=$!
    exec 7> "$work/other.in"
    printf 'frames 3\nstate\n' >&7
    for _ in $(seq 300); do
        [[ -s "$work/other.out" ]] && break
        kill -0 "$holder" 2> /dev/null || break
        sleep 0.1
    done
    if [[ ! -s "$work/other.out" ]]; then
        echo "scenario: the other copy did not start: $(cat "$work/other.err")" >&2
        exit 1
    fi
fi
for dir in "${datadirs[@]}"; do cp -r "$dir/." "$data/"; done

# What the data folder holds, to the byte: names, kinds, inodes (a rename shows), sizes, times.
snapshot() {
    (cd "$data" && find . -mindepth 1 -printf '%P %y %i %s %T@\n' | sort &&
        find . -type f -exec md5sum {} + | sort)
}
before="$(snapshot)"

# No display is ever reached: a window run must not wait on a message box nobody can close.
env -u DISPLAY -u WAYLAND_DISPLAY "$game" "${headless[@]}" "${args[@]}" "${resources[@]}" \
    --script "$runs" 2> "$work/stderr"
rc=$?
after="$(snapshot)"
cat "$work/stderr" >&2

if [[ -n "$holder" ]]; then
    echo quit >&7
    exec 7>&-
    wait "$holder"
    other_rc=$?
    holder=""
    if [[ "$other_rc" != 0 ]]; then
        echo "scenario: the other copy ended with $other_rc: $(cat "$work/other.err")" >&2
        fail=1
    fi
fi

# This copy's log: standard error, and the log file when the folder was this copy's.
logs=("$work/stderr")
[[ "$other_copy" == 0 && -f "$data/tankgame.log" ]] && logs+=("$data/tankgame.log")

quit_line="$(grep -m1 -E ':[0-9]+: the game quit$' "$work/stderr")"
if grep -q '^#@ quits' "$script"; then
    [[ -n "$quit_line" ]] || { echo "scenario: the game did not quit" >&2; fail=1; }
elif [[ -n "$quit_line" ]]; then
    echo "scenario: the game quit before the script's end (${quit_line%: the game quit})" >&2
    fail=1
fi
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
            if [[ "$before" != "$after" ]]; then
                echo "scenario: the data folder was changed:" >&2
                diff <(echo "$before") <(echo "$after") >&2
                fail=1
            fi ;;
        log)
            text="${line#*log }"
            if ! grep -qF -- "$text" "${logs[@]}"; then echo "scenario: log lacks: $text" >&2; fail=1; fi ;;
        stderr)
            text="${line#*stderr }"
            if ! grep -qF -- "$text" "$work/stderr"; then
                echo "scenario: standard error lacks: $text" >&2; fail=1
            fi ;;
        quiet)
            if [[ -s "$work/stderr" ]]; then
                echo "scenario: the game printed on standard error (above)" >&2; fail=1
            fi ;;
    esac
done < "$script"
if [[ "$fail" != 0 && -f "$data/tankgame.log" ]]; then
    echo "scenario: the end of the log file:" >&2
    tail -n 40 "$data/tankgame.log" >&2
fi
exit $fail
