#pragma once

// A remote form whose session starts, log uploads and board jobs are recorded instead of run:
// the tests drive the order executor and the installer tick by tick on a sandbox root.
#include "clock.h"
#include "launcherfixture.h"
#include "testfiles.h"

#include <QProcess>
#include <QSettings>

namespace ExecutorFixture {

template <class Base>
class RecordingForm : public Base
{
public:
    using Base::Base;
    QList<int> sessions; // the phase of every session started
    int logsSent = 0;
    QStringList jobs;    // board jobs started, with their argument
    void sendLog() override { ++logsSent; }
    void exportPRM(const QString &t) override { jobs << QStringLiteral("exportPRM ") + t; }
    void exportAUD(const QString &t) override { jobs << QStringLiteral("exportAUD ") + t; }
    void resetAUD() override { jobs << QStringLiteral("resetAUD"); }
    void importPRM(const QString &p) override { jobs << QStringLiteral("importPRM ") + p.section('/', -1); }
    void importUMS(const QString &p) override { jobs << QStringLiteral("importUMS ") + p.section('/', -1); }
    void importMHX(const QString &p) override { jobs << QStringLiteral("importMHX ") + p.section('/', -1); }

protected:
    void openSession() override { sessions << this->sessionPhase; }
};

inline const QByteArray kCfg = "Server;127.0.0.1\nUser;tech\nPassword;s3cr3tpw\nPath;orders\nMachine;M1\n"
                               "UpdateTime;10\nProtocol;sftp\nPortNumber;2222\nZone;Europe/Rome\n";

// Settings read without a session, timers stopped: the test calls the executor itself.
template <class Form>
void settle(Form *form)
{
    form->remoteBusy = true;
    form->parserCFG();
    form->remoteBusy = false;
    form->timerConnect->stop();
    form->timerUpdate2FTP->stop();
}

inline QString zelvo(const QString &relative)
{
    return Locations::zelvo() + QLatin1Char('/') + relative;
}

inline void writeOrders(const QStringList &lines)
{
    TestFiles::write(zelvo(QStringLiteral("RemoteFTP/ESEGUITO/iniEseguito.ini")), lines.join('\n').toUtf8() + '\n');
}

inline QStringList orders()
{
    const QByteArray text = TestFiles::read(zelvo(QStringLiteral("RemoteFTP/ESEGUITO/iniEseguito.ini")));
    QStringList lines = QString::fromUtf8(text).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

inline QString sessionLog()
{
    return QString::fromUtf8(TestFiles::read(zelvo(QStringLiteral("LOG/M1.csv"))));
}

// Ed25519 keys made with the openssl tool, as the README tells a technician to.
struct SigningKeys
{
    QString privateKey, publicKey;

    static bool openssl(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    bool make(const QString &folder)
    {
        privateKey = folder + QStringLiteral("/signing.pem");
        publicKey = folder + QStringLiteral("/signing.pub.pem");
        return openssl({"genpkey", "-algorithm", "ed25519", "-out", privateKey})
               && openssl({"pkey", "-in", privateKey, "-pubout", "-out", publicKey});
    }
    bool sign(const QString &file, const QString &signature) const
    {
        return openssl({"pkeyutl", "-sign", "-inkey", privateKey, "-rawin", "-in", file, "-out", signature});
    }
    // The launcher setting that names the public key (a machine path under the sandbox root).
    static void configure(const QString &machinePath)
    {
        QSettings s(Locations::zelvo() + QStringLiteral("/LaunchGuardian.ini"), QSettings::IniFormat);
        s.setValue(QStringLiteral("remote/signingKey"), machinePath);
        s.sync();
    }
};

} // namespace ExecutorFixture
