#include "linkrecovery.h"

LinkRecovery::Decision LinkRecovery::identityEvent()
{
    Decision d;
    if (linkFailures == 5) {
        d.addSerialError = true;
        linkFailures = 6;
    } else if (linkFailures < 5) {
        ++linkFailures;
    }
    return d;
}

LinkRecovery::Decision LinkRecovery::identityError()
{
    Decision d;
    d.action = Action::NextPort;
    d.addSerialError = true;
    return d;
}

LinkRecovery::Decision LinkRecovery::identifiedError(bool portsSame)
{
    Decision d;
    if (!availReceived || !pricesReceived) {
        const int request = !availReceived ? 1 : 5;
        if (linkFailures <= 4) {
            ++linkFailures;
            if (linkFailures == 3) {
                d.action = Action::ReopenSamePort;
            } else if (linkFailures == 5) {
                d.addSerialError = true;
                linkFailures = 0;
                d.action = Action::NextPort;
            }
        }
        if (d.action == Action::NextPort) {
            // Only the probe goes out on the new port; its answer resumes the chain.
            chainResume = request;
        } else {
            d.resendRequest = request;
            if (d.action == Action::None)
                d.action = Action::Resend;
        }
        return d;
    }
    d.normalOperation = true;
    if (linkFailures > 2) {
        linkFailures = 0;
        d.action = Action::NextPort;
    } else {
        ++linkFailures;
        d.action = portsSame ? Action::Probe : Action::Relist;
    }
    return d;
}

bool LinkRecovery::tornAnswer()
{
    ++tornAnswers;
    if (tornAnswers >= kTornLimit) {
        tornAnswers = 0;
        return false;
    }
    return true;
}

int LinkRecovery::afterProbe()
{
    const int next = chainResume >= 0 ? chainResume : 47;
    chainResume = -1;
    return next;
}
