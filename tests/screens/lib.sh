# Shared by the screen checks: run.sh-style game runs in scratch data folders, and reading a
# screenshot's figures through png_check.
game="$1"
png_check="$2"
assets="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)"
work="$(mktemp -d /tmp/tank-screens-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# run NAME [options...] < script: runs the game in the data folder $work/NAME; standard error in
# $work/NAME.err; returns the game's exit code.
run() {
    local name="$1"
    shift
    mkdir -p "$work/$name"
    "$game" --data-dir "$work/$name" --resources "$assets" --seed 1 "$@" --script - \
        2> "$work/$name.err"
}

# field FILE NAME: one figure of png_check for FILE ("lit", "colours", ...).
field() {
    "$png_check" "$1" | awk -v k="$2" '$1 == k { $1 = ""; print substr($0, 2) }'
}

fail() {
    echo "screens: $*" >&2
    exit 1
}
