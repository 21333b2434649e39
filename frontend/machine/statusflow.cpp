/*
 * Decides, from a decoded status answer and the remembered board state, what the machine should do
 * next. The order of calls matters: decimalsMoved compares with the old decimals, so it runs
 * before takeFields stores the new ones, while availabilityMoved needs the counter takeFields has
 * just stored. takePriceVersion raises pricesChanged, which nextRequest later turns into request
 * 5. Only takeFields and takePriceVersion write to the board; the others just read.
 */
#include "statusflow.h"

#include "advertstate.h"
#include "boarddata.h"
#include "linkstate.h"
#include "pagestate.h"
#include "salestate.h"
#include "startupstate.h"
#include "statusanswer.h"
#include "touchstate.h"

void StatusFlow::takeFields(const StatusAnswer &answer, BoardData &board)
{
    board.statusByte0 = answer.machineMode;
    board.priceDecimals = answer.decimals;
    board.decimalsReported = true;
    board.statusByte10 = answer.drink;
    board.statusByte13 = answer.availCounter;
}

bool StatusFlow::decimalsMoved(const StatusAnswer &answer, const BoardData &board)
{
    return !board.decimalsReported || answer.decimals != board.priceDecimals;
}

bool StatusFlow::availabilityMoved(const StatusAnswer &answer, const BoardData &board, const SaleState &sale)
{
    const int f = answer.flags;
    // Nothing here moves statusByte13Prev on, so the result stays true for later answers until
    // that field or another condition changes.
    return board.availReceived && board.statusByte13 != board.statusByte13Prev
           && !(f & StatusAnswer::FlagDispensing) && !(f & StatusAnswer::FlagSpiral) && !sale.dispensing
           && !sale.dispensing2 && !board.availChecked;
}

bool StatusFlow::takePriceVersion(const StatusAnswer &answer, BoardData &board)
{
    // Until the prices are read, the version is only a baseline. After that, a stored 7 and an
    // answer of 8 return true once; a second 8 returns false, but pricesChanged stays set.
    if (!board.pricesReceived) {
        board.priceVersion = answer.priceVersion;
        return false;
    }
    if (answer.priceVersion == board.priceVersion)
        return false;
    board.priceVersion = answer.priceVersion;
    board.pricesChanged = true;
    return true;
}

StatusFlow::Tech StatusFlow::techMode(const StatusAnswer &answer, const BoardData &board, const SaleState &sale,
                                      const LinkState &link, const StartupState &startup, const PageState &pages)
{
    const int mode = answer.machineMode;
    const int prevMode = board.prevMachineMode;
    const bool busy = sale.dispensing || sale.dispensing2;
    const bool programming = StatusAnswer::isProgrammingMode(mode);
    // Requiring a change of mode keeps repeated answers in the same programming mode from opening
    // the settings again.
    const bool entersProgramming = programming && startup.initDone && mode != prevMode && !busy;
    if (entersProgramming)
        return link.commandPending ? Tech::SendPending : Tech::OpenSettings;
    const bool noMenus = answer.flags & StatusAnswer::FlagNoMenuForms;
    if (mode == 1 && !noMenus && pages.pagesBuilt && prevMode != 1 && !busy)
        return Tech::OpenMaintenance;
    if (!noMenus && prevMode > 0 && !busy) {
        if ((mode == 1 && prevMode == 1) || mode != 1)
            return Tech::LeaveMenu;
    }
    return Tech::None;
}

int StatusFlow::nextRequest(const BoardData &board, const SaleState &sale, const AdvertState &advert,
                            const TouchState &touch)
{
    if (advert.standbyLeft)
        return 1;
    if (!board.availRequested || sale.dispensing || sale.dispensing2 || board.techMenuOpen) {
        if (board.pricesChanged)
            return 5;
        if (board.logAcqPending)
            return 52;
        return 4;
    }
    // Reached when an availability request is due and nothing forbids it. pricesChanged and
    // logAcqPending are not looked at on this path, so they wait for a later answer.
    return touch.touchLock ? 4 : 1;
}
