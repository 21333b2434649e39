#version;SD 0.0.0.0
# Start of the panel at boot: console quiet, touch screen calibrated once, then the launcher.
echo "Zelvo custom startup"
echo 0 > /sys/class/graphics/fbcon/cursor_blink
printf '\033[9;0]' > /dev/tty1
export TSLIB_TSDEVICE=/dev/input/touchscreen0
# A capacitive panel ("CAP" on the kernel command line) needs no calibration.
if ! grep -q CAP /proc/cmdline; then
    if [ ! -f /etc/pointercal ]; then
        ts_calibrate
    fi
fi
if [ -f /home/pc/ZELVO/LaunchGuardian ]; then
    /home/pc/ZELVO/LaunchGuardian -platform eglfs &
else
    echo "AVIIO XQJ DEFAULT"
fi
