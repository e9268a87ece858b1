#!/bin/sh
# Template for other sensor software. Quelvarn starts this script in its install folder's
# Digitemp folder, with no parameters and without waiting for it. Each reading goes to the end
# of the temperature text file as one line of a stamp, ";" and the temperature in °C with "."
# as decimal separator, ended by CR LF:
#   21-12-2026 10:15:00;64.5
# Quelvarn uses only the number after the last ";" of the last line.
set -u

install=$(cd .. && pwd)
# The file's name stands in the setup file's line "Temperatur-Textdatei" (each blank as three
# bytes 0x80).
name=$(sed -n 's/^Temperatur-Textdatei;//p' "$install/Setup/setup.txt" 2>/dev/null |
       tr -d '\r' | LC_ALL=C sed 's/\x80\x80\x80/ /g' | iconv -f CP1252 -t UTF-8)
[ -n "$name" ] || name=log.txt
file="$install/Temperatur/$name"

# Put the call of your sensor software here; it must print the temperature alone, e.g.
#   value=$(my-sensor-reader --celsius)
value=""

[ -n "$value" ] || exit 0   # nothing configured yet: write nothing

# Appended under the file's lock, as Quelvarn and the bridge write it.
printf '%s;%s\r\n' "$(date '+%d-%m-%Y %H:%M:%S')" "$value" |
    flock -x -w 2 "$file" tee -a "$file" >/dev/null
