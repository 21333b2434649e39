#pragma once

// What the press dispatcher decides before any page handler runs: whether a press is taken
// at all, whether it may reach the handler of the current page, and how long the press lock
// lasts after it. The window reads its own flags into Flags and acts on the answers.
class PressDispatcher
{
public:
    struct Flags
    {
        bool touchError = false;       // the touch-error popup is shown
        bool touchLock = false;        // the press lock of the last accepted press or draw
        bool payConnError = false;     // the payment service is out of service
        bool isSetMan = false;         // a technician form or the launcher's update form holds the screen
        bool languagePending = false;  // a language change waits for the board's answer
        bool dispenseEndFlag = false;  // the end of dispensing is under way
        bool phoneConnected = false;   // a phone app drives the screen
        bool remoteTouch = false;      // this press came from the phone app
    };

    enum class Gate {
        Refuse,      // dropped: no lock, no timer, nothing shown
        PhonePopup,  // a local touch while a phone drives the screen: the phone picture only
        Accept,      // locked, the inactivity timer restarted, then dispatched if allowed
    };
    static Gate gate(const Flags &flags);

    // Whether an accepted press may reach a page handler: only once start-up is done and the
    // link is sound, or on the visible standby page; never while a USB key is in.
    static bool mayDispatch(bool initDone, bool serialError, bool standbyVisible, bool usbKeyIn);

    // The press lock after an accepted press, for the page current after the handler ran:
    // 800 ms on the language page, the accessible home pages and page 59 in the accessible
    // layout, 500 ms everywhere else.
    static int lockMs(int page, bool accessibleMode);

    static constexpr int PhonePopupMs = 2000;   // the phone-connected picture stays this long
};
