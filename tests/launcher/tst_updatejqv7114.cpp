// The JQV7114 update form offscreen on a temporary root with a key mounted on "/media" as the
// test lays it out: the program rule, the flat RELM theme archive (install, refusal, export
// and re-install), the long-press restart and the close that unmounts the key.
#include "testenvironment.h"
#include "updateformengine.h"
#include "updateformfixture.h"
#include "updatejqv7114.h"
#include "updatejqv7114ui.h"
#include "ziparchive.h"

#include <QGraphicsView>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

// The suffix must be the one setSuffix() writes to the settings, since the form derives its own
// password from there. An archive packed with a different one would not install, and the export
// check with verify() would fail.
QByteArray relmPassword()
{
    return (QStringLiteral("JQV7114") + kSuffix).toUtf8();
}

// Without an argument this is the theme folder itself, with no trailing slash, so it can go to
// snapshot() and QDir as well as serve as the prefix of a file path.
QString live(const QString &file = QString())
{
    return Locations::zelvo() + QStringLiteral("/QMZ") + (file.isEmpty() ? QString() : QLatin1Char('/') + file);
}

// Call this only after the key and the live folder are laid out: the tests read the scan's lists
// and labels straight after it, with no wait. The form is destroyed when the returned pointer
// leaves the test.
std::unique_ptr<UpdateJQV7114> openForm()
{
    return showForm<UpdateJQV7114>();
}

} // namespace

// Each case lays files on the key or in the live theme folder, opens the form, clicks its buttons
// and then compares labels, files and recorded commands. Qt Test runs init() before every data
// row, so a row never depends on what an earlier one installed. The global upJqvKey is shared with
// the form, so some cases check or set it.
class TestUpdateJQV7114 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // This comes first because everything below writes into the root it prepares. The three
        // live files hold contents that no test archive uses, so a replaced file can be told from
        // a kept one.
        freshStart();
        setSuffix();
        QDir().mkpath(media());
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7114;1.2.0\nBT SNACK_1"));
        TestFiles::write(live("config.ini"), "live-config");
        TestFiles::write(live("color.csv"), "live-color");
        TestFiles::write(live("menu.csv"), "live-menu");
    }

    void programRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("listed");
        // A listed name starts with the code in either case, ends in upper case "ARM" and does not
        // carry the launcher's code JQV7103. The last two rows each break one other condition: the
        // executable bit and the code at the start.
        QTest::newRow("upper case") << "JQV7114_panel_ARM" << true << true;
        QTest::newRow("lower case start") << "jqv7114_panel_ARM" << true << true;
        QTest::newRow("lower case arm") << "JQV7114_panel_arm" << true << false;
        QTest::newRow("launcher build") << "JQV7114_JQV7103_ARM" << true << false;
        QTest::newRow("no executable bit") << "JQV7114_panel_ARM" << false << false;
        QTest::newRow("other code") << "JQV7104_panel_ARM" << true << false;
    }
    void programRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, executable);
        QFETCH(bool, listed);
        TestFiles::write(media(name), "#!/bin/sh\n"); // the rule reads no content
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            perms |= QFile::ExeOwner;
        // The bits are set outright rather than left to the umask, so the row alone decides
        // whether the owner may execute the file.
        QVERIFY(QFile::setPermissions(media(name), perms));
        auto form = openForm();
        // Comparing the whole list, not just looking for the name, also shows that nothing else on
        // the key was taken for a program.
        QCOMPARE(names(form->state().softwareFiles), listed ? QStringList{name} : QStringList{});
        QCOMPARE(form->widgets()->label_10->text(),
                 listed ? QStringLiteral("Found Program of Update") : QStringLiteral("No Found Program of Update"));
    }

    // Only a file that can run on the panel replaces the front end; anything else is refused
    // with its reason, before the running front end is stopped.
    void programInstall_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason"); // empty: installed
        QTest::newRow("script") << QByteArray("#!/bin/sh\nexec true\n") << QString();
        QTest::newRow("program of this panel") << programBytes(false) << QString();
        QTest::newRow("zip") << QByteArray("PK\x03\x04 a zip archive", 24) << "zip archive, not a program";
        QTest::newRow("empty") << QByteArray() << "empty file";
        QTest::newRow("text") << QByteArray("release notes\n") << "neither an ELF program nor a script";
        // programBytes(true) changes only the ELF machine field at bytes 18 and 19. On an x86-64
        // host byte 18 goes from 62 to 40, and on an ARM host from 40 to 62, so the file is
        // foreign wherever the test runs.
        QTest::newRow("program of another panel") << programBytes(true) << "ELF file for another architecture";
    }
    void programInstall()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        TestFiles::write(media("JQV7114_panel_ARM"), content);
        QVERIFY(QFile::setPermissions(media("JQV7114_panel_ARM"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // A known old program is put in place so that a refusal can be shown to leave it byte for
        // byte.
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old program"));
        auto form = openForm();
        Ui_UpdateJQV7114 *ui = form->widgets();
        // Commands recorded while the form opened are dropped, so the exact comparisons below see
        // only what the clicks ran.
        TestEnvironment::current().runner().clear();
        QVERIFY(ui->pushButton_8->isEnabled());
        ui->pushButton_25->click(); // the "i" list keeps the Update buttons as they are
        QVERIFY(ui->pushButton_8->isEnabled());
        QVERIFY(ui->pushButton_2->isEnabled() == !form->state().themeFiles.isEmpty());
        // The signal is emitted directly, which selects the file without needing a mouse position
        // in the offscreen list.
        emit ui->listWidget->itemClicked(ui->listWidget->item(0));
        ui->pushButton_8->click();
        if (reason.isEmpty()) {
            QCOMPARE(ui->label->text(), QStringLiteral("UPDATE OK"));
            QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), content);
            // The list must match exactly: an install stops the front end once and runs nothing
            // else.
            QCOMPARE(commandLines(), QStringList({"killall JQVMORVANE"}));
            return;
        }
        QCOMPARE(ui->label->text(), "UPDATE ERROR: " + reason);
        if (QTest::currentDataTag() == QLatin1String("program of another panel"))
            QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7114-program-refused.png")));
        QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("old program"));
        QVERIFY(commandLines().isEmpty()); // the front end runs on
        QVERIFY(!upJqvKey);
        // The match starts at the semicolon, so whatever the log line holds before it, such as a
        // time, does not matter.
        QVERIFY(readFile("/home/pc/ZELVO/LOG/JQV7103.csv").contains(";UpDate JQVMORVANE rifiutato JQV7114_panel_ARM: "
                                                                    + reason.toUtf8()));
    }

    void installsRelmWhateverTheCase_data()
    {
        QTest::addColumn<QString>("configName");
        QTest::addColumn<QString>("colorName");
        QTest::addColumn<QByteArray>("color");
        QTest::addColumn<QString>("status");
        QTest::newRow("lower case") << "config.ini" << "color.csv" << QByteArray("c") << "RELM UPDATE OK";
        QTest::newRow("upper and mixed case") << "CONFIG.INI" << "Color.Csv" << QByteArray("c") << "RELM UPDATE OK";
        QTest::newRow("empty color.csv") << "config.ini" << "color.csv" << QByteArray() << "RELM ERROR FOLDER";
        QTest::newRow("no color.csv") << "config.ini" << "colour.csv" << QByteArray("c") << "RELM ERROR FOLDER";
        // The archive must be flat: config.ini inside "theme/" does not count, even though
        // color.csv is at the top level.
        QTest::newRow("in a folder") << "theme/config.ini" << "color.csv" << QByteArray("c") << "RELM ERROR FOLDER";
    }
    void installsRelmWhateverTheCase()
    {
        QFETCH(QString, configName);
        QFETCH(QString, colorName);
        QFETCH(QByteArray, color);
        QFETCH(QString, status);
        QVERIFY(makeArchive(media("new theme.RELM"),
                            {{configName, "new-config"}, {colorName, color}, {"menu.csv", "new-menu"},
                             {"extra.png", "picture"}},
                            relmPassword(), QByteArray()));
        // Taken before the form opens, so a change made by opening it would show up in a refused
        // row too.
        const QStringList before = snapshot(live());
        auto form = openForm();
        Ui_UpdateJQV7114 *ui = form->widgets();
        QCOMPARE(ui->label_8->text(), QStringLiteral("Found Theme of Update"));
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), status);
        // Checked ahead of the status because it holds for both outcomes: a refused theme sets the
        // flag as well, unlike a refused program.
        QVERIFY(upJqvKey);
        if (status != QLatin1String("RELM UPDATE OK")) {
            QCOMPARE(snapshot(live()), before);
            return;
        }
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ/menu.csv"), QByteArray("new-menu"));
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ/extra.png"), QByteArray("picture"));
        // The backup holds the set from before the install, so it must still have the old
        // menu.csv.
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ_BackUP/menu.csv"), QByteArray("live-menu"));
        // The identity file is this form's to read only.
        QCOMPARE(readFile("/home/pc/ZELVO/applicazione.txt"), QByteArray("JQV7114;1.2.0\nBT SNACK_1"));
    }

    void exportsFlatAndReinstalls()
    {
        QDir().mkpath(media());
        // The export takes only files directly in the theme folder; this one must be missing from
        // the entries below.
        TestFiles::write(live("sub/ignored.txt"), "folder content");
        auto form = openForm();
        Ui_UpdateJQV7114 *ui = form->widgets();
        QCOMPARE(ui->label_9->text(), QStringLiteral("JQV7114 vers. 1.2.0\nBT SNACK_1"));
        ui->pushButton_20->click();
        QCOMPARE(ui->label->text(), QStringLiteral("SAVE RELM OK"));
        ZipArchive archive;
        QVERIFY(archive.open(media("Thema.RELM")));
        QStringList entries;
        for (const ZipArchive::Entry &e : archive.entries())
            entries << e.name;
        // Sorted so that the check does not depend on the order in which the files were packed.
        entries.sort();
        QCOMPARE(entries, QStringList({"color.csv", "config.ini", "menu.csv"}));
        QVERIFY(archive.comment().isEmpty());
        QVERIFY(archive.verify(relmPassword()));
        archive.close();
        // The scan after the export lists it; installing it brings the same set back.
        QCOMPARE(names(form->state().themeFiles), QStringList({"Thema.RELM"}));
        // Without this change menu.csv would already read "live-menu", and the last comparison
        // would pass even if the install did nothing.
        TestFiles::write(live("menu.csv"), "changed since");
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), QStringLiteral("RELM UPDATE OK"));
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ/menu.csv"), QByteArray("live-menu"));
        QVERIFY(ui->label_8->isVisible());
        QVERIFY(form->widgets()->label->grab().width() > 0);
        QVERIFY(form->grab().save(TestEnvironment::artifactPath(QStringLiteral("updatejqv7114-exported.png"))));
    }

    void exportOfEmptyThemeFails()
    {
        QDir().mkpath(media());
        QDir(live()).removeRecursively();
        // The folder is made again, so the case is an empty theme and not a missing folder.
        QDir().mkpath(live());
        auto form = openForm();
        form->widgets()->pushButton_20->click();
        // The trailing blank is part of the form's text, and the comparison is exact.
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("NO FILE "));
        QVERIFY(!QFileInfo::exists(media("Thema.RELM")));
    }

    void restartAndClose()
    {
        QDir().mkpath(media());
        auto form = openForm();
        Ui_UpdateJQV7114 *ui = form->widgets();
        emit ui->pushButton_26->pressed();
        // The hold is 3000 ms by default. Letting go earlier must stop the timer, or a short touch
        // would restart the panel.
        QCOMPARE(form->rebootTimer()->interval(), 3000);
        emit ui->pushButton_26->released();
        QVERIFY(!form->rebootTimer()->isActive());
        // A hold of 10 ms lets the second press run its full time without slowing the test;
        // QTRY_VERIFY keeps events running until the command is recorded.
        form->setRebootHold(10);
        emit ui->pushButton_26->pressed();
        QTRY_VERIFY(commandLines().contains(QStringLiteral("reboot")));
        emit ui->pushButton_26->released();
        QCOMPARE(ui->label->text(), QStringLiteral("RESTART"));

        // The reboot is cleared away so that the unmount can be compared as the only command. The
        // flag is raised by hand so that its reset by the close is visible.
        TestEnvironment::current().runner().clear();
        upJqvKey = true;
        ui->pushButton->click();
        QCOMPARE(commandLines(), QStringList({QStringLiteral("umount ") + media()}));
        QCOMPARE(signalFile(), QByteArray("2"));
        QVERIFY(!upJqvKey);
        QVERIFY(!form->graphicsView()->isVisible());
    }

    // A key that is already gone cannot be unmounted, so closeUSB() writes the same signal as the
    // close button but runs no command. The runner is not cleared here, so opening the form must
    // not have recorded one either.
    void keyRemovalClosesWithoutUnmount()
    {
        QDir().mkpath(media());
        auto form = openForm();
        form->closeUSB();
        QVERIFY(commandLines().isEmpty());
        QCOMPARE(signalFile(), QByteArray("2"));
        QVERIFY(!form->isVisible());
    }
};

VM_TEST_MAIN(TestUpdateJQV7114)
#include "tst_updatejqv7114.moc"
