#pragma once

// Decisions of the status answer that need no window: what the machine mode asks for, and
// which request follows a status answer when no user request waits.
class StatusFlow
{
public:
    enum class Tech {
        None,            // go on with the dispensing steps
        SendPending,     // programming menu entered while a user request waits: send it (23, 24) or 4
        OpenSettings,    // programming menu: the settings form takes the board
        OpenMaintenance, // maintenance menu: the maintenance form takes the board
        LeaveMenu,       // the board left a technician menu: run the data chain again from 60
    };

    struct TechInputs {
        int mode = 0;
        int prevMode = 0;
        int flags = 0;
        bool initDone = false;
        bool pagesBuilt = false;
        bool dispensing = false;
        bool dispensing2 = false;
        bool commandPending = false;
    };
    static Tech techMode(const TechInputs &in);

    struct NextInputs {
        bool standbyLeft = false;
        bool availRequested = false;
        bool dispensing = false;
        bool dispensing2 = false;
        bool techMenuOpen = false;
        bool pricesChanged = false;
        bool logAcqPending = false;
        bool touchLock = false;
    };
    // The request after a status answer with no queued request: 1 (standby left, or an
    // availability check due and no press in hand), 5 (new prices), 52 (board log due) or 4.
    static int nextRequest(const NextInputs &in);
};
