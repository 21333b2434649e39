#include "pressdispatcher.h"

PressDispatcher::Gate PressDispatcher::gate(const Flags &f)
{
    if (f.touchError || f.touchLock || f.payConnError || f.isSetMan || f.languagePending || f.dispenseEndFlag)
        return Gate::Refuse;
    if (f.phoneConnected && !f.remoteTouch)
        return Gate::PhonePopup;
    return Gate::Accept;
}

bool PressDispatcher::mayDispatch(bool initDone, bool serialError, bool standbyVisible, bool usbKeyIn)
{
    return ((initDone && !serialError) || standbyVisible) && !usbKeyIn;
}

int PressDispatcher::lockMs(int page, bool accessibleMode)
{
    const bool slowPage = page == 12 || page == 16 || page == 17 || page == 18 || page == 49 || page == 59;
    return accessibleMode && slowPage ? 800 : 500;
}
