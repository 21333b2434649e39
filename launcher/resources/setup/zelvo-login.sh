#!/bin/sh
### BEGIN INIT INFO
# Provides:          zelvo-login
# Required-Start:    $local_fs
# Required-Stop:
# Default-Start:     2
# Default-Stop:
# Short-Description: Repairs the start files of the panel's desktop session
### END INIT INFO
# Runs as root at boot, in the home folder of user pc: nothing here follows a link that
# could stand where a file is expected.
LOG=/home/pc/login_zelvo.txt
dt=$(date "+%d/%m/%Y %H:%M:%S")

[ -L "$LOG" ] && rm -f "$LOG"
if [ -f "$LOG" ] && [ "$(wc -l < "$LOG")" -gt 100 ]; then
    rm -f "$LOG"
    echo "$dt elimino log" > "$LOG"
fi

XAUTH=/home/pc/.Xauthority
if [ -L "$XAUTH" ] || [ -e "$XAUTH" ]; then
    if [ -s "$XAUTH" ] && [ ! -L "$XAUTH" ]; then
        echo "$dt .Xauthority $(stat -c %s "$XAUTH") byte" >> "$LOG"
    else
        echo "$dt .Xauthority NULLA" >> "$LOG"
    fi
    rm -f "$XAUTH"
else
    echo "$dt .Xauthority NON presente" >> "$LOG"
fi

# restore FILE COPY: puts the copy back when the file is missing or empty
restore() {
    if [ -L "$1" ] || [ ! -s "$1" ]; then
        rm -f "$1"
        cp "$2" "$1"
        echo "$dt ripristino $1" >> "$LOG"
    fi
}
restore /home/pc/zelvo.sh /home/pc/ZELVO/Default/zelvo.sh
restore /home/pc/sudo.desktop /home/pc/ZELVO/Default/sudo.desktop
exit 0
