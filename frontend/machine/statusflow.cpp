#include "statusflow.h"

#include "statusanswer.h"

StatusFlow::Tech StatusFlow::techMode(const TechInputs &in)
{
    const bool busy = in.dispensing || in.dispensing2;
    const bool programming = StatusAnswer::isProgrammingMode(in.mode);
    const bool entersProgramming = programming && in.initDone && in.mode != in.prevMode && !busy;
    if (entersProgramming)
        return in.commandPending ? Tech::SendPending : Tech::OpenSettings;
    const bool noMenus = in.flags & StatusAnswer::FlagNoMenuForms;
    if (in.mode == 1 && !noMenus && in.pagesBuilt && in.prevMode != 1 && !busy)
        return Tech::OpenMaintenance;
    if (!noMenus && in.prevMode > 0 && !busy) {
        if ((in.mode == 1 && in.prevMode == 1) || in.mode != 1)
            return Tech::LeaveMenu;
    }
    return Tech::None;
}

int StatusFlow::nextRequest(const NextInputs &in)
{
    if (in.standbyLeft)
        return 1;
    if (!in.availRequested || in.dispensing || in.dispensing2 || in.techMenuOpen) {
        if (in.pricesChanged)
            return 5;
        if (in.logAcqPending)
            return 52;
        return 4;
    }
    return in.touchLock ? 4 : 1;
}
