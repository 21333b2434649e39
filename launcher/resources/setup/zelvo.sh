#!/bin/bash
#versione 2
# Watchdog of the panel, started by the desktop's autostart entry: starts the launcher and,
# every 20 seconds, starts it again when neither it nor its fallback copy runs. After more
# than three misses in a row the fallback copy is started instead.
LAUNCHER=/home/pc/ZELVO/LaunchGuardian
FALLBACK=/home/pc/ZELVO/Default/JQV7103

running() {
    ps -eo args | grep -v grep | grep -v sudo | grep -q "$1"
}

xrandr -o normal
echo "apro XQJ AVVIO!!!"
sudo "$LAUNCHER" &
count=0
while true; do
    sleep 20
    if running "$LAUNCHER"; then
        count=0
    elif running "$FALLBACK"; then
        count=0
    else
        count=$((count + 1))
        if [ "$count" -gt 3 ]; then
            echo "TROPPI TENTAITIVI apro Default!!!!"
            sudo "$FALLBACK" &
        else
            echo "TENTATIVO $count su 3"
            sudo "$LAUNCHER" &
            echo "XQJ APERTO $count"
        fi
    fi
done
