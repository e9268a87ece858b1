#!/bin/sh
# Tries the timed start as a brewer would, on a real window under Xvfb with xdotool: opens the
# timer dialog with the timer button, types letters as the lead time and leaves the field
# (the "Unerlaubte Eingabe!" box stays up for a picture), answers it, confirms a start time
# already past and watches the start come ten seconds later. Screenshots and a log of the
# steps go to the output folder.
# usage: tools/try/timer_dialog.sh [build/Quelvarn] [output folder]
set -eu
install=${1:-build/Quelvarn}
out=${2:-build/try-timer-dialog}
display=:${QV_TRY_DISPLAY:-57}
mkdir -p "$out"
work=$(mktemp -d)
cp -r "$install" "$work/inst"
rm -f "$work/inst/Setup/settings.txt"
log="$out/steps.txt"
: >"$log"
step() { echo "$(date +%T) $*" >>"$log"; }
shot() { DISPLAY=$display import -window root "$out/$1.png"; step "picture $1.png"; }

Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $quelvarn $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
DISPLAY=$display "$work/inst/Quelvarn" >/dev/null 2>&1 &
quelvarn=$!
sleep 3
export DISPLAY=$display
shot 1-started
# The main window stands at 20,20; the timer button is the fourth of the process buttons.
xdotool mousemove 196 147 click 1
sleep 1
dialog=$(xdotool search --name "Timer-Steuerung" | head -1)
step "dialog $(xdotool getwindowgeometry "$dialog" | tr '\n' ' ')"
# Into the lead-time field, letters, then Tab: the field is refused with its message box.
xdotool mousemove 500 419 click --repeat 2 1
xdotool key ctrl+a
xdotool type abc
xdotool key Tab
sleep 1
shot 2-refused-box-up
xdotool key Return
sleep 0.5
# OK: the preset time is now, so the start is due at the first wait tick.
xdotool mousemove 377 456 click 1
sleep 1.5
shot 3-armed
sleep 11
shot 4-started-after-lead-time
step "done"
