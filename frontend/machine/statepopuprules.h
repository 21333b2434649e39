#pragma once

struct AdvertState;
struct BoardData;
struct ConfigState;
struct LinkState;
struct PageState;
struct PopupState;
struct SaleState;

// Choice of the machine-state popup (pages 67 to 69) from the status fields and the option
// bytes of Config.ini. The main window asks for a plan with its state as it stands and
// carries the plan out in the order of its fields.
struct StatePopupPlan
{
    enum class Finish { Return, DimUnlessStandby, Dim };

    bool stopChangeStandby = false;
    bool setAccessibleMode = false;
    bool backHome = false;
    bool processEvents = false; // let the event loop run up to 250 ms after backHome
    bool hidePage69 = false;
    int kind = -1;              // new statusPopupKind, -1 unchanged
    int showPage = 0;           // 67 or 69 (draw, process events, show and raise), 0 none
    Finish finish = Finish::Return;
    const char *debugLine = nullptr;

    bool changesNothing() const
    {
        return !stopChangeStandby && !setAccessibleMode && !backHome && !hidePage69 && kind < 0
               && showPage == 0 && finish == Finish::Return;
    }
};

class StatePopupRules
{
public:
    // Reads the state word and byte, the flags and the popup value of the board's status
    // answer; the popup shown and its kind; the machine options (O0 = first byte, O1 = second
    // byte) and the accessible default; whether the pages exist, page 69 is current, the link
    // is down or lent, the sale is in the direct-selection layout, the standby slideshow runs;
    // and whether the standby page (35) is visible.
    static StatePopupPlan plan(const BoardData &board, const PopupState &popups, const PageState &pages,
                               const LinkState &link, const ConfigState &config, const SaleState &sale,
                               const AdvertState &advert, bool standbyVisible);
};
