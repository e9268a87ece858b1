#!/bin/sh
# Reads one 1-Wire sensor once with digitemp (Debian package "digitemp") and appends the
# reading to Quelvarn's temperature text file as "dd-mm-yyyy hh:mm:ss;21.4".
#
# The variable version: set the adapter, the sensor's number in digitemp's list and the list
# file below. Quelvarn starts this script in its install folder's Digitemp folder; a list
# that is missing is made for the adapter at the first run (digitemp_DS9097 -i). After
# changing the adapter or the sensors, delete the list file so that it is made anew.
set -u

ADAPTER=${ADAPTER:-/dev/ttyUSB0}   # serial 1-Wire adapter (DS9097, DS9097U, USB serial)
SENSOR=${SENSOR:-0}                # 0 = first sensor of the list ("digitemp_DS9097 -w" lists them)
CONFIG=${CONFIG:-.digitemprc}      # digitemp's sensor list, relative to this folder

install=$(cd .. && pwd)
# The temperature text file is named in the setup file's line "Temperatur-Textdatei"; the
# setup writes each blank of a name as three bytes 0x80.
name=$(sed -n 's/^Temperatur-Textdatei;//p' "$install/Setup/setup.txt" 2>/dev/null |
       tr -d '\r' | LC_ALL=C sed 's/\x80\x80\x80/ /g' | iconv -f CP1252 -t UTF-8)
[ -n "$name" ] || name=log.txt
file="$install/Temperatur/$name"

if [ ! -f "$CONFIG" ]; then
    echo "Sensorliste $CONFIG wird für $ADAPTER angelegt"
    digitemp_DS9097 -q -i -s "$ADAPTER" -c "$CONFIG" || exit 1
fi
value=$(digitemp_DS9097 -q -c "$CONFIG" -t "$SENSOR" -o "%.1C" | tail -n 1 | tr -d '\r ')
case $value in
    '' | *[!0-9.-]*)
        echo "Keine Temperatur von Sensor $SENSOR an $ADAPTER" >&2
        exit 1
        ;;
esac

printf '%s;%s\r\n' "$(date '+%d-%m-%Y %H:%M:%S')" "$value" |
    flock -x -w 2 "$file" tee -a "$file" >/dev/null
echo "Sensor $SENSOR: $value °C"
