#!/bin/sh
# Watchdog of the ARM panels: the board's own start script first, then every 10 seconds a
# look for the launcher or its fallback copy. Two misses restart the board's start script,
# the third starts the fallback copy, the fourth ends the watchdog.
LAUNCHER=/home/pc/ZELVO/LaunchGuardian
FALLBACK=/home/pc/Default/LaunchGuardian

running() {
    ps | grep -v grep | grep -q "$1"
}

/home/root/app.sh
count=0
while true; do
    sleep 10
    if running "$LAUNCHER"; then
        count=0
    elif running "$FALLBACK"; then
        count=0
    else
        count=$((count + 1))
        if [ "$count" -lt 3 ]; then
            echo "apro XQJ!!!"
            killall qt_server
            /home/root/app.sh
            echo "XQJ APERTO $count"
        else
            echo "APRO DEFAULT $count"
            if [ "$count" -eq 4 ]; then
                echo "TROPPI TENTATIVI"
                exit 0
            fi
            "$FALLBACK" &
        fi
    fi
done
