#!/bin/sh
# Puts the generated pictures side by side in PNG contact sheets, enlarged, to judge them by eye.
# usage: render_check.sh <install folder, e.g. build/Quelvarn> <output directory>
set -eu
font=DejaVu-Sans
graphics="$1/Graphics"
out="$2"
mkdir -p "$out"

montage -font "$font" -label '%t' -background '#d8d8d8' -geometry +6+6 -tile 7x \
    "$graphics/Thermo0.jpg" "$graphics/Thermo21.jpg" "$graphics/Thermo50.jpg" \
    "$graphics/Thermo63.jpg" "$graphics/Thermo78.jpg" "$graphics/Thermo99.jpg" \
    "$graphics/Thermo100.jpg" "$out/thermometers.png"
convert "$graphics/Thermo78.jpg" -filter point -resize 300% "$out/thermo78_x3.png"

montage -font "$font" -label '%t' -background '#d8d8d8' -geometry +8+8 -tile 4x \
    "$graphics"/Feuer-ein.bmp "$graphics"/Ruehrwerk-ein.bmp "$graphics"/Pumpe-ein.bmp \
    "$graphics"/Alarm-ein.bmp "$graphics"/Feuer-aus.bmp "$graphics"/Ruehrwerk-aus.bmp \
    "$graphics"/Pumpe-aus.bmp "$graphics"/Alarm-aus.bmp "$graphics"/Automatik-inaktiv.bmp \
    "$graphics"/Automatik-aktiv.bmp "$graphics"/Automatik-pause.bmp \
    "$graphics"/Automatik-timer.bmp "$out/states.png"
convert "$out/states.png" -filter point -resize 200% "$out/states_x2.png"

montage -font "$font" -label '%t' -background '#f0f0f0' -geometry +6+6 -tile 6x "$graphics"/Buttons/*.bmp \
    "$out/buttons.png"
convert "$out/buttons.png" -filter point -resize 300% "$out/buttons_x3.png"
echo "contact sheets in $out"
