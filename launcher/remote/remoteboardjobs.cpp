#include "remoteboardjobs.h"

#include "remoteform.h"

#include <QTimer>

RemoteBoardJobs::RemoteBoardJobs(RemoteForm &form)
    : QObject(&form)
    , m_form(form)
{
    qRegisterMetaType<RemoteJobResult>();
    m_handOverTimer = new QTimer(this);
    m_handOverTimer->setInterval(3000);
}

RemoteBoardJobs::~RemoteBoardJobs() = default;

// Until the board dialogue is in, every job ends at once as failed and leaves its order
// pending.
static void endNow(RemoteBoardJobs *jobs, RemoteForm &form, int job)
{
    form.remoteBusy = false;
    RemoteJobResult r;
    r.serialJob = job;
    emit jobs->jobFinished(r);
}

void RemoteBoardJobs::exportPRM(const QString &) { endNow(this, m_form, 2); }
void RemoteBoardJobs::exportAUD(const QString &) { endNow(this, m_form, 5); }
void RemoteBoardJobs::resetAUD() { endNow(this, m_form, 7); }
void RemoteBoardJobs::importPRM(const QString &) { endNow(this, m_form, 4); }
void RemoteBoardJobs::importUMS(const QString &) { endNow(this, m_form, 3); }
void RemoteBoardJobs::openSeriale() {}
void RemoteBoardJobs::closeSerial() {}
void RemoteBoardJobs::resetSerialGUI() { m_handOverTimer->stop(); }

QString RemoteBoardJobs::resultName(const QString &orderName, const QString &machineName, const QString &ext,
                                    bool audit)
{
    QString name = orderName;
    if (name.indexOf(QLatin1Char('/')) > 0)
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.startsWith(QLatin1Char('*')))
        name = machineName + (audit ? QStringLiteral("_audit") : QString()) + ext;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')))
        return QString();
    return name;
}

void RemoteBoardJobs::setTiming(const BoardJobTiming &) {}
void RemoteBoardJobs::setHandOverMs(int ms) { m_handOverTimer->setInterval(ms); }
