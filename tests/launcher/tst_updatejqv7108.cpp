// The JQV7108 update form offscreen on a temporary root with a key mounted on "/media" as the
// test lays it out: its 1280 x 800 widget set, the key scan with the ARM program and package
// rules, the QMZ theme with the milk pictures, the program and package installs, the clock
// commands, the restart question, the milk-wash report and temperature log exports and the
// close. The board jobs run in tst_updatejqv7108jobs. Screenshots go under the build tree.
#include "clock.h"
#include "selfupdatescript.h"
#include "signalfile.h"
#include "testenvironment.h"
#include "updateformengine.h"
#include "updateformfixture.h"
#include "updatejqv7108.h"
#include "updatejqv7108ui.h"
#include "ziparchive.h"

#include <QGraphicsView>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

// Clock value that init() fixes before a test opens the form. Expected names and texts are derived
// from it: 17 December 2026, 15:30:00 gives the label "17/12/2026 15:30" and the export suffix
// "_17122026_153000", so changing it means changing those strings too.
const QDateTime kNow(QDate(2026, 12, 17), QTime(15, 30, 0));

// Password of the theme archives, the panel name followed by kSuffix. themeInstall() builds its
// archive with it and themeExportReinstalls() verifies the form's own export with it, so both
// directions have to agree on it. Update packages use packagePassword() instead.
QByteArray qmzPassword()
{
    return (QStringLiteral("JQV7108") + kSuffix).toUtf8();
}

// Theme contents as pairs of relative path and bytes. The tag goes into the contents, so a test
// can tell which set a file came from: "milk-new" out of the archive, "milk-live" out of the
// installed theme.
QList<QPair<QString, QByteArray>> qmzSet(const QByteArray &tag, bool milkPictures = true)
{
    QList<QPair<QString, QByteArray>> set = themeSet(tag);
    set << qMakePair(QStringLiteral("Custom/c.csv"), "custom;" + tag);
    // Leaving these two out removes the ImageAl and ImageLatte folders altogether, not just a file
    // in each. That is the set themeInstall() expects to be refused with "QMZ ERROR FOLDER".
    if (milkPictures) {
        set << qMakePair(QStringLiteral("ImageAl/alarm.png"), "alarm-" + tag);
        set << qMakePair(QStringLiteral("ImageLatte/milk.png"), "milk-" + tag);
    }
    return set;
}

// Path inside the installed theme. With no argument it is the folder itself, without a trailing
// slash, as snapshot() gets it; live("ImageLatte/milk.png") gives the path of that one picture.
QString live(const QString &file = QString())
{
    return Locations::zelvo() + QStringLiteral("/QMZ") + (file.isEmpty() ? QString() : QLatin1Char('/') + file);
}

void liveTheme()
{
    // The loop keeps the temporary list alive until its end, so the references to its entries stay
    // valid.
    for (const auto &entry : qmzSet("live"))
        TestFiles::write(live(entry.first), entry.second);
}

// The caller owns the form. It is destroyed at the end of the scope, which lets a test open a
// second one after the first is gone.
std::unique_ptr<UpdateJQV7108> openForm()
{
    return showForm<UpdateJQV7108>();
}

// Puts a real compiled program on the key by copying the running test binary. It is built for the
// machine the test runs on, so the program check accepts it; a small text file under the same name
// would not do.
bool copyProgram(const QString &target)
{
    // QFile::copy() refuses to overwrite, so an older target has to go first. The result of the
    // removal is ignored because the target is usually absent.
    QFile::remove(target);
    return QFile::copy(QCoreApplication::applicationFilePath(), target);
}

} // namespace

// Tests drive the form through the signals of its widgets and read the outcome from the labels,
// the files under the temporary root and the list of recorded commands. A slot ending in _data
// fills the rows for the slot of the same name without the ending, and Qt Test runs that slot once
// for every row.
class TestUpdateJQV7108 : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and before each data row, so no row sees files or settings left by the
    // one before. A failed check here makes Qt Test skip the test itself.
    void init()
    {
        freshStart();
        setSuffix();
        Clock::setFixed(kNow);
        QDir().mkpath(media());
        // The version file behind the info label: "JQV7108;2.4.1" is shown as "JQV7108 vers.
        // 2.4.1", and the second line is taken over as it is. widgetSet() compares the joined
        // text.
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7108;2.4.1\nBT MILK_7"));
    }
    // Also runs after a failed test, so a fixed clock cannot leak into the next one.
    void cleanup() { Clock::reset(); }

    void widgetSet()
    {
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        QCOMPARE(form->size(), QSize(1280, 800));
        QCOMPARE(form->graphicsView()->geometry(), QRect(0, 0, 1280, 800));
        QCOMPARE(form->windowTitle(), QStringLiteral("Form"));
        // geometry() is relative to the parent widget, so a widget moved into another container
        // can fail here even if it still appears at the same spot on the screen.
        const QList<QPair<QWidget *, QRect>> places = {
            {ui->label, QRect(30, 10, 620, 60)},          {ui->pushButton, QRect(650, 30, 75, 75)},
            {ui->pushButton_26, QRect(850, 30, 100, 75)}, {ui->pushButton_25, QRect(10, 80, 75, 75)},
            {ui->pushButton_8, QRect(100, 80, 100, 75)},  {ui->label_10, QRect(230, 80, 400, 75)},
            {ui->pushButton_7, QRect(850, 160, 100, 75)}, {ui->pushButton_11, QRect(100, 240, 100, 75)},
            {ui->label_12, QRect(230, 240, 400, 75)},     {ui->pushButton_2, QRect(100, 320, 100, 75)},
            {ui->label_8, QRect(230, 320, 300, 75)},      {ui->pushButton_9, QRect(850, 400, 100, 75)},
            {ui->label_11, QRect(30, 410, 300, 45)},      {ui->label_13, QRect(980, 410, 241, 45)},
            {ui->label_9, QRect(30, 460, 668, 50)},       {ui->pushButton_10, QRect(850, 480, 100, 75)},
            {ui->pushButton_30, QRect(850, 560, 100, 75)}, {ui->listWidget, QRect(30, 590, 668, 200)},
            {ui->pushButton_31, QRect(850, 640, 100, 75)}, {ui->pushButton_32, QRect(850, 720, 100, 75)},
            {ui->pushButton_4, QRect(380, 15, 75, 75)},    {ui->spinBox_4, QRect(230, 95, 230, 75)}};
        for (const auto &place : places)
            QCOMPARE(place.first->geometry(), place.second);
        QCOMPARE(ui->pushButton_9->text(), QStringLiteral("EXPORT\nREPORT"));
        QCOMPARE(ui->pushButton_32->text(), QStringLiteral("EXPORT\nLOG"));
        QCOMPARE(ui->label_13->text(), QStringLiteral("Export Washing Milk"));
        // Hidden until they are called for.
        for (QWidget *w : {(QWidget *)ui->listWidget, (QWidget *)ui->widget, (QWidget *)ui->widget_2,
                           (QWidget *)ui->widget_3, (QWidget *)ui->pushButton_21, (QWidget *)ui->pushButton_22,
                           (QWidget *)ui->pushButton_31, (QWidget *)ui->pushButton_10})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // Hidden and disabled are separate states: this button has to be both at the start.
        QVERIFY(!ui->pushButton_31->isEnabled());
        QCOMPARE(ui->label_9->text(), QStringLiteral("JQV7108 vers. 2.4.1\nBT MILK_7"));
        QVERIFY(form->clockTimer()->isActive());
        // Milliseconds, so the timer fires once a second.
        QCOMPARE(form->clockTimer()->interval(), 1000);
        // Global flag that is set while the form is open. close() checks that closeUSB() clears it
        // again.
        QVERIFY(upJqvKey);
    }

    // An empty kind means the file must appear in none of the four lists. The rows show how
    // differently case is treated: the program prefix has to be in capitals, "arm" in a package
    // name may be in any case, and a theme ends in .qmz or .QMZ but not .Qmz. A name with JQV7103
    // in it is left out even when the rest fits.
    void keyScan_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compiled");
        QTest::addColumn<QString>("kind");
        QTest::newRow("program") << "JQV7108_front_ARM" << true << "software";
        QTest::newRow("program without ARM") << "JQV7108_front" << true << "";
        QTest::newRow("program, prefix in lower case") << "jqv7108_front_ARM" << true << "";
        QTest::newRow("launcher build") << "JQV7108_JQV7103_ARM" << true << "";
        QTest::newRow("script of a fitting name") << "JQV7108_tool_ARM" << false << "";
        QTest::newRow("package for ARM") << "JQVUPDATE_Arm_2.zip" << false << "software";
        QTest::newRow("package without arm") << "jqvupdate_2.zip" << false << "";
        QTest::newRow("package of the launcher") << "jqvupdate_jqv7103_arm.zip" << false << "";
        QTest::newRow("theme") << "milk.qmz" << false << "theme";
        QTest::newRow("theme, capitals") << "milk.QMZ" << false << "theme";
        QTest::newRow("theme, mixed case") << "milk.Qmz" << false << "";
        QTest::newRow("PRM") << "settings.PRM" << false << "prm";
        QTest::newRow("UMS") << "user.ums" << false << "ums";
    }
    void keyScan()
    {
        QFETCH(QString, name);
        QFETCH(bool, compiled);
        QFETCH(QString, kind);
        // Name and content both count. "JQV7108_tool_ARM" has a fitting name but holds a shell
        // script, so it is expected in no list, while the compiled "JQV7108_front_ARM" is found.
        if (compiled)
            QVERIFY(copyProgram(media(name)));
        else
            TestFiles::write(media(name), "#!/bin/sh\n");
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        const UpdateFormState &st = form->state();
        // All four lists are compared in full for every row, so a file that lands in the wrong
        // list, or in two of them, fails as well as one that is missed.
        QCOMPARE(names(st.softwareFiles), kind == "software" ? QStringList{name} : QStringList{});
        QCOMPARE(names(st.themeFiles), kind == "theme" ? QStringList{name} : QStringList{});
        QCOMPARE(names(st.prmFiles), kind == "prm" ? QStringList{name} : QStringList{});
        QCOMPARE(names(st.umsFiles), kind == "ums" ? QStringList{name} : QStringList{});
        QCOMPARE(ui->label_10->text(), kind == "software" ? QString("Found Program of Update")
                                                          : QString("No Found Program of Update"));
        QCOMPARE(ui->label_12->text(), kind == "ums" ? QString("Found UMS of Update") : QString("No Found UMS of Update"));
        QCOMPARE(ui->pushButton_27->isEnabled(), kind == "ums");
        QCOMPARE(ui->pushButton_25->isEnabled(), kind == "software");
        // The list buttons stay in their place, only disabled.
        QVERIFY(ui->pushButton_27->isVisible());
    }

    // Walks from list to list: opening a list chooses nothing, a click on an entry chooses it and
    // enables the install button, and opening another list drops the choice again.
    void listsAndChoice()
    {
        TestFiles::write(media("a.prm"), "1");
        TestFiles::write(media("b.PRM"), "2");
        TestFiles::write(media("c.ums"), "3");
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        QVERIFY(!ui->pushButton_28->isEnabled());
        ui->pushButton_24->click();
        QCOMPARE(form->state().listMode, 4);
        QVERIFY(ui->listWidget->isVisible());
        // Both spellings of the extension are listed, a.prm and b.PRM, but not c.ums, which
        // belongs to the other list.
        QCOMPARE(ui->listWidget->count(), 2);
        ui->listWidget->setCurrentRow(1); // a change of the current entry chooses nothing
        QVERIFY(!ui->pushButton_28->isEnabled());
        QListWidgetItem *item = ui->listWidget->item(1);
        // Selecting a row in code does not emit itemClicked, so the tests send the signal
        // themselves. Row 1 is b.PRM because the list is in name order.
        emit ui->listWidget->itemClicked(item);
        QCOMPARE(form->state().selectedPath, media("b.PRM"));
        QVERIFY(form->state().prmChosen);
        QVERIFY(ui->pushButton_28->isEnabled());
        ui->pushButton_27->click();
        QCOMPARE(form->state().listMode, 5);
        // The PRM choice made above must not survive the change to the UMS list, or the button
        // would act on a file that is no longer shown.
        QVERIFY(!ui->pushButton_28->isEnabled());
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7108-lists.png")));
    }

    void themeInstall_data()
    {
        QTest::addColumn<bool>("milkPictures");
        QTest::addColumn<QString>("status");
        QTest::newRow("complete set") << true << "QMZ UPDATE OK";
        QTest::newRow("no milk pictures") << false << "QMZ ERROR FOLDER";
    }
    // Installs a theme over an existing one. The installed and the new set hold the same file
    // names with different contents, so reading one picture is enough to see which set is in
    // place.
    void themeInstall()
    {
        QFETCH(bool, milkPictures);
        QFETCH(QString, status);
        liveTheme();
        QVERIFY(makeArchive(media("new theme.qmz"), qmzSet("new", milkPictures), qmzPassword(), "JQV7108"));
        // Taken before the form opens, as the reference for the refused row: not a single file of
        // the installed theme may differ afterwards.
        const QStringList before = snapshot(live());
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        QVERIFY(!ui->pushButton_2->isEnabled()); // an archive is chosen in the list first
        ui->pushButton_23->click();
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), status);
        // Checked ahead of the branch because it holds for both rows: the front end is stopped
        // even when the theme is then refused.
        QVERIFY(commandLines().contains(QStringLiteral("killall JQVMORVANE")));
        if (!milkPictures) {
            QCOMPARE(snapshot(live()), before);
            return;
        }
        QCOMPARE(TestFiles::read(live("ImageLatte/milk.png")), QByteArray("milk-new"));
        // The replaced theme is kept as a backup, so the old picture has to turn up there with its
        // old content.
        QCOMPARE(TestFiles::read(Locations::zelvo() + "/QMZ_BackUP/ImageLatte/milk.png"), QByteArray("milk-live"));
    }

    // Round trip: the theme exported by the form has to be accepted by the form's own install and
    // bring back the exported state.
    void themeExportReinstalls()
    {
        liveTheme();
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        ui->pushButton_20->click();
        QCOMPARE(ui->label->text(), QStringLiteral("READ QMZ OK"));
        ZipArchive archive;
        QVERIFY(archive.open(media("Thema.qmz")));
        // The first line of the archive comment names the panel the theme belongs to.
        QCOMPARE(archive.commentFirstLine(), QStringLiteral("JQV7108"));
        QVERIFY(archive.verify(qmzPassword()));
        // Reduces each entry to its top folder, so "ImageLatte/milk.png" counts as "ImageLatte".
        // Duplicates are dropped and the rest sorted, which makes the comparison independent of
        // the number and order of entries.
        QStringList folders;
        for (const ZipArchive::Entry &e : archive.entries())
            folders << e.name.section(QLatin1Char('/'), 0, 0);
        folders.removeDuplicates();
        folders.sort();
        QCOMPARE(folders, QStringList({"Config", "Custom", "Image", "ImageAl", "ImageLatte", "Schedule"}));
        // Releases the file before the form opens the same archive for the install.
        archive.close();
        // The form has listed its own export without being reopened, so the theme can be chosen
        // right away.
        QCOMPARE(names(form->state().themeFiles), QStringList({"Thema.qmz"}));
        // Makes the installed picture differ from the exported one. Without this the last check
        // would pass even if the install copied nothing.
        TestFiles::write(live("ImageLatte/milk.png"), "changed since");
        ui->pushButton_23->click();
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(TestFiles::read(live("ImageLatte/milk.png")), QByteArray("milk-live"));
    }

    // A program built for another panel is not listed, and one that turned into it after the
    // scan is refused before the front end is stopped: the form stays usable and the launcher
    // log says why.
    void programOfAnotherPanelIsRefused()
    {
        // programBytes(true) gives a program for a foreign architecture, programBytes(false) one
        // that the scan accepts.
        TestFiles::write(media("JQV7108_front_ARM"), programBytes(true));
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old program"));
        {
            // The inner scope destroys this form before the file is exchanged, so the second form
            // does a fresh scan.
            auto scanned = openForm();
            QVERIFY(scanned->state().softwareFiles.isEmpty());
            QCOMPARE(scanned->widgets()->label->text(),
                     QStringLiteral("Not a program: JQV7108_front_ARM (ELF file for another architecture)"));
        }
        TestFiles::write(media("JQV7108_front_ARM"), programBytes(false));
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        // Forgets the commands of the opening, so the later check sees only what the clicks
        // caused.
        TestEnvironment::current().runner().clear();
        ui->pushButton_25->click();
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        // Exchanged after the choice and before the install: the scan has already accepted the
        // name, so only a second check at install time can catch it.
        TestFiles::write(media("JQV7108_front_ARM"), programBytes(true));
        ui->pushButton_8->click();
        QCOMPARE(ui->label->text(), QStringLiteral("UPDATE ERROR: ELF file for another architecture"));
        QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("old program"));
        QVERIFY(commandLines().isEmpty());
        // A successful install leaves the form disabled, so an enabled form shows that the refusal
        // came early enough to go on working.
        QVERIFY(form->isEnabled());
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv")
                    .contains(";UpDate JQVMORVANE rifiutato JQV7108_front_ARM: ELF file for another architecture"));
    }

    // The good case of the program install: the chosen file replaces JQVMORVANE, whatever its name
    // on the key was.
    void programInstall()
    {
        QVERIFY(copyProgram(media("JQV7108_front_ARM")));
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old program"));
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        QVERIFY(!ui->pushButton_8->isEnabled()); // a program is chosen in the list first
        ui->pushButton_25->click();
        QVERIFY(ui->listWidget->isVisible());
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        ui->pushButton_8->click();
        QCOMPARE(ui->label->text(), QStringLiteral("UPDATE OK"));
        QCOMPARE(TestFiles::read(Locations::zelvo() + "/JQVMORVANE"), TestFiles::read(media("JQV7108_front_ARM")));
        // Octal 0100 is the execute bit of the owner; without it the new front end could not be
        // started.
        QVERIFY(modeOf(Locations::zelvo() + "/JQVMORVANE") & 0100);
        // The whole list is compared, so the copy and the change of mode have to be done without
        // an external command.
        QCOMPARE(commandLines(), QStringList({QStringLiteral("killall JQVMORVANE")}));
        // It stays disabled until the launcher closes it for the pulled key.
        QVERIFY(!form->isEnabled());
    }

    // The archive comment decides which panel a package is for: the panel's own name or no comment
    // at all installs, another panel's name is refused. Status is only compared in the refused
    // rows and stays empty in the others.
    void updatePackage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<bool>("installs");
        QTest::addColumn<QString>("status");
        QTest::newRow("for this panel") << "JQVUPDATE_ARM.zip" << QByteArray("JQV7108") << true << QString();
        QTest::newRow("no comment") << "JQVUPDATE_ARM.zip" << QByteArray() << true << QString();
        QTest::newRow("another panel") << "JQVUPDATE_ARM.zip" << QByteArray("JQV7102") << false
                                       << QString("UPDATE ALL ERROR FILE");
        // A package is a package in any case of its extension: never copied over the front end.
        QTest::newRow("capital extension") << "JQVUPDATE_ARM.ZIP" << QByteArray("JQV7108") << true << QString();
        QTest::newRow("capital extension, another panel") << "JQVUPDATE_ARM.ZIP" << QByteArray("JQV7102") << false
                                                          << QString("UPDATE ALL ERROR FILE");
    }
    // Installs a package holding the front end and the launcher. The refused rows must leave the
    // old front end in place and run no command; the others must unpack both files, write the
    // script and start it.
    void updatePackage()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, comment);
        QFETCH(bool, installs);
        QFETCH(QString, status);
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old front end"));
        QVERIFY(makeArchive(media(name),
                            {{"JQVMORVANE", "new front end"}, {"LaunchGuardian_Temp", "new launcher"}},
                            packagePassword(), comment));
        // An earlier script left world-writable: the install replaces it, never writes through it.
        const QString script = Locations::home() + QStringLiteral("/updateGuardian_arm");
        TestFiles::write(script, "old script");
        // Qt keeps one hexadecimal digit each for owner, user, group and others, so 0x7777 is mode
        // 0777 on the disk.
        QVERIFY(QFile::setPermissions(script, QFile::Permissions(0x7777)));
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        ui->pushButton_25->click();
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        ui->pushButton_8->click();
        if (!installs) {
            QCOMPARE(ui->label->text(), status);
            QVERIFY(form->isEnabled());
            QCOMPARE(TestFiles::read(Locations::zelvo() + "/JQVMORVANE"), QByteArray("old front end"));
            QVERIFY(commandLines().isEmpty());
            // The refusal gives its reason in the launcher log.
            QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains(";UPDATE ALL ERROR FILE package for JQV7102"));
            return;
        }
        QCOMPARE(TestFiles::read(Locations::zelvo() + "/JQVMORVANE"), QByteArray("new front end"));
        QCOMPARE(TestFiles::read(Locations::zelvo() + "/LaunchGuardian_Temp"), QByteArray("new launcher"));
        // The script on the disk has to be exactly the embedded text, with nothing left of "old
        // script".
        QCOMPARE(TestFiles::read(script), SelfUpdateScript::embedded(false));
        // Runnable by every account, written by its owner only (never 0777).
        QCOMPARE(modeOf(script), 0755u);
        const QList<RecordedCommand> calls = TestEnvironment::current().runner().calls();
        // One command is the whole list: unlike the single program install, no killall is sent
        // from the form.
        QCOMPARE(calls.size(), 1);
        // Started detached, so it does not depend on the life of the process that started it.
        QCOMPARE(calls.first().kind, RecordedCommand::Detached);
        QCOMPARE(calls.first().line(), script);
        QCOMPARE(ui->label_9->text(), QStringLiteral("RESTART ... WAIT"));
        QVERIFY(!form->isEnabled());
        // Command lines can be read by other processes on the system, so the password part in
        // kSuffix must not appear in one.
        for (const QString &line : commandLines())
            QVERIFY2(!line.contains(kSuffix), qPrintable(line));
    }

    // Each change of a spin box sends a complete date command built from all the fields, so the
    // steps build on each other.
    void clockCommands()
    {
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        // Loads the spin boxes from the fixed clock, the starting point for the changes below.
        form->readDataOra();
        QCOMPARE(ui->label_11->text(), QStringLiteral("17/12/2026 15:30"));
        QCOMPARE(ui->spinBox_4->value(), 2026);
        QVERIFY(commandLines().isEmpty()); // loading the spin boxes sets no clock
        ui->spinBox_5->setValue(5);
        ui->spinBox_6->setValue(3);
        ui->spinBox_3->setValue(42); // the seconds are not written
        // Day 17 to 5 gives 2026-12-05, then month 12 to 3 gives 2026-03-05. The seconds set to 42
        // still send a command, but it ends in :00 and so equals the one before.
        QCOMPARE(commandLines(), QStringList({"date -s 2026-12-05 15:30:00", "date -s 2026-03-05 15:30:00",
                                              "date -s 2026-03-05 15:30:00"}));
        // The panel's GNU date takes what was run.
        const RecordedCommand last = TestEnvironment::current().runner().calls().last();
        QCOMPARE(parsedByRealDate(last.line(), last.arguments), QStringLiteral("2026-03-05 15:30:00"));
        TestEnvironment::current().runner().clear();
        // The clock panel is hidden after opening; it is shown by hand so that the check on its
        // closing means something.
        ui->widget_2->show();
        ui->pushButton_4->click();
        // Closing the panel copies the system time to the hardware clock, which keeps it over a
        // restart.
        QCOMPARE(commandLines(), QStringList({"hwclock --systohc"}));
        QVERIFY(!ui->widget_2->isVisible());
    }

    void restartQuestion()
    {
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        // The question is tied to pressed, not to clicked, so it appears as soon as the button
        // goes down.
        emit ui->pushButton_26->pressed();
        QVERIFY(ui->widget_3->isVisible());
        // Covers the full form, so the buttons underneath are out of reach while the question is
        // open.
        QCOMPARE(ui->widget_3->geometry(), QRect(0, 0, 1280, 800));
        QCOMPARE(ui->label_3->text(), QStringLiteral("RESTART SYSTEM ?"));
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7108-restart.png")));
        // The answer no: the question closes and nothing is run. It is then asked again for the
        // answer yes.
        ui->pushButton_5->click();
        QVERIFY(!ui->widget_3->isVisible());
        QVERIFY(commandLines().isEmpty());
        emit ui->pushButton_26->pressed();
        ui->pushButton_6->click();
        QCOMPARE(ui->label_3->text(), QStringLiteral("RESTART ... WAIT"));
        QCOMPARE(commandLines(), QStringList({"reboot"}));
    }

    // Follows one report through export, a second export, reset and the empty state. The steps
    // depend on each other, because each starts from the files and the button state the one before
    // has left.
    void milkWashReport()
    {
        QVERIFY(writeFile("/home/pc/ZELVO/Storico/lavaggioLatte.csv", "17/12/2026;wash;ok\n"));
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        ui->pushButton_9->click();
        QCOMPARE(ui->label->text(), QStringLiteral("COPY OK"));
        QCOMPARE(ui->label->styleSheet(), QStringLiteral("color:red"));
        QVERIFY(ui->pushButton_9->styleSheet().contains("color:lime"));
        QCOMPARE(TestFiles::read(media("lavaggioLatte_17122026_153000.csv")), QByteArray("17/12/2026;wash;ok\n"));
        // The reset button only comes up after a successful export, once a copy of the report is
        // on the key.
        QVERIFY(ui->pushButton_10->isVisible());
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7108-report.png")));

        // Again within the same second: the copy on the key is kept.
        TestFiles::write(Locations::zelvo() + "/Storico/lavaggioLatte.csv", "newer");
        // The clock stands still, so this export gets the same file name as the first and meets
        // the existing copy.
        ui->pushButton_9->click();
        // The blank at the end belongs to the expected text; the comparison is exact, as with the
        // other messages that end in one.
        QCOMPARE(ui->label->text(), QStringLiteral("COPY ERROR "));
        // A failed export takes the reset button away again, so it is not offered while the newer
        // data has no copy.
        QVERIFY(!ui->pushButton_10->isVisible());
        QCOMPARE(TestFiles::read(media("lavaggioLatte_17122026_153000.csv")), QByteArray("17/12/2026;wash;ok\n"));

        // click() works on a hidden button as long as it is enabled, so the reset can be tested
        // here although it is not on the screen.
        ui->pushButton_10->click();
        QCOMPARE(ui->label->text(), QStringLiteral("RESET OK"));
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/Storico/lavaggioLatte.csv"));
        ui->pushButton_10->click();
        QCOMPARE(ui->label->text(), QStringLiteral("No Report Wash Milk "));
        ui->pushButton_9->click();
        QCOMPARE(ui->label->text(), QStringLiteral("No Report Wash Milk "));
    }

    // Export of the temperature log, first with no log present, then to a new file and last onto a
    // name that is already taken by a link.
    void temperatureLog()
    {
        auto form = openForm();
        Ui_UpdateJQV7108 *ui = form->widgets();
        // A text from before, so the check below proves that the click has changed the label.
        ui->label->setText(QStringLiteral("earlier"));
        ui->pushButton_32->click();
        QCOMPARE(ui->label->text(), QStringLiteral("No LOG "));
        QVERIFY(writeFile("/home/pc/ZELVO/LOG/tempLog.csv", "15:29;88.5\n15:30;88.7\n"));
        ui->pushButton_32->click();
        QCOMPARE(ui->label->text(), QStringLiteral("COPY OK"));
        QVERIFY(ui->pushButton_32->styleSheet().contains("color:lime"));
        QCOMPARE(TestFiles::read(media("tempLog_17122026_153000.csv")), QByteArray("15:29;88.5\n15:30;88.7\n"));
        // No external copy program and no shell.
        QVERIFY(commandLines().isEmpty());
        // A link on the key in the target's place is replaced, never written through.
        const QString outside = Locations::zelvo() + "/outside.txt";
        TestFiles::write(outside, "keep");
        // One second later the file name ends in 153001. The link is placed under exactly that
        // name and not under the copy made above.
        Clock::setFixed(kNow.addSecs(1));
        QVERIFY(QFile::link(outside, media("tempLog_17122026_153001.csv")));
        ui->pushButton_32->click();
        QCOMPARE(ui->label->text(), QStringLiteral("COPY OK"));
        // Had the export followed the link, the log would now stand in this file outside the key.
        QCOMPARE(TestFiles::read(outside), QByteArray("keep"));
    }

    // The data function runs before init() has prepared the key, so the rows carry "<media>" and
    // close() puts in the real path. An exit code other than 0 counts as a refused unmount, and
    // the rows show one repeat, not more.
    void close_data()
    {
        QTest::addColumn<int>("umountExit");
        QTest::addColumn<QStringList>("commands");
        const QString umount = QStringLiteral("umount ");
        QTest::newRow("unmounted") << 0 << QStringList{umount + "<media>"};
        QTest::newRow("refused: tried once more") << 32 << QStringList{umount + "<media>", umount + "<media>"};
    }
    // Closing has to signal the front end, unmount the key and hide the form, whether or not the
    // unmount succeeds.
    void close()
    {
        QFETCH(int, umountExit);
        QFETCH(QStringList, commands);
        TestFiles::write(media("kept.prm"), "on the key");
        auto form = openForm();
        TestEnvironment::current().runner().clear();
        TestEnvironment::current().runner().setOutput(QStringLiteral("umount"), QByteArray(), umountExit);
        QList<int> codes; // what the front end would read at each pause
        // Plays the part of the front end while the form waits: it notes a code other than 0 and
        // writes 0 back. A code the form overwrote without a pause in between would be missing
        // from the list.
        LauncherWait::setHandler([&codes](int) {
            if (const int code = SignalFile::read()) {
                codes << code;
                SignalFile::write(0);
            }
        });
        form->closeUSB();
        codes << SignalFile::read();
        // 2 was picked up during a pause, 41 is still in the file when closeUSB() returns. Had 41
        // been read during a pause too, the last read would have added a 0 and the list would have
        // three entries.
        QCOMPARE(codes, QList<int>({2, 41}));
        commands.replaceInStrings(QStringLiteral("<media>"), media());
        QCOMPARE(commandLines(), commands);
        QVERIFY(!upJqvKey);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->graphicsView()->isVisible());
        // The file is still there with its content: closing leaves the key's files alone.
        QCOMPARE(TestFiles::read(media("kept.prm")), QByteArray("on the key"));
    }

    // Makes a picture with a theme, a setting file and a program on the key and the program list
    // open. It only checks that the picture was saved, not what it shows.
    void screenshot()
    {
        TestFiles::write(media("settings.prm"), "1");
        TestFiles::write(media("milk.qmz"), "z");
        QVERIFY(copyProgram(media("JQV7108_front_ARM")));
        auto form = openForm();
        form->readDataOra();
        form->widgets()->pushButton_25->click();
        QVERIFY(form->graphicsView()->grab().save(TestEnvironment::artifactPath("updatejqv7108-key.png")));
    }
};

// Supplies main() for the test program. The .moc file has to follow the class because the Q_OBJECT
// class is defined in this source file and not in a header.
VM_TEST_MAIN(TestUpdateJQV7108)
#include "tst_updatejqv7108.moc"
