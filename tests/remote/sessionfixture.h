#pragma once

// What the session tests of both forms share: the sandbox, a form whose order bookkeeping is
// counted, Remote.cfg for a loopback server, and file helpers.
#include "clock.h"
#include "knownhosts.h"
#include "launcherfixture.h"
#include "testfiles.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>

namespace SessionFixture {

// A form whose executor hooks are counted: the tests play the order executor.
template <class Form>
class CountingForm : public Form
{
public:
    using Form::Form;
    int refreshed = 0;
    int merged = 0;
    void refreshEseguito() override { ++refreshed; }
    void parserIni() override { ++merged; }
};

inline QByteArray remoteCfg(int port, const QString &user, const QString &password, const QString &protocol,
                            const QString &server = QStringLiteral("127.0.0.1"))
{
    return QStringLiteral("Server;%1\nUser;%2\nPassword;%3\nPath;orders\nMachine;M1\nUpdateTime;10\nProtocol;%4\n"
                          "PortNumber;%5")
        .arg(server, user, password, protocol)
        .arg(port)
        .toUtf8();
}

inline QByteArray randomBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator gen(uint(size) * 7919u);
    for (int i = 0; i < size; ++i)
        data[i] = char(gen.bounded(256));
    return data;
}

inline bool writeAt(const QString &path, const QByteArray &data, const QString &touchDate = QString())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        return false;
    f.close();
    if (touchDate.isEmpty())
        return true;
    // The server file's time, as a technician would set it.
    QProcess touch;
    touch.start(QStringLiteral("touch"), {QStringLiteral("-d"), touchDate, path});
    return touch.waitForFinished(30000) && touch.exitCode() == 0;
}

inline QByteArray sessionLog()
{
    return LauncherFixture::readFile(QStringLiteral("/home/pc/ZELVO/LOG/M1.csv"));
}

inline QStringList filesUnder(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace SessionFixture
