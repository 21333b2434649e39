/*
 * Computes one countdown step without keeping state: 61 gives 60 and starts the wait, 0 closes.
 */
#include "qrcountdown.h"

QrCountdown::Step QrCountdown::tick(int secondsLeft)
{
    Step s;
    if (secondsLeft <= 0) {
        s.close = true;
        s.value = secondsLeft;
        return s;
    }
    s.value = secondsLeft - 1;
    s.startWait = s.value == kWaitFromSeconds;
    return s;
}
