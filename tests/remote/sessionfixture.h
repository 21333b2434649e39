#pragma once

// What the session tests of both forms share: the sandbox, a form whose order bookkeeping is
// counted, Remote.cfg for a loopback server, the rig that holds a server and a form, and file
// helpers.
#include "clock.h"
#include "knownhosts.h"
#include "launcherfixture.h"
#include "locations.h"
#include "testfiles.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <functional>
#include <memory>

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

// Four alarm files, written in another order than their ages: three with content and an
// empty one (the oldest).
inline bool writeAlarms()
{
    const QDateTime t0 = QDateTime::currentDateTime().addDays(-1);
    const QStringList names{"b-newest.csv", "a-oldest.csv", "c-middle.csv", "empty.csv"};
    const QList<int> ages{1, 3, 2, 4};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = "/home/pc/ZELVO/RemoteFTP/Alarm/" + names[i];
        if (!LauncherFixture::writeFile(path, names[i] == "empty.csv" ? "" : names[i].toLatin1()))
            return false;
        QFile file(Locations::path(path));
        if (!file.open(QIODevice::ReadWrite)
            || !file.setFileTime(t0.addSecs(-60 * ages[i]), QFileDevice::FileModificationTime))
            return false;
    }
    return true;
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

// The rows of TEST CONN: the server line of Remote.cfg, its Path, and whether the test passes.
inline void connectionTestRows()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::newRow("no sub-folder") << "127.0.0.1" << "orders" << true;
    QTest::newRow("sub-folder, Path exists") << "127.0.0.1/upload" << "orders" << true;
    QTest::newRow("sub-folder, Path missing") << "127.0.0.1/upload" << "nowhere" << false;
}

// The first path under the sandbox that is not in `before` and lies outside the places a
// download session may write (the download folder, the logs, the signal file and its lock);
// "" when none.
inline QString writtenOutsideTheSession(const QStringList &before)
{
    QStringList added = filesUnder(Locations::root());
    for (const QString &p : before)
        added.removeAll(p);
    for (const QString &p : qAsConst(added)) {
        if (!(p.startsWith("home/pc/ZELVO/RemoteFTP/Download") || p.startsWith("home/pc/ZELVO/LOG")
              || p == "home/pc/ZELVO/signal.txt" || p == "home/pc/ZELVO/signal.lock"
              || p == "home/pc/ZELVO/RemoteFTP"))
            return p;
    }
    return QString();
}

// ---- names that leave the session folder, or stay in it ----

// What the server holds for the name tests: a file beside the session folder "orders" and a
// file in a sub-folder of it. A local parameter file waits to be sent.
inline const QByteArray kBeside = "beside the session folder";
inline const QByteArray kInside = "inside the session folder";
inline const QString kWaitingUpload = QStringLiteral("/home/pc/ZELVO/RemoteFTP/P1.prm");

// The order in hand: a download (phase 2 of the item, phase 8 of a folder's ".vzk" files) or
// a save (phase 5 of the item, phase 6 of the waiting file) into saveTarget's folder; what
// arrives (the download, or the file on the server), "" when the name leaves the session
// folder in one of its parts and the order is given up ("NAME REFUSED").
inline void nameRows()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("saveTarget");
    QTest::addColumn<QString>("arrives");
    QTest::newRow("download up out of the folder") << 2 << "../secret.vzk" << "" << "" << "";
    QTest::newRow("download up twice from a sub-folder") << 2 << "sub/../../secret.vzk" << "" << "" << "";
    QTest::newRow("download, this folder") << 2 << "./sub/file.vzk" << "" << "" << "";
    QTest::newRow("download, empty part") << 2 << "sub//file.vzk" << "" << "" << "";
    QTest::newRow("download, control character in a folder part") << 2 << "sub/\x01/file.vzk" << "" << "" << "";
    QTest::newRow("every .vzk of the folder above") << 8 << "" << ".." << "" << "";
    QTest::newRow("save into a folder beside") << 5 << "P1.prm" << "" << "../up/P1.prm" << "";
    QTest::newRow("save every .prm into a folder beside") << 6 << "" << "" << "../up/*.prm" << "";
    QTest::newRow("save, control character in a folder part") << 5 << "P1.prm" << "" << "up\x01/P1.prm" << "";
    QTest::newRow("a sub-folder's file") << 2 << "sub/file.vzk" << "" << "" << "Download/file.vzk";
    QTest::newRow("leading slash: the session folder") << 2 << "/sub/file.vzk" << "" << "" << "Download/file.vzk";
    QTest::newRow("every .vzk of a sub-folder, leading slash") << 8 << "" << "/sub" << "" << "Download/file.vzk";
    QTest::newRow("save, leading slash: the session folder") << 5 << "P1.prm" << "" << "/PARAM/P1.prm"
                                                             << "orders/PARAM/M1_P1.prm";
}

// The alarm files go into the folder of the alarm target inside the session folder; a target
// that leaves it sends none ("" arrives), and they stay.
inline void alarmFolderRows()
{
    QTest::addColumn<QString>("alarmTarget");
    QTest::addColumn<QString>("arrives");
    QTest::newRow("a folder") << "audit/a.txt" << "orders/audit/";
    QTest::newRow("leading slash: the session folder") << "/audit/a.txt" << "orders/audit/";
    QTest::newRow("a folder beside") << "../up/a.txt" << "";
    QTest::newRow("control character") << "audit\x01/a.txt" << "";
}

template <class Form>
void setNameCase(Form *f, int phase, const QString &item, const QString &folder, const QString &saveTarget)
{
    LauncherFixture::writeFile(kWaitingUpload, "parameters");
    f->remoteBusy = true;
    f->orderInHand = true;
    f->sessionPhase = phase;
    f->transferList = phase == 8 ? QStringList{} : QStringList{phase == 6 ? Locations::path(kWaitingUpload) : item};
    f->downloadExt = QStringLiteral(".vzk");
    f->downloadFolder = folder;
    f->saveTarget = saveTarget;
    f->uploadExt = QStringLiteral(".prm");
}

// What the server folder holds outside the session folder.
inline QStringList besideTheSessionFolder(const QString &serverRoot)
{
    QStringList out;
    for (const QString &p : filesUnder(serverRoot)) {
        if (p != QLatin1String("orders") && !p.startsWith(QLatin1String("orders/")))
            out << p;
    }
    return out;
}

// Some file of the machine holds this content.
inline bool machineHolds(const QByteArray &content)
{
    QDirIterator it(Locations::root(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.size() < 4096 && f.open(QIODevice::ReadOnly) && f.readAll().contains(content))
            return true;
    }
    return false;
}

// The server and the form of a session test; the test class derives from it next to QObject.
template <class Server, class Form>
class SessionRig
{
public:
    std::unique_ptr<Server> server;
    std::unique_ptr<Form> form;
    QString skipReason;

    QString serverFile(const QString &relative) const { return server->root() + "/" + relative; }
    static QString local(const QString &machinePath) { return Locations::path(machinePath); }

    // A form on `on` with its settings read and no session started yet.
    Form *makeForm(const Server &on, const QString &protocol, const QString &password = QString(),
                   const QString &host = QStringLiteral("127.0.0.1"))
    {
        LauncherFixture::writeFile("/home/pc/ZELVO/Remote.cfg",
                                   remoteCfg(on.port, on.user, password.isEmpty() ? on.password : password,
                                             protocol, host));
        form = std::make_unique<Form>(nullptr);
        form->remoteBusy = true; // the settings are read without a session
        form->parserCFG();
        form->remoteBusy = false;
        form->timerConnect->stop();
        return form.get();
    }

    // A row of nameRows on f, on a server prepared for it; run starts the session and waits
    // for its end. A refused name: nothing beside the session folder reaches the machine or is
    // written on the server, and the waiting upload stays.
    void checkNameRow(Form *f, const std::function<void()> &run)
    {
        QFETCH(int, phase);
        QFETCH(QString, item);
        QFETCH(QString, folder);
        QFETCH(QString, saveTarget);
        QFETCH(QString, arrives);
        const QStringList beside = besideTheSessionFolder(server->root());
        setNameCase(f, phase, item, folder, saveTarget);
        run();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(sessionLog().contains("NAME REFUSED "), arrives.isEmpty());
        QCOMPARE(f->refreshed, 1); // settled or given up, once
        QVERIFY(!f->remoteBusy);
        if (arrives.isEmpty())
            QVERIFY(QFile::exists(local(kWaitingUpload)));
        else if (arrives.startsWith("Download/"))
            QCOMPARE(LauncherFixture::readFile("/home/pc/ZELVO/RemoteFTP/" + arrives), kInside);
        else
            QCOMPARE(TestFiles::read(serverFile(arrives)), QByteArray("parameters"));
        QVERIFY(!machineHolds(kBeside));
        QCOMPARE(besideTheSessionFolder(server->root()), beside);
    }

    // A row of alarmFolderRows on f, as checkNameRow.
    void checkAlarmRow(Form *f, const std::function<void()> &run)
    {
        QFETCH(QString, alarmTarget);
        QFETCH(QString, arrives);
        QVERIFY(writeAlarms());
        const QStringList beside = besideTheSessionFolder(server->root());
        f->alarmTarget = alarmTarget;
        f->sessionPhase = 7;
        run();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(TestFiles::read(serverFile("orders/M1.csv")).contains(";CONNECTING TO SERVER"));
        QCOMPARE(QFile::exists(local("/home/pc/ZELVO/RemoteFTP/Alarm/a-oldest.csv")), arrives.isEmpty());
        if (!arrives.isEmpty())
            QCOMPARE(TestFiles::read(serverFile(arrives + "M1_a-oldest.csv")), QByteArray("a-oldest.csv"));
        QCOMPARE(besideTheSessionFolder(server->root()), beside);
    }

    // The end of every test function: the session log of a failure is shown.
    void endTest()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << "session log:\n" + QString::fromUtf8(sessionLog());
        form.reset();
        Clock::reset();
    }
};

} // namespace SessionFixture
