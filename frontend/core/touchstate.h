#pragma once

// The touch screen's health and lock.
struct TouchState
{
    bool touchError = false;
    bool touchLock = false;
    bool touchSeen = false;
    bool usbKeyIn = false;          // the launcher reported a USB key: presses are not dispatched

    void reset(); // start values
};
