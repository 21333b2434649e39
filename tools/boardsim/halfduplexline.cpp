/*
 * Turns echo on and claims batches in a line handler while the terminal has two stop bits.
 */
#include "halfduplexline.h"

#include "boardsim.h"

HalfDuplexLine::HalfDuplexLine(BoardSim &sim)
    : m_sim(sim)
{
    m_sim.setEcho(true);
    m_sim.setLineHandler([this](const QByteArray &, QByteArray *reply) {
        const PtyPort::LineSettings line = m_sim.port().lineSettings();
        // Settings that cannot be read let the board answer too.
        if (!line.valid || line.stopBits == 1)
            return false; // the board reads the request
        ++m_unreadable;
        reply->clear();
        return true;
    });
}

HalfDuplexLine::~HalfDuplexLine()
{
    m_sim.setLineHandler(nullptr);
    m_sim.setEcho(false);
}
