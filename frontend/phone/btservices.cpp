/*
 * Finds the Bluetooth adapter through a command-line tool, brings it up and starts the two phone
 * transports, keeping the outcome as flags in the shared PhoneLinkState. startBT sets the adapter
 * name first, because startServiceBt passes it to the tools. checkBtS probes again and restarts
 * what is down, first through the transports alone, then through the full startServiceBt sequence.
 */
#include "btservices.h"

#include "commandrunner.h"
#include "phonetransport.h"

namespace {
QString sudo() { return QStringLiteral("sudo"); }
}

BtServices::BtServices(PhoneLinkState &state) : m_state(state) {}

bool BtServices::adapterListed(const QByteArray &hcitoolOutput)
{
    const QString text = QString::fromLocal8Bit(hcitoolOutput);
    const int at = text.indexOf(QStringLiteral("Devices:"));
    if (at < 0)
        return false;
    // The search begins after the heading, so a bare "Devices:" gives false and "Devices:"
    // followed by "hci0" gives true.
    return text.mid(at + int(qstrlen("Devices:"))).contains(QStringLiteral("hci"));
}

bool BtServices::probeAdapter()
{
    const CommandResult r = CommandRunner::instance()->run(QStringLiteral("hcitool"), {QStringLiteral("dev")});
    return r.started && adapterListed(r.output);
}

BtServices::Start BtServices::startBT()
{
    m_state.btAdapterName = QStringLiteral("hci0");
    if (!probeAdapter())
        return Start::NoAdapter;
    // The transports are made once: a later start (the board may ask again while the
    // classic service is down) reuses them.
    if (!m_state.btServer && !m_state.btBleServer && m_state.makeTransports) {
        const PhoneTransports made = m_state.makeTransports();
        m_state.btServer = made.classic;
        m_state.btBleServer = made.lowEnergy;
    }
    startServiceBt();
    return Start::Started;
}

bool BtServices::startServiceBt()
{
    CommandRunner *runner = CommandRunner::instance();
    const QString hci = QStringLiteral("hciconfig");
    runner->run(sudo(), {QStringLiteral("rfkill"), QStringLiteral("unblock"), QStringLiteral("bluetooth")});
    runner->run(sudo(), {hci, m_state.btAdapterName, QStringLiteral("up")});
    runner->run(sudo(), {hci, m_state.btAdapterName, QStringLiteral("piscan")});
    runner->run(sudo(), {hci, m_state.btAdapterName, QStringLiteral("leadv")});
    // The flag keeps a running classic service from being started twice.
    if (!m_state.btRfcommOn && m_state.btServer)
        m_state.btRfcommOn = m_state.btServer->start();
    startLowEnergy();
    return bothOn();
}

void BtServices::startLowEnergy()
{
    if (!m_state.btBleServer)
        return;
    if (m_state.btAdapterOn) {
        m_state.btBleOn = m_state.btBleServer->start();
    } else {
        // The low-energy side needs one successful setUp before start; a failed one is tried again
        // on the next call.
        m_state.btAdapterOn = m_state.btBleServer->setUp();
        if (m_state.btAdapterOn)
            m_state.btBleOn = m_state.btBleServer->start();
    }
}

bool BtServices::checkBtS()
{
    if (!probeAdapter()) {
        if (m_state.btRfcommOn && m_state.btServer)
            m_state.btServer->stop();
        m_state.btRfcommOn = false;
        m_state.btBleOn = false;
        // Clearing this makes startLowEnergy run setUp again once the adapter is back.
        m_state.btAdapterOn = false;
        return false;
    }
    if (bothOn())
        return true;
    if (!m_state.btRfcommOn && m_state.btServer)
        m_state.btRfcommOn = m_state.btServer->start();
    startLowEnergy();
    if (bothOn())
        return true;
    return startServiceBt();
}
