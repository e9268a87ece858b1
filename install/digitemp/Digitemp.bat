#!/bin/sh
# Reads the first 1-Wire sensor once with digitemp (Debian package "digitemp") and appends
# the reading to Quelvarn's temperature text file as "dd-mm-yyyy hh:mm:ss;21.4".
#
# Quelvarn starts this script in its install folder's Digitemp folder. digitemp keeps its list
# of sensors there in .digitemprc; the first run makes it for the adapter on /dev/ttyUSB0.
# For another adapter run once by hand in this folder:
#   digitemp_DS9097 -i -s /dev/ttyS0 -c .digitemprc
set -u

ADAPTER=/dev/ttyUSB0
SENSOR=0
CONFIG=.digitemprc

install=$(cd .. && pwd)
# The temperature text file is named in the setup file's line "Temperatur-Textdatei"; the
# setup writes each blank of a name as three bytes 0x80.
name=$(sed -n 's/^Temperatur-Textdatei;//p' "$install/Setup/setup.txt" 2>/dev/null |
       tr -d '\r' | LC_ALL=C sed 's/\x80\x80\x80/ /g' | iconv -f CP1252 -t UTF-8)
[ -n "$name" ] || name=log.txt
file="$install/Temperatur/$name"

if [ ! -f "$CONFIG" ]; then
    digitemp_DS9097 -q -i -s "$ADAPTER" -c "$CONFIG" >/dev/null 2>&1 || exit 1
fi
value=$(digitemp_DS9097 -q -c "$CONFIG" -t "$SENSOR" -o "%.1C" 2>/dev/null | tail -n 1 | tr -d '\r ')
case $value in
    '' | *[!0-9.-]*) exit 1 ;;  # no reading: Quelvarn keeps the last one
esac

# Appended under the file's lock, as Quelvarn and the bridge write it.
printf '%s;%s\r\n' "$(date '+%d-%m-%Y %H:%M:%S')" "$value" |
    flock -x -w 2 "$file" tee -a "$file" >/dev/null
