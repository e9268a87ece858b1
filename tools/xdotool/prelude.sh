# Sourced by the xdotool trials: the controller in a copy of an install folder, in its own Xvfb,
# its window found. In a trial:
#   source "$(dirname "$0")/prelude.sh"   # to the repo root; needs, start_trial, start_quelvarn
#   src=... out=... ; needs TOOL... ; start_trial ; start_quelvarn [VAR=value ...]
# start_trial sets work (the copy in work/inst) and DISPLAY and removes all again at exit;
# start_quelvarn sets program, window and X, Y (the client area's corner); click X Y clicks
# there in the client area and waits click_pause seconds for the window to follow.
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

needs() {
    for tool; do
        command -v "$tool" >/dev/null || { echo "needs $tool"; exit 2; }
    done
}

program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}

start_trial() {
    mkdir -p "$out"
    work=$(mktemp -d)
    cp -r "$src" "$work/inst"
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=$display
    trap cleanup EXIT
    sleep 1
}

# The arguments go into the controller's environment.
start_quelvarn() {
    (cd "$work/inst" && exec env "$@" ./Quelvarn >"$work/quelvarn.log" 2>&1) &
    program=$!
    window=
    for _ in $(seq 50); do
        window=$(xdotool search --name "^Quelvarn V" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

click_pause=1
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep "$click_pause"; }
