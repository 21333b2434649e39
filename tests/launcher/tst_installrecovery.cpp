// Installs that a power cut interrupts: the theme swap in one step, each state an interrupted
// install can leave (planted by hand) repaired by the next start, and installs stopped at
// every change they make to the disk, which the next start turns into the old or the new
// version, complete.
#include "evadtswriter.h"
#include "exchangebridge.h"
#include "exchangelog.h"
#include "filesteps.h"
#include "installrecovery.h"
#include "locations.h"
#include "packagemove.h"
#include "zipwriter.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "themearchive.h"
#include "themearchiveprofile.h"
#include "themeinstall.h"

#include <QDirIterator>
#include <QHash>
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString zelvo()
{
    return Locations::zelvo();
}

// Lays out "path=content" files and "path/" folders below a folder.
void layOut(const QString &root, const QStringList &entries)
{
    QDir().mkpath(root);
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(root + QLatin1Char('/') + entry);
            continue;
        }
        const int eq = entry.indexOf(QLatin1Char('='));
        TestFiles::write(root + QLatin1Char('/') + entry.left(eq), entry.mid(eq + 1).toUtf8());
    }
}

// Everything below a folder, hidden entries included, as "path=content" and "path/", sorted.
QStringList tree(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = QDir(root).relativeFilePath(it.filePath());
        out << (it.fileInfo().isDir() ? rel + QLatin1Char('/')
                                      : rel + QLatin1Char('=') + QString::fromUtf8(TestFiles::read(it.filePath())));
    }
    out.sort();
    return out;
}

QStringList theme(const QString &tag)
{
    QStringList t;
    for (const char *name : {"a", "b", "c", "d", "e"})
        t << QStringLiteral("Config/%1=%2").arg(QLatin1String(name), tag);
    t << QStringLiteral("Image/p.png=") + tag << QStringLiteral("Schedule/s=") + tag;
    return t;
}

// The tree a theme laid out by theme() gives: its files and their folders (one level), as
// tree() lists them.
QStringList themeTree(const QString &tag)
{
    QStringList t = theme(tag);
    for (const QString &file : theme(tag)) {
        const QString folder = file.left(file.indexOf(QLatin1Char('/')) + 1);
        if (!t.contains(folder))
            t << folder;
    }
    t.sort();
    return t;
}

// What stands in the programs folder beside the theme folders after an install or a repair.
QStringList leftovers()
{
    return QDir(zelvo()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(QRegularExpression("^\\."));
}

bool makeThemeArchive(const QString &path, const QString &tag)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ZipWriter w(path);
    w.setPassword("theme-pw");
    for (const QString &entry : theme(tag)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        w.addFile(entry.left(eq), entry.mid(eq + 1).toUtf8());
    }
    return w.commit();
}

// What each fsync(2) of an install saw: for a folder, the inode of every entry it held at
// that moment; for a file, its inode and mode. A change reached the disk when a sync saw the
// state it ends in.
struct SyncRecorder
{
    struct Sync
    {
        QString folder; // empty for a file
        QHash<QString, ino_t> entries;
        ino_t ino = 0;
        mode_t mode = 0;
    };
    QList<Sync> syncs;

    FileSteps::Hooks hooks()
    {
        FileSteps::Hooks h;
        h.fsync = [this](int fd) {
            struct stat st;
            ::fstat(fd, &st);
            Sync sync;
            sync.ino = st.st_ino;
            sync.mode = st.st_mode & 07777;
            if (S_ISDIR(st.st_mode)) {
                sync.folder = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
                for (const QString &name : QDir(sync.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                    struct stat e;
                    if (::lstat(QFile::encodeName(sync.folder + QLatin1Char('/') + name).constData(), &e) == 0)
                        sync.entries.insert(name, e.st_ino);
                }
            }
            syncs << sync;
            return 0;
        };
        return h;
    }

    // The folder was synced while it held `name` as it is now (or without it, when it is gone).
    bool folderSynced(const QString &folder, const QString &name) const
    {
        struct stat st;
        const bool present = ::lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st) == 0;
        for (const Sync &sync : syncs) {
            if (sync.folder != folder)
                continue;
            if (present ? sync.entries.value(name) == st.st_ino : !sync.entries.contains(name))
                return true;
        }
        return false;
    }

    // The file was synced with the mode it has now.
    bool fileSynced(const QString &path) const
    {
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return false;
        for (const Sync &sync : syncs) {
            if (sync.folder.isEmpty() && sync.ino == st.st_ino && sync.mode == (st.st_mode & 07777))
                return true;
        }
        return false;
    }
};

struct Run
{
    int exitCode = -1;
    int changes = 0;
};

Run runKilled(const QString &kind, int stopAt, const QString &source = QString(), bool noExchange = false)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (noExchange)
        env.insert("VM_NO_EXCHANGE", "1");
    process.setProcessEnvironment(env);
    QStringList args{Locations::root(), kind, QString::number(stopAt)};
    if (!source.isEmpty())
        args << source;
    process.start(QStringLiteral(INSTALL_KILL_RUNNER), args);
    Run r;
    if (!process.waitForFinished(60000))
        return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.changes = process.readAllStandardOutput().trimmed().toInt();
    return r;
}

} // namespace

class TestInstallRecovery : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(zelvo());
    }
    void cleanup()
    {
        FileSteps::setHooks({});
    }

    void themeSwap_data()
    {
        QTest::addColumn<bool>("canExchange");
        QTest::newRow("one-step exchange") << true;
        QTest::newRow("file system without exchange") << false;
    }
    // The live set is replaced in one step where the file system can; either way nothing is
    // left beside it.
    void themeSwap()
    {
        QFETCH(bool, canExchange);
        int exchanges = 0;
        FileSteps::Hooks hooks;
        hooks.exchange = [&](const QString &a, const QString &b) {
            ++exchanges;
            if (!canExchange) {
                errno = EINVAL;
                return -1;
            }
            return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                               QFile::encodeName(b).constData(), RENAME_EXCHANGE);
        };
        FileSteps::setHooks(hooks);
        const ThemeFolders folders = ThemeFolders::standard();
        layOut(folders.live, theme("old"));
        layOut(folders.temp, theme("new"));
        QVERIFY(ThemeArchive::backUpQMZ(folders));
        QVERIFY(ThemeArchive::copyFileQMZ(folders, ThemeArchive::EmptyFiles::Copy).installed);
        QCOMPARE(tree(folders.live), themeTree("new"));
        QCOMPARE(tree(folders.backup), themeTree("old"));
        QCOMPARE(exchanges, 1); // the back-up did not exist yet: a plain rename
        QCOMPARE(leftovers(), QStringList());
    }

    // The live set was lost (a power cut of the old two-rename swap): the next install must
    // not replace the good back-up with an empty one.
    void goodBackUpIsNeverReplacedByAnEmptyOne()
    {
        const ThemeFolders folders = ThemeFolders::standard();
        layOut(folders.backup, theme("good"));
        QDir().mkpath(folders.live + "/Config");
        QVERIFY(ThemeArchive::backUpQMZ(folders));
        QCOMPARE(tree(folders.backup), themeTree("good"));
        QCOMPARE(leftovers(), QStringList());
    }

    void themeCopyStopsOnAFailedSync_data()
    {
        QTest::addColumn<bool>("folders"); // the folders' sync fails, else the files'
        QTest::newRow("file data") << false;
        QTest::newRow("folder entries") << true;
    }
    // A copy that may not be on the disk never goes live: the old set stays, nothing is left.
    void themeCopyStopsOnAFailedSync()
    {
        QFETCH(bool, folders);
        const ThemeFolders theme_ = ThemeFolders::standard();
        layOut(theme_.live, theme("old"));
        layOut(theme_.temp, theme("new"));
        FileSteps::Hooks hooks;
        hooks.fsync = [folders](int fd) {
            struct stat st;
            ::fstat(fd, &st);
            if (S_ISDIR(st.st_mode) == folders) {
                errno = EIO;
                return -1;
            }
            return 0;
        };
        FileSteps::setHooks(hooks);
        QVERIFY(!ThemeArchive::copyFileQMZ(theme_, ThemeArchive::EmptyFiles::Copy).installed);
        QCOMPARE(tree(theme_.live), themeTree("old"));
        QCOMPARE(leftovers(), QStringList());
    }

    void plantedStatesAreRepaired_data()
    {
        QTest::addColumn<QStringList>("planted");  // below the programs folder
        QTest::addColumn<QStringList>("repaired"); // the programs folder afterwards
        QTest::addColumn<int>("lines");

        const auto under = [](const QString &folder, const QStringList &entries) {
            QStringList out;
            for (const QString &e : entries)
                out << folder + QLatin1Char('/') + e;
            return out;
        };
        const auto treeUnder = [&](const QString &folder, const QString &tag) {
            QStringList out{folder + QLatin1Char('/')};
            for (const QString &e : themeTree(tag))
                out << folder + QLatin1Char('/') + e;
            return out;
        };
        const QStringList live = under("QMZ", theme("old"));
        const QStringList liveTree = treeUnder("QMZ", "old");

        QTest::newRow("live theme set aside, new one never arrived")
            << under(".QMZ.old", theme("old")) << treeUnder("QMZ", "old") << 1;
        QTest::newRow("live theme set aside, new one in place")
            << under(".QMZ.old", theme("old")) + under("QMZ", theme("new")) << treeUnder("QMZ", "new") << 1;
        QTest::newRow("back-up set aside")
            << live + under(".QMZ_BackUP.old", theme("older")) << liveTree + treeUnder("QMZ_BackUP", "older") << 1;
        QTest::newRow("extraction folder set aside, new one never arrived")
            << live + under(".QMZ_Temp.old", theme("prev")) << liveTree + treeUnder("QMZ_Temp", "prev") << 1;
        QTest::newRow("extraction folder set aside, new one in place")
            << live + under(".QMZ_Temp.old", theme("prev")) + under("QMZ_Temp", theme("new"))
            << liveTree + treeUnder("QMZ_Temp", "new") << 1;
        // Names of earlier builds of the archive install.
        QTest::newRow("back-up kept aside by an earlier build, none in place")
            << live + under(".QMZ_BackUP.kept-Ab12Cd", theme("older")) << liveTree + treeUnder("QMZ_BackUP", "older") << 1;
        QTest::newRow("extraction folder of an earlier build set aside")
            << live + under(".QMZ_Temp.old-Zx81Yq", theme("prev")) + under("QMZ_Temp", theme("new"))
            << liveTree + treeUnder("QMZ_Temp", "new") << 1;
        QTest::newRow("theme staging left over")
            << live + under(".QMZ.new-Ab12Cd", QStringList{"Config/a=half"}) << liveTree << 1;
        QTest::newRow("back-up staging left over")
            << live + under(".QMZ_BackUP.new-Zz99zz", QStringList{"Image/"}) << liveTree << 1;
        QTest::newRow("exchange-folder extraction left over")
            << live + under(".QMZ_Temp.new-q1w2e3", QStringList{"set/Config/a=x"}) << liveTree << 1;
        QTest::newRow("temporary copy of the front end")
            << QStringList{"JQVMORVANE=old", ".JQVMORVANE.k3J9xQ=ha"} << QStringList{"JQVMORVANE=old"} << 1;
        QTest::newRow("temporary copy of the staged launcher")
            << QStringList{".LaunchGuardian_Temp.a1b2c3=half"} << QStringList() << 1;
        QTest::newRow("launcher copy of the self-update script")
            << QStringList{"LaunchGuardian=old", "LaunchGuardian.new="} << QStringList{"LaunchGuardian=old"} << 1;
        // An update package committed and half moved in: the rest follows.
        QTest::newRow("half-moved package")
            << QStringList{"JQVMORVANE=old", "QMZ/Config/Config.ini=new", ".UpdatePackage.move=move\n",
                           ".UpdatePackage/JQVMORVANE=new", ".UpdatePackage/QMZ/Config/"}
            << QStringList{"JQVMORVANE=new", "QMZ/", "QMZ/Config/", "QMZ/Config/Config.ini=new"} << 1;
        QTest::newRow("package moved, marker left")
            << QStringList{"JQVMORVANE=new", ".UpdatePackage.move=move\n", ".UpdatePackage/QMZ/"}
            << QStringList{"JQVMORVANE=new", "QMZ/"} << 1;
        // Extraction cut short, nothing committed: the old programs stay.
        QTest::newRow("package staging left over")
            << QStringList{"JQVMORVANE=old", ".UpdatePackage/JQVMORVANE=ne"} << QStringList{"JQVMORVANE=old"} << 1;
        QTest::newRow("marker being written")
            << QStringList{"JQVMORVANE=old", "..UpdatePackage.move.x1Y2z3=", ".UpdatePackage/JQVMORVANE=new"}
            << QStringList{"JQVMORVANE=old"} << 2;
        QTest::newRow("temporary copy of the identity file")
            << QStringList{"applicazione.txt=JQV7104;1", ".applicazione.txt.Qw3rTy=JQV7104;1;JQV"}
            << QStringList{"applicazione.txt=JQV7104;1"} << 1;
        QTest::newRow("temporary copy of a staged boot script")
            << QStringList{".S99StartUpZelvo.sh.a1B2c3=#vers"} << QStringList() << 1;
        QTest::newRow("nothing to repair") << live << liveTree << 0;
        QTest::newRow("files of the panel are left alone")
            << QStringList{".hidden=x", "Temp/JQVMORVANE=t", "QMZ.old=x"}
            << QStringList{".hidden=x", "QMZ.old=x", "Temp/", "Temp/JQVMORVANE=t"} << 0;
    }
    void plantedStatesAreRepaired()
    {
        QFETCH(QStringList, planted);
        QFETCH(QStringList, repaired);
        QFETCH(int, lines);
        layOut(zelvo(), planted);
        // Front ends are planted executable, as every install leaves them (the front end at
        // 0644 has its own case).
        for (const QString &entry : planted) {
            const QString path = zelvo() + QLatin1Char('/') + entry.section(QLatin1Char('='), 0, 0);
            if (path.endsWith(QLatin1String("/JQVMORVANE")))
                QFile::setPermissions(path, QFileDevice::Permissions(0x7755));
        }
        const QStringList log = InstallRecovery::repair();
        QCOMPARE(tree(zelvo()), repaired);
        QCOMPARE(log.size(), lines);
        // A second start finds nothing more to do.
        QCOMPARE(InstallRecovery::repair(), QStringList());
    }

    void frontEndWithoutExecuteBitIsRepaired()
    {
        const QString frontEnd = zelvo() + "/JQVMORVANE";
        TestFiles::write(frontEnd, "#!/bin/sh\n");
        QVERIFY(QFile::setPermissions(frontEnd, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QCOMPARE(InstallRecovery::repair().size(), 1);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(frontEnd).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0755));
    }

    void leftOversOutsideTheProgramsFolder_data()
    {
        QTest::addColumn<QString>("path"); // a machine path
        QTest::addColumn<bool>("removed");
        QTest::newRow("event counter copy") << "/home/pc/.numberF.txt.Ab12Cd" << true;
        QTest::newRow("exchange log copy") << "/var/exchange/.Log.csv.x9Y8z7" << true;
        QTest::newRow("boot script copy") << "/etc/rcS.d/.S99StartUpZelvo.sh.Qq1Ww2" << true;
        QTest::newRow("boot script copy of the self-update") << "/etc/rcS.d/.S99StartUpZelvo.sh.new" << true;
        QTest::newRow("BIOS tool folder being built") << "/home/pc/.BIOS.new-Ab12Cd/bios.sh" << true;
        QTest::newRow("SFTP packages being unpacked") << "/home/pc/ZELVO/.SFTP-Ab12Cd/out/SFTP/a.deb" << true;
        // The exchange folder is the gateway's: nothing else of it is touched.
        QTest::newRow("the gateway's own hidden file") << "/var/exchange/.T.qmz.AbCdEf" << false;
        QTest::newRow("a folder of the gateway under the log's name") << "/var/exchange/.Log.csv.AbCdEf/x" << false;
        QTest::newRow("another boot script") << "/etc/rcS.d/.S98other.sh.AbCdEf" << false;
    }
    void leftOversOutsideTheProgramsFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, removed);
        TestFiles::write(Locations::path(path), "half");
        InstallRecovery::repair();
        QCOMPARE(QFileInfo::exists(Locations::path(path)), !removed);
    }

    void exchangeThemeJob_data()
    {
        QTest::addColumn<bool>("swapped"); // the recorded live folder is in place
        QTest::newRow("live swap done") << true;
        QTest::newRow("live swap not done") << false;
    }
    // A bridge job stopped after its live swap is finished by the next start (identity file,
    // log lines, ".old" name), never run again over the new theme; one stopped before is
    // dropped and its archive runs again at the next scan.
    void exchangeThemeJob()
    {
        QFETCH(bool, swapped);
        const ThemeFolders folders = ThemeFolders::standard();
        layOut(folders.live, theme("new"));
        layOut(folders.backup, theme("old"));
        layOut(folders.temp, theme("new"));
        const QString exchange = Locations::path("/var/exchange");
        QVERIFY(makeThemeArchive(exchange + "/T.qmz", "new"));
        TestFiles::write(exchange + "/Log.csv", "01/01/2026 00:00:00;Start QMZ ");
        TestFiles::write(ThemeArchive::identityFile(), "JQV7105;1.0;OLD\nline");
        QVERIFY(QDir().mkpath(EvaDtsWriter::eventsFolder()));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(swapped ? folders.live : folders.backup).constData(), &st), 0);
        TestFiles::write(ExchangeBridge::themeJobMarker(),
                         "T.qmz\n" + QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + '\n');
        const QStringList log = InstallRecovery::repair();
        QVERIFY2(log.size() == 1, qPrintable(log.join('|')));
        QCOMPARE(QFileInfo::exists(exchange + "/T.qmz"), !swapped);
        QCOMPARE(QFileInfo::exists(exchange + "/T.old"), swapped);
        QCOMPARE(TestFiles::read(ThemeArchive::identityFile()),
                 swapped ? QByteArray("JQV7105;1.0;JQV7105\nline") : QByteArray("JQV7105;1.0;OLD\nline"));
        const QList<QByteArray> lines = TestFiles::read(exchange + "/Log.csv").split('\n');
        QCOMPARE(lines.size(), swapped ? 3 : 1);
        if (swapped) {
            QVERIFY(lines.at(1).endsWith(";END QMZ"));
            QVERIFY(lines.at(2).endsWith(";CHANGE NAME T.qmz to T.old"));
        }
        QCOMPARE(QDir(EvaDtsWriter::eventsFolder()).entryList(QDir::Files).size(), swapped ? 1 : 0);
        QCOMPARE(tree(folders.live), themeTree("new"));
        QCOMPARE(tree(folders.backup), themeTree("old"));
        QVERIFY(!QFileInfo::exists(ExchangeBridge::themeJobMarker()));
        QCOMPARE(InstallRecovery::repair(), QStringList());
    }

    void killedExchangeLog_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("appended") << 10;
        QTest::newRow("full log replaced") << 1000;
    }
    // Stopped at each of its changes, a new line of the exchange folder's log leaves the old
    // or the new log, never an empty or a cut one.
    void killedExchangeLog()
    {
        QFETCH(int, lines);
        QList<QByteArray> old;
        for (int i = 0; i < lines; ++i)
            old << "01/01/2026 00:00:00;line " + QByteArray::number(i);
        int oldSeen = 0;
        for (int k = 1;; ++k) {
            TestEnvironment::current().freshRoot();
            const QString log = Locations::path("/var/exchange/Log.csv");
            TestFiles::write(log, old.join('\n'));
            const Run run = runKilled("exchangelog", k);
            QVERIFY(run.exitCode == 0 || run.exitCode == 3);
            InstallRecovery::repair();
            const QList<QByteArray> now = TestFiles::read(log).split('\n');
            if (now == old) {
                ++oldSeen;
            } else {
                QVERIFY2(now.size() == qMin(lines + 1, 1000), qPrintable(QString::number(now.size())));
                QVERIFY(now.last().endsWith(";new entry"));
                QCOMPARE(now.mid(0, now.size() - 1), old.mid(old.size() - (now.size() - 1)));
            }
            QCOMPARE(QDir(QFileInfo(log).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"Log.csv"});
            if (run.exitCode == 0)
                break;
        }
        QVERIFY(oldSeen > 0);
    }

    void changesReachTheDisk_data()
    {
        QTest::addColumn<QString>("install");
        QTest::addColumn<QStringList>("folders"); // "machine folder|entry" synced in its end state
        QTest::addColumn<QStringList>("files");   // machine paths synced with their end mode
        const QString zelvo = QStringLiteral("/home/pc/ZELVO|");
        QTest::newRow("theme archive install")
            << "themeinstall"
            << QStringList{zelvo + "QMZ", zelvo + "QMZ_Temp", zelvo + "QMZ_BackUP", zelvo + ".QMZ_Temp.old",
                           zelvo + ".QMZ_BackUP.old"}
            << QStringList();
        QTest::newRow("exchange bridge theme job")
            << "bridge"
            << QStringList{zelvo + "QMZ", zelvo + "QMZ_Temp", zelvo + ".ExchangeTheme.job", "/var/exchange|T.qmz",
                           "/var/exchange|T.old"}
            << QStringList{"/var/exchange/Log.csv"};
        QTest::newRow("full exchange log") << "fulllog" << QStringList{"/var/exchange|Log.csv"} << QStringList();
        QTest::newRow("modes of a staged package")
            << "packagemodes" << QStringList()
            << QStringList{"/home/pc/ZELVO/.UpdatePackage/JQVMORVANE", "/home/pc/ZELVO/.UpdatePackage/LaunchGuardian_Temp"};
        QTest::newRow("front end made executable again")
            << "frontendmode" << QStringList() << QStringList{"/home/pc/ZELVO/JQVMORVANE"};
    }
    // Every rename of an install is followed by a sync of its folder, every change of a mode
    // by a sync of the file.
    void changesReachTheDisk()
    {
        QFETCH(QString, install);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        const ThemeFolders theme_ = ThemeFolders::standard();
        layOut(theme_.live, theme("old"));
        layOut(theme_.backup, theme("older"));
        layOut(theme_.temp, theme("old"));
        const QString exchange = Locations::path("/var/exchange");
        SyncRecorder recorder;
        FileSteps::setHooks(recorder.hooks());
        if (install == QLatin1String("themeinstall")) {
            const QString archive = Locations::path("/media/pc/KEY/theme.vzk");
            QVERIFY(makeThemeArchive(archive, "new"));
            QCOMPARE(ThemeInstall::install(ThemeArchiveProfile::vzk(), archive, "theme-pw", {}),
                     ThemeInstall::Result::Installed);
        } else if (install == QLatin1String("bridge")) {
            QVERIFY(makeThemeArchive(exchange + "/T.qmz", "new"));
            TestFiles::write(exchange + "/Log.csv", "01/01/2026 00:00:00;earlier");
            bool dispensing = false;
            bool busy = false;
            ExchangeBridge::Host host;
            host.themePassword = [] { return QByteArray("theme-pw"); };
            ExchangeBridge bridge(host, dispensing, busy);
            {
                QFile archive(exchange + "/T.qmz");
                QVERIFY(archive.open(QIODevice::ReadWrite));
                QVERIFY(archive.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime));
            }
            bridge.exchangeDir(exchange);
            QVERIFY(QFileInfo::exists(exchange + "/T.old"));
        } else if (install == QLatin1String("fulllog")) {
            QList<QByteArray> lines;
            for (int i = 0; i < 1000; ++i)
                lines << "01/01/2026 00:00:00;line";
            TestFiles::write(exchange + "/Log.csv", lines.join('\n'));
            QVERIFY(ExchangeLog::add(QStringLiteral("new")));
        } else if (install == QLatin1String("packagemodes")) {
            TestFiles::write(PackageMove::stagingPath() + "/JQVMORVANE", "front end");
            TestFiles::write(PackageMove::stagingPath() + "/LaunchGuardian_Temp", "launcher");
            QString error;
            QVERIFY(PackageMove::setModes(&error));
            QCOMPARE(QFileInfo(PackageMove::stagingPath() + "/JQVMORVANE").permissions() & QFileDevice::ExeOther,
                     QFileDevice::ExeOther);
        } else if (install == QLatin1String("frontendmode")) {
            TestFiles::write(zelvo() + "/JQVMORVANE", "front end");
            QVERIFY(QFile::setPermissions(zelvo() + "/JQVMORVANE", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(InstallRecovery::repairFrontEndMode().size(), 1);
            QCOMPARE(QFileInfo(zelvo() + "/JQVMORVANE").permissions() & QFileDevice::ExeOther, QFileDevice::ExeOther);
        }
        for (const QString &entry : folders) {
            const QString folder = Locations::path(entry.section(QLatin1Char('|'), 0, 0));
            QVERIFY2(recorder.folderSynced(folder, entry.section(QLatin1Char('|'), 1)), qPrintable(entry));
        }
        for (const QString &file : files) {
            QVERIFY2(recorder.fileSynced(Locations::path(file)), qPrintable(file));
        }
    }

    void killedThemeInstall_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("canExchange");
        QTest::newRow("back-up and copy, one-step exchange") << "theme" << true;
        QTest::newRow("back-up and copy, no exchange") << "theme" << false;
        QTest::newRow("archive install, one-step exchange") << "themeinstall" << true;
        QTest::newRow("archive install, no exchange") << "themeinstall" << false;
        QTest::newRow("exchange bridge, one-step exchange") << "bridge" << true;
        QTest::newRow("exchange bridge, no exchange") << "bridge" << false;
    }
    // Stopped before each change it makes, a theme install leaves, after the next start, the
    // old or the new theme in place, complete, a back-up never emptier than before, an
    // extraction folder with a complete set, and nothing beside them. Run again where it had
    // not installed (the bridge by itself, its archive kept), it ends with the new theme and
    // the previous one in the back-up.
    void killedThemeInstall()
    {
        QFETCH(QString, kind);
        QFETCH(bool, canExchange);
        FileSteps::Hooks hooks;
        hooks.fsync = [](int) { return 0; }; // the repair's order is under test, not the disk
        FileSteps::setHooks(hooks);
        const bool bridge = kind == QLatin1String("bridge");
        const bool fromArchive = kind != QLatin1String("theme");
        const QStringList oldTree = themeTree("old");
        const QStringList newTree = themeTree("new");
        const QStringList olderTree = themeTree("older");
        int oldSeen = 0;
        int newSeen = 0;
        for (int k = 1;; ++k) {
            TestEnvironment::current().freshRoot();
            const ThemeFolders folders = ThemeFolders::standard();
            layOut(folders.live, theme("old"));
            layOut(folders.backup, theme("older"));
            layOut(folders.temp, theme(fromArchive ? "old" : "new"));
            const QString exchange = Locations::path("/var/exchange");
            QString source;
            if (bridge) {
                QVERIFY(makeThemeArchive(exchange + "/T.qmz", "new"));
                TestFiles::write(exchange + "/Log.csv", "01/01/2026 00:00:00;earlier");
                source = "T.qmz";
            } else if (fromArchive) {
                source = Locations::path("/media/pc/KEY/theme.vzk");
                QVERIFY(makeThemeArchive(source, "new"));
            }
            const QString step = QStringLiteral("step %1: ").arg(k);
            const Run run = runKilled(kind, k, source, !canExchange);
            QVERIFY2(run.exitCode == 0 || run.exitCode == 3, qPrintable(step + QString::number(run.exitCode)));
            InstallRecovery::repair();
            const QStringList live = tree(folders.live);
            QVERIFY2(live == oldTree || live == newTree, qPrintable(step + live.join(' ')));
            (live == oldTree ? oldSeen : newSeen) += 1;
            const QStringList backup = tree(folders.backup);
            QVERIFY2(backup == oldTree || backup == olderTree, qPrintable(step + backup.join(' ')));
            const QStringList temp = tree(folders.temp);
            QVERIFY2(temp == newTree || (fromArchive && temp == oldTree), qPrintable(step + temp.join(' ')));
            if (live == newTree)
                QCOMPARE(temp, newTree); // the crash-loop repair puts back what is live
            QCOMPARE(leftovers(), QStringList());
            if (bridge) {
                // Installed: finished, archive renamed; not installed: the archive waits.
                QCOMPARE(QFileInfo::exists(exchange + "/T.qmz"), live == oldTree);
                QCOMPARE(QFileInfo::exists(exchange + "/T.old"), live == newTree);
                QVERIFY2(!TestFiles::read(exchange + "/Log.csv").isEmpty(), qPrintable(step));
                QCOMPARE(QDir(exchange).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                             .filter(QRegularExpression("^\\.")),
                         QStringList());
                if (live == newTree)
                    QVERIFY(TestFiles::read(ThemeArchive::identityFile()).endsWith(";JQV7105"));
            }
            if (run.exitCode == 0) {
                qInfo("%d changes", run.changes);
                QVERIFY(run.changes > 10);
                break;
            }
            if (live == oldTree && fromArchive) {
                QCOMPARE(runKilled(kind, 0, source, !canExchange).exitCode, 0);
                QVERIFY2(tree(folders.live) == newTree, qPrintable(step));
                // The previous theme is kept in the back-up, never the new one.
                QVERIFY2(tree(folders.backup) == oldTree, qPrintable(step + tree(folders.backup).join(' ')));
                QCOMPARE(tree(folders.temp), newTree);
                QCOMPARE(leftovers(), QStringList());
            }
        }
        QVERIFY(oldSeen > 0);
        QVERIFY(newSeen > 0);
    }

    void killedFailingThemeInstall_data()
    {
        QTest::addColumn<bool>("canExchange");
        QTest::newRow("one-step exchange") << true;
        QTest::newRow("file system without exchange") << false;
    }
    // An install whose live swap fails puts the back-up and the extraction folder back;
    // stopped at any step of that, the next start leaves each folder old or new and whole.
    void killedFailingThemeInstall()
    {
        QFETCH(bool, canExchange);
        FileSteps::Hooks hooks;
        hooks.fsync = [](int) { return 0; };
        FileSteps::setHooks(hooks);
        for (int k = 1;; ++k) {
            TestEnvironment::current().freshRoot();
            const ThemeFolders folders = ThemeFolders::standard();
            layOut(folders.live, theme("old"));
            layOut(folders.backup, theme("older"));
            layOut(folders.temp, theme("old"));
            TestFiles::write(Locations::path("/home/pc/other"), "a file where a folder should be");
            const QString source = Locations::path("/media/pc/KEY/theme.vzk");
            QVERIFY(makeThemeArchive(source, "new"));
            const Run run = runKilled("themeinstall-nolive", k, source, !canExchange);
            const QString step = QStringLiteral("step %1: ").arg(k);
            QVERIFY2(run.exitCode == 1 || run.exitCode == 3, qPrintable(step + QString::number(run.exitCode)));
            InstallRecovery::repair();
            QCOMPARE(tree(folders.live), themeTree("old"));
            const QStringList backup = tree(folders.backup);
            QVERIFY2(backup == themeTree("older") || backup == themeTree("old"), qPrintable(step + backup.join(' ')));
            const QStringList temp = tree(folders.temp);
            QVERIFY2(temp == themeTree("old") || temp == themeTree("new"), qPrintable(step + temp.join(' ')));
            QCOMPARE(leftovers(), QStringList());
            if (run.exitCode == 1) {
                // Failed by itself: everything as it was.
                QCOMPARE(backup, themeTree("older"));
                QCOMPARE(temp, themeTree("old"));
                break;
            }
        }
    }

    void killedProgramInstall_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("front-end program") << "frontend";
        QTest::newRow("update package") << "package";
    }
    // Stopped before each change it makes, a program install leaves, after the next start,
    // every file of the old or every file of the new version, the front end runnable, and
    // nothing beside them.
    void killedProgramInstall()
    {
        QFETCH(QString, kind);
        FileSteps::Hooks hooks;
        hooks.fsync = [](int) { return 0; };
        FileSteps::setHooks(hooks);
        const bool package = kind == QLatin1String("package");
        const QStringList oldSet = package ? QStringList{"JQVMORVANE=old front end", "LaunchGuardian=old launcher",
                                                         "QMZ/", "QMZ/Config/", "QMZ/Config/Config.ini=old config"}
                                           : QStringList{"JQVMORVANE=old front end"};
        const QStringList newSet =
            package ? QStringList{"JQVMORVANE=new front end", "LaunchGuardian=old launcher",
                                  "LaunchGuardian_Temp=new launcher", "QMZ/", "QMZ/Config/",
                                  "QMZ/Config/Config.ini=new config", "QMZ/Config/added=added"}
                    : QStringList{"JQVMORVANE=#!new front end"}; // a script: only a runnable file is installed
        int oldSeen = 0;
        int newSeen = 0;
        for (int k = 1;; ++k) {
            TestEnvironment::current().freshRoot();
            layOut(zelvo(), oldSet);
            QVERIFY(QFile::setPermissions(zelvo() + "/JQVMORVANE", QFileDevice::Permissions(0x7755)));
            QString source;
            if (package) {
                source = Locations::path("/media/pc/KEY/update.zip");
                QDir().mkpath(QFileInfo(source).absolutePath());
                ZipWriter w(source);
                w.setPassword("package-pw");
                // As many makers ship it: the front end without its execute bit.
                w.addFile("JQVMORVANE", "new front end", 0644);
                w.addFile("LaunchGuardian_Temp", "new launcher", 0755);
                w.addFile("QMZ/Config/Config.ini", "new config");
                w.addFile("QMZ/Config/added", "added");
                QVERIFY(w.commit());
            } else {
                source = Locations::path("/media/pc/KEY/JQVMORVANE");
                TestFiles::write(source, "#!new front end");
            }
            const Run run = runKilled(kind, k, source);
            QVERIFY2(run.exitCode == 0 || run.exitCode == 3, qPrintable(QString::number(run.exitCode)));
            TestEnvironment::current().runner().reset();
            InstallRecovery::repair();
            QStringList now = tree(zelvo());
            // A package in place owes its self-update (the launcher build it brought), which
            // the start runs; one not in place owes nothing.
            const bool owed = now.removeAll(QStringLiteral(".UpdatePackage.move=self-update arm\ntries 1\n")) == 1;
            QVERIFY2(now == oldSet || now == newSet, qPrintable(QStringLiteral("step %1: %2").arg(k).arg(now.join(' '))));
            (now == oldSet ? oldSeen : newSeen) += 1;
            if (package) {
                QCOMPARE(owed, now == newSet);
                QCOMPARE(TestEnvironment::current().runner().lines(),
                         owed ? QStringList{Locations::home() + "/updateGuardian_arm"} : QStringList());
            }
            struct stat st;
            QCOMPARE(::stat(QFile::encodeName(zelvo() + "/JQVMORVANE").constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, mode_t(0755));
            if (run.exitCode == 0) {
                qInfo("%d changes", run.changes);
                break;
            }
        }
        QVERIFY(oldSeen > 0);
        QVERIFY(newSeen > 0);
    }
};

VM_TEST_MAIN(TestInstallRecovery)
#include "tst_installrecovery.moc"
