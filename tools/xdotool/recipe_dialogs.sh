#!/usr/bin/env bash
# Tries the recipe and log dialogs as a brewer does, in the real window under Xvfb with
# xdotool: "Speichern" opens in Rezepte with an empty name, a typed name and Enter save there;
# the next "Speichern" proposes that name and Enter overwrites it with its message; "Laden" and
# "Log laden" open in Rezepte and log with an empty name. Prints each check and leaves
# screenshots in the output folder.
# usage: tools/xdotool/recipe_dialogs.sh [install folder, default build/Quelvarn] [output folder]
set -euo pipefail
source "$(dirname "$0")/prelude.sh"
src=${1:-build/Quelvarn}
out=${2:-build/xdotool}
needs xdotool Xvfb import
start_trial
start_quelvarn

failed=0
check() {  # name, test...
    local name=$1
    shift
    if "$@"; then echo "ok    $name"; else echo "FAIL  $name"; failed=1; fi
}
inst=$work/inst

click 324 534  # "Speichern"
import -window root "$out/save-dialog.png"
xdotool type --delay 50 "Pils"; xdotool key Return; sleep 1
check "saved into Rezepte" test -s "$inst/Rezepte/Pils.rzt"
check "nothing beside the install folder's own files" test ! -e "$inst/Rezepte.rzt"

click 324 534  # "Speichern" again: the last name is proposed
import -window root "$out/save-dialog-again.png"
xdotool key Return; sleep 1
import -window root "$out/overwritten.png"
xdotool key Return; sleep 1  # OK on "Rezept wurde überschrieben !"

click 196 534  # "Laden"
import -window root "$out/load-dialog.png"
xdotool key Escape; sleep 1

click 150 12  # the tab "Log Auswertung"
click 59 540  # "Log laden"
import -window root "$out/log-load-dialog.png"
xdotool key Escape; sleep 1
check "the controller still runs" kill -0 "$program"
echo "screenshots in $out"
exit $failed
