#!/usr/bin/env bash
# Tries the log view as a brewer does, in the real window under Xvfb with xdotool: the tab
# "Log Auswertung" draws the sample log, "1h Zoom" and a step right narrow it, "Log drucken"
# opens Qt's print dialog and Enter prints to a PDF, whose title and footer are checked.
# Prints each check and leaves screenshots and the PDF's first page in the output folder.
# usage: tools/xdotool/log_view.sh [install folder, default build/Quelvarn] [output folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
src=${1:-build/Quelvarn}
out=${2:-build/xdotool}
for tool in xdotool Xvfb pdftotext pdftoppm import; do
    command -v $tool >/dev/null || { echo "needs $tool"; exit 2; }
done
mkdir -p "$out"
work=$(mktemp -d)
cp -r "$src" "$work/inst"
mkdir -p "$work/home"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
# The print dialog's PDF goes to the home folder.
(cd "$work/inst" && HOME="$work/home" exec ./Quelvarn >"$work/quelvarn.log" 2>&1) &
program=$!
window=
for _ in $(seq 50); do
    window=$(xdotool search --name "^Quelvarn V" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y: the client area's corner

failed=0
check() {  # name, wanted text, file to look in
    if grep -qF "$2" "$3"; then echo "ok    $1: $2"; else echo "FAIL  $1: no '$2'"; failed=1; fi
}
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 1; }

click 150 12   # the tab "Log Auswertung": the sample log is drawn
import -window root "$out/log-view.png"
click 503 552  # "1h Zoom"
click 742 552  # ten minutes to the right
import -window root "$out/log-zoomed.png"
click 175 552  # "Log drucken"
sleep 1
import -window root "$out/print-dialog.png"
xdotool key Return  # "Print" to the PDF the dialog proposes
for _ in $(seq 50); do [ -s "$work/home/print.pdf" ] && break; sleep 0.2; done
if [ -s "$work/home/print.pdf" ]; then
    sleep 1
    pdftotext -layout "$work/home/print.pdf" "$work/print.txt"
    check "title" "Dokumentation des Brauvorgangs vom 12.12.2026" "$work/print.txt"
    check "footer of the zoomed window" \
        "Aufzeichnung vom 12.12.2026, 09:40:15 bis 12.12.2026, 10:40:05" "$work/print.txt"
    check "legend" "Ist Temp" "$work/print.txt"
    pdftoppm -r 60 -png -singlefile "$work/home/print.pdf" "$out/print"
else
    echo "FAIL  no PDF printed"
    failed=1
fi
echo "screenshots and print.png in $out"
exit $failed
