/*
 * Holds the state of one crash loop: onEnd() lengthens the wait and counts the restarts not yet
 * logged, and onStableRun() hands that count back and resets everything for the next loop.
 */
#include "restartbackoff.h"

#include <QtGlobal>

RestartBackoff::Decision RestartBackoff::onEnd(int restartCount, bool typeRestoresTheme)
{
    Decision d;
    // The documented rule: the third consecutive end within the restart window is a loop.
    if (restartCount <= 2)
        return d;
    // With the default limits the waits run 1000, 2000, 4000, 8000, 16000 and then 30000, where
    // 32000 is capped.
    m_delayMs = m_delayMs == 0 ? m_firstMs : qMin(m_delayMs * 2, m_maxMs);
    d.delayMs = m_delayMs;
    d.restoreTheme = typeRestoresTheme && !m_restored;
    m_restored = true;
    d.logEach = false;
    if (++m_unlogged >= kLogEveryRestarts) {
        d.restartsToLog = m_unlogged;
        m_unlogged = 0;
    }
    return d;
}

int RestartBackoff::onStableRun()
{
    const int restarts = m_unlogged;
    m_delayMs = 0;
    m_restored = false;
    m_unlogged = 0;
    return restarts;
}

void RestartBackoff::setDelays(int firstMs, int maxMs)
{
    m_firstMs = qMax(1, firstMs);
    m_maxMs = qMax(m_firstMs, maxMs);
}

QString RestartBackoff::logLine(const QString &program, int restarts)
{
    return program + QStringLiteral(" restarted %1 times").arg(restarts);
}
