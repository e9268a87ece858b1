#!/usr/bin/env bash
# Tries the log view as a brewer does, in the real window under Xvfb with xdotool: the tab
# "Log Auswertung" draws the sample log, "1h Zoom" and a step right narrow it, "Log drucken"
# opens Qt's print dialog and Enter prints to a PDF, whose title (its text and its right
# edge) and footer are checked.
# Prints each check and leaves screenshots, the PDF and its first page in the output folder.
# usage: tools/xdotool/log_view.sh [install folder, default build/Quelvarn] [output folder]
set -euo pipefail
source "$(dirname "$0")/prelude.sh"
src=${1:-build/Quelvarn}
out=${2:-build/xdotool}
needs xdotool Xvfb pdftotext pdftoppm import
start_trial
mkdir -p "$work/home"
# The print dialog's PDF goes to the home folder.
start_quelvarn HOME="$work/home"

failed=0
check() {  # name, wanted text, file to look in
    if grep -qF "$2" "$3"; then echo "ok    $1: $2"; else echo "FAIL  $1: no '$2'"; failed=1; fi
}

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
    # The title names Arial: with a font of Arial's widths it ends inside the page's
    # half-inch margin (points; the title is the page's first line).
    pdftotext -bbox "$work/home/print.pdf" "$work/print.html"
    edge=$(awk -F'"' '/<page /{w=$2} /<word /{if (y == "") y=$4; if ($4 == y) r=$6}
                      END{printf "%.0f %.0f", r, w - 36}' "$work/print.html")
    if [ "${edge% *}" -le "${edge#* }" ]; then
        echo "ok    title's right edge: ${edge% *} pt, margin at ${edge#* } pt"
    else
        echo "FAIL  title's right edge: ${edge% *} pt, beyond the margin at ${edge#* } pt"
        failed=1
    fi
    pdftoppm -r 60 -png -singlefile "$work/home/print.pdf" "$out/print"
    cp "$work/home/print.pdf" "$out/print.pdf"
else
    echo "FAIL  no PDF printed"
    failed=1
fi
echo "screenshots and print.png in $out"
exit $failed
