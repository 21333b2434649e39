// The driver installer and the BIOS script from a key: what is copied where, with which
// mode, what the window shows and when it is enabled again. The tools never run: the
// recording runner answers with canned output and exit codes.
#include "locations.h"
#include "servicetoolrun.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The window as a run leaves it.
struct FakeWindow
{
    // Starts as true, so a check for true afterwards says that the window ends enabled, not that
    // it was disabled in between.
    bool enabled = true;
    bool outputShown = false;
    QString text;
    QStringList status;
    // The callbacks write into this object through the captured pointer, so it must live as long
    // as the window it returns.
    ServiceToolRun::Window window()
    {
        ServiceToolRun::Window w;
        w.setEnabled = [this](bool on) { enabled = on; };
        w.showOutput = [this] { outputShown = true; };
        w.setText = [this](const QString &t) { text = t; };
        // Adds no line break of its own, so each break in the expected text comes from the code
        // under test or from the canned output.
        w.append = [this](const QString &t) { text += t; };
        w.status = [this](const QString &t) { status << t; };
        // Returns at once, so the waits of a run cost the tests no time.
        w.pause = [](int) {};
        return w;
    }
};

// Keeps the set-id and sticky bits along with the rights, so a comparison with 0755 also fails if
// one of those is set. A missing file gives 0xffffffff, which no masked mode can equal.
quint32 modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0xffffffff;
}

} // namespace

class TestServiceTools : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().clear();
        QDir().mkpath(Locations::home());
    }

    // The test's own executable stands in for the driver on the key. The canned exit code is 3,
    // yet the text still ends in FINISH and the window is enabled again: this run does not report
    // the tool's result.
    void driverOutputReachesTheTextBox()
    {
        const QString key = Locations::path("/media/pc/KEY/XDriver");
        QDir().mkpath(QFileInfo(key).absolutePath());
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), key));
        const QString installed = ServiceToolRun::driverInstalledPath();
        TestEnvironment::current().runner().setOutput("sudo " + installed, "step 1\nstep 2\n", 3);
        FakeWindow win;
        ServiceToolRun::runDriver(key, win.window());
        QVERIFY(win.outputShown);
        QVERIFY(win.enabled);
        QCOMPARE(win.text, QStringLiteral("Start Copy\nRun UpDate\nstep 1\nstep 2\n\nFINISH"));
        QCOMPARE(modeOf(installed), 0755u);
        QCOMPARE(TestFiles::read(installed), TestFiles::read(key));
        QCOMPARE(TestEnvironment::current().runner().lines(), QStringList{"sudo " + installed});
    }

    // The key holds no driver. The error must be the whole text, and no command may follow a
    // failed copy.
    void driverCopyFailure()
    {
        FakeWindow win;
        ServiceToolRun::runDriver(Locations::path("/media/pc/KEY/XDriver"), win.window());
        QCOMPARE(win.text, QStringLiteral("Error Copy"));
        QVERIFY(win.enabled);
        QVERIFY(TestEnvironment::current().runner().lines().isEmpty());
    }

    void bios_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("ran");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enabled");
        const QStringList both{"bios.sh", "afulnx_64", "rom/image.bin"};
        // Success is the one row that leaves the window disabled. The three failures enable it
        // again.
        QTest::newRow("ok") << both << 0 << true << "UPDATE BIOS OK..." << false;
        QTest::newRow("script fails") << both << 2 << true << "ERROR UPDATE BIOS" << true;
        // The exit code has no effect here, because the script is not started without the tool
        // beside it.
        QTest::newRow("no flashing tool") << QStringList{"bios.sh"} << 0 << false << "ERROR UPDATE BIOS" << true;
        QTest::newRow("no script") << QStringList{"afulnx_64"} << 0 << false << "ERROR UPDATE BIOS" << true;
    }
    void bios()
    {
        QFETCH(QStringList, files);
        QFETCH(int, exitCode);
        QFETCH(bool, ran);
        QFETCH(QString, status);
        QFETCH(bool, enabled);
        const QString key = Locations::path("/media/pc/KEY/BIOS");
        for (const QString &f : files)
            TestFiles::write(key + "/" + f, "key " + f.toUtf8());
        // An earlier run left its own folder: the key's script must be the one that runs.
        const QString installed = ServiceToolRun::biosInstalledPath();
        TestFiles::write(installed + "/bios.sh", "old script");
        TestFiles::write(installed + "/old-only", "old");
        const QString script = installed + "/bios.sh";
        TestEnvironment::current().runner().setOutput("sudo " + script, "flashing\n", exitCode);

        FakeWindow win;
        // True needs both a script that ran and an exit code of 0. The row with code 2 runs the
        // script and still returns false.
        QCOMPARE(ServiceToolRun::runBios(key, win.window()), ran && exitCode == 0);
        QCOMPARE(win.status.first(), QStringLiteral("START UPDATE BIOS"));
        QCOMPARE(win.status.last(), status);
        QCOMPARE(win.enabled, enabled);
        QCOMPARE(TestEnvironment::current().runner().lines(), ran ? QStringList{"sudo " + script} : QStringList{});
        if (ran) {
            QCOMPARE(TestFiles::read(script), QByteArray("key bios.sh"));
            QCOMPARE(modeOf(script), 0755u);
            QCOMPARE(modeOf(installed + "/afulnx_64"), 0755u);
            QCOMPARE(TestFiles::read(installed + "/rom/image.bin"), QByteArray("key rom/image.bin"));
            // The earlier folder is replaced and not merged into, so a file that only the old one
            // had is gone.
            QVERIFY(!QFileInfo::exists(installed + "/old-only"));
            // A recursive copy onto a folder that already exists would put the source inside it,
            // as BIOS/BIOS, and the old script would run.
            QVERIFY(!QFileInfo::exists(installed + "/BIOS"));
            QVERIFY(win.text.contains("flashing"));
        }
    }
};

VM_TEST_MAIN(TestServiceTools)
#include "tst_servicetools.moc"
