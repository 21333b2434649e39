#include "localphoneserver.h"

#include "phonelinkframe.h"
#include "phonelog.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>

namespace {
// Where Qt puts the socket of a local server name on this system.
QString socketPath(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QDir::tempPath() + QLatin1Char('/') + name;
}

// A socket left by an earlier run that ended without closing blocks the name and is
// removed; anything else at the path (a file, a folder, a link) is left alone and the
// server does not start, since listening would replace it.
bool clearSocketPath(const QString &name, QString *error)
{
    struct stat st;
    if (::lstat(QFile::encodeName(socketPath(name)).constData(), &st) != 0)
        return true;
    if (S_ISSOCK(st.st_mode))
        return QLocalServer::removeServer(name);
    *error = QStringLiteral("%1 exists and is not a socket").arg(socketPath(name));
    return false;
}
}

LocalPhoneServer::LocalPhoneServer(const QString &name, QObject *parent)
    : PhoneTransport(parent), m_name(name)
{
}

LocalPhoneServer::~LocalPhoneServer()
{
    stop();
}

QString LocalPhoneServer::fullServerName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

bool LocalPhoneServer::isListening() const
{
    return m_server && m_server->isListening();
}

bool LocalPhoneServer::start()
{
    if (isListening())
        return true;
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Only this user's processes may act as the phone.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &LocalPhoneServer::newClient);
    }
    m_error.clear();
    if (!clearSocketPath(m_name, &m_error) || !m_server->listen(m_name)) {
        if (m_error.isEmpty())
            m_error = m_server->errorString();
        qCWarning(lcPhone).noquote() << "phone socket" << m_name << ":" << m_error;
        return false;
    }
    m_error.clear();
    return true;
}

void LocalPhoneServer::stop()
{
    closeClients();
    if (m_server)
        m_server->close();
}

void LocalPhoneServer::newClient()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const QString name = QStringLiteral("phonesim-%1").arg(++m_clientNumber);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, name] {
            removeClient(socket, name);
        });
        addClient(socket, name);
    }
}

void LocalPhoneServer::sendPayload(const QString &payloadHex)
{
    const QByteArray frame = PhoneLinkFrame::frame(payloadHex);
    if (frame.isEmpty()) {
        qCWarning(lcPhone) << "reply is not hex text:" << payloadHex.left(64);
        return;
    }
    writeToClients(frame);
}
