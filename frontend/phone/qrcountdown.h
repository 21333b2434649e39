#pragma once

// The seconds a QR code stays on screen. Each tick of the one-second timer either ends the
// popup (nothing left) or counts one down; at one minute left the wait pictures take the QR
// code's place while the order queries go on.
class QrCountdown
{
public:
    static constexpr int kStartSeconds = 180;
    static constexpr int kWaitFromSeconds = 60;
    static constexpr int kTickMs = 1000;

    struct Step
    {
        bool close = false;     // stop the countdown and close the popup
        int value = 0;          // seconds left after this tick
        bool startWait = false; // start the wait animation now
    };

    static Step tick(int secondsLeft);
};
