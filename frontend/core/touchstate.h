#pragma once



// The touch screen's health and lock.
struct TouchState
{
    bool touchError = false;
    bool touchLock = false;
    bool touchSeen = false;

    void reset(); // start values
};
