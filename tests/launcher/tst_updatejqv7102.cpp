// The JQV7102 update form offscreen on a temporary root with a key mounted on "/media" as the
// test lays it out: the key scan and its program rule, the QMZ theme install and export with
// "immagini" and "Standby", the program install, the video copy, the clock commands, the
// long-press restart and the exit. Screenshots go under the build tree.
#include "clock.h"
#include "testenvironment.h"
#include "updateformengine.h"
#include "updateformfixture.h"
#include "updatejqv7102.h"
#include "updatejqv7102ui.h"
#include "ziparchive.h"

#include <QGraphicsView>
#include <QTimer>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

// The code at the front also serves as the archive's comment, but the suffix belongs to the
// password alone and must not show up elsewhere.
QByteArray qmzPassword()
{
    return (QStringLiteral("JQV7102PR") + kSuffix).toUtf8();
}

// This is a set the install accepts: five files in Config, one in immagini and one in Standby. The
// tag goes into each file's content, so a test can tell the live, new and backed-up themes apart.
// Dropping one entry from it is enough to make an archive invalid.
QList<QPair<QString, QByteArray>> qmzSet(const QByteArray &tag)
{
    return {{"Config/Config.ini", "[Theme]\nname=" + tag + "\n"},
            {"Config/a.csv", "a;" + tag},
            {"Config/b.csv", "b;" + tag},
            {"Config/c.csv", "c;" + tag},
            {"Config/d.csv", "d;" + tag},
            {"immagini/logo.png", "png-" + tag},
            {"Standby/s1.png", "standby-" + tag}};
}

// Puts the "live" set in the place of the installed theme, which an install moves to the backup
// and an export reads.
void liveTheme()
{
    for (const auto &entry : qmzSet("live"))
        TestFiles::write(Locations::zelvo() + QStringLiteral("/QMZ/") + entry.first, entry.second);
}

std::unique_ptr<UpdateJQV7102> openForm()
{
    return showForm<UpdateJQV7102>();
}

} // namespace

// The tests lay out the key before openForm(), because the form reads it while opening; a file
// added later is not in its lists. They then press the form's own buttons and check three things:
// the label text, the files under the temporary root and the commands the runner recorded. The
// upJqvKey flag is global and tells whether a job changed something.
class TestUpdateJQV7102 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        freshStart();
        setSuffix();
        QDir().mkpath(media());
        // The first line has three fields split by semicolons and the second line is separate. The
        // form shows the first two fields and the second line; a theme install rewrites only the
        // third field, here "OLD".
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7102;3.1.4;OLD\nBT PANEL_7"));
    }

    // The fixed time is static state and would otherwise carry over into the next test.
    void cleanup() { Clock::reset(); }

    // Case matters in this form: both "JQV7102" at the start and "ARM" must be capitals. The last
    // row has a fitting name, so only its content can refuse it.
    void programRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compiled"); // a compiled program, else a shell script
        QTest::addColumn<bool>("listed");
        QTest::newRow("program") << "JQV7102_front_ARM" << true << true;
        QTest::newRow("lower case start") << "jqv7102_front_ARM" << true << false;
        QTest::newRow("lower case arm") << "JQV7102_front_arm" << true << false;
        QTest::newRow("launcher build") << "JQV7102_JQV7103_ARM" << true << false;
        QTest::newRow("script of a fitting name") << "JQV7102_tool_ARM" << false << false;
    }
    void programRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, compiled);
        QFETCH(bool, listed);
        QDir().mkpath(media());
        if (compiled)
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), media(name)));
        else
            TestFiles::write(media(name), "#!/bin/sh\necho hi\n");
        // The script gets the execute bit too, so it is turned down for what it contains and not
        // for a missing permission.
        QFile::setPermissions(media(name), QFile::permissions(media(name)) | QFile::ExeOwner);
        auto form = openForm();
        // A single boolean drives three results: the listed file, the row's text and whether its
        // Update button can be pressed.
        QCOMPARE(names(form->state().softwareFiles), listed ? QStringList{name} : QStringList{});
        QCOMPARE(form->widgets()->label_10->text(),
                 listed ? QStringLiteral("Found Program of Update") : QStringLiteral("No Found Program of Update"));
        QCOMPARE(form->widgets()->pushButton_8->isEnabled(), listed);
    }

    void scanShowsRowsAndIdentity()
    {
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), media("JQV7102_front_ARM")));
        TestFiles::write(media("Thema.qmz"), "z");
        TestFiles::write(media("other.QMZ"), "z");
        TestFiles::write(media("mixed.Qmz"), "z");
        TestFiles::write(media("Video/b clip.MP4"), "video b");
        TestFiles::write(media("Video/a.avi"), "video a");
        TestFiles::write(media("Video/notes.txt"), "x");
        auto form = openForm();
        Ui_UpdateJQV7102 *ui = form->widgets();
        // "mixed.Qmz" is left out, as the extension must be all small or all capital. The order
        // ignores case: "other" comes before "Thema", although a capital T sorts before a small o
        // by character code.
        QCOMPARE(names(form->state().themeFiles), QStringList({"other.QMZ", "Thema.qmz"}));
        QCOMPARE(ui->label_8->text(), QStringLiteral("Found Theme of Update"));
        // Three files lie in the Video folder, but notes.txt has no video extension and is not
        // counted.
        QCOMPARE(ui->label_7->text(), QStringLiteral("Found 2 video of Update"));
        QCOMPARE(ui->label_9->text(), QStringLiteral("JQV7102 vers. 3.1.4\nBT PANEL_7"));
        QCOMPARE(form->graphicsView()->size(), QSize(1024, 768));
        ui->pushButton_23->click();
        // Listing leaves every Update button as the scan set it: a press installs at once.
        QVERIFY(ui->pushButton_2->isEnabled());
        QVERIFY(ui->pushButton_8->isEnabled());
        QVERIFY(ui->pushButton_7->isEnabled());
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7102-key.png")));
    }

    // One pass through install, export and install again. The live theme is laid down first, since
    // the install needs something to back up.
    void installsAndExportsTheme()
    {
        liveTheme();
        QVERIFY(makeArchive(media("New Theme.qmz"), qmzSet("new"), qmzPassword(), "JQV7102PR"));
        auto form = openForm();
        Ui_UpdateJQV7102 *ui = form->widgets();
        ui->pushButton_2->click(); // one archive: installed at once
        QCOMPARE(ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QVERIFY(upJqvKey);
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ/Standby/s1.png"), QByteArray("standby-new"));
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ/immagini/logo.png"), QByteArray("png-new"));
        // The backup holds the theme that was live before the press, so the old set is still there
        // after an install.
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ_BackUP/immagini/logo.png"), QByteArray("png-live"));
        // Only the third field changed, from OLD to JQV7102; the version and the second line must
        // survive the rewrite.
        QCOMPARE(readFile("/home/pc/ZELVO/applicazione.txt"), QByteArray("JQV7102;3.1.4;JQV7102\nBT PANEL_7"));
        QVERIFY(commandLines().contains(QStringLiteral("killall JQVMORVANE")));
        // Command lines can be seen by other processes, so the password must not be passed in
        // them.
        for (const QString &line : commandLines())
            QVERIFY2(!line.contains(QString::fromUtf8(qmzPassword())), qPrintable(line));

        ui->pushButton_20->click();
        QCOMPARE(ui->label->text(), QStringLiteral("READ QMZ OK"));
        ZipArchive archive;
        // The export uses the fixed name Thema.qmz, whatever the installed archive was called.
        QVERIFY(archive.open(media("Thema.qmz")));
        QCOMPARE(archive.commentFirstLine(), QStringLiteral("JQV7102PR"));
        QStringList entries;
        for (const ZipArchive::Entry &e : archive.entries())
            entries << e.name;
        QVERIFY(entries.contains(QStringLiteral("immagini/logo.png")));
        QVERIFY(entries.contains(QStringLiteral("Standby/s1.png")));
        QVERIFY(entries.contains(QStringLiteral("Config/a.csv")));
        QVERIFY(entries.indexOf(QStringLiteral("immagini/")) < entries.indexOf(QStringLiteral("Config/")));
        // Checks that the exported entries open with the same password an install uses, so the
        // form can read back its own export.
        QVERIFY(archive.verify(qmzPassword()));

        // After the export the next press installs the first archive at once.
        QCOMPARE(ui->label_8->text(), QStringLiteral("Found Theme of Update"));
        QVERIFY(ui->pushButton_2->isEnabled());
        QCOMPARE(form->state().themeCount, 0);
        // Two archives are on the key by now, "New Theme.qmz" and "Thema.qmz", and the press still
        // installs without a choice from the list.
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
    }

    // Each row spoils the archive in one way. "Config too small" leaves four of the five Config
    // files.
    void brokenArchiveKeepsLiveTheme_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("wrongPassword");
        QTest::newRow("no Standby") << "Standby/s1.png" << false;
        QTest::newRow("no immagini") << "immagini/logo.png" << false;
        QTest::newRow("Config too small") << "Config/d.csv" << false;
        // An empty name matches no entry, so the set stays complete and the password is the only
        // thing wrong.
        QTest::newRow("wrong password") << QString() << true;
    }
    void brokenArchiveKeepsLiveTheme()
    {
        QFETCH(QString, dropped);
        QFETCH(bool, wrongPassword);
        liveTheme();
        auto set = qmzSet("new");
        // Walks backwards so that removing an entry does not shift the ones still to be visited.
        for (int i = set.size() - 1; i >= 0; --i) {
            if (set.at(i).first == dropped)
                set.removeAt(i);
        }
        QVERIFY(makeArchive(media("Thema.qmz"), set, wrongPassword ? QByteArray("nope") : qmzPassword()));
        // The snapshot is taken before the form opens and compared after the failed install, so a
        // half-copied or emptied theme folder would be noticed. The third field of
        // applicazione.txt must stay at OLD as well.
        const QStringList before = snapshot(Locations::zelvo() + QStringLiteral("/QMZ"));
        auto form = openForm();
        form->widgets()->pushButton_2->click();
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("QMZ ERROR EXTRAXTION"));
        QCOMPARE(snapshot(Locations::zelvo() + QStringLiteral("/QMZ")), before);
        QCOMPARE(readFile("/home/pc/ZELVO/applicazione.txt"), QByteArray("JQV7102;3.1.4;OLD\nBT PANEL_7"));
    }

    // Without a QMZ folder there is nothing to pack; the export must say so and leave no archive
    // on the key.
    void exportWithoutLiveThemeFails()
    {
        QDir().mkpath(media());
        auto form = openForm();
        form->widgets()->pushButton_20->click();
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("NO QMZ FOLDER"));
        QVERIFY(!QFileInfo::exists(media("Thema.qmz")));
    }

    void installsProgramAfterATap_data()
    {
        QTest::addColumn<bool>("sourceGone");
        QTest::newRow("installed") << false;
        QTest::newRow("key file gone: old program stays") << true;
    }
    // Unlike a theme, a program takes two presses: the first opens the list, a tap picks the entry
    // and the second press installs.
    void installsProgramAfterATap()
    {
        QFETCH(bool, sourceGone);
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), media("JQV7102_front_ARM")));
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old program"));
        auto form = openForm();
        Ui_UpdateJQV7102 *ui = form->widgets();
        // click() does nothing on a disabled button, so it is enabled here to be sure that the
        // first press arrives.
        ui->pushButton_8->setEnabled(true);
        ui->pushButton_8->click(); // a single program is still listed first
        QVERIFY(ui->listWidget->isVisibleTo(form.get()));
        QCOMPARE(ui->listWidget->count(), 1);
        form->itemClick(ui->listWidget->item(0));
        QVERIFY(ui->pushButton_8->isEnabled());
        // The file disappears between the choice and the install, so the form holds a path that no
        // longer exists. The source has to be checked before the old program is touched.
        if (sourceGone)
            QVERIFY(QFile::remove(media("JQV7102_front_ARM")));
        ui->pushButton_8->click();
        if (sourceGone) {
            QCOMPARE(ui->label->text(), QStringLiteral("UPDATE ERROR: not a regular file"));
            QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("old program"));
            return;
        }
        QCOMPARE(ui->label->text(), QStringLiteral("UPDATE OK"));
        // Comparing the sizes shows that the copy is complete; the execute bit is checked apart
        // because the front end cannot start without it.
        QCOMPARE(QFileInfo(Locations::zelvo() + "/JQVMORVANE").size(),
                 QFileInfo(QCoreApplication::applicationFilePath()).size());
        QVERIFY(QFileInfo(Locations::zelvo() + "/JQVMORVANE").isExecutable());
    }

    void copiesVideos()
    {
        TestFiles::write(media("Video/b clip.MP4"), "video b");
        TestFiles::write(media("Video/a.avi"), "video a");
        // A video that is not on the key, put there to show that the copy replaces the folder's
        // content and does not add to it.
        QVERIFY(writeFile("/home/pc/ZELVO/Video/old.mp4", "old"));
        auto form = openForm();
        Ui_UpdateJQV7102 *ui = form->widgets();
        QVERIFY(ui->pushButton_7->isEnabled());
        ui->pushButton_7->click();
        // The copy goes on after click() returns, so the test waits until the progress widget is
        // hidden and the button has turned lime.
        QTRY_VERIFY(!ui->widget->isVisibleTo(form.get()) && ui->pushButton_7->styleSheet().contains("lime"));
        // The playlist is sorted and names the copied files: a blank becomes an underscore, so "b
        // clip.MP4" is listed and stored as "b_clip.MP4".
        QCOMPARE(readFile("/home/pc/ZELVO/Video/video.csv"), QByteArray("a.avi\nb_clip.MP4\n"));
        QCOMPARE(readFile("/home/pc/ZELVO/Video/b_clip.MP4"), QByteArray("video b"));
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/Video/old.mp4"));
        QVERIFY(upJqvKey);
    }

    // "line" is the recorded command and "parsed" the time the real date program reads from it.
    // The form opens at minute 5, so both 9 and 0 are real changes.
    void clockCommands_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parsed");
        QTest::newRow("minute changed") << 9 << "date -s 2024-03-05 07:09:00" << "2024-03-05 07:09:00";
        QTest::newRow("one digit fields") << 0 << "date -s 2024-03-05 07:00:00" << "2024-03-05 07:00:00";
    }
    // A clock the system refuses says so on the form.
    void clockRefusalIsShown()
    {
        auto form = openForm();
        Ui_UpdateJQV7102 *ui = form->widgets();
        TestEnvironment::current().runner().setOutput("date", QByteArray(), 1);
        // A failed check leaves the function at once, so the guard takes the refusal back on that
        // path too; otherwise date would fail in later tests.
        const auto forget = qScopeGuard([] { TestEnvironment::current().runner().reset(); });
        // A spin box signals only a real change. Adding one and wrapping at 60 gives a different
        // value within range, for example 59 becomes 0.
        ui->spinBox_8->setValue((ui->spinBox_8->value() + 1) % 60);
        QCOMPARE(ui->label->text(), QStringLiteral("SET CLOCK ERROR"));
    }

    void clockCommands()
    {
        QFETCH(int, minute);
        QFETCH(QString, line);
        QFETCH(QString, parsed);
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(7, 5, 42)));
        auto form = openForm();
        Ui_UpdateJQV7102 *ui = form->widgets();
        QCOMPARE(ui->label_11->text(), QStringLiteral("05/03/2024 07:05"));
        QCOMPARE(ui->spinBox_9->value(), 42);
        TestEnvironment::current().runner().clear();
        // The refresh writes to the same spin boxes a person turns. If those changes sent
        // commands, the clock would set itself again and again.
        form->readDataOra(); // the clock's own refresh sets nothing
        QVERIFY(commandLines().isEmpty());
        ui->pushButton_22->click();
        QVERIFY(ui->widget_2->isVisibleTo(form.get()));
        if (minute == 9)
            QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7102-clock.png")));
        ui->spinBox_8->setValue(minute);
        // The seconds go out as 00, although the clock stood at 42.
        QCOMPARE(commandLines().last(), line);
        // The panel's GNU date takes it and reads the time the technician set.
        const RecordedCommand recorded = TestEnvironment::current().runner().calls().last();
        QCOMPARE(parsedByRealDate(recorded.line(), recorded.arguments), parsed);
        QVERIFY(ui->label->text() != QStringLiteral("SET CLOCK ERROR"));
        // Forgets the date commands, so that the comparison below sees just what closing the panel
        // sends: the system time stored in the hardware clock.
        TestEnvironment::current().runner().clear();
        ui->pushButton_6->click();
        QCOMPARE(commandLines(), QStringList({QStringLiteral("hwclock --systohc")}));
        QVERIFY(!ui->widget_2->isVisibleTo(form.get()));
    }

    void restartNeedsALongPress()
    {
        auto form = openForm();
        Ui_UpdateJQV7102 *ui = form->widgets();
        form->setRebootHold(3000);
        TestEnvironment::current().runner().clear();
        // The signals are emitted directly, so no mouse is held down and the test need not wait
        // the 3000 ms. Releasing must stop the timer, or a short touch would still restart the
        // panel.
        emit ui->pushButton_26->pressed();
        QVERIFY(form->rebootTimer()->isActive());
        QCOMPARE(form->rebootTimer()->interval(), 3000);
        emit ui->pushButton_26->released(); // released early: nothing
        QVERIFY(!form->rebootTimer()->isActive());
        QVERIFY(!commandLines().contains(QStringLiteral("reboot")));
        // With a hold of 10 ms the timer can run out within the test, while the release comes only
        // after the command was seen.
        form->setRebootHold(10);
        emit ui->pushButton_26->pressed();
        QTRY_VERIFY(commandLines().contains(QStringLiteral("reboot")));
        emit ui->pushButton_26->released();
    }

    void exitWritesTwo()
    {
        // An older code is already in the file; the exit must replace it and not append to it.
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "51"));
        auto form = openForm();
        // Set by hand, so that the check below proves that the exit clears it.
        upJqvKey = true;
        form->widgets()->pushButton->click();
        QCOMPARE(signalFile(), QByteArray("2"));
        QVERIFY(!upJqvKey);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->graphicsView()->isVisible());
    }
};

VM_TEST_MAIN(TestUpdateJQV7102)
#include "tst_updatejqv7102.moc"
