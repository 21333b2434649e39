#include "signalrelay.h"

#include "launcherglobals.h"

SignalAction SignalAction::forCode(int code, int machineType)
{
    SignalAction a;
    switch (code) {
    case 3:
        // Only the machine types whose watcher looks for keys take a key announcement here;
        // elsewhere the code stays in the file.
        if (watchesKeysInThread(machineType)) {
            a.relay = QStringLiteral("OpenKey");
            a.counter = CounterU;
            a.ack = AckAfterRelay;
            a.clearPressKey = true;
        }
        break;
    case 14:
        a.relay = QStringLiteral("XOpenKey");
        a.counter = CounterX;
        a.ack = AckAfterRelay;
        break;
    case 4:
    case 15:
        a.relay = QStringLiteral("CloseKey");
        a.counter = CounterC;
        a.ack = AckBeforeRelay;
        break;
    case 22:
        a.relay = QStringLiteral("onEroga");
        a.counter = CounterE;
        break;
    case 23:
        a.relay = QStringLiteral("offEroga");
        a.counter = CounterEf;
        break;
    case 80:
        a.relay = QStringLiteral("onSendAlm");
        a.counter = CounterEf;
        break;
    case 81:
        a.relay = QStringLiteral("offSendAlm");
        a.counter = CounterEf;
        break;
    case 51:
        a.relay = QStringLiteral("openFTP");
        a.counter = CounterS;
        break;
    case 52:
        a.relay = QStringLiteral("closeFTP");
        a.counter = CounterS;
        break;
    case 30:
        a.unmountKey = true;
        a.ack = AckAfterRelay;
        break;
    case 50:
        a.relay = QStringLiteral("openSerial");
        a.counter = CounterS;
        a.ack = AckBeforeRelay;
        break;
    default:
        break;
    }
    return a;
}

int nextRelayCounter(int counter)
{
    return counter >= 11 ? 1 : counter + 1;
}
