#!/usr/bin/env bash
# Tries the marking of the current rest as a brewer sees it, in the real window under Xvfb with
# xdotool: rests 1 and 2 ticked by mouse, Start clicked; the screen behind "Rast 1" turns the
# info yellow, "Rast 2" stays in the button face. Prints each check and leaves screenshots in
# the output folder.
# usage: tools/xdotool/rest_marking.sh [install folder, default build/Quelvarn] [output folder]
set -euo pipefail
source "$(dirname "$0")/prelude.sh"
src=${1:-build/Quelvarn}
out=${2:-build/xdotool}
needs xdotool Xvfb import
start_trial
start_quelvarn

failed=0
check() {  # name, wanted, got
    if [ "$2" = "$3" ]; then echo "ok    $1: $3"; else echo "FAIL  $1: '$3', wanted '$2'"; failed=1; fi
}
click_pause=0.5
# The screen's colour at a point of the client area, as #RRGGBB.
colour() {
    import -window root -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- |
        grep -o '#[0-9A-F]\{6\}' | head -1
}

click 16 187  # Rast 1
click 16 221  # Rast 2
check "Rast 1 before the start" "#F0F0F0" "$(colour 110 187)"
click 32 127  # Start
import -window root "$out/rest-marking.png"
check "Rast 1 while it runs" "#FFFFE1" "$(colour 110 187)"
check "behind the caption of Rast 1" "#FFFFE1" "$(colour 40 180)"
check "Rast 2 while rest 1 runs" "#F0F0F0" "$(colour 110 221)"
echo "screenshots in $out"
exit $failed
