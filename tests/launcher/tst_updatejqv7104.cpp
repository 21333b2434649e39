// The JQV7104 update form offscreen on a temporary root with keys laid out by the test: the
// key scan and its rows, the choice of an entry, clock commands, CLEAR USB against a mount
// table of the test, video copy, log export, close and hand-over, Bluetooth name, the touch
// test, and the installs of theme archives, programs and update packages. Screenshots go
// under the build tree.
#include "clock.h"
#include "launcherlog.h"
#include "mounttable.h"
#include "programcopies.h"
#include "testenvironment.h"
#include "touchtest.h"
#include "updateformengine.h"
#include "updateformfixture.h"
#include "updatejqv7104.h"
#include "updatejqv7104ui.h"

#include <QGraphicsView>
#include <QScreen>
#include <QSignalSpy>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

// The form as the launcher shows it, past its first scan.
std::unique_ptr<UpdateJQV7104> openForm()
{
    auto form = showForm<UpdateJQV7104>();
    // Runs the first scan directly instead of waiting for the start timer. Without it the form
    // would still be disabled and its lists empty.
    form->checkUpTime();
    return form;
}

// Two keys; the scan's keyRoot is the last one ("KEY B").
void layOutKeys()
{
    // The set holds wanted files next to near misses, so a rule that becomes too loose or too
    // strict changes an expected list. Keys are told apart by content as well: videos come only
    // from the last key, other kinds from both.
    const QString program = QCoreApplication::applicationFilePath(); // a compiled program
    QDir().mkpath(key("KEY A"));
    QDir().mkpath(key("KEY B"));
    QFile::copy(program, key("KEY A", "JQV7104_panel"));
    // Compiled and with the wanted code in its name, but it starts with the launcher's code and
    // must not be listed.
    QFile::copy(program, key("KEY A", "jqv7103_launcher_jqv7104"));
    // Compiled content alone is not enough; the name has to fit too.
    QFile::copy(program, key("KEY B", "notes.txt"));
    TestFiles::write(key("KEY A", "jqv7104_script.sh"), "#!/bin/sh\necho hi\n");
    TestFiles::write(key("KEY A", "Theme One.vzk"), "z");
    TestFiles::write(key("KEY A", "mixed.Vzk"), "z");
    TestFiles::write(key("KEY B", "SECOND.VZK"), "z");
    TestFiles::write(key("KEY A", "jqvupdate_1.zip"), "z");
    TestFiles::write(key("KEY A", "jqvupdate_arm.zip"), "z");
    TestFiles::write(key("KEY B", "board.MHX"), "z");
    TestFiles::write(key("KEY B", "board.Srec"), "z");
    TestFiles::write(key("KEY A", "machine.Prm"), "z");
    TestFiles::write(key("KEY B", "user.UMS"), "z");
    TestFiles::write(key("KEY A", "bt/KITCHEN.txt"), "");
    TestFiles::write(key("KEY A", "bt/.hidden"), "");
    TestFiles::write(key("KEY A", "Video/a.mp4"), "v-key-a"); // not keyRoot: not listed
    TestFiles::write(key("KEY B", "Video/My Clip.MP4"), "video one");
    TestFiles::write(key("KEY B", "Video/b.Avi"), "video two");
    TestFiles::write(key("KEY B", "Video/c.WmV"), "video three");
    TestFiles::write(key("KEY B", "Video/readme.txt"), "no video");
    // A link with a video's name, pointing at a real video. The scan passes it over, so the clip
    // does not appear twice.
    QFile::link(key("KEY B", "Video/b.Avi"), key("KEY B", "Video/linked.mp4"));
}

} // namespace

// Tests lay out keys first and then call openForm(), which also runs the first scan; later files
// are seen only after another scan. Buttons are pressed as on the panel, and results are read from
// the form's state, its labels, the temporary root and the recorded commands. The mount table, the
// clock, the touch test's idle time and the flags upJqvKey, usbOpen and onFtp are shared by all
// tests, so init() and cleanup() or the test itself must put them into a known state.
class TestUpdateJQV7104 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Read once and kept for the whole run. A missing build stops the run here, with the
        // expected path in the message, before a test could fail for a less obvious reason.
        m_frontEnd = ProgramCopies::frontEnd();
        QVERIFY2(!m_frontEnd.isEmpty(), FRONTEND_BINARY);
        // The touch test's scene draws without a GPU offscreen.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }

    void init()
    {
        freshStart();
        setSuffix();
        // Only the root counts as mounted, so no key folder does unless a test names it. The
        // machine's real mounts stay out of the result.
        MountTable::setSource([] { return QStringList{QStringLiteral("/")}; });
        // Long enough that the touch test does not close by itself while a test looks at it;
        // touchTest() shortens it on purpose.
        TouchTest::setIdleInterval(5000);
    }

    void cleanup()
    {
        MountTable::setSource(nullptr);
        Clock::reset();
    }

    void scanListsEveryKind()
    {
        layOutKeys();
        auto form = openForm();
        const UpdateFormState &st = form->state();
        Ui_UpdateJQV7104 *ui = form->widgets();
        // Files are grouped by key before name: "Theme One.vzk" from KEY A precedes "SECOND.VZK"
        // from KEY B, although S sorts before T.
        QCOMPARE(names(st.themeFiles), QStringList({"Theme One.vzk", "SECOND.VZK"}));
        QCOMPARE(st.themeCount, 2);
        // Programs and update packages share one row. The script, the launcher build, the ARM
        // package and the compiled notes.txt are all absent.
        QCOMPARE(names(st.softwareFiles), QStringList({"JQV7104_panel", "jqvupdate_1.zip"}));
        QCOMPARE(st.softwareCount, 2);
        QCOMPARE(names(st.firmwareFiles), QStringList({"board.MHX", "board.Srec"}));
        QCOMPARE(names(st.prmFiles), QStringList({"machine.Prm"}));
        QCOMPARE(names(st.umsFiles), QStringList({"user.UMS"}));
        // The hidden file in the bt folder is not offered as a name.
        QCOMPARE(st.btNames, QStringList({"KITCHEN.txt"}));
        // Only the videos of keyRoot are listed, so a.mp4 of KEY A is missing, as are readme.txt
        // and the link. Sorting ignores case; otherwise "My Clip.MP4" would come first.
        QCOMPARE(names(st.videoFiles), QStringList({"b.Avi", "c.WmV", "My Clip.MP4"}));
        QCOMPARE(st.keyRoot, key("KEY B"));
        QCOMPARE(ui->label_8->text(), QStringLiteral("VZK file found"));
        QCOMPARE(ui->label_10->text(), QStringLiteral("Software Update found"));
        QCOMPARE(ui->label_13->text(), QStringLiteral("Firmware update found"));
        QCOMPARE(ui->label_12->text(), QStringLiteral("PRM file found"));
        QCOMPARE(ui->label_14->text(), QStringLiteral("UMS file found"));
        QCOMPARE(ui->label_7->text(), QStringLiteral("Video found"));
        QVERIFY(ui->pushButton_7->isEnabled());
        QVERIFY(!ui->pushButton_35->isHidden());
        // Finding files does not enable their Update buttons; an entry must be chosen first. The
        // video button is the exception, because it copies the whole list.
        for (QPushButton *b : {ui->pushButton_2, ui->pushButton_8, ui->pushButton_12, ui->pushButton_11, ui->pushButton_4})
            QVERIFY(!b->isEnabled());
        QVERIFY(form->isEnabled());
        QVERIFY(ui->label_9->text().startsWith(QStringLiteral("JQV7103 vers. 0.1.3.1\n")));

        ui->pushButton_23->click();
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7104-listed-key.png")));
    }

    // A file named like a program that is not one is not listed; the form's message line and
    // the launcher's log say which file and why, once per key.
    void refusedProgramShowsWhy_data()
    {
        // "why" is the start of the reason given in brackets after the name. The four names all
        // fit the program rule, so the content alone decides.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("why");
        QTest::newRow("script") << "jqv7104_0.2.0" << QByteArray("#!/bin/sh\necho hi\n") << "not an executable program";
        // A zip archive starts with these four bytes, which is how it is recognised although its
        // name has no extension.
        QTest::newRow("zip") << "JQV7104_0.2.0" << QByteArray("PK\x03\x04rest") << "zip archive, not a program";
        QTest::newRow("empty") << "jqv7104" << QByteArray() << "empty file";
        QTest::newRow("text") << "jqv7104_notes" << QByteArray("version 0.2.0\n") << "neither an ELF program nor a script";
    }
    void refusedProgramShowsWhy()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        QDir().mkpath(key("KEY"));
        TestFiles::write(key("KEY", name), content);
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QCOMPARE(ui->label_10->text(), QStringLiteral("No Software Update found"));
        // Only the start is compared, so the reason may go on with details after the expected
        // words.
        QVERIFY2(ui->label->text().startsWith(QStringLiteral("Not a program: ") + name + QStringLiteral(" (") + why),
                 qPrintable(ui->label->text()));
        const QByteArray log = readFile(QStringLiteral("/home/pc/ZELVO/LOG/JQV7103.csv"));
        // The log entry is written once for the refused file and gives the same reason as the
        // message line.
        QCOMPARE(log.count(QByteArray("Not a program, not listed: ") + name.toUtf8() + ": " + why.toUtf8()), 1);
        // The scans after a job leave the message line to the job.
        form->checkUpTime();
        // The second scan must not log the file again: the count taken before it is compared with
        // the count in the file read afresh.
        QCOMPARE(log.count("Not a program"), readFile(QStringLiteral("/home/pc/ZELVO/LOG/JQV7103.csv")).count("Not a program"));
        if (QTest::currentDataTag() == QLatin1String("script"))
            QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7104-program-refused.png")));
    }

    void emptyKeyShowsNothingFound()
    {
        QDir().mkpath(key("EMPTY"));
        // nameBt.txt shows that the panel already has a Bluetooth name. That hides the choice even
        // though the key brings a bt folder.
        QVERIFY(writeFile("/home/pc/ZELVO/nameBt.txt", "x"));
        TestFiles::write(key("EMPTY", "bt/NAME.txt"), "");
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QCOMPARE(ui->label_8->text(), QStringLiteral("No VZK file found"));
        QCOMPARE(ui->label_10->text(), QStringLiteral("No Software Update found"));
        // With nothing to list, the arrow that opens the theme list is hidden rather than
        // disabled.
        QVERIFY(ui->pushButton_23->isHidden());
        QVERIFY(ui->pushButton_35->isHidden()); // a name was given: the bt folder is not offered
        QVERIFY(!ui->pushButton_7->isEnabled());
    }

    // Each row pairs the arrow that opens a list with the Update button it belongs to, one entry
    // and the list mode the form should hold, 1 to 5.
    void choosingEnablesOnlyItsRow_data()
    {
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("mode");
        QTest::newRow("theme") << "pushButton_23" << "pushButton_2" << "Theme One.vzk" << 1;
        QTest::newRow("programs") << "pushButton_25" << "pushButton_8" << "JQV7104_panel" << 2;
        QTest::newRow("firmware") << "pushButton_27" << "pushButton_12" << "board.Srec" << 3;
        QTest::newRow("prm") << "pushButton_26" << "pushButton_11" << "machine.Prm" << 4;
        QTest::newRow("ums") << "pushButton_28" << "pushButton_4" << "user.UMS" << 5;
    }
    void choosingEnablesOnlyItsRow()
    {
        QFETCH(QString, arrow);
        QFETCH(QString, update);
        QFETCH(QString, entry);
        QFETCH(int, mode);
        layOutKeys();
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        // The buttons are looked up by object name, so the data table can name them as text.
        form->findChild<QPushButton *>(arrow)->click();
        QCOMPARE(form->state().listMode, mode);
        QVERIFY(ui->listWidget->isVisibleTo(form.get()));
        const QList<QListWidgetItem *> items = ui->listWidget->findItems(entry, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // Changing the current entry is already a choice; no extra touch is needed to enable the
        // button.
        ui->listWidget->setCurrentItem(items.first());
        // The five rows share one list, so a button left enabled from another row would act on the
        // wrong kind of file.
        for (const char *name : {"pushButton_2", "pushButton_8", "pushButton_12", "pushButton_11", "pushButton_4"})
            QCOMPARE(form->findChild<QPushButton *>(name)->isEnabled(), update == QLatin1String(name));
        QCOMPARE(QFileInfo(form->state().selectedPath).fileName(), entry);
        // The path keeps the real name for reading from the key, while selectedName has
        // underscores for blanks: "Theme One.vzk" becomes "Theme_One.vzk".
        QCOMPARE(form->state().selectedName, QString(entry).replace(' ', '_'));
    }

    // Day and year come from the fixed clock, 5 and 2024, so only the month varies between rows.
    void clockCommands_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("dateLine");
        QTest::newRow("march") << 3 << "sudo date -s 05mar2024";
        QTest::newRow("december") << 12 << "sudo date -s 05dec2024";
        // The month box can stand at 0, which must still give a date the command accepts.
        QTest::newRow("month 0 is january") << 0 << "sudo date -s 05jan2024";
    }
    void clockCommands()
    {
        QFETCH(int, month);
        QFETCH(QString, dateLine);
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(7, 5, 42)));
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QCOMPARE(ui->label_11->text(), QStringLiteral("05/03/2024 07:05"));
        QCOMPARE(ui->spinBox_3->value(), 42);
        TestEnvironment::current().runner().clear();
        ui->pushButton_22->click();
        QVERIFY(ui->widget_2->isVisibleTo(form.get()));
        if (month == 3)
            QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7104-clock-panel.png")));
        // A spin box reports only changes, and the panel already shows month 3. The March row
        // therefore goes to 4 and back, or no command would be sent.
        ui->spinBox_6->setValue(month == 3 ? 4 : month); // a change, then the month asked for
        if (month == 3)
            ui->spinBox_6->setValue(3);
        // One change sends two commands, the date and then the time. Only the last two are
        // compared because the March row makes two changes and so sends more.
        QCOMPARE(commandLines().mid(commandLines().size() - 2), QStringList({dateLine, QStringLiteral("sudo date -s 07:05")}));
        // The clock's own refresh does not set the clock.
        TestEnvironment::current().runner().clear();
        // The refresh fills the same boxes; it must not be taken for an input, or the form would
        // set the clock by itself.
        form->readDataOra();
        QVERIFY(commandLines().isEmpty());
        // Closing the panel stores the system time in the hardware clock, so the setting survives
        // a restart. The date commands were cleared above, leaving just this one.
        ui->pushButton_3->click();
        QCOMPARE(commandLines(), QStringList({QStringLiteral("sudo hwclock --systohc")}));
        QVERIFY(!ui->widget_2->isVisibleTo(form.get()));
    }

    // Four folders cover the cases: a mounted key, a folder with a mount deeper inside, a stale
    // folder that still has files and an empty one. Only the last two may be removed.
    void clearUsbNeverEmptiesAMountedKey()
    {
        TestFiles::write(key("MOUNTED", "keep.txt"), "precious");
        TestFiles::write(key("BUSY", "inner/keep.txt"), "precious too");
        TestFiles::write(key("STALE", "left/over.txt"), "old");
        QDir().mkpath(key("STALE EMPTY"));
        const QString mounted = key("MOUNTED");
        const QString busyInner = key("BUSY") + QStringLiteral("/inner");
        MountTable::setSource([=] { return QStringList{QStringLiteral("/"), mounted, busyInner}; });
        // umount is made to fail for every folder, as with a busy key. The form must therefore go
        // by the mount table and not assume that its unmounting worked.
        TestEnvironment::current().runner().setOutput(QStringLiteral("umount"), QByteArray(), 32);
        auto form = openForm();
        // The commands sent while the form opened are dropped, so the exact list below belongs to
        // the clearing.
        TestEnvironment::current().runner().clear();
        form->widgets()->pushButton_10->pressed();
        QVERIFY(form->widgets()->widget_3->isVisibleTo(form.get()));
        form->widgets()->pushButton_14->click();
        // umount is tried on each folder in name order, also on those the table does not list. The
        // comparison is exact, so no other command, such as an rm, may be sent.
        QCOMPARE(commandLines(), QStringList({"umount " + key("BUSY"), "umount " + key("MOUNTED"),
                                              "umount " + key("STALE"), "umount " + key("STALE EMPTY")}));
        QCOMPARE(TestFiles::read(key("MOUNTED", "keep.txt")), QByteArray("precious"));
        QCOMPARE(TestFiles::read(key("BUSY", "inner/keep.txt")), QByteArray("precious too"));
        // Leftover files do not protect a folder that is not mounted: over.txt goes with it.
        QVERIFY(!QFileInfo::exists(key("STALE")));
        QVERIFY(!QFileInfo::exists(key("STALE EMPTY")));
        QVERIFY(form->widgets()->widget_3->isVisibleTo(form.get())); // the popup stays open
    }

    // The key offers three videos under mixed names, and the panel already has one that is not on
    // the key. After the copy, folder and playlist must match the key alone.
    void videoCopyRebuildsPlaylist()
    {
        layOutKeys();
        TestFiles::write(Locations::zelvo() + "/Video/old.mp4", "old");
        auto form = openForm();
        form->widgets()->pushButton_7->click();
        // The first press only starts the copy, so this one arrives while it runs. A second job
        // would work on the same folder.
        form->widgets()->pushButton_7->click(); // a second press during the copy changes nothing
        const QString video = Locations::zelvo() + QStringLiteral("/Video");
        // Waits with the event loop running until the progress widget is hidden, which marks the
        // end of the copy; the files are complete only then.
        QTRY_VERIFY(!form->widgets()->widget->isVisibleTo(form.get()));
        // The playlist names the files as stored, sorted without regard to case and with
        // underscores for blanks.
        QCOMPARE(TestFiles::read(video + "/video.csv"), QByteArray("b.Avi\nc.WmV\nMy_Clip.MP4\n"));
        QCOMPARE(TestFiles::read(video + "/My_Clip.MP4"), QByteArray("video one"));
        QVERIFY(!QFileInfo::exists(video + "/old.mp4"));
        QVERIFY(upJqvKey);
        QVERIFY(form->widgets()->pushButton_7->styleSheet().contains("color:lime"));
    }

    void deleteVideosMark()
    {
        // An empty file is enough; its name is the instruction. The video row then deletes the
        // panel's videos instead of copying.
        TestFiles::write(key("KEY", "Video/deleteVideos.txt"), "");
        TestFiles::write(Locations::zelvo() + "/Video/old.mp4", "old");
        auto form = openForm();
        QCOMPARE(form->widgets()->label_7->text(), QStringLiteral("Delete ALL Video (no Player)"));
        QVERIFY(form->widgets()->pushButton_7->isEnabled());
        // A scan that stops early (a theme archive was found) keeps the mark.
        TestFiles::write(key("KEY", "t.vzk"), "z");
        // With the count back at 0 the scan looks for themes again and finds t.vzk, which ends it
        // before it reaches the videos. The second call shows that repeated scans do not lose the
        // mark either.
        form->state().themeCount = 0;
        form->checkUP();
        form->checkUP();
        QVERIFY(form->state().deleteVideosMark);
        form->widgets()->pushButton_7->click();
        // The folder itself is gone, not just its files.
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/Video"));
    }

    // The export copies the logs first, then syslog, grub and sysctl.conf, and stops at the first
    // one it cannot get. Each error row thus lists what was copied before the failure.
    void logExport_data()
    {
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QByteArray>("journal"); // what journalctl prints; empty: nothing
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("onKey");
        QTest::addColumn<QByteArray>("systemLog"); // the key's "syslog"
        const QStringList all{"JQV7103.csv", "rev.csv", "front.log", "sub/deep.log", "syslog", "grub", "sysctl.conf"};
        const QByteArray journal("2024-03-05T07:00:00+0000 panel kernel: usb 1-1: new device\n");
        // The source files contain their own path as text, so this value proves that the real file
        // was copied and not the journal.
        QTest::newRow("every file") << QStringList() << QByteArray() << QString() << all << QByteArray("/var/log/syslog");
        // A panel without a syslog file (Debian 12 keeps the journal only) exports the journal.
        QTest::newRow("journal only") << QStringList{"/var/log/syslog"} << journal << QString() << all << journal;
        // Neither the file nor the journal gives anything. The files after it in the order, grub
        // and sysctl.conf, are not tried.
        QTest::newRow("no system log at all") << QStringList{"/var/log/syslog"} << QByteArray()
                                              << QString("SAVE LOG SYSTEM ERROR")
                                              << QStringList{"JQV7103.csv", "rev.csv", "front.log", "sub/deep.log"}
                                              << QByteArray("<missing>");
        QTest::newRow("no grub") << QStringList{"/etc/default/grub"} << QByteArray() << QString("SAVE GRUB FILE ERROR")
                                 << QStringList{"JQV7103.csv", "rev.csv", "front.log", "sub/deep.log", "syslog"}
                                 << QByteArray("/var/log/syslog");
        // sysctl.conf comes last, so the first six names are on the key.
        QTest::newRow("no sysctl") << QStringList{"/etc/sysctl.conf"} << QByteArray() << QString("SAVE SWAP FILE ERROR")
                                   << QStringList(all.mid(0, 6)) << QByteArray("/var/log/syslog");
    }
    void logExport()
    {
        QFETCH(QStringList, missing);
        QFETCH(QByteArray, journal);
        QFETCH(QString, message);
        QFETCH(QStringList, onKey);
        QFETCH(QByteArray, systemLog);
        TestEnvironment::current().runner().setOutput("journalctl", journal);
        // The runner keeps the prepared journal text until it is reset. The guard does so even
        // when a check fails and leaves early.
        const auto forget = qScopeGuard([] { TestEnvironment::current().runner().reset(); });
        QDir().mkpath(key("KEY"));
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7104;2.0.1;JQV7105\nBT MORVANE_X"));
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/front.log", "front"));
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/sub/deep.log", "deep"));
        for (const char *f : {"/var/log/syslog", "/etc/default/grub", "/etc/sysctl.conf"})
            QVERIFY(writeFile(QString::fromLatin1(f), f));
        // The complete set was written above; the row's file is taken away so that just one thing
        // is missing.
        for (const QString &m : missing)
            QFile::remove(Locations::path(m));
        // The folder name carries date and time, here 05032024 and 070509, so the clock must be
        // fixed before the export.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(7, 5, 9)));
        auto form = openForm();
        form->writeLog(QStringLiteral("riga"));
        form->widgets()->pushButton_9->click();
        const QString folder = key("KEY", "LOG_05032024_070509");
        QStringList found;
        // A snapshot line is a path with "=" and the content, or a folder with a trailing slash.
        // Folders are skipped and the content is cut off, leaving names to compare.
        for (const QString &line : snapshot(folder))
            if (!line.endsWith('/'))
                found << line.section('=', 0, 0);
        onKey.sort();
        QCOMPARE(found, onKey);
        QCOMPARE(form->widgets()->label->text(), message);
        QCOMPARE(TestFiles::read(folder + "/syslog"), systemLog);
        // rev.csv is put together for the export: the launcher's own version line followed by the
        // content of applicazione.txt.
        QCOMPARE(TestFiles::read(folder + "/rev.csv"), QByteArray("JQV7103 vers. 0.1.3.1\nJQV7104;2.0.1;JQV7105\nBT MORVANE_X"));
        // The button turns lime only when no message was shown, so a partial export is not
        // mistaken for a complete one.
        QCOMPARE(form->widgets()->pushButton_9->styleSheet().contains("color:lime"), message.isEmpty());
    }

    // The log starts full with "old 0" to "old 999". One more line makes 1001, so the oldest is
    // dropped and "old 1" becomes the first.
    void launcherLogKeepsThousandLines()
    {
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines << QStringLiteral("old %1").arg(i);
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/JQV7103.csv", lines.join('\n').toUtf8()));
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(7, 5, 9, 123)));
        // The form is neither shown nor scanned; writing to the log works without either, and no
        // other entry disturbs the count.
        UpdateJQV7104 form;
        form.writeLog(QStringLiteral("Reboot"));
        const QList<QByteArray> now = readFile("/home/pc/ZELVO/LOG/JQV7103.csv").split('\n');
        QCOMPARE(now.size(), 1000);
        QCOMPARE(now.first(), QByteArray("old 1"));
        // The time is written to the second; the 123 ms are left out.
        QCOMPARE(now.last(), QByteArray("05/03/2024 - 07:05:09;Reboot"));
    }

    // Both buttons write a code to the signal file and clear the flags. Closing also hides the
    // form and its view, while the hand-over leaves them on screen.
    void closeAndHandOver_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("stays");
        QTest::newRow("close") << "pushButton" << QByteArray("10") << false;
        QTest::newRow("hand-over") << "pushButton_32" << QByteArray("51") << true;
    }
    void closeAndHandOver()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, code);
        QFETCH(bool, stays);
        auto form = openForm();
        // The three flags are raised by hand, so that the checks prove they were cleared and not
        // just never set.
        upJqvKey = true;
        usbOpen = true;
        onFtp = true;
        QVERIFY(form->graphicsView()->isVisible());
        form->findChild<QPushButton *>(button)->click();
        QCOMPARE(signalFile(), code);
        QVERIFY(!upJqvKey);
        QVERIFY(!usbOpen);
        QVERIFY(!onFtp);
        QCOMPARE(form->isVisible(), stays);
        QCOMPARE(form->graphicsView()->isVisible(), stays);
        QCOMPARE(form->clockTimer()->isActive(), stays); // nothing runs in a hidden form
    }

    // closeMe() is the quiet way out: it hides the form and ends the on-screen keyboard, but
    // writes no code to the signal file.
    void closeMeHidesAndReleases()
    {
        auto form = openForm();
        TestEnvironment::current().runner().clear();
        form->closeMe();
        QVERIFY(!form->isVisible());
        QVERIFY(!form->graphicsView()->isVisible());
        // The pause is read from a record the fixture keeps.
        QVERIFY(pauses().contains(1000));
        QCOMPARE(commandLines(), QStringList({QStringLiteral("killall onboard")}));
        QVERIFY(signalFile().isEmpty());
    }

    // A form can be created just to use one of its methods. Construction clears upJqvKey but must
    // not start timers or show a window, and the timer stays off after the copy too.
    void temporaryFormStartsNothing()
    {
        // The unpacked theme waits in QMZ_Temp, from where copyFileQMZExt() brings it into the
        // live folder.
        for (const auto &entry : themeSet("unpacked"))
            TestFiles::write(Locations::zelvo() + QStringLiteral("/QMZ_Temp/") + entry.first, entry.second);
        upJqvKey = true;
        UpdateJQV7104 form;
        QVERIFY(!upJqvKey);
        QVERIFY(!form.clockTimer()->isActive());
        QVERIFY(!form.startTimer()->isActive());
        QVERIFY(!form.graphicsView()->isVisible());
        form.copyFileQMZExt();
        QCOMPARE(TestFiles::read(Locations::zelvo() + "/QMZ/Config/a.csv"), QByteArray("a;unpacked"));
        QVERIFY(!form.clockTimer()->isActive());
    }

    // Showing the form starts a timer of 2000 ms and keeps the form disabled until the scan has
    // run, so nobody can press a button while the lists are empty. checkUpTime() is what the timer
    // leads to; it stops the timer and enables the form.
    void firstScanWaitsForTheStartTimer()
    {
        UpdateJQV7104 form;
        form.show();
        QVERIFY(!form.isEnabled());
        QVERIFY(form.startTimer()->isActive());
        QCOMPARE(form.startTimer()->interval(), 2000);
        QCOMPARE(form.clockTimer()->interval(), 1000);
        form.checkUpTime();
        QVERIFY(form.isEnabled());
        QVERIFY(!form.startTimer()->isActive());
    }

    // The same name rules as in the plain test, followed here down to the file that is written.
    void bluetoothName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("machineInfo");
        QTest::newRow("cut at the dot") << "KITCHEN.txt" << QByteArray("PRETTY_HOSTNAME=MORVANE_KITCHEN");
        QTest::newRow("cut to 20") << "ABCDEFGHIJKLMNOPQRSTUVWXY" << QByteArray("PRETTY_HOSTNAME=MORVANE_ABCDEFGHIJKLMNOPQRST");
        // The cut at the dot leaves "BAR", a line end and "X=1"; dropping the line end gives
        // "BARX=1", so the file cannot gain a second setting.
        QTest::newRow("no second line") << "BAR\nX=1.txt" << QByteArray("PRETTY_HOSTNAME=MORVANE_BARX=1");
    }
    void bluetoothName()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, machineInfo);
        TestFiles::write(key("KEY", "bt/") + file, "");
        // The fresh root has no /etc, and the file is not written without its folder, as the next
        // test shows.
        QDir().mkpath(Locations::path("/etc"));
        auto form = openForm();
        QCOMPARE(form->state().btNames, QStringList({file}));
        form->widgets()->pushButton_35->click();
        QCOMPARE(form->state().listMode, 6);
        TestEnvironment::current().runner().clear();
        QListWidgetItem *item = form->widgets()->listWidget->item(0);
        form->widgets()->listWidget->setCurrentItem(item);
        // On the panel a touch first changes the current entry and then reports a click. The
        // single reboot below proves that the second event does not apply the name again.
        form->itemClick(item); // the touch after the change of entry: applied once
        QCOMPARE(readFile("/etc/machine-info"), machineInfo);
        // The new name is followed by a restart, sent once and only after machine-info was
        // written.
        QCOMPARE(commandLines(), QStringList({QStringLiteral("sudo reboot")}));
    }

    // When the file cannot be written the panel must not restart: it would come back without the
    // new name and without the message.
    void bluetoothNameNotWritten()
    {
        TestFiles::write(key("KEY", "bt/NAME"), "");
        auto form = openForm(); // no /etc folder: the file cannot be written
        form->widgets()->pushButton_35->click();
        TestEnvironment::current().runner().clear();
        form->widgets()->listWidget->setCurrentItem(form->widgets()->listWidget->item(0));
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("BLUETOOTH NAME ERROR"));
        QVERIFY(commandLines().isEmpty());
    }

    void touchTest()
    {
        // Short enough for the test to wait for the automatic close at its end.
        TouchTest::setIdleInterval(200);
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        ui->pushButton_33->click();
        // The button is disabled while the test is open, so it cannot be started twice, and is
        // enabled again when the test closes.
        QVERIFY(!ui->pushButton_33->isEnabled());
        QObject *scene = form->touchTest()->root();
        QVERIFY(scene);
        QCOMPARE(scene->property("width").toInt(), 1080);
        QVERIFY(scene->property("running").toBool());
        // With cells of 40 pixels, x 45 lies in column 1 (40 to 79) and y 85 in row 2 (80 to 119).
        QMetaObject::invokeMethod(scene, "touchAt", Q_ARG(QVariant, 45), Q_ARG(QVariant, 85)); // row 2, column 1
        // x 50 and y 90 are still in that cell, which counts as one touch, as the check below
        // shows.
        QMetaObject::invokeMethod(scene, "touchAt", Q_ARG(QVariant, 50), Q_ARG(QVariant, 90)); // same cell
        // The last pixel of the 1080 by 1920 area. 1079 / 40 gives column 26 and 1919 / 40 gives
        // row 47, so the grid reaches the edge.
        QMetaObject::invokeMethod(scene, "touchAt", Q_ARG(QVariant, 1079), Q_ARG(QVariant, 1919));
        QVariant count;
        QMetaObject::invokeMethod(scene, "countAt", Q_RETURN_ARG(QVariant, count), Q_ARG(QVariant, 2), Q_ARG(QVariant, 1));
        QCOMPARE(count.toInt(), 1);
        QMetaObject::invokeMethod(scene, "countAt", Q_RETURN_ARG(QVariant, count), Q_ARG(QVariant, 47), Q_ARG(QVariant, 26));
        QCOMPARE(count.toInt(), 1);
        // The offscreen screen composes the windows' pictures (the scene view grabs nothing there).
        QQuickView *view = form->touchTest()->view();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // The spy is set up before the redraw is asked for, so the swap cannot be missed. Without
        // waiting for it the picture could be taken before the grid is drawn.
        QSignalSpy drawn(view, &QQuickWindow::frameSwapped);
        view->update();
        QVERIFY(drawn.wait(5000));
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(view->winId());
        QCOMPARE(shot.size(), QSize(1080, 1920));
        QVERIFY(shot.save(TestEnvironment::artifactPath(QStringLiteral("updatejqv7104-touch-test.png"))));
        // Idle: the grid clears, then the test closes itself.
        QTRY_VERIFY(!form->touchTest()->isOpen());
        QVERIFY(ui->pushButton_33->isEnabled());
    }

    // The touch test has a window of its own, which would stay on top of the panel if closing the
    // form did not end it.
    void closeEndsTheTouchTest()
    {
        auto form = openForm();
        form->widgets()->pushButton_33->click();
        QVERIFY(form->touchTest()->isOpen());
        form->widgets()->pushButton->click();
        QVERIFY(!form->touchTest()->isOpen());
    }

    // The good archive is followed by two that fail for different reasons: the password, and a
    // Config folder with too few files.
    void themeInstallThroughForm_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("fourFiles");
        QTest::addColumn<bool>("installs");
        QTest::newRow("good archive") << themePassword() << false << true;
        QTest::newRow("wrong password") << QByteArray("ZBQ8147HDother-suffix-000") << false << false;
        QTest::newRow("four-file Config") << themePassword() << true << false;
    }
    void themeInstallThroughForm()
    {
        QFETCH(QByteArray, password);
        QFETCH(bool, fourFiles);
        QFETCH(bool, installs);
        // Provides a live theme and a backup, so both can be compared after a failed install.
        installedTheme();
        auto set = themeSet("new");
        if (fourFiles)
            set.removeAt(1);
        QVERIFY(makeArchive(key("KEY", "My Theme.vzk"), set, password));
        // A second valid archive makes the choice matter: the content "new" below shows that the
        // chosen one was installed.
        QVERIFY(makeArchive(key("KEY", "other.vzk"), themeSet("other"), themePassword()));
        // Taken before the form opens. A good install must turn the live state into the backup; a
        // failed one must leave both as they are.
        const QStringList live = snapshot(Locations::zelvo() + "/QMZ");
        const QStringList backup = snapshot(Locations::zelvo() + "/QMZ_BackUP");
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        // Two archives: the first press only lists them.
        ui->pushButton_23->click();
        ui->listWidget->setCurrentItem(ui->listWidget->findItems("My Theme.vzk", Qt::MatchExactly).first());
        QVERIFY(ui->pushButton_2->isEnabled());
        ui->pushButton_2->click();
        QVERIFY(upJqvKey);
        QVERIFY(form->isEnabled());
        // The front end is stopped once in each case, also when the archive turns out to be
        // unusable, and upJqvKey is set either way.
        QCOMPARE(commandLines(), QStringList({QStringLiteral("killall JQVMORVANE")}));
        if (installs) {
            QCOMPARE(ui->label->text(), QStringLiteral("VZK UPDATE OK"));
            QVERIFY(ui->pushButton_2->styleSheet().contains("color:lime"));
            QCOMPARE(TestFiles::read(Locations::zelvo() + "/QMZ/Config/a.csv"), QByteArray("a;new"));
            QCOMPARE(snapshot(Locations::zelvo() + "/QMZ_BackUP"), live);
            QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains(";INSTALLO VZK"));
        } else {
            QCOMPARE(ui->label->text(), QStringLiteral("VZK ERROR EXTRACTION"));
            QCOMPARE(snapshot(Locations::zelvo() + "/QMZ"), live);
            // The old backup must survive too. If it were replaced before the archive is checked,
            // a bad key would cost the user the way back.
            QCOMPARE(snapshot(Locations::zelvo() + "/QMZ_BackUP"), backup);
            QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains(";Errore VZK "));
        }
        // The password's suffix must not reach the log, which can be copied to a key with the log
        // export. This holds for the error entry as well.
        QVERIFY(!readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains(kSuffix.toUtf8()));
    }

    // Export and install have to fit together: the archive the form writes is found by its own
    // scan and accepted by its own install.
    void themeExportThroughForm()
    {
        installedTheme();
        QDir().mkpath(key("MY KEY"));
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        QCOMPARE(form->state().themeCount, 0);
        ui->pushButton_20->click();
        // The blank at the end belongs to the message.
        QCOMPARE(ui->label->text(), QStringLiteral("READ VZK OK "));
        QVERIFY(ui->pushButton_20->styleSheet().contains("color:lime"));
        // The key was empty when the form opened, so this entry can only come from a new scan
        // after the export.
        QCOMPARE(names(form->state().themeFiles), QStringList({"Thema.vzk"})); // the scan found it
        QVERIFY(form->isEnabled());
        // And the form installs it again.
        form->widgets()->pushButton_2->setEnabled(true);
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), QStringLiteral("VZK UPDATE OK"));
    }

    // There is a theme to export but no key to take it, so the form reports an error and the
    // button does not turn lime.
    void themeExportWithoutKey()
    {
        installedTheme();
        auto form = openForm();
        form->widgets()->pushButton_20->click();
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("READ VZK ERROR "));
        QVERIFY(!form->widgets()->pushButton_20->styleSheet().contains("color:lime"));
    }

    // The file's name has a blank and no extension, which must not get in the way of the listing
    // or the copy.
    void programRow()
    {
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old front end"));
        QDir().mkpath(key("KEY"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), key("KEY", "JQV7104 new")));
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        ui->pushButton_25->click();
        // Selecting the row enables the Update button; without it the press below would do
        // nothing.
        ui->listWidget->setCurrentRow(0);
        ui->pushButton_8->click();
        QCOMPARE(ui->label->text(), QStringLiteral("UPDATE OK"));
        QCOMPARE(TestFiles::read(Locations::zelvo() + "/JQVMORVANE"), TestFiles::read(key("KEY", "JQV7104 new")));
        // The mode is set by the install: the front end must be executable, and only its owner may
        // write it.
        QCOMPARE(modeOf(Locations::zelvo() + "/JQVMORVANE"), 0755u);
        // Stopping the running front end is the only command; the file itself is copied without an
        // outside program.
        QCOMPARE(commandLines(), QStringList({QStringLiteral("sudo killall JQVMORVANE")}));
        QVERIFY(upJqvKey);
    }

    // The built front end, whole and as a failed copy or a pulled key leaves it. A damaged copy
    // is not listed; one that turned damaged after the scan is refused at Update before the
    // running front end is stopped: the installed one stays as it was and nothing is killed.
    void damagedFrontEnd_data()
    {
        // The rows come from ProgramCopies and carry a kind of damage with its expected reason. An
        // empty reason means that the copy is whole and must install.
        ProgramCopies::addRows(m_frontEnd);
    }
    void damagedFrontEnd()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QByteArray copy = ProgramCopies::damaged(m_frontEnd, kind);
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old front end"));
        TestFiles::write(key("KEY", "jqv7104_new"), copy);
        {
            // The first form lives only in this block and is gone before the second one opens, so
            // the second scans the key from the beginning.
            auto form = openForm();
            if (!reason.isEmpty()) {
                QCOMPARE(form->widgets()->label_10->text(), QStringLiteral("No Software Update found"));
                QCOMPARE(form->widgets()->label->text(),
                         QStringLiteral("Not a program: jqv7104_new (") + reason + QLatin1Char(')'));
                if (kind == "first 4 KiB")
                    QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7104-program-cut.png")));
            }
        }
        // Listed whole, damaged by the time Update is pressed.
        TestFiles::write(key("KEY", "jqv7104_new"), m_frontEnd);
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        ui->pushButton_25->click();
        ui->listWidget->setCurrentRow(0);
        // Swapped after the choice. The result of the scan is out of date here, so the file has to
        // be checked again when Update is pressed.
        TestFiles::write(key("KEY", "jqv7104_new"), copy);
        ui->pushButton_8->click();
        if (reason.isEmpty()) {
            QCOMPARE(ui->label->text(), QStringLiteral("UPDATE OK"));
            QVERIFY(TestFiles::read(Locations::zelvo() + "/JQVMORVANE") == m_frontEnd);
            QCOMPARE(commandLines(), QStringList({QStringLiteral("sudo killall JQVMORVANE")}));
            return;
        }
        QCOMPARE(ui->label->text(), QStringLiteral("UPDATE ERROR: ") + reason);
        QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("old front end"));
        // No killall was sent: the check comes before the front end is stopped, so a refused file
        // leaves the panel running.
        QCOMPARE(commandLines(), QStringList());
        QVERIFY(!upJqvKey);
        // The form is disabled for a job, and a refusal must enable it again or the panel could
        // not be used.
        QVERIFY(form->isEnabled());
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv")
                    .contains("UpDate JQVMORVANE rifiutato jqv7104_new: " + reason.toUtf8()));
    }

    void programCopyFailureKeepsOldProgram()
    {
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old front end"));
        QDir().mkpath(key("KEY"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), key("KEY", "jqv7104_new")));
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        ui->pushButton_25->click();
        ui->listWidget->setCurrentRow(0);
        // The entry stays in the list after the file is gone, so the press works with a path that
        // leads nowhere and must fail before the old program is replaced.
        QFile::remove(key("KEY", "jqv7104_new")); // the key was pulled
        ui->pushButton_8->click();
        QCOMPARE(ui->label->text(), QStringLiteral("UPDATE ERROR: not a regular file"));
        QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("old front end"));
    }

    // The first line of the archive's comment names the panel the package is for. A package
    // without a comment is accepted, and a code that differs, even just in case, is refused.
    void packageRow_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<bool>("installs");
        QTest::addColumn<QString>("caption");
        // "build 12" stands on the second line and plays no part in the comparison.
        QTest::newRow("for this panel") << QByteArray("JQV7104\nbuild 12") << true << QString("UPDATE ALL jqvupdate 1.zip");
        QTest::newRow("no comment") << QByteArray() << true << QString("UPDATE ALL jqvupdate 1.zip");
        QTest::newRow("another code") << QByteArray("JQV7113") << false << QString("UPDATE ALL ERROR FILE");
        QTest::newRow("lower case") << QByteArray("jqv7104") << false << QString("UPDATE ALL ERROR FILE");
    }
    void packageRow()
    {
        QFETCH(QByteArray, comment);
        QFETCH(bool, installs);
        QFETCH(QString, caption);
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old front end"));
        const QString package = key("KEY", "jqvupdate 1.zip");
        // The package brings two files, the front end and the launcher under a temporary name, so
        // the test can see that both are unpacked.
        QVERIFY(makeArchive(package, {{"JQVMORVANE", "new front end"}, {"LaunchGuardian_Temp", "new launcher"}},
                            packagePassword(), comment));
        auto form = openForm();
        Ui_UpdateJQV7104 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        ui->pushButton_25->click();
        ui->listWidget->setCurrentRow(0);
        ui->pushButton_8->click();
        // The install writes this script into the home folder and starts it through sudo; it is
        // the only command recorded for a package.
        const QString script = Locations::home() + QStringLiteral("/updateGuardian");
        if (installs) {
            QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("new front end"));
            QCOMPARE(readFile("/home/pc/ZELVO/LaunchGuardian_Temp"), QByteArray("new launcher"));
            QCOMPARE(commandLines(), QStringList({"sudo " + script}));
            QCOMPARE(modeOf(script), 0755u); // written by its owner only
            // Only the first ten characters, "UPDATE ALL", are compared, so the rest of the
            // caption may differ.
            QVERIFY(ui->label_2->text().startsWith(caption.left(10)));
        } else {
            QCOMPARE(ui->label_2->text(), caption);
            // A refused package must leave the installed front end alone and run nothing.
            QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("old front end"));
            QVERIFY(commandLines().isEmpty());
        }
        // The suffix is part of the package password, so neither a command line nor the log may
        // show it.
        for (const QString &line : commandLines())
            QVERIFY2(!line.contains(kSuffix), qPrintable(line));
        QVERIFY(!readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains(kSuffix.toUtf8()));
    }

private:
    // Filled in initTestCase(), which runs before the data functions, so damagedFrontEnd_data()
    // can already build its rows from it. The tests damage copies and leave this one unchanged.
    QByteArray m_frontEnd; // the built front end
};

VM_TEST_MAIN(TestUpdateJQV7104)
#include "tst_updatejqv7104.moc"
