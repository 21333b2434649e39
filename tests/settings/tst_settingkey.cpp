// The settings form's USB key on a temporary mount folder with two key folders, "A" and
// "B key": the scan at construction, the theme archive install (archives made by the test
// with the test password), the export read back by the project's reader and by Info-ZIP's
// unzip, and the video copy started twice. Screenshots of the key controls on the keypad page.
#include "archivepassword.h"
#include "frontendglobals.h"
#include "locations.h"
#include "settingform.h"
#include "settingformui.h"
#include "settingframes.h"
#include "settingkeyscan.h"
#include "signalfile.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "themearchivefixture.h"
#include "ziparchive.h"
#include "zipwriter.h"

#include <QDirIterator>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ThemeArchiveFixture;

namespace {

const QString kSuffix = QStringLiteral("TestSuffix000033");
const QByteArray kPassword = "ZBQ8147TestSuffix000033";
const QByteArray kComment = "ZBQ8147"; // the comment the settings form's archives carry

QString zelvo(const QString &name)
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/") + name);
}

QString keyPath(const QString &key, const QString &name = QString())
{
    const QString folder = Locations::path(QStringLiteral("/media/pc/") + key);
    return name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
}

// The shared live set and back-up, with one live file no archive holds.
void installedThemeWithOwnFile()
{
    installedTheme();
    TestFiles::write(zelvo("QMZ/Config/only-live.csv"), "old");
}

QStringList lines(const QString &path)
{
    const QString text = QString::fromUtf8(TestFiles::read(path));
    QStringList out = text.split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Every message of every category while it lives: the archive password must be in none.
class MessageLog
{
public:
    MessageLog()
    {
        s_lines.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("vm.*=true"));
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            s_lines << text;
        });
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    bool mentions(const QString &secret) const
    {
        for (const QString &line : qAsConst(s_lines))
            if (line.contains(secret))
                return true;
        return false;
    }
    int size() const { return s_lines.size(); }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

bool saveShot(QWidget *form, const QString &name)
{
    return form->grab().toImage().save(TestEnvironment::artifactPath(name));
}

} // namespace

class TestSettingKey : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;

    // The form as the main window builds it when the board enters its programming menu; with
    // a key mounted it yields to the launcher, which later gives the screen back (showMe).
    std::unique_ptr<SettingForm> openForm()
    {
        auto form = std::make_unique<SettingForm>();
        form->showMe();
        return form;
    }

private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        sZelvo = nullptr;
        // The export packs in the system's temporary folder: a private one shows what it leaves.
        m_tmp = std::make_unique<QTemporaryDir>();
        qputenv("TMPDIR", m_tmp->path().toUtf8());
        QSettings settings(ArchivePassword::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("archive/suffix"), kSuffix);
        settings.sync();
        installedThemeWithOwnFile();
        QDir().mkpath(Locations::path(QStringLiteral("/media/pc")));
    }
    void cleanup()
    {
        qunsetenv("TMPDIR");
    }

    // Keys A and B: the archives of both are listed, the videos come from B only; links and
    // names with control characters on a key are not offered.
    void scanListsBothKeysAndTheVideosOfTheLast()
    {
        for (const char *name : {"My Theme.qmz", "THEME.QMZ", "theme.Qmz", "notes.txt"})
            TestFiles::write(keyPath("A", name), "x");
        TestFiles::write(keyPath("A", "Video/a.mp4"), "video a");
        QVERIFY(QFile::link(keyPath("A", "THEME.QMZ"), keyPath("A", "link.qmz")));
        TestFiles::write(keyPath("B key", "other.qmz"), "x");
        TestFiles::write(keyPath("B key", "Video/clip.MP4"), "clip");
        TestFiles::write(keyPath("B key", "Video/b c.avi"), "b c");
        TestFiles::write(keyPath("B key", "Video/readme.txt"), "no video");
        TestFiles::write(keyPath("B key", "Video/bad\nname.mp4"), "bad");
        QVERIFY(QFile::link(keyPath("B key", "Video/clip.MP4"), keyPath("B key", "Video/linked.mp4")));

        auto form = std::make_unique<SettingForm>();
        QCOMPARE(SignalFile::read(), 14);
        QVERIFY(form->dlg.usbActive);
        QVERIFY(form->view->isHidden());
        QCOMPARE(form->archiveCount, 3);
        QCOMPARE(form->archiveList,
                 QStringList({keyPath("A", "My Theme.qmz"), keyPath("A", "THEME.QMZ"), keyPath("B key", "other.qmz")}));
        QCOMPARE(form->ui->listWidget->count(), 3);
        QCOMPARE(form->ui->listWidget->item(0)->text(), QStringLiteral("My Theme.qmz"));
        QCOMPARE(form->keyVideoList, QStringList({keyPath("B key", "Video/b c.avi"), keyPath("B key", "Video/clip.MP4")}));
        QCOMPARE(form->keyVideoCount, 2);
        QCOMPARE(form->keyDir, keyPath("B key"));
        QVERIFY(form->ui->pushButton_7->isEnabled());
        QCOMPARE(form->ui->label_7->text(), QStringLiteral("Found 2 video of Update"));
        QCOMPARE(form->ui->label_8->text(), QStringLiteral("Found Theme of Update"));
        // The launcher gives the screen back: the key controls are on the keypad page.
        form->showMe();
        for (QWidget *w : {(QWidget *)form->ui->pushButton, (QWidget *)form->ui->pushButton_7,
                           (QWidget *)form->ui->pushButton_20, (QWidget *)form->ui->label_7, (QWidget *)form->ui->label_8})
            QVERIFY2(w->isVisibleTo(form.get()), qPrintable(w->objectName()));
        QVERIFY(!form->ui->listWidget->isVisibleTo(form.get()));
        // Several archives and none chosen: the press shows the list.
        form->ui->pushButton->click();
        QVERIFY(form->ui->listWidget->isVisibleTo(form.get()));
        QVERIFY(saveShot(form.get(), QStringLiteral("settingkey-list.png")));
    }

    // A key put in while the form is open: the launcher takes the screen (hideMe) and gives it
    // back (showMe); the key controls then stand above the board's display lines.
    void keyArrivingWhileOpenShowsTheKeyControls()
    {
        auto form = std::make_unique<SettingForm>();
        QCOMPARE(SignalFile::read(), 22);
        QVERIFY(!form->ui->pushButton->isVisibleTo(form.get()));
        form->dlg.step = 4;
        form->parserRx(settingFrame(QStringLiteral("0A000E") + QString::fromLatin1(QByteArray("PROGRAMMAZIONE").toHex())
                                    + QStringLiteral("08") + QString::fromLatin1(QByteArray("1 PREZZI").toHex())));
        QVERIFY(makeArchive(keyPath("A", "My Theme.qmz"), themeSet("new"), kPassword, kComment));
        TestFiles::write(keyPath("A", "Video/clip.mp4"), "clip");
        form->hideMe();
        form->showMe();
        QCOMPARE(form->archiveCount, 1);
        QCOMPARE(form->keyVideoCount, 1);
        QVERIFY(form->ui->pushButton->isVisibleTo(form.get()));
        QVERIFY(form->ui->pushButton_7->isEnabled());
        QVERIFY(form->ui->label_2->isVisibleTo(form.get()));
        QVERIFY(!form->ui->pushButton->geometry().intersects(form->ui->label_2->geometry()));
        QVERIFY(!form->ui->listWidget->geometry().intersects(form->ui->pushButton_12->geometry()));
        QVERIFY(saveShot(form.get(), QStringLiteral("settingkey-keypad.png")));
        // The key pulled while the launcher had the screen: the controls go with it.
        QVERIFY(QDir(keyPath("A")).removeRecursively());
        form->hideMe();
        form->showMe();
        QCOMPARE(form->archiveCount, 0);
        QVERIFY(!form->ui->pushButton->isVisibleTo(form.get()));
    }

    void noKeyLooksForNoVideoFolder_data()
    {
        QTest::addColumn<bool>("fileInMountFolder");
        QTest::newRow("empty mount folder") << false;
        QTest::newRow("only a file") << true;
    }
    void noKeyLooksForNoVideoFolder()
    {
        QFETCH(bool, fileInMountFolder);
        if (fileInMountFolder)
            TestFiles::write(Locations::path(QStringLiteral("/media/pc/stray.qmz")), "x");
        // A "Video" folder at the root must not be taken for a key's.
        TestFiles::write(Locations::path(QStringLiteral("/Video/clip.mp4")), "clip");
        auto form = std::make_unique<SettingForm>();
        QCOMPARE(SignalFile::read(), 22);
        QVERIFY(!form->dlg.usbActive);
        QCOMPARE(form->archiveCount, 0);
        QVERIFY(form->keyVideoList.isEmpty());
        QVERIFY(!form->ui->pushButton_7->isEnabled());
        QVERIFY(!form->ui->pushButton->isVisibleTo(form.get()));
        QCOMPARE(form->ui->label_7->text(), QStringLiteral("No Found Video of Update"));
    }

    // One archive on the key: the press installs it two levels deep, keeps the old theme in
    // the back-up, and the screen goes on while it works.
    void installsTheOnlyArchive()
    {
        Entries set = themeSet("new");
        set << qMakePair(QStringLiteral("Image/icons/deep.png"), QByteArray("three levels"));
        QVERIFY(makeArchive(keyPath("A", "My Theme.qmz"), set, kPassword, kComment));
        const QStringList live = snapshot(zelvo("QMZ"));
        auto form = openForm();
        QCOMPARE(form->archiveCount, 1);
        form->ui->pushButton->click();
        QCOMPARE(form->archiveName, QStringLiteral("My_Theme.qmz"));
        QCOMPARE(form->archivePath, keyPath("A", "My Theme.qmz"));
        // The extraction runs off the GUI thread: the press returns at once.
        QCOMPARE(form->ui->label->text(), QStringLiteral("OPEN FILE"));
        QVERIFY(form->keyJobRunning());
        QVERIFY(!form->ui->pushButton->isEnabled());
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(form->ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(form->ui->pushButton->styleSheet(), QStringLiteral("color:lime"));
        QCOMPARE(TestFiles::read(zelvo("QMZ/Config/a.csv")), QByteArray("a;new"));
        QCOMPARE(TestFiles::read(zelvo("QMZ/Image/logo.png")), QByteArray("png-new"));
        QVERIFY(!QFileInfo::exists(zelvo("QMZ/Image/icons")));
        QVERIFY(!QFileInfo::exists(zelvo("QMZ/Config/only-live.csv")));
        QCOMPARE(snapshot(zelvo("QMZ_BackUP")), live);
        QVERIFY(saveShot(form.get(), QStringLiteral("settingkey-installed.png")));
        // The next press installs the same archive again.
        form->ui->pushButton->click();
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(form->ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(TestFiles::read(zelvo("QMZ_BackUP/Config/a.csv")), QByteArray("a;new"));
    }

    void refusedArchiveLeavesLiveAndBackUp_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("wrong password") << "password";
        QTest::newRow("Config with four files") << "four";
        QTest::newRow("symlink entry") << "link";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("parent entry") << "parent";
        QTest::newRow("folders one level deeper") << "deeper";
        QTest::newRow("lower-case config") << "lower";
        QTest::newRow("live folder cannot be replaced") << "copyfails";
    }
    void refusedArchiveLeavesLiveAndBackUp()
    {
        QFETCH(QString, kind);
        const QString archive = keyPath("A", "theme.qmz");
        Entries set = themeSet("new");
        QByteArray password = kPassword;
        if (kind == "password")
            password = "ZBQ8147WrongSuffix00000";
        if (kind == "four")
            set.removeAt(1);
        if (kind == "parent")
            set << qMakePair(QStringLiteral("../../escaped"), QByteArray("x"));
        if (kind == "deeper" || kind == "lower") {
            for (auto &entry : set)
                entry.first = kind == "deeper" ? QStringLiteral("theme/") + entry.first
                                               : entry.first.replace(QLatin1String("Config/"), QLatin1String("config/"));
        }
        if (kind == "link") {
            QVERIFY(makeArchiveWithLink(archive, set, password));
        } else {
            QVERIFY(makeArchive(archive, set, password, kComment));
        }
        if (kind == "truncated") {
            const QByteArray bytes = TestFiles::read(archive);
            TestFiles::write(archive, bytes.left(bytes.size() / 2));
        }
        const QStringList live = snapshot(zelvo("QMZ"));
        const QStringList backup = snapshot(zelvo("QMZ_BackUP"));
        MessageLog log;
        auto form = openForm();
        if (kind == "copyfails") {
            // The new live folder cannot be built: the back-up, refreshed first, is put back.
            TestFiles::write(zelvo("blocker"), "a file where the folder would go");
            form->qmzPath = QStringLiteral("/home/pc/ZELVO/blocker/QMZ");
        }
        form->ui->pushButton->click();
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(form->ui->label->text(), QStringLiteral("QMZ ERROR EXTRAXTION"));
        QVERIFY(form->ui->pushButton->styleSheet() != QStringLiteral("color:lime"));
        QCOMPARE(snapshot(zelvo("QMZ")), live);
        QCOMPARE(snapshot(zelvo("QMZ_BackUP")), backup);
        QVERIFY(!QFileInfo::exists(Locations::path(QStringLiteral("/home/pc/escaped"))));
        // The refusal is logged, without the password.
        QVERIFY(log.size() > 0);
        QVERIFY(!log.mentions(kSuffix));
        if (kind == "four")
            QVERIFY(saveShot(form.get(), QStringLiteral("settingkey-refused.png")));
    }

    // The form's own steps are the shared operations: the check, the back-up and the copy
    // report what happened, and an incomplete extraction folder never replaces the live theme.
    void formStepsReportWhatHappened()
    {
        auto form = openForm();
        for (const auto &entry : themeSet("temp"))
            TestFiles::write(zelvo("QMZ_Temp/") + entry.first, entry.second);
        const QStringList live = snapshot(zelvo("QMZ"));
        QVERIFY(form->checkQMZ());
        QVERIFY(form->backUpQMZ());
        QCOMPARE(snapshot(zelvo("QMZ_BackUP")), live);
        QVERIFY(form->copyFileQMZ());
        QCOMPARE(form->ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(snapshot(zelvo("QMZ")), snapshot(zelvo("QMZ_Temp")));

        QVERIFY(QFile::remove(zelvo("QMZ_Temp/Config/a.csv")));
        const QStringList installed = snapshot(zelvo("QMZ"));
        QVERIFY(!form->checkQMZ());
        QVERIFY(!form->copyFileQMZ());
        QCOMPARE(form->ui->label->text(), QStringLiteral("QMZ ERROR EXTRAXTION"));
        QCOMPARE(snapshot(zelvo("QMZ")), installed);
    }

    // Several archives: a touch on the list chooses, the next press installs the one chosen.
    void chosenArchiveInstalls()
    {
        QVERIFY(makeArchive(keyPath("A", "first.qmz"), themeSet("first"), kPassword, kComment));
        QVERIFY(makeArchive(keyPath("B key", "My Theme.qmz"), themeSet("chosen"), kPassword, kComment));
        auto form = openForm();
        QCOMPARE(form->archiveCount, 2);
        form->ui->pushButton->click();
        QVERIFY(form->ui->listWidget->isVisibleTo(form.get()));
        QVERIFY(!form->keyJobRunning());
        form->ui->label->setText(QStringLiteral("old text"));
        emit form->ui->listWidget->itemClicked(form->ui->listWidget->item(1));
        QVERIFY(form->archiveChosen);
        QCOMPARE(form->ui->label->text(), QString());
        QCOMPARE(form->archivePath, keyPath("B key", "My Theme.qmz"));
        QCOMPARE(form->archiveName, QStringLiteral("My_Theme.qmz"));
        form->ui->pushButton->click();
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(form->ui->label->text(), QStringLiteral("QMZ UPDATE OK"));
        QCOMPARE(TestFiles::read(zelvo("QMZ/Config/a.csv")), QByteArray("a;chosen"));
    }

    // The export onto a key folder named with blanks: the project's reader and Info-ZIP's unzip
    // open it with the password, its comment is "ZBQ8147", nothing is left behind, and the
    // key's list shows it afterwards.
    void exportOpensWithUnzip()
    {
        QDir().mkpath(keyPath("B key"));
        MessageLog log;
        auto form = openForm();
        QCOMPARE(form->keyDir, keyPath("B key"));
        QCOMPARE(form->archiveCount, 0);
        form->ui->pushButton_20->click();
        QCOMPARE(form->ui->label->text(), QStringLiteral("READ QMZ...WAIT PLEASE"));
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(form->ui->label->text(), QStringLiteral("READ QMZ OK"));
        QVERIFY(!log.mentions(kSuffix));
        for (QLabel *label : form->findChildren<QLabel *>())
            QVERIFY(!label->text().contains(kSuffix));
        QCOMPARE(form->ui->pushButton_20->styleSheet(), QStringLiteral(" color:lime"));
        const QString archive = keyPath("B key", "Thema.qmz");
        QCOMPARE(QDir(keyPath("B key")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"Thema.qmz"}));
        QCOMPARE(QDir(m_tmp->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(form->archiveList, QStringList({archive}));

        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QCOMPARE(zip.commentFirstLine(), QStringLiteral("ZBQ8147"));
        QVERIFY2(zip.verify(kPassword), qPrintable(zip.errorString()));
        zip.close();

        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (unzip.isEmpty())
            QSKIP("Info-ZIP unzip is not installed (tools/install-deps.sh installs it)");
        QTemporaryDir out;
        QProcess p;
        p.start(unzip, {QStringLiteral("-P"), QString::fromLatin1(kPassword), QStringLiteral("-o"), archive,
                        QStringLiteral("-d"), out.path()});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(TestFiles::read(out.path() + "/Config/a.csv"), QByteArray("a;live"));
        QCOMPARE(TestFiles::read(out.path() + "/Image/logo.png"), QByteArray("png-live"));
        QCOMPARE(TestFiles::read(out.path() + "/Schedule/week.csv"), QByteArray("mon;live"));
        QVERIFY(saveShot(form.get(), QStringLiteral("settingkey-exported.png")));
    }

    void exportWithoutKeyReportsAnError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no key mounted") << "nokey";
        QTest::newRow("key pulled after the scan") << "pulled";
        QTest::newRow("no live theme") << "nolive";
    }
    void exportWithoutKeyReportsAnError()
    {
        QFETCH(QString, kind);
        if (kind != "nokey")
            QDir().mkpath(keyPath("A"));
        if (kind == "nolive")
            QVERIFY(QDir(zelvo("QMZ")).removeRecursively());
        auto form = openForm();
        if (kind == "pulled")
            QVERIFY(QDir(keyPath("A")).removeRecursively());
        form->ui->pushButton_20->click();
        QTRY_VERIFY(!form->keyJobRunning());
        const QString text = form->ui->label->text();
        QVERIFY2(!text.isEmpty() && text != QLatin1String("READ QMZ OK") && text != QLatin1String("READ QMZ...WAIT PLEASE"),
                 qPrintable(text));
        QVERIFY(form->ui->pushButton_20->styleSheet() != QStringLiteral(" color:lime"));
        QCOMPARE(QDir(m_tmp->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // Two videos whose names meet once blanks are made "_" are both kept, each with its line.
    void videoNamesThatMeet()
    {
        TestFiles::write(keyPath("B key", "Video/a b.mp4"), "with a blank");
        TestFiles::write(keyPath("B key", "Video/a_b.mp4"), "with an underscore");
        auto form = openForm();
        QCOMPARE(form->keyVideoCount, 2);
        form->ui->pushButton_7->click();
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(form->ui->pushButton_7->styleSheet(), QStringLiteral(" color:lime"));
        QCOMPARE(form->ui->label_5->text(), QStringLiteral("a_b.mp4")); // the last one copied
        QCOMPARE(lines(zelvo("Video/video.csv")), QStringList({"a_b_2.mp4", "a_b.mp4"}));
        QCOMPARE(TestFiles::read(zelvo("Video/a_b_2.mp4")), QByteArray("with a blank"));
        QCOMPARE(TestFiles::read(zelvo("Video/a_b.mp4")), QByteArray("with an underscore"));
    }

    // The copy fills the video folder and the playlist; a second start copies every video once
    // and writes every playlist line once.
    void videoCopyTwice()
    {
        TestFiles::write(keyPath("B key", "Video/clip one.mp4"), "one");
        TestFiles::write(keyPath("B key", "Video/two.AVI"), "two");
        TestFiles::write(zelvo("Video/old.mp4"), "replaced");
        auto form = openForm();
        QCOMPARE(form->keyVideoCount, 2);
        for (int run = 1; run <= 2; ++run) {
            form->ui->pushButton_7->click();
            QVERIFY(form->ui->widget->isVisibleTo(form.get()));
            QCOMPARE(form->ui->progressBar->maximum(), 2);
            if (run == 1)
                QVERIFY(saveShot(form.get(), QStringLiteral("settingkey-copying.png")));
            QTRY_VERIFY(!form->keyJobRunning());
            QCOMPARE(form->ui->label_5->text(), QStringLiteral("two.AVI")); // the last one copied
            QVERIFY(!form->ui->widget->isVisibleTo(form.get()));
            QCOMPARE(form->ui->pushButton_7->styleSheet(), QStringLiteral(" color:lime"));
            QCOMPARE(form->copyIndex, 2);
            QCOMPARE(lines(zelvo("Video/video.csv")), QStringList({"clip_one.mp4", "two.AVI"}));
            QCOMPARE(QDir(zelvo("Video")).entryList(QDir::Files, QDir::Name),
                     QStringList({"clip_one.mp4", "two.AVI", "video.csv"}));
            QCOMPARE(TestFiles::read(zelvo("Video/clip_one.mp4")), QByteArray("one"));
        }
    }

    // A key whose Video folder holds nothing to copy, or no key at all: the machine's videos
    // stay as they are.
    void videoCopyWithoutVideosKeepsTheVideos_data()
    {
        QTest::addColumn<bool>("keyVideoFolder");
        QTest::newRow("empty Video folder") << true;
        QTest::newRow("no key") << false;
    }
    void videoCopyWithoutVideosKeepsTheVideos()
    {
        QFETCH(bool, keyVideoFolder);
        if (keyVideoFolder)
            QDir().mkpath(keyPath("A", "Video"));
        TestFiles::write(zelvo("Video/old.mp4"), "old");
        TestFiles::write(zelvo("Video/video.csv"), "old.mp4\n");
        auto form = openForm();
        QVERIFY(!form->ui->pushButton_7->isEnabled());
        form->on_pushButton_7_clicked();
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(TestFiles::read(zelvo("Video/old.mp4")), QByteArray("old"));
        QCOMPARE(TestFiles::read(zelvo("Video/video.csv")), QByteArray("old.mp4\n"));
        QVERIFY(!form->ui->widget->isVisibleTo(form.get()));
    }

    // A video that cannot be read fails the copy: the machine keeps its whole old set and
    // nothing of the new one is left beside it.
    void unreadableVideoKeepsTheOldSet()
    {
        TestFiles::write(keyPath("A", "Video/a.mp4"), "a");
        TestFiles::write(keyPath("A", "Video/b.mp4"), "b");
        TestFiles::write(zelvo("Video/old.mp4"), "old");
        TestFiles::write(zelvo("Video/video.csv"), "old.mp4\n");
        auto form = openForm();
        QCOMPARE(form->keyVideoCount, 2);
        QVERIFY(QFile::setPermissions(keyPath("A", "Video/b.mp4"), QFileDevice::Permissions()));
        if (QFile(keyPath("A", "Video/b.mp4")).open(QIODevice::ReadOnly))
            QVERIFY(QFile::remove(keyPath("A", "Video/b.mp4"))); // root reads anything: the key is pulled instead
        form->ui->pushButton_7->click();
        QTRY_VERIFY(!form->keyJobRunning());
        QCOMPARE(form->ui->label->text(), QStringLiteral("VIDEO COPY ERROR"));
        QCOMPARE(QDir(zelvo("Video")).entryList(QDir::Files, QDir::Name), QStringList({"old.mp4", "video.csv"}));
        QCOMPARE(TestFiles::read(zelvo("Video/video.csv")), QByteArray("old.mp4\n"));
        QCOMPARE(QDir(zelvo("")).entryList({".Video*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    // The playlist cannot be written (the video folder cannot be made): the copy ends, the
    // popup closes and the status line says so.
    void unwritablePlaylistEndsTheCopy()
    {
        TestFiles::write(keyPath("A", "Video/clip.mp4"), "clip");
        TestFiles::write(zelvo("blocker"), "a file where the folder would go");
        auto form = openForm();
        form->videoPath = QStringLiteral("/home/pc/ZELVO/blocker/Video");
        form->ui->pushButton_7->click();
        QTRY_VERIFY(!form->keyJobRunning());
        QVERIFY(!form->ui->widget->isVisibleTo(form.get()));
        QCOMPARE(form->ui->label->text(), QStringLiteral("VIDEO COPY ERROR"));
        QVERIFY(form->ui->pushButton_7->isEnabled());
    }

    void archiveNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("archive");
        QTest::newRow("lower") << "a.qmz" << true;
        QTest::newRow("upper") << "THEME.QMZ" << true;
        QTest::newRow("mixed") << "theme.Qmz" << false;
        QTest::newRow("vzk") << "theme.vzk" << false;
    }
    void archiveNames()
    {
        QFETCH(QString, name);
        QTEST(SettingKeyScan::isArchiveName(name), "archive");
    }
};

VM_TEST_MAIN(TestSettingKey)
#include "tst_settingkey.moc"
