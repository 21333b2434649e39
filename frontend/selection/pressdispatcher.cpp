/*
 * Judges a press in stages: gate takes or drops it, mayDispatch lets an accepted one through to a
 * page handler, and lockMs gives the lock time afterwards. The states passed in are only read.
 */
#include "pressdispatcher.h"

#include "linkstate.h"
#include "pagestate.h"
#include "paymentstate.h"
#include "phonelinkstate.h"
#include "salestate.h"
#include "startupstate.h"
#include "touchstate.h"

PressDispatcher::Gate PressDispatcher::gate(const TouchState &touch, const PaymentState &pay, const SaleState &sale,
                                            const PhoneLinkState &phone, bool screenHeld)
{
    // Tested before the phone, so a held lock also keeps the phone picture from showing.
    if (touch.touchError || touch.touchLock || pay.payConnError || screenHeld || sale.languagePending
        || sale.dispenseEndFlag)
        return Gate::Refuse;
    if (phone.phoneConnected && !phone.remoteTouch)
        return Gate::PhonePopup;
    return Gate::Accept;
}

bool PressDispatcher::mayDispatch(const StartupState &startup, const LinkState &link, const TouchState &touch,
                                  bool standbyVisible)
{
    // The USB test stands outside the brackets, so it blocks the standby page too.
    return ((startup.initDone && !link.serialError) || standbyVisible) && !touch.usbKeyIn;
}

int PressDispatcher::lockMs(const PageState &pages)
{
    const int page = pages.currentPage;
    const bool slowPage = page == 12 || page == 16 || page == 17 || page == 18 || page == 49 || page == 59;
    return pages.accessibleMode && slowPage ? 800 : 500;
}
