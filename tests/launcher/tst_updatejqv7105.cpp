// The JQV7105 update form offscreen on a temporary root with a key mounted on "/media" as the
// test lays it out (and the mount table as the test says): the rotated view, the version
// label, the key scan and its program rule, the QMZ theme install with its "Carte" folder and
// the identity file's theme field, the export onto a mounted key only, the program install,
// the video copy, the clock commands, the close with its three unmount tries and REMOVE USB,
// the inactivity close and the long-press restart. Screenshots go under the build tree.
#include "clock.h"
#include "mounttable.h"
#include "testenvironment.h"
#include "updateformfixture.h"
#include "updatejqv7105.h"
#include "updatejqv7105ui.h"
#include "ziparchive.h"

#include <QGraphicsView>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

// The password the tests build and verify archives with. installsCarteTheme also searches the
// recorded command lines for these same bytes.
QByteArray qmzPassword()
{
    return (QStringLiteral("JQV7105") + kSuffix).toUtf8();
}

// Extends the fixture's theme set with one file in Carte. The tag becomes part of the content, so
// carteSet("new") gives "carte-new" in Carte/visa.png and a test can tell from the bytes which set
// is installed.
QList<QPair<QString, QByteArray>> carteSet(const QByteArray &tag)
{
    QList<QPair<QString, QByteArray>> set = themeSet(tag);
    set.append(qMakePair(QStringLiteral("Carte/visa.png"), "carte-" + tag));
    return set;
}

// Lays the set tagged "live" straight into the QMZ folder, without an archive. A refused or
// postponed install must therefore still read "carte-live" from Carte/visa.png.
void liveTheme()
{
    for (const auto &entry : carteSet("live"))
        TestFiles::write(Locations::zelvo() + QStringLiteral("/QMZ/") + entry.first, entry.second);
}

QString live(const QString &file)
{
    return Locations::zelvo() + QStringLiteral("/QMZ/") + file;
}

// Swaps the mount table's source, not the folder: with false, media() and its files stay on disk
// but count as unmounted. The lambda captures by value because it is called long after this
// function has returned. cleanup() takes the source away again.
void keyMounted(bool mounted)
{
    const QString key = media();
    MountTable::setSource([=] {
        return mounted ? QStringList{QStringLiteral("/"), key} : QStringList{QStringLiteral("/")};
    });
}

// The key is scanned and the version label filled while the form opens, so files, mount table and
// fixed clock have to be in place before this call. The caller owns the form, which goes at the
// end of the test.
std::unique_ptr<UpdateJQV7105> openForm()
{
    return showForm<UpdateJQV7105>();
}

// Returns the entry names in archive order, which exportsThemaQmz relies on for its position
// checks. An archive that can't be opened gives an empty list, so the caller's contains() checks
// fail.
QStringList entryNames(const QString &archivePath)
{
    ZipArchive archive;
    QStringList out;
    if (!archive.open(archivePath))
        return out;
    for (const ZipArchive::Entry &e : archive.entries())
        out << e.name;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around every data row as
// well. A slot ending in _data only supplies rows to the slot of the same name. Tests that compare
// the command list exactly clear the runner after opening the form, since opening already issues
// commands such as killall.
class TestUpdateJQV7105 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        freshStart();
        setSuffix();
        QDir().mkpath(media());
        keyMounted(true);
        // The third field starts as "X", so a test can tell an install that rewrote it to
        // "JQV7105" from one that left the file alone.
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7105;1.0.3;X\nBT NAME: A"));
    }

    // Runs after a failed test too. The fixed clock and the mount source are static and would
    // otherwise carry over into the next test.
    void cleanup()
    {
        Clock::reset();
        MountTable::setSource(nullptr);
    }

    // A program is listed only when name and content both fit. The name must hold the panel code
    // and "arm" in either case, yet "jqv7105_arm_jqv7103" is refused although it holds both.
    void programRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compiled"); // a compiled program, else a text file
        QTest::addColumn<bool>("listed");
        QTest::newRow("upper case name") << "JQV7105_ARM_2" << true << true;
        QTest::newRow("lower case name") << "jqv7105_arm" << true << true;
        QTest::newRow("zip of a fitting name") << "jqv7105_arm.zip" << false << false;
        QTest::newRow("launcher build") << "jqv7105_arm_jqv7103" << true << false;
        QTest::newRow("no arm") << "jqv7105_front" << true << false;
        QTest::newRow("other code") << "jqv7102_arm" << true << false;
    }
    void programRule()
    {
        QFETCH(QString, name);
        QFETCH(bool, compiled);
        QFETCH(bool, listed);
        // The test's own executable serves as a real compiled program. The other branch writes
        // plain bytes under a fitting name, so there the refusal can't come from the code or "arm"
        // in the name.
        if (compiled)
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), media(name)));
        else
            TestFiles::write(media(name), "PK\x03\x04 not a program");
        auto form = openForm();
        // The name is expected back with its case unchanged, so the match ignores case but the
        // listed entry doesn't lose it.
        QCOMPARE(names(form->state().softwareFiles), listed ? QStringList{name} : QStringList{});
        QCOMPARE(form->widgets()->label_10->text(),
                 listed ? QStringLiteral("Found Program of Update") : QStringLiteral("No Found Program of Update"));
        QCOMPARE(form->widgets()->pushButton_8->isEnabled(), listed);
    }

    // The label joins the first two identity fields with the boot script's "#version;" text, then
    // puts the identity file's second line below. "JQV7105" alone leaves the version empty, hence
    // two spaces before "SD". Without an identity file even "vers." is dropped, while a missing
    // script version falls back to 0.0.0.0.
    void versionLabel_data()
    {
        QTest::addColumn<QByteArray>("identity"); // empty: no identity file
        QTest::addColumn<QByteArray>("bootScript"); // empty: no boot script
        QTest::addColumn<QString>("label");
        QTest::newRow("both") << QByteArray("JQV7105;1.0.3\nBT NAME: A") << QByteArray("#version;SD 1.2\nexit 0\n")
                              << "JQV7105 vers. 1.0.3 SD 1.2\nBT NAME: A";
        QTest::newRow("no boot script") << QByteArray("JQV7105;1.0.3") << QByteArray()
                                        << "JQV7105 vers. 1.0.3 SD 0.0.0.0\n";
        QTest::newRow("script without version line") << QByteArray("JQV7105") << QByteArray("#!/bin/sh\n")
                                                     << "JQV7105 vers.  SD 0.0.0.0\n";
        QTest::newRow("no identity file") << QByteArray() << QByteArray("#version;SD 2.0") << " SD 2.0\n";
    }
    void versionLabel()
    {
        QFETCH(QByteArray, identity);
        QFETCH(QByteArray, bootScript);
        QFETCH(QString, label);
        // init() has already written an identity file, so it must go first or the "no identity
        // file" row would show the version 1.0.3.
        QFile::remove(Locations::zelvo() + QStringLiteral("/applicazione.txt"));
        if (!identity.isEmpty())
            QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", identity));
        if (!bootScript.isEmpty())
            QVERIFY(writeFile("/etc/rcS.d/S99StartUpZelvo.sh", bootScript));
        auto form = openForm();
        QCOMPARE(form->widgets()->label_9->text(), label);
    }

    void scanShowsRotatedForm()
    {
        QVERIFY(writeFile("/etc/rcS.d/S99StartUpZelvo.sh", "#version;SD 1.2\n"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), media("jqv7105_arm")));
        TestFiles::write(media("Thema.qmz"), "z");
        TestFiles::write(media("other.QMZ"), "z");
        TestFiles::write(media("mixed.Qmz"), "z");
        TestFiles::write(media("Video/b clip.MP4"), "video b");
        TestFiles::write(media("Video/a.avi"), "video a");
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        // Only "qmz" and "QMZ" count as endings, so "mixed.Qmz" is left out. The order ignores
        // case: by character code the "T" of "Thema.qmz" would come before the "o" of "other.QMZ".
        QCOMPARE(names(form->state().themeFiles), QStringList({"other.QMZ", "Thema.qmz"}));
        QCOMPARE(ui->label_8->text(), QStringLiteral("Found Theme of Update"));
        QCOMPARE(ui->label_10->text(), QStringLiteral("Found Program of Update"));
        // The two videos lie in the key's Video folder, and "b clip.MP4" counts despite its
        // upper-case ending.
        QCOMPARE(ui->label_7->text(), QStringLiteral("Found 2 video of Update"));
        QVERIFY(upJqvKey); // the front end is held down while the form is open
        QVERIFY(commandLines().contains(QStringLiteral("killall JQVMORVANE")));
        QCOMPARE(form->size(), QSize(768, 1024));
        QGraphicsView *view = form->graphicsView();
        QCOMPARE(view->size(), QSize(1024, 768));
        QVERIFY(view->isVisible());
        // Turned a quarter left: the form's top-left corner lands at the view's bottom-left.
        const QPointF corner = view->transform().map(QPointF(0, 0));
        // Only differences between the two mapped corners are compared, so a shift in the
        // transform doesn't matter. A quarter turn left takes (x, y) to (y, -x): the far corner
        // (768, 1024) ends 1024 to the right of the first corner and 768 above it.
        const QPointF farCorner = view->transform().map(QPointF(768, 1024));
        QCOMPARE(qRound(farCorner.x() - corner.x()), 1024);
        QCOMPARE(qRound(corner.y() - farCorner.y()), 768);
        ui->pushButton_23->click();
        QVERIFY(ui->listWidget->isVisibleTo(form.get()));
        // Listing leaves the Update buttons as the scan set them.
        QVERIFY(ui->pushButton_2->isEnabled());
        QVERIFY(ui->pushButton_8->isEnabled());
        ui->pushButton_25->click();
        QVERIFY(ui->pushButton_2->isEnabled());
        // The file list and the clock panel are opened again so that both screenshots are taken
        // with them in use.
        ui->pushButton_23->click();
        ui->pushButton_22->click();
        QVERIFY(view->grab().save(TestEnvironment::artifactPath(QStringLiteral("updatejqv7105-rotated.png"))));
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7105-form.png")));
    }

    void installsCarteTheme()
    {
        liveTheme();
        auto set = carteSet("new");
        // Two edge cases for the unpacking: a file of zero length, which must still be created,
        // and a file three levels deep, which must be skipped without its folder being made.
        set.append(qMakePair(QStringLiteral("Config/empty.csv"), QByteArray()));
        set.append(qMakePair(QStringLiteral("Image/sub/deep.png"), QByteArray("deep")));
        QVERIFY(makeArchive(media("my theme.qmz"), set, qmzPassword(), "JQV7105"));
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        QVERIFY(ui->pushButton_2->isEnabled());
        ui->pushButton_2->click(); // one archive: installed at the first press
        QCOMPARE(ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        // The space in "my theme.qmz" has become an underscore in the selected name.
        QCOMPARE(form->state().selectedName, QStringLiteral("my_theme.qmz"));
        QCOMPARE(TestFiles::read(live("Carte/visa.png")), QByteArray("carte-new"));
        QCOMPARE(TestFiles::read(live("Image/logo.png")), QByteArray("png-new"));
        QVERIFY(QFileInfo(live("Config/empty.csv")).isFile()); // empty files are installed
        QVERIFY(!QFileInfo::exists(live("Image/sub"))); // two levels only
        // The theme that was live before the install is kept in QMZ_BackUP, which is why
        // liveTheme() has to run first in this test.
        QCOMPARE(readFile("/home/pc/ZELVO/QMZ_BackUP/Carte/visa.png"), QByteArray("carte-live"));
        QCOMPARE(readFile("/home/pc/ZELVO/applicazione.txt"), QByteArray("JQV7105;1.0.3;JQV7105\nBT NAME: A"));
        QVERIFY(upJqvKey);
        // No recorded command may contain the password, because the arguments of a running process
        // show up in the system's process list.
        for (const QString &line : commandLines())
            QVERIFY2(!line.contains(QString::fromUtf8(qmzPassword())), qPrintable(line));
        QVERIFY(form->isVisible()); // the form stays open after an install
    }

    // Only the third field of the first line changes. Missing fields are padded with empty ones,
    // so "JQV7105" becomes "JQV7105;;JQV7105" and a missing file becomes ";;JQV7105". The first
    // row also shows that a newline at the end of the file isn't kept.
    void identityFileField_data()
    {
        QTest::addColumn<QByteArray>("before"); // empty: no identity file
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("third field replaced") << QByteArray("JQV7105;1.0.3;X\nBT NAME: A\n")
                                              << QByteArray("JQV7105;1.0.3;JQV7105\nBT NAME: A");
        QTest::newRow("no separator") << QByteArray("JQV7105") << QByteArray("JQV7105;;JQV7105");
        QTest::newRow("no file") << QByteArray() << QByteArray(";;JQV7105");
    }
    void identityFileField()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFile::remove(Locations::zelvo() + QStringLiteral("/applicazione.txt"));
        if (!before.isEmpty())
            QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", before));
        QVERIFY(makeArchive(media("Thema.qmz"), carteSet("new"), qmzPassword(), "JQV7105"));
        auto form = openForm();
        form->widgets()->pushButton_2->click();
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(readFile("/home/pc/ZELVO/applicazione.txt"), after);
    }

    // With one archive the first press installs. With two it only opens the list, and the live
    // theme must stay as it was until an entry has been tapped and the button pressed again.
    void twoArchivesAskForAChoice()
    {
        liveTheme();
        QVERIFY(makeArchive(media("a.qmz"), carteSet("a"), qmzPassword(), "JQV7105"));
        QVERIFY(makeArchive(media("b.qmz"), carteSet("b"), qmzPassword(), "JQV7105"));
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        ui->pushButton_2->click();
        QVERIFY(ui->listWidget->isVisibleTo(form.get()));
        QCOMPARE(ui->listWidget->count(), 2);
        QCOMPARE(TestFiles::read(live("Carte/visa.png")), QByteArray("carte-live"));
        // Row 1 is "b.qmz", so "carte-b" below proves that the tapped archive was installed and
        // not simply the first one.
        form->itemClick(ui->listWidget->item(1));
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(TestFiles::read(live("Carte/visa.png")), QByteArray("carte-b"));
    }

    // Each row spoils one thing: the password, or a single file left out of an otherwise complete
    // set. A wrong password has its own message, while the incomplete sets share the shorter one.
    void brokenArchiveKeepsLiveTheme_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QString() << true << "QMZ ERROR EXTRAXTION";
        QTest::newRow("no Schedule") << "Schedule/week.csv" << false << "QMZ ERROR ";
        QTest::newRow("no Image") << "Image/logo.png" << false << "QMZ ERROR ";
        QTest::newRow("Config too small") << "Config/d.csv" << false << "QMZ ERROR ";
    }
    void brokenArchiveKeepsLiveTheme()
    {
        QFETCH(QString, dropped);
        QFETCH(bool, wrongPassword);
        QFETCH(QString, message);
        liveTheme();
        auto set = carteSet("new");
        // Goes backwards so that removeAt() doesn't shift entries still to be looked at. In the
        // wrong password row the name is empty, matches no entry, and the set stays complete.
        for (int i = set.size() - 1; i >= 0; --i) {
            if (set.at(i).first == dropped)
                set.removeAt(i);
        }
        QVERIFY(makeArchive(media("Thema.qmz"), set, wrongPassword ? QByteArray("nope") : qmzPassword(), "JQV7105"));
        // The whole QMZ tree is compared before and after, so a refused archive may neither
        // replace, add nor remove a live file. The identity file has to keep its "X" as well.
        const QStringList before = snapshot(Locations::zelvo() + QStringLiteral("/QMZ"));
        auto form = openForm();
        form->widgets()->pushButton_2->click();
        QCOMPARE(form->widgets()->label->text(), message);
        QCOMPARE(snapshot(Locations::zelvo() + QStringLiteral("/QMZ")), before);
        QCOMPARE(readFile("/home/pc/ZELVO/applicazione.txt"), QByteArray("JQV7105;1.0.3;X\nBT NAME: A"));
    }

    // Carte is optional when installing, although an export without it stops with an error, as the
    // "no Carte" row of exportFailures shows.
    void setWithoutCarteInstalls()
    {
        liveTheme();
        QVERIFY(makeArchive(media("Thema.qmz"), themeSet("new"), qmzPassword(), "JQV7105"));
        auto form = openForm();
        form->widgets()->pushButton_2->click();
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(TestFiles::read(live("Image/logo.png")), QByteArray("png-new"));
    }

    void exportsThemaQmz()
    {
        liveTheme();
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        QCOMPARE(ui->label_8->text(), QStringLiteral("No Found Theme of Update"));
        ui->pushButton_20->click();
        QCOMPARE(ui->label->text(), QStringLiteral("READ QMZ OK"));
        QVERIFY(ui->pushButton_20->styleSheet().contains(QStringLiteral("color:lime")));
        // Reads the exported file back independently of the form: it must carry the panel code as
        // its comment and open with the password that installs use.
        ZipArchive archive;
        QVERIFY(archive.open(media("Thema.qmz")));
        QCOMPARE(archive.commentFirstLine(), QStringLiteral("JQV7105"));
        QVERIFY(archive.verify(qmzPassword()));
        archive.close();
        const QStringList entries = entryNames(media("Thema.qmz"));
        QVERIFY(entries.contains(QStringLiteral("Carte/visa.png")));
        QVERIFY(entries.contains(QStringLiteral("Config/a.csv")));
        // Compares the positions of the folders' own entries, whose names end in a slash: Image
        // before Config, and Schedule before Carte.
        QVERIFY(entries.indexOf(QStringLiteral("Image/")) < entries.indexOf(QStringLiteral("Config/")));
        QVERIFY(entries.indexOf(QStringLiteral("Schedule/")) < entries.indexOf(QStringLiteral("Carte/")));
        // The scan after the export lists the archive just written.
        QCOMPARE(ui->label_8->text(), QStringLiteral("Found Theme of Update"));
        QCOMPARE(names(form->state().themeFiles), QStringList{QStringLiteral("Thema.qmz")});
        // ... and it installs again.
        TestFiles::write(live("Carte/visa.png"), "changed");
        // The live file now holds "changed", so reading "carte-live" afterwards shows that the
        // content came out of the exported archive. It is the only archive on the key, so one
        // press is enough.
        ui->pushButton_2->click();
        QCOMPARE(ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(TestFiles::read(live("Carte/visa.png")), QByteArray("carte-live"));
    }

    // The "." row removes the whole QMZ folder. With every folder missing the Config message is
    // expected, so Config is reported ahead of Schedule and Carte.
    void exportFailures_data()
    {
        QTest::addColumn<bool>("mounted");
        QTest::addColumn<QString>("removed"); // a live folder taken away
        QTest::addColumn<QString>("message");
        QTest::newRow("no key mounted") << false << QString() << "USB ERROR ";
        QTest::newRow("no Carte") << true << "Carte" << "COPY CARTE FOLDER ERROR";
        QTest::newRow("no Config") << true << "Config" << "COPY CONFIG FOLDER ERROR";
        QTest::newRow("no Schedule") << true << "Schedule" << "COPY SCHEDULE FOLDER ERROR";
        QTest::newRow("no live theme") << true << "." << "COPY CONFIG FOLDER ERROR";
    }
    void exportFailures()
    {
        QFETCH(bool, mounted);
        QFETCH(QString, removed);
        QFETCH(QString, message);
        liveTheme();
        // An empty name must skip the removal, because live("") is the QMZ folder itself and the
        // "no key mounted" row needs its theme. cleanPath() turns the "." row's path ending in
        // "QMZ/." into the plain folder path.
        if (!removed.isEmpty())
            QVERIFY(QDir(QDir::cleanPath(live(removed))).removeRecursively());
        keyMounted(mounted);
        auto form = openForm();
        form->widgets()->pushButton_20->click();
        QCOMPARE(form->widgets()->label->text(), message);
        // In the unmounted row the media folder still exists and could be written to, so the mount
        // table alone has to stop the export. In the other rows no partial archive may be left on
        // the key.
        QVERIFY(!QFileInfo::exists(media("Thema.qmz")));
        QVERIFY(form->isVisible());
    }

    void closeWaitsForAnExport()
    {
        liveTheme();
        auto form = openForm();
        // A close (time-out or key removal) that comes in the export's event passes.
        QTimer::singleShot(0, form.get(), [&form] { form->on_pushButton_clicked(); });
        // Drops the commands issued while opening, so the check for "umount" below sees only what
        // happens from the export on.
        TestEnvironment::current().runner().clear();
        form->widgets()->pushButton_20->click();
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("READ QMZ OK"));
        QVERIFY(form->isVisible());
        QVERIFY(!commandLines().join(QLatin1Char('\n')).contains(QStringLiteral("umount")));
        // The close that came too early is dropped, but the inactivity timer keeps running, so the
        // form will still close later if nobody touches it.
        QVERIFY(form->closeTimer()->isActive());
    }

    void closeUnmountsAndHandsBack()
    {
        QVERIFY(writeFile("/home/pc/ZELVO/signal.txt", "1"));
        keyMounted(false); // the unmount has worked
        auto form = openForm();
        TestEnvironment::current().runner().clear();
        form->widgets()->pushButton->click();
        // The list is compared whole: once the key has left the mount table a single umount is
        // enough, and closing issues no other command.
        QCOMPARE(commandLines(), QStringList{QStringLiteral("umount -f ") + media() + QLatin1Char('/')});
        QCOMPARE(form->widgets()->label->text(), QStringLiteral("Open JQV7105"));
        // The signal file goes from "1" to "2" and upJqvKey is cleared when the form hands back to
        // the front end. Both closes through REMOVE USB and through the time-out do the same.
        QCOMPARE(signalFile(), QByteArray("2"));
        QVERIFY(!upJqvKey);
        QVERIFY(!form->isVisible());
        QVERIFY(!form->graphicsView()->isVisible());
        QVERIFY(!form->closeTimer()->isActive());
    }

    void threeFailedUnmountsOfferRemoveUsb()
    {
        TestFiles::write(media("keep.txt"), "precious");
        TestFiles::write(media("Video/clip.mp4"), "clip");
        QDir().mkpath(media("empty folder"));
        // Makes every umount end with exit code 32 while the mount table still lists the key, so
        // none of the tries can succeed.
        TestEnvironment::current().runner().setOutput(QStringLiteral("umount"), QByteArray(), 32);
        auto form = openForm();
        // Shortens the pause between the tries, which keeps all three well within the time
        // QTRY_VERIFY waits.
        form->setUnmountPause(5);
        const QStringList before = snapshot(media());
        TestEnvironment::current().runner().clear();
        form->closeUSB(); // the key was pulled, but the mount stays
        QTRY_VERIFY(form->widgets()->pushButton_27->isVisibleTo(form.get()));
        QCOMPARE(commandLines().count(QStringLiteral("umount -f ") + media() + QLatin1Char('/')), 3);
        QVERIFY(form->isVisible());
        QVERIFY(upJqvKey);
        // The time-out is stopped once REMOVE USB is offered. The form now stays open, with the
        // front end still held down, until that button is pressed.
        QVERIFY(!form->closeTimer()->isActive());
        QVERIFY(saveShot(form.get(), QStringLiteral("updatejqv7105-remove-usb.png")));
        // REMOVE USB on a key that is still mounted: nothing of it is removed.
        form->widgets()->pushButton_27->click();
        QCOMPARE(snapshot(media()), before);
        QCOMPARE(signalFile(), QByteArray("2"));
        QVERIFY(!upJqvKey);
        QVERIFY(!form->isVisible());
    }

    // Once the key is gone, whatever is left under the mount point belongs to the panel's own
    // disk. REMOVE USB clears nested empty folders such as stale/inner, but keeps files, the
    // folders holding them and the mount point itself.
    void removeUsbOnAStaleFolderTakesOnlyEmptyFolders()
    {
        TestFiles::write(media("left.txt"), "left over");
        TestFiles::write(media("Video/old.mp4"), "old");
        QDir().mkpath(media("stale/inner"));
        TestEnvironment::current().runner().setOutput(QStringLiteral("umount"), QByteArray(), 32);
        auto form = openForm();
        form->setUnmountPause(5);
        form->on_pushButton_clicked();
        QTRY_VERIFY(form->widgets()->pushButton_27->isVisibleTo(form.get()));
        // Must come after the button has appeared: had the key left the table earlier, the close
        // would have ended normally without offering REMOVE USB.
        keyMounted(false); // the key went in the meantime
        form->widgets()->pushButton_27->click();
        QVERIFY(!QFileInfo::exists(media("stale")));
        QCOMPARE(TestFiles::read(media("left.txt")), QByteArray("left over"));
        QCOMPARE(TestFiles::read(media("Video/old.mp4")), QByteArray("old"));
        QVERIFY(QFileInfo(media()).isDir());
        QVERIFY(!form->isVisible());
    }

    void inactivityCloses()
    {
        // Without a mounted key the close ends after its first unmount. With one it would go on to
        // the further tries and REMOVE USB, and the form would stay visible.
        keyMounted(false);
        auto form = openForm();
        // 300000 ms is five minutes.
        QCOMPARE(form->closeTimer()->interval(), 300000);
        QVERIFY(form->closeTimer()->isActive());
        form->setInactivityInterval(300000);
        // A button restarts the time-out; a short one then closes the form.
        form->setInactivityInterval(20);
        form->widgets()->pushButton_24->click();
        QVERIFY(form->closeTimer()->isActive());
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(signalFile(), QByteArray("2"));
        QVERIFY(!upJqvKey);
    }

    // Unlike a theme, a program is never installed at the first press, even when it is the only
    // one. The old program has to be untouched until the entry is tapped and the button pressed
    // again.
    void installsProgramAfterATap()
    {
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), media("JQV7105_ARM_2")));
        QVERIFY(writeFile("/home/pc/ZELVO/JQVMORVANE", "old program"));
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        ui->pushButton_8->click(); // listed first, even alone
        QVERIFY(ui->listWidget->isVisibleTo(form.get()));
        QCOMPARE(readFile("/home/pc/ZELVO/JQVMORVANE"), QByteArray("old program"));
        form->itemClick(ui->listWidget->item(0));
        ui->pushButton_8->click();
        QCOMPARE(ui->label->text(), QStringLiteral("UPDATE OK"));
        // The source is the test's own executable, so equal sizes show a complete copy. The
        // execute permission is checked apart because the front end can't be started without it.
        QCOMPARE(QFileInfo(Locations::zelvo() + "/JQVMORVANE").size(),
                 QFileInfo(QCoreApplication::applicationFilePath()).size());
        QVERIFY(QFileInfo(Locations::zelvo() + "/JQVMORVANE").isExecutable());
        QCOMPARE(commandLines(), QStringList{QStringLiteral("killall JQVMORVANE")}); // no sudo on this panel
    }

    void copiesVideos()
    {
        TestFiles::write(media("Video/a b.mp4"), "video a");
        TestFiles::write(media("Video/c.avi"), "video c");
        QVERIFY(writeFile("/home/pc/ZELVO/Video/old.mp4", "old"));
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        ui->pushButton_7->click();
        // The copy goes on after click() has returned, so the test waits until the progress panel
        // is hidden and the button has turned lime.
        QTRY_VERIFY(!ui->widget->isVisibleTo(form.get()) && ui->pushButton_7->styleSheet().contains("lime"));
        // video.csv lists the copied files one per line, under their new names with spaces
        // replaced: "a b.mp4" is stored and listed as "a_b.mp4". Videos from before the copy are
        // removed, so list and folder agree.
        QCOMPARE(readFile("/home/pc/ZELVO/Video/video.csv"), QByteArray("a_b.mp4\nc.avi\n"));
        QCOMPARE(readFile("/home/pc/ZELVO/Video/a_b.mp4"), QByteArray("video a"));
        QCOMPARE(ui->label_5->text(), QStringLiteral("c.avi"));
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/Video/old.mp4"));
    }

    // The mark file takes precedence over videos lying beside it: a.mp4 isn't copied, and the
    // whole Video folder of the panel is removed.
    void deleteVideosMark()
    {
        TestFiles::write(media("Video/deleteVideos.txt"), "");
        TestFiles::write(media("Video/a.mp4"), "video a");
        QVERIFY(writeFile("/home/pc/ZELVO/Video/old.mp4", "old"));
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        QCOMPARE(ui->label_7->text(), QStringLiteral("Delete ALL Video (no Player)"));
        ui->pushButton_7->click();
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/Video"));
        QVERIFY(ui->pushButton_7->styleSheet().contains("lime"));
    }

    void clockCommands()
    {
        // Has to be set before the form opens, because the label is checked without a further
        // refresh.
        Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(7, 5, 42)));
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        QCOMPARE(ui->label_11->text(), QStringLiteral("04/03/2024 07:05"));
        TestEnvironment::current().runner().clear();
        // The refresh may update the fields, but must not be taken for an edit by the user, or it
        // would set the system clock each time.
        form->readDataOra(); // the clock's own refresh sets nothing
        QVERIFY(commandLines().isEmpty());
        // spinBox_5 is the day, so 4 becomes 5. The date has to be set before the time, because
        // "date -s" with only a date puts the clock at midnight; the second command brings back
        // 07:05:42.
        ui->spinBox_5->setValue(5);
        QCOMPARE(commandLines(), QStringList({QStringLiteral("date -s 20240305"), QStringLiteral("date -s 07:05:42")}));
        TestEnvironment::current().runner().clear();
        ui->pushButton_22->click();
        QVERIFY(ui->widget_2->isVisibleTo(form.get()));
        ui->pushButton_4->click();
        // Closing the clock panel copies the system time to the hardware clock, so the setting
        // survives a power-off. Opening the panel has issued no command.
        QCOMPARE(commandLines(), QStringList({QStringLiteral("hwclock --systohc")}));
        QVERIFY(!ui->widget_2->isVisibleTo(form.get()));
    }

    void restartNeedsALongPress()
    {
        auto form = openForm();
        Ui_UpdateJQV7105 *ui = form->widgets();
        TestEnvironment::current().runner().clear();
        // Signals are emitted directly, since click() would send pressed and released together and
        // never leave the button held down.
        emit ui->pushButton_26->pressed();
        QCOMPARE(form->rebootTimer()->interval(), 3000);
        emit ui->pushButton_26->released(); // released early: nothing
        QVERIFY(!form->rebootTimer()->isActive());
        // The hold is cut from 3000 ms to 10 ms so that the second press, not released in the
        // meantime, reaches the restart quickly.
        form->setRebootHold(10);
        emit ui->pushButton_26->pressed();
        QTRY_VERIFY(commandLines().contains(QStringLiteral("reboot")));
        emit ui->pushButton_26->released();
    }
};

VM_TEST_MAIN(TestUpdateJQV7105)
#include "tst_updatejqv7105.moc"
