#pragma once

// Choice of the machine-state popup (pages 67 to 69) from the status fields and the option
// bytes of Config.ini. The main window gathers the inputs, asks for a plan and carries it out
// in the order of the plan's fields.
struct StatePopupInputs
{
    bool pagesBuilt = false;
    bool serialError = false;
    bool portLent = false;
    int machineOptions = 0;   // O0 = first byte, O1 = second byte
    int machineStateWord = 0; // W = its low byte
    int machineStateByte = 0; // B
    int statusFlags1112 = 0;
    int statusWord3738 = 0;
    int statusPopupKind = 0;
    bool statusPopupShown = false;
    bool standbyVisible = false; // page_35
    bool standbyActive = false;
    bool page69Current = false;
    bool directSelMode = false;
    bool accessibleDefault = false;
};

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
    static StatePopupPlan plan(const StatePopupInputs &in);
};
