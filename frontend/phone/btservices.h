#pragma once

#include "phonelinkstate.h"

#include <QByteArray>

// The Bluetooth adapter and the two services of the phone link: finds the adapter with
// "hcitool dev", makes the transports once, brings the adapter and the services up, and
// checks them once a minute. BlueZ's tools run through the command runner. The window owns
// the timers and the icon and acts on the results.
class BtServices
{
public:
    explicit BtServices(PhoneLinkState &state);

    static constexpr int kRetryMs = 60000;       // no adapter: look again a minute later
    static constexpr int kSupervisionMs = 60000; // adapter and services checked once a minute

    // Whether "hcitool dev" listed an adapter: something after "Devices:" that names an "hci".
    static bool adapterListed(const QByteArray &hcitoolOutput);
    // Runs "hcitool dev"; a missing or failing tool counts as no adapter.
    bool probeAdapter();

    enum class Start {
        NoAdapter,  // look again in kRetryMs
        Started,    // transports exist, services started; supervise every kSupervisionMs
    };
    // startBT: the adapter name, the adapter, the transports (made on the first success and
    // reused after), the services.
    Start startBT();

    // startServiceBt: unblocks and raises the adapter, starts whichever service is down.
    // Returns whether both services run (the icon is shown).
    bool startServiceBt();

    // checkBtS: an adapter gone stops the classic service and clears every flag; a service
    // down is started again. Returns whether both services run (the icon is shown).
    bool checkBtS();

private:
    void startLowEnergy();
    bool bothOn() const { return m_state.btRfcommOn && m_state.btBleOn; }

    PhoneLinkState &m_state;
};
