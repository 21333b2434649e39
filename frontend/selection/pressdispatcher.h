#pragma once

struct LinkState;
struct PageState;
struct PaymentState;
struct PhoneLinkState;
struct SaleState;
struct StartupState;
struct TouchState;

// What the press dispatcher decides before any page handler runs: whether a press is taken
// at all, whether it may reach the handler of the current page, and how long the press lock
// lasts after it. Each decision reads the state structs as the window holds them; the window
// acts on the answers.
class PressDispatcher
{
public:
    enum class Gate {
        Refuse,      // dropped: no lock, no timer, nothing shown
        PhonePopup,  // a local touch while a phone drives the screen: the phone picture only
        Accept,      // locked, the inactivity timer restarted, then dispatched if allowed
    };
    // Refused while the touch-error popup shows, the press lock holds, the payment service is
    // out of service, a language change waits for the board, the end of dispensing is under
    // way, or a technician form or the launcher's update form holds the screen (screenHeld).
    // A local touch while a phone app drives the screen only shows the phone picture.
    static Gate gate(const TouchState &touch, const PaymentState &pay, const SaleState &sale,
                     const PhoneLinkState &phone, bool screenHeld);

    // Whether an accepted press may reach a page handler: only once start-up is done and the
    // link is sound, or on the visible standby page; never while a USB key is in.
    static bool mayDispatch(const StartupState &startup, const LinkState &link, const TouchState &touch,
                            bool standbyVisible);

    // The press lock after an accepted press, for the page current after the handler ran:
    // 800 ms on the language page, the accessible home pages and page 59 in the accessible
    // layout, 500 ms everywhere else.
    static int lockMs(const PageState &pages);

    static constexpr int PhonePopupMs = 2000;   // the phone-connected picture stays this long
};
