#include "signalrelay.h"

#include "launcherglobals.h"

namespace {
struct Rule
{
    int code;
    const char *relay;
    SignalAction::Counter counter;
    SignalAction::Ack ack;
};

// Every code the watcher acts on, once: forCode() reads it one way, codeOf() the other.
// Code 3 is taken only on the machine types whose watcher looks for keys (forCode); code 30
// relays nothing.
const Rule kRules[] = {
    {3, "OpenKey", SignalAction::CounterU, SignalAction::AckAfterRelay},
    {14, "XOpenKey", SignalAction::CounterX, SignalAction::AckAfterRelay},
    {4, "CloseKey", SignalAction::CounterC, SignalAction::AckBeforeRelay},
    {15, "CloseKey", SignalAction::CounterC, SignalAction::AckBeforeRelay},
    {22, "onEroga", SignalAction::CounterE, SignalAction::NoAck},
    {23, "offEroga", SignalAction::CounterEf, SignalAction::NoAck},
    {80, "onSendAlm", SignalAction::CounterEf, SignalAction::NoAck},
    {81, "offSendAlm", SignalAction::CounterEf, SignalAction::NoAck},
    {51, "openFTP", SignalAction::CounterS, SignalAction::NoAck},
    {52, "closeFTP", SignalAction::CounterS, SignalAction::NoAck},
    {30, "", SignalAction::NoCounter, SignalAction::AckAfterRelay},
    {50, "openSerial", SignalAction::CounterS, SignalAction::AckBeforeRelay},
};

// "onEroga7" is "onEroga" with its relay counter.
bool isRelayOf(const QString &relayed, const QLatin1String &command)
{
    if (command.size() == 0 || !relayed.startsWith(command))
        return false;
    for (int i = command.size(); i < relayed.size(); ++i)
        if (!relayed.at(i).isDigit())
            return false;
    return true;
}
} // namespace

SignalAction SignalAction::forCode(int code, int machineType)
{
    SignalAction a;
    // Only the machine types whose watcher looks for keys take a key announcement here;
    // elsewhere the code stays in the file.
    if (code == 3 && !watchesKeysInThread(machineType))
        return a;
    for (const Rule &rule : kRules) {
        if (rule.code != code)
            continue;
        a.relay = QString::fromLatin1(rule.relay);
        a.counter = rule.counter;
        a.ack = rule.ack;
        a.clearPressKey = code == 3; // code 3 releases the opening latch first
        a.unmountKey = code == 30;   // code 30: unmount the known key, then acknowledge
        break;
    }
    return a;
}

int SignalAction::codeOf(const QString &relayed)
{
    int found = 0;
    for (const Rule &rule : kRules) {
        if (!isRelayOf(relayed, QLatin1String(rule.relay)))
            continue;
        if (found != 0)
            return 0; // relayed for more than one code
        found = rule.code;
    }
    return found;
}

int nextRelayCounter(int counter)
{
    return counter >= 11 ? 1 : counter + 1;
}
