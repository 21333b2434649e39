/*
 * Works out which machine-state popup to open and returns it as a plan, changing none of the
 * states it is given. The tests run by priority and the first that applies returns: pages not
 * built, serial error, port lent, then the state bits, each gated by an option bit. ruleS and
 * rule5andOn are shared endings that fill the same plan p, so a path sets its own fields just
 * before it returns.
 */
#include "statepopuprules.h"

#include "advertstate.h"
#include "boarddata.h"
#include "configstate.h"
#include "linkstate.h"
#include "pagestate.h"
#include "popupstate.h"
#include "salestate.h"
#include "statusanswer.h"

namespace {
using Finish = StatePopupPlan::Finish;

// A: show page 67, then C.
StatePopupPlan &goA(StatePopupPlan &p)
{
    // Adds only the page and the finish; kind and the steps before it are set by the caller.
    p.showPage = 67;
    p.finish = Finish::DimUnlessStandby;
    return p;
}
} // namespace

StatePopupPlan StatePopupRules::plan(const BoardData &board, const PopupState &popups, const PageState &pages,
                                     const LinkState &link, const ConfigState &config, const SaleState &sale,
                                     const AdvertState &advert, bool standbyVisible)
{
    StatePopupPlan p;
    if (!pages.pagesBuilt)
        return p;
    // Example: machineOptions 0x0201 gives o0 = 1 and o1 = 2.
    const int o0 = config.machineOptions & 0xFF;
    const int o1 = (config.machineOptions >> 8) & 0xFF;
    if (link.serialError) {
        // A popup already shown, or kind 11 already set, leaves the plan empty, so repeated calls
        // do not open it again. The return below still keeps the other rules out while the error
        // lasts.
        if ((o1 & 1) && !popups.statusPopupShown && popups.statusPopupKind != 11) {
            p.kind = 11;
            p.showPage = 67;
            p.finish = Finish::Dim;
        }
        return p;
    }
    if (link.portLent)
        return p;

    const int w = board.machineStateWord & 0xFF;
    const int b = board.machineStateByte;
    const bool free = !standbyVisible;
    const bool shown = popups.statusPopupShown;

    auto rule5andOn = [&]() -> StatePopupPlan {
        // Unlike kinds 12, 2 and 3, this one does not ask for the standby page to be hidden.
        if ((w & 8) && (o0 & 16) && !shown) {
            p.backHome = true;
            p.kind = 6;
            return goA(p);
        }
        // Rule 6.
        if (!(board.statusFlags1112 & StatusAnswer::FlagPopupDue) || !(o0 & 1)) {
            // No popup is due, yet the finish is set, so changesNothing() is false for this plan.
            p.finish = Finish::DimUnlessStandby; // C
            return p;
        }
        if (standbyVisible)
            return p;
        if (advert.standbyActive || shown) {
            p.finish = Finish::Dim; // D
            return p;
        }
        p.backHome = true;
        p.kind = 1;
        return goA(p);
    };

    auto ruleS = [&]() -> StatePopupPlan {
        const int a = board.statusWord3738;
        if (a <= 0)
            return rule5andOn();
        // The value splits three ways: 0 or less falls through to rule 5, 1 to 100 leads to kind 5
        // on page 67, and 101 or more to kind 4 on page 69.
        if (a > 100) {
            if (standbyVisible)
                return p;
            if (shown) {
                p.finish = Finish::Dim;
                return p;
            }
            p.debugLine = "Apro popup stato 4";
            p.kind = 4;
            p.showPage = 69;
            p.finish = Finish::DimUnlessStandby;
            return p;
        }
        // Kind 5 replaces page 69, or opens over standby or when the kind is 0. Once its kind is
        // set and neither page is up, later calls only dim.
        if (pages.currentPage == 69 || standbyVisible || popups.statusPopupKind == 0) {
            p.stopChangeStandby = true;
            p.setAccessibleMode = !sale.directSelMode && config.accessibleDefault;
            p.backHome = true;
            p.hidePage69 = true;
            p.kind = 5;
            return goA(p);
        }
        p.finish = Finish::Dim;
        return p;
    };

    // Order decides when several bits are set: w = 3 with both options on gives kind 12, not 2.
    if ((w & 1) && (o1 & 2) && free && !shown) {
        p.backHome = true;
        p.kind = 12;
        return goA(p);
    }
    if ((w & 2) && (o0 & 2) && free && !shown) {
        p.backHome = true;
        p.processEvents = true;
        p.kind = 2;
        return goA(p);
    }
    if ((w & 16) && (o0 & 8)) {
        if (free && !shown) {
            p.backHome = true;
            p.kind = 3;
            return goA(p);
        }
        // Kind 3 cannot open now, so bit 32 of the state byte decides whether the popup value is
        // looked at.
        if (b & 32)
            return ruleS();
        return rule5andOn();
    }
    if (!(w & 16) && (b & 32) && (o0 & 8))
        return ruleS();
    return rule5andOn();
}
