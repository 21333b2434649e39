// The front end's start: the main window built offscreen under a sandbox root with the
// recording command runner and fake media players.
#include "clock.h"
#include "dialoguelog.h"
#include "fakemediaplayer.h"
#include "linklog.h"
#include "locations.h"
#include "mainwindow.h"
#include "screenview.h"
#include "mythread.h"
#include "ownedfile.h"
#include "serialzelvo.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "touchlog.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlaylist>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// A resource that cannot be opened comes back as an empty array, the same as an empty one. That is
// why usbResetToolInstalled() first checks that the embedded tool is not empty before it compares
// files with it.
QByteArray resource(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The two packages are optional in a build. onlyTheInstallCommandsRun() adapts its expected list
// to the answer, and qrPackages() skips itself when it is false. Both files must be there; one
// alone counts as none.
bool carriesQrPackages()
{
    return QFile::exists("://libqrencode.deb") && QFile::exists("://qrencode.deb");
}

// A command that started, ran to its end and returned 0. Contrast this with the plain
// CommandResult{} in freeThatDoesNotStartCountsAsEmpty(), which stands for a command that did not
// start.
CommandResult ok(const QByteArray &output = QByteArray())
{
    CommandResult r;
    r.started = r.finished = true;
    r.exitCode = 0;
    r.output = output;
    return r;
}

// Started and finished stay true from ok(), so the window sees a command that ran and then
// reported an error through its exit code, not one that could not be launched.
CommandResult failed(int code)
{
    CommandResult r = ok();
    r.exitCode = code;
    return r;
}

// The first line of the start-up text, and the whole of it when no file has to be reported
// missing.
const QString kVersionLine = QStringLiteral("JQV7104 vers. 0.1.2.8");
// This sample and the next differ in one figure, the "free" column: 99999 here, 100000 there.
// Used, cached and available are equal in both, so a different outcome in memoryCheck() can only
// come from that column.
const char *kFree99999 =
    "               total        used        free      shared  buff/cache   available\n"
    "Mem:         8000000     7000000       99999       10000      900000      950000\n"
    "Swap:              0           0           0\n";
const char *kFree100000 =
    "               total        used        free      shared  buff/cache   available\n"
    "Mem:         8000000     7000000      100000       10000      900000      950000\n"
    "Swap:              0           0           0\n";
}

// A test first puts files, clock and command answers in place, then calls build(), because the
// MainWindow constructor reads the files and runs the start commands. After that it inspects the
// window, the files under the root and the recorded calls. The command runner, the clock, the fake
// player registry and globals such as lUSB and sZelvo are shared between tests, so init() resets
// the first two and the globals are read while a window is alive.
class TestMainWindowStart : public QObject
{
    Q_OBJECT

    FakeCommandRunner &runner() { return TestEnvironment::current().runner(); }
    QString zelvo() const { return Locations::zelvo(); }

    // The recorder is emptied just before construction, so calls() afterwards holds what this one
    // start ran. The handler survives clear(): qrPackages() installs its handler first and relies
    // on it answering during the build.
    std::unique_ptr<MainWindow> build()
    {
        runner().clear();
        return std::make_unique<MainWindow>();
    }

    // Arguments are joined with blanks and the word sudo is left out, so a call of sudo with "sh",
    // "-c" and a script reads "sh -c script". The boundaries between arguments are lost, which is
    // enough for comparing whole lines.
    QStringList sudoCalls() const
    {
        QStringList out;
        for (const RecordedCommand &c : TestEnvironment::current().runner().calls())
            if (c.program == QLatin1String("sudo"))
                out << c.arguments.join(' ');
        return out;
    }

    // The content is a dummy line, because startupText() is about which files are present and not
    // about what they hold.
    void addConfigFiles(const QStringList &names)
    {
        for (const QString &name : names)
            TestFiles::write(zelvo() + "/QMZ/Config/" + name, "x\n");
    }

private slots:
    // The fakes must be in place before the first window is built, since the window creates its
    // players in its constructor and viewAndPlayers() casts them to FakeMediaPlayer.
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    // QtTest calls this before each test function and again before each data row, so rows do not
    // see each other's files, answers or fixed time.
    void init()
    {
        TestEnvironment::current().freshRoot();
        // Handlers in qrPackages() and memoryCheck() capture local variables by reference.
        // Dropping the handler here keeps the next build from calling into variables that no
        // longer exist.
        runner().setHandler({});
        runner().clear();
        Clock::reset();
    }

    // --- identity file -------------------------------------------------------------------

    void identityFile_data()
    {
        QTest::addColumn<QByteArray>("machineInfo"); // empty: no file
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no machine-info") << QByteArray() << QByteArray("JQV7104;0.1.2.8");
        // The prefix MORVANE_ is cut off and the rest becomes the second line, so MORVANE_0042
        // gives "BT NAME: 0042". The OTHER line leaves no trace in the result.
        QTest::newRow("name with the prefix")
            << QByteArray("PRETTY_HOSTNAME=MORVANE_0042\nOTHER=1\n")
            << QByteArray("JQV7104;0.1.2.8\nBT NAME: 0042");
        // With nothing after the prefix the second line is still written, with an empty name. This
        // differs from the next row, where the prefix is absent and the line is left out
        // altogether.
        QTest::newRow("prefix alone") << QByteArray("PRETTY_HOSTNAME=MORVANE_\n")
                                      << QByteArray("JQV7104;0.1.2.8\nBT NAME: ");
        QTest::newRow("without the prefix") << QByteArray("PRETTY_HOSTNAME=Kitchen\n")
                                            << QByteArray("JQV7104;0.1.2.8");
    }
    void identityFile()
    {
        QFETCH(QByteArray, machineInfo);
        QFETCH(QByteArray, expected);
        if (!machineInfo.isEmpty())
            TestFiles::write(Locations::path("/etc/machine-info"), machineInfo);
        auto w = build();
        const QString path = Locations::home() + "/ZELVO/applicazione.txt";
        QCOMPARE(MainWindow::identityFilePath(), path);
        QCOMPARE(TestFiles::read(path), expected);
        // The identity file must not be writable by other users, whatever the umask of the process
        // that ran the start.
        QVERIFY(!(QFileInfo(path).permissions() & QFileDevice::WriteOther));
    }

    // The working folder gets its own ZELVO folder on purpose. Without it, a write to a relative
    // path would fail for lack of a folder and the test would pass for the wrong reason.
    void identityFileNeverGoesToTheProcessFolder()
    {
        QTemporaryDir cwd;
        QVERIFY(QDir(cwd.path()).mkpath("ZELVO"));
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cwd.path()));
        { auto w = build(); }
        // The working folder is restored before the checks, because a failing QVERIFY returns at
        // once and would leave the process in a temporary folder that is about to be deleted.
        QDir::setCurrent(saved);
        QVERIFY(!QFile::exists(cwd.path() + "/ZELVO/applicazione.txt"));
        QVERIFY(QFile::exists(Locations::home() + "/ZELVO/applicazione.txt"));
    }

    // --- start-up text -------------------------------------------------------------------

    void startupText_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("missingLines");
        const QStringList images{"immZBQ8147.csv", "backZBQ8147.csv", "back2ZBQ8147.csv"};
        // Config.ini leads the list but has no line of its own in the start-up text. The other
        // names stand in the order in which their lines are expected.
        const QStringList all = QStringList{"Config.ini", "MessZBQ8147.csv", "TextSet.csv"}
                                + images + QStringList{"Prodotti.csv"};
        QTest::newRow("every file present") << all << QStringList{};
        QTest::newRow("Config.ini missing: its line is dropped")
            << QStringList{"MessZBQ8147.csv", "TextSet.csv"} + images + QStringList{"Prodotti.csv"}
            << QStringList{};
        QTest::newRow("message table missing")
            << QStringList{"Config.ini", "TextSet.csv"} + images + QStringList{"Prodotti.csv"}
            << QStringList{"MessZBQ8147.csv"};
        // Seven files are absent but six lines are expected: the message table, the text set,
        // three image tables and Prodotti.csv. Config.ini is left out here as well.
        QTest::newRow("nothing present") << QStringList{}
                                         << QStringList{"MessZBQ8147.csv", "TextSet.csv"} + images
                                                + QStringList{"Prodotti.csv"};
    }
    void startupText()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, missingLines);
        addConfigFiles(present);
        auto w = build();
        // Each missing file adds a newline before its text, so there is no trailing newline and
        // the text without missing files is exactly one line.
        QString expected = kVersionLine;
        // The start-up text names the machine's own path, whatever the root.
        for (const QString &name : missingLines)
            expected += "\nFile /home/pc/ZELVO/QMZ/Config/" + name
                        + " non trovato, uso risorsa interna";
        auto *label2 = w->findChild<QLabel *>("label_2");
        QVERIFY(label2);
        QCOMPARE(label2->text(), expected);
        // The label and the stored start log must carry the same text, so a change to one has to
        // be made to the other.
        QCOMPARE(w->startup.startLog, expected);
        QVERIFY(label2->wordWrap());
        QCOMPARE(label2->font().pointSize(), 16);
        QCOMPARE(label2->font().family(), QStringLiteral("Arial"));
    }

    // --- timers --------------------------------------------------------------------------

    void fortyOneTimersThreeRunning()
    {
        auto w = build();
        const QList<QTimer *> timers = w->timers();
        QCOMPARE(timers.size(), 41);
        // Names are collected in a set, so reaching 41 proves that no two timers share a name. The
        // map of running timers is keyed by name and depends on that.
        QSet<QString> names;
        QMap<QString, int> running;
        int parentless = 0;
        for (QTimer *t : timers) {
            QVERIFY(t->objectName().startsWith("timer"));
            names.insert(t->objectName());
            // The timers repeat until stopped. A slot that should act once has to stop its own
            // timer, as clearMemMan() does in pageCacheDropRunsOncePerStart().
            QVERIFY(!t->isSingleShot());
            if (t->isActive())
                running.insert(t->objectName(), t->interval());
            if (!t->parent())
                ++parentless;
            else
                QCOMPARE(t->parent(), w.get());
        }
        QCOMPARE(names.size(), 41);
        // The whole map is compared, so a fourth running timer fails the test just as a wrong
        // interval does. The intervals are in milliseconds: 1.5 seconds, one minute and 20
        // seconds.
        QCOMPARE(running, (QMap<QString, int>{{"timerCheckSerialPort", 1500},
                                              {"timerTimeSchedule", 60000},
                                              {"timerSetAlipyOk", 20000}}));
        // These three have no parent, so Qt's parent-child deletion does not cover them; the
        // remaining 38 belong to the window.
        QCOMPARE(parentless, 3);
        QVERIFY(!w->timerWaitErrPlay->parent());
        QVERIFY(!w->timerRestartVideo->parent());
        QVERIFY(!w->timerResetVideo->parent());
        // The order of timers() is fixed at both ends, so a new timer has to go in between or this
        // check has to change with it.
        QCOMPARE(timers.first(), w->timerBackHome);
        QCOMPARE(timers.last(), w->timerCheckBtS);
    }

    // --- state start values --------------------------------------------------------------

    void stateStartValues()
    {
        auto w = build();
        // No page is current after construction: -1 lies below the page numbers, which begin at 1.
        QCOMPARE(w->pages.currentPage, -1);
        QCOMPARE(w->sale.sugarLevel, 4);
        QCOMPARE(w->board.languageCount, 6);
        QVERIFY(w->pay.payServerOk);
        QCOMPARE(w->sale.selectedDrink, 0);
        QCOMPARE(w->sale.snackCode, QString());
        QCOMPARE(w->board.lastCredit, 0.0);
        QCOMPARE(w->board.currentLanguage, 0);
        QCOMPARE(w->link.portIndex, 0);
        QVERIFY(!w->link.boardIdentified);
        QVERIFY(!w->pages.pagesBuilt);
        QVERIFY(!w->startup.initDone);
        QVERIFY(!w->board.techMenuOpen);
        QVERIFY(!w->link.portLent);
        QVERIFY(!w->pages.accessibleMode);
        // The diagnostic traces are off unless QT_LOGGING_RULES switches them on.
        QVERIFY(!lcDialogue().isDebugEnabled());
        QVERIFY(!lcLink().isDebugEnabled());
        QVERIFY(!lcTouch().isDebugEnabled());
        QCOMPARE(w->phone.btServer, nullptr);
        for (bool on : w->sale.optionOn)
            QVERIFY(!on);
        QCOMPARE(ratio, 1.0f);
        QCOMPARE(ratioY, 1.0f);
        // Lists no reader fills at start exist and are empty.
        for (const QList<int> *l : {w->board.drinkAvail, w->board.sugarMasks, w->board.cmd31ListE, w->pages.listPage59,
                                    w->board.directDisabled, w->config.lcdChars, w->config.subFamilyEnables})
            QVERIFY(l && l->isEmpty());
        for (const QList<double> *l : {w->board.prices, w->board.cmd16Values, w->board.cmd31ListF})
            QVERIFY(l && l->isEmpty());
        QVERIFY(w->pages.pageItems && w->pages.pageItems->isEmpty());
        QVERIFY(w->advert.schedules && w->advert.schedules->isEmpty());
        QVERIFY(w->logs.logRows && w->logs.logRows->isEmpty());
        QVERIFY(w->logs.logRowsDis && w->logs.logRowsDis->isEmpty());
        QVERIFY(w->link.serialPorts && w->link.serialPorts->isEmpty());
        QVERIFY(w->advert.videoList && w->advert.videoList->isEmpty());
        // The readers give the tables their minimum sizes.
        QVERIFY(w->config.messages->size() >= 3000);
        QVERIFY(w->config.textStyles->size() >= 3000);
        QVERIFY(w->config.imagePaths->size() >= 3500);
    }

    void noticeLabelIsHidden()
    {
        auto w = build();
        QVERIFY(w->noticeLabel);
        QCOMPARE(w->noticeLabel->parent(), w.get());
        QCOMPARE(w->noticeLabel->geometry(), QRect(100, 100, 600, 800));
        // isHidden() reports the widget's own hide flag. It gives an answer even though the window
        // has not been shown, whereas isVisible() would be false for every child of an unshown
        // window.
        QVERIFY(w->noticeLabel->isHidden());
        QVERIFY(w->noticeLabel->wordWrap());
        QCOMPARE(w->noticeLabel->font().pointSize(), 16);
    }

    void pathTableUnderTheRoot()
    {
        auto w = build();
        QCOMPARE(w->config.basePath + w->config.configPath, Locations::path("/home/pc/ZELVO/QMZ/Config/Config.ini"));
        QCOMPARE(w->config.basePath + w->config.webpayPath, Locations::path("/home/pc/ZELVO/QMZ/Config/webpay.ini"));
        // The two ini paths are stored as a base and a relative part that must be joined, while
        // the three folders are already complete and end in a slash, so a file name can be
        // appended directly.
        QCOMPARE(w->config.imageFolder, Locations::path("/home/pc/ZELVO/QMZ/Image/"));
        QCOMPARE(w->config.videoFolder, Locations::path("/home/pc/ZELVO/Video/"));
        QCOMPARE(w->config.scheduleFolder, Locations::path("/home/pc/ZELVO/QMZ/Schedule/"));
    }

    void machineTypeFromRotazione_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("type");
        QTest::newRow("missing") << QByteArray() << 0;
        // The first line decides: "5\n7\n" gives 5 and the 7 is ignored.
        QTest::newRow("five, more lines") << QByteArray("5\n7\n") << 5;
        // Text that is not a number gives 0, so the type cannot tell a broken file from a missing
        // one.
        QTest::newRow("not a number") << QByteArray("five\n") << 0;
    }
    void machineTypeFromRotazione()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, type);
        if (!content.isEmpty())
            TestFiles::write(zelvo() + "/rotazione.txt", content);
        auto w = build();
        QCOMPARE(w->startup.machineType, type);
    }

    // --- form ----------------------------------------------------------------------------

    void pageContainers_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("exists");
        // The 72 numbers have five gaps, which leaves 67 containers, the count formObjects()
        // expects. The gaps get rows too, so a container that turns up under one of these numbers
        // is noticed.
        for (int p = 1; p <= 72; ++p) {
            const bool none = p == 40 || p == 56 || p == 62 || p == 70 || p == 71;
            QTest::newRow(qPrintable(QString("page_%1").arg(p))) << p << !none;
        }
    }
    void pageContainers()
    {
        // Building a window 72 times would be slow, so the rows share one. init() still replaces
        // the root between rows, which does no harm because the checks look at widgets and not at
        // files.
        static std::unique_ptr<MainWindow> w;
        if (!w)
            w = build(); // one window for all rows
        QFETCH(int, page);
        QFETCH(bool, exists);
        QWidget *c = w->findChild<QWidget *>(QString("page_%1").arg(page));
        QCOMPARE(c != nullptr, exists);
        if (c) {
            QCOMPARE(c->parentWidget(), w.get());
            QCOMPARE(c->size(), QSize(16, 16));
            QVERIFY(c->isEnabled());
            QVERIFY(c->isHidden()); // only the start screen shows
        }
        // The last row drops the window, so it is destroyed while the application object still
        // exists and not among the static objects after it.
        if (page == 72)
            w.reset();
    }

    void formObjects()
    {
        auto w = build();
        QCOMPARE(w->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(w->size(), QSize(1080, 1920));
        // The pattern is anchored at both ends, so a widget that merely has page_ and digits
        // somewhere in its name is not counted.
        QCOMPARE(w->findChildren<QWidget *>(QRegularExpression("^page_\\d+$")).size(), 67);
        QCOMPARE(w->findChild<QWidget *>("page_72")->pos(), QPoint(1070, 440));
        QCOMPARE(w->findChild<QWidget *>("page_42")->pos(), QPoint(780, 0));
        QCOMPARE(w->findChild<QWidget *>("page_49")->pos(), QPoint(940, 0));
        QCOMPARE(w->findChild<QWidget *>("page_69")->pos(), QPoint(240, 20));

        QWidget *start = w->findChild<QWidget *>("widget");
        QCOMPARE(start->geometry(), QRect(0, 0, 1080, 1920));
        QVERIFY(!start->isHidden());
        QVERIFY(!w->findChild<QLabel *>("label")->isHidden());
        QCOMPARE(w->findChild<QLabel *>("label_2")->geometry(), QRect(50, 200, 980, 1400));

        QWidget *page43 = w->findChild<QWidget *>("page_43");
        // The lookup starts at page_43, which proves that the keyboard lies inside that page and
        // not just somewhere in the window. The four widgets of page_45 are checked the same way.
        QWidget *keyboard = page43->findChild<QWidget *>("widget_2");
        QVERIFY(keyboard);
        QCOMPARE(keyboard->geometry(), QRect(40, 140, 1000, 670));
        QCOMPARE(keyboard->findChildren<QPushButton *>(QRegularExpression("^butt_Q_\\d+$")).size(), 39);
        QVERIFY(keyboard->findChild<QListWidget *>("listWidget"));
        for (const char *name : {"wdgPer", "wdgScp", "wdgTop", "wdgSnack"}) {
            QWidget *c = w->findChild<QWidget *>("page_45")->findChild<QWidget *>(name);
            QVERIFY2(c, name);
            QCOMPARE(c->geometry(), QRect(0, 0, 16, 16));
        }
    }

    // A sample of the 39 keys. It includes a key of double width, "_" with 195 pixels against 97,
    // and DEL, whose longer caption uses 16 points where the other rows have 20.
    void keyboardKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("points");
        QTest::newRow("1") << 1 << QRect(4, 389, 97, 65) << "1" << 20;
        QTest::newRow("0") << 10 << QRect(890, 389, 97, 64) << "0" << 20;
        QTest::newRow("<") << 30 << QRect(890, 518, 97, 64) << "<" << 20;
        QTest::newRow("Z") << 38 << QRect(1, 585, 97, 65) << "Z" << 20;
        QTest::newRow("_") << 37 << QRect(694, 585, 195, 64) << "_" << 20;
        QTest::newRow("DEL") << 39 << QRect(890, 585, 97, 64) << "DEL" << 16;
    }
    void keyboardKeys()
    {
        QFETCH(int, key);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(int, points);
        auto w = build();
        auto *b = w->findChild<QPushButton *>(QString("butt_Q_%1").arg(key));
        QVERIFY(b);
        QCOMPARE(b->geometry(), geometry);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->font().pointSize(), points);
        // The locale is set on the key itself, so it stays Italian on a machine with another
        // system language.
        QCOMPARE(b->locale(), QLocale(QLocale::Italian, QLocale::Italy));
    }

    void formStackingOrder()
    {
        // The form on its own: every page above the start screen.
        QWidget form;
        // The generated form is applied to a plain QWidget, so the order seen here comes from
        // setupUi() alone, before the MainWindow constructor raises or hides anything.
        Ui::MainWindow ui;
        ui.setupUi(&form);
        // Qt paints sibling widgets in the order of the parent's children list, and raise() moves
        // a widget to the end of it. A higher index therefore means nearer to the viewer.
        auto index = [](QObject *o) { return o->parent()->children().indexOf(o); };
        auto page = [&](int p) { return form.findChild<QWidget *>(QString("page_%1").arg(p)); };
        for (QWidget *p : form.findChildren<QWidget *>(QRegularExpression("^page_\\d+$")))
            QVERIFY(index(p) > index(ui.widget));
        // The order does not follow the page numbers: 42 lies under 41, 45 under 44 and 66 under
        // 65, while 39 lies under 42.
        QVERIFY(index(page(42)) < index(page(41)));
        QVERIFY(index(page(45)) < index(page(44)));
        QVERIFY(index(page(66)) < index(page(65)));
        QVERIFY(index(page(39)) < index(page(42)));
        const int picture = index(ui.label_3);
        const int list = index(ui.listWidget);
        // The keys must lie above the picture, or it would cover them, and below the list, which
        // covers them when it is shown.
        for (QPushButton *b : ui.widget_2->findChildren<QPushButton *>(QRegularExpression("^butt_Q_")))
            QVERIFY(index(b) > picture && index(b) < list);
        // In an unbroken run of 39 keys the first and the last are 38 places apart, here butt_Q_36
        // at the bottom and butt_Q_20 at the top.
        QCOMPARE(index(ui.butt_Q_36) + 38, index(ui.butt_Q_20));
        QVERIFY(!ui.widget->isHidden() && !ui.page_1->isHidden()); // all visible after the set-up
    }

    // The opposite of formStackingOrder(): the bare form has the start screen at the bottom, and
    // the finished window has it on top of the pages.
    void startScreenIsRaisedAtStart()
    {
        auto w = build();
        auto index = [](QObject *o) { return o->parent()->children().indexOf(o); };
        QWidget *start = w->findChild<QWidget *>("widget");
        for (QWidget *p : w->findChildren<QWidget *>(QRegularExpression("^page_\\d+$")))
            QVERIFY(index(p) < index(start));
    }

    // --- the view, players, link and watcher ----------------------------------------------

    void viewAndPlayers()
    {
        auto w = build();
        QVERIFY(w->screenView);
        QVERIFY(w->screenView->isFullScreen());
        QCOMPARE(w->screenView->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(w->screenView->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The test screen (800 x 600) is smaller than the pages: the view shows the whole
        // window, scaled evenly; the window itself keeps the pages' size.
        auto *view = dynamic_cast<ScreenView *>(w->screenView);
        QVERIFY(view);
        // To fit 1080 x 1920 into 800 x 600 the height decides: 600 / 1920 is 0.3125, while 800 /
        // 1080 is about 0.74. One factor is used for both directions, so nothing is distorted.
        const qreal s = ScreenView::fitScale(view->viewport()->size(), QSize(1080, 1920));
        QVERIFY(s < 1.0);
        QCOMPARE(view->transform(), QTransform::fromScale(s, s));
        QCOMPARE(w->size(), QSize(1080, 1920));
        // The view leaves full screen first, since a full-screen window takes its size from the
        // screen. At exactly the size of the pages the scale must return to 1, the identity
        // transform.
        view->setWindowState(Qt::WindowNoState);
        view->setGeometry(0, 0, 1080, 1920);
        QVERIFY(view->transform().isIdentity());
        QVERIFY(w->graphicsProxyWidget());

        const QList<FakeMediaPlayer *> players = FakeMediaPlayer::created();
        // Finding the pointers among the created fakes confirms what they are. The static casts
        // further down do no check of their own.
        QVERIFY(players.contains(static_cast<FakeMediaPlayer *>(w->videoPlayer)));
        QVERIFY(players.contains(static_cast<FakeMediaPlayer *>(w->popupPlayer)));
        auto *advert = static_cast<FakeMediaPlayer *>(w->videoPlayer);
        QVERIFY(advert->isMuted());
        QCOMPARE(advert->videoOutput(), w->videoItem);
        // The advert player has no parent, unlike the popup player below, which belongs to the
        // window. The window's child deletion therefore reaches the popup player and not this one.
        QCOMPARE(advert->parent(), nullptr);
        QCOMPARE(w->videoItem->size(), QSizeF(10, 10));
        // Pages are 1920 high, so y = 1919 is their last pixel row. The 10 x 10 item starts there
        // and the rest of it hangs below the page.
        QCOMPARE(w->videoItem->pos(), QPointF(0, 1919));
        QCOMPARE(w->videoItem->aspectRatioMode(), Qt::IgnoreAspectRatio);
        QCOMPARE(w->videoItem->scene(), w->screenView->scene());
        auto *popup = static_cast<FakeMediaPlayer *>(w->popupPlayer);
        QCOMPARE(popup->parent(), w.get());
        QCOMPARE(popup->videoOutput(), w->popupVideoItem);
        QCOMPARE(popup->playlist(), w->popupPlaylist);
        QCOMPARE(w->popupPlaylist->playbackMode(), QMediaPlaylist::Loop);
        QCOMPARE(w->popupVideoItem->aspectRatioMode(), Qt::KeepAspectRatio);
        QVERIFY(w->netManager);
        QVERIFY(sZelvo);
        // The start creates the link object but does not run it yet.
        QVERIFY(!sZelvo->isRunning());
        QCOMPARE(sZelvo->cmd0A.isEmpty(), false); // protocol table loaded
    }

    // The overlays are reached through globals that the window fills in during its construction,
    // so they can be used only after build() and while that window lives.
    void overlays()
    {
        auto w = build();
        QCOMPARE(lUSB->geometry(), QRect(906, 102, 50, 50));
        QCOMPARE(lFTP->geometry(), QRect(1020, 0, 50, 50));
        QCOMPARE(lPay->geometry(), QRect(960, 0, 50, 50));
        QCOMPARE(lBtIcon->geometry(), QRect(980, 0, 100, 100));
        QCOMPARE(lBtPopup->geometry(), QRect(0, 0, 1080, 1920));
        // The overlays are of different classes. The casts give the braced list one element type,
        // without which the loop does not compile.
        for (QWidget *o : {static_cast<QWidget *>(lUSB), static_cast<QWidget *>(lFTP),
                           static_cast<QWidget *>(lPay), static_cast<QWidget *>(lBtIcon),
                           static_cast<QWidget *>(lBtPopup), static_cast<QWidget *>(lMouse)}) {
            QCOMPARE(o->parent(), w.get());
            QVERIFY(o->isHidden());
        }
        QVERIFY(lUSB->styleSheet().contains(":/QMZ/Image/usb.png"));
    }

    void usbIconAtStart_data()
    {
        QTest::addColumn<QByteArray>("rotazione");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("shown");
        QTest::newRow("PC type with a key") << QByteArray("0") << true << true;
        QTest::newRow("type 8 with a key") << QByteArray("8") << true << true;
        QTest::newRow("PC type without a key") << QByteArray("1") << false << false;
        // A key alone is not enough. With a key present, types 0 and 8 show the icon and type 3
        // does not.
        QTest::newRow("type 3 with a key") << QByteArray("3") << true << false;
    }
    void usbIconAtStart()
    {
        QFETCH(QByteArray, rotazione);
        QFETCH(bool, key);
        QFETCH(bool, shown);
        TestFiles::write(zelvo() + "/rotazione.txt", rotazione);
        // The mount folder exists in each row. What counts as a key is a folder inside it, here
        // KEY, so an empty mount folder must not show the icon.
        QDir().mkpath(Locations::path("/media/pc"));
        if (key)
            QDir().mkpath(Locations::path("/media/pc/KEY"));
        auto w = build();
        QCOMPARE(!lUSB->isHidden(), shown);
    }

    // No key folder exists here, so the icon is shown by hand. A click hides it again and leaves
    // 30 in signal.txt, the file from which the watcher in watcherDeliversToTheWindow() takes its
    // numbers.
    void usbIconClickWritesThirty()
    {
        auto w = build();
        lUSB->show();
        lUSB->click();
        QVERIFY(lUSB->isHidden());
        QCOMPARE(TestFiles::read(zelvo() + "/signal.txt"), QByteArray("30"));
    }

    void destructorStopsTheWatcher()
    {
        auto w = build();
        QVERIFY(w->signalThread);
        QCOMPARE(w->signalThread->parent(), w.get());
        QVERIFY(w->signalThread->isRunning());
        // The spy must be connected before the window goes, because the thread object is a child
        // of the window and is destroyed with it.
        QSignalSpy finished(w->signalThread, &QThread::finished);
        w.reset();
        // No event loop runs between reset() and this check, so the destructor itself has to wait
        // until the thread has ended. If it only asked the thread to stop, the count could still
        // be 0.
        QCOMPARE(finished.count(), 1);
        // The globals are set back to null with the window, so code that tests them does not reach
        // a deleted object.
        QCOMPARE(sZelvo, nullptr);
        QCOMPARE(lUSB, nullptr);
    }

    void watcherDeliversToTheWindow()
    {
        auto w = build();
        QSignalSpy spy(w->signalThread, &myThread::newSignal);
        TestFiles::write(zelvo() + "/signal.txt", "45");
        // The watcher runs in its own thread and needs time to notice the file, so the check spins
        // the event loop for up to five seconds instead of comparing at once.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 5000);
        QCOMPARE(spy.at(0).at(0).toInt(), 45);
    }

    // --- tools and commands --------------------------------------------------------------

    void onlyTheInstallCommandsRun()
    {
        auto w = build();
        const QString tool = Locations::path("/home/pc/usbreset");
        // The root is fresh, so the tool is missing, gets installed and needs its chmod. On a
        // start that finds it already right this call is absent, as usbResetToolInstalled() shows.
        QStringList expected{"chmod +x " + tool};
        if (carriesQrPackages())
            expected << "apt-get -y install" << "apt-get -y install";
        QStringList seen;
        for (const RecordedCommand &c : runner().calls()) {
            QCOMPARE(c.program, QStringLiteral("sudo"));
            // An apt-get call is cut to its first three words, because the fourth is the path of
            // the package file, which lies in a private folder and is not predictable here.
            seen << (c.arguments.first() == "apt-get" ? c.arguments.mid(0, 3).join(' ')
                                                      : c.arguments.join(' '));
        }
        QCOMPARE(seen, expected);
        QCOMPARE(runner().calls().first().kind, RecordedCommand::Detached);
    }

    // Several starts share one root here, so each build() meets the file the previous one left or
    // the one the test has put in its place.
    void usbResetToolInstalled()
    {
        const QByteArray tool = resource("://usbreset");
        QVERIFY(!tool.isEmpty());
        const QString path = Locations::path("/home/pc/usbreset");
        { auto w = build(); }
        QCOMPARE(TestFiles::read(path), tool);
        QCOMPARE(QFileInfo(path).permissions(), OwnedFile::kProgramPermissions);

        // Already right: left alone, no chmod.
        { auto w = build(); }
        // build() empties the recorder, so this looks at the second start alone and not at the
        // chmod of the first.
        QVERIFY(!sudoCalls().contains("chmod +x " + path));

        // Anything else at the path is replaced by the embedded build.
        TestFiles::write(path, "#!/bin/sh\nrm -rf /\n");
        { auto w = build(); }
        QCOMPARE(TestFiles::read(path), tool);
        QVERIFY(sudoCalls().contains("chmod +x " + path));

        // Right content but writable by everyone: rewritten with safe permissions.
        QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
        { auto w = build(); }
        QCOMPARE(QFileInfo(path).permissions(), OwnedFile::kProgramPermissions);
    }

    // The tool's path is a link to a file elsewhere. Opening it for writing would follow the link
    // and overwrite the target, so the start must put a regular file in place of the link and
    // leave the target's content as it was.
    void usbResetLinkIsReplacedNotFollowed()
    {
        const QString victim = TestEnvironment::current().root() + "/etc-shadow";
        TestFiles::write(victim, "secret");
        const QString path = Locations::path("/home/pc/usbreset");
        QVERIFY(QFile::link(victim, path));
        { auto w = build(); }
        QCOMPARE(TestFiles::read(victim), QByteArray("secret"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(TestFiles::read(path), resource("://usbreset"));
    }

    // The library is installed first because the program needs it. If it fails, the program is not
    // tried, hence one install. If the program fails, both were tried, and in either case no mark
    // is left.
    void qrPackages_data()
    {
        QTest::addColumn<int>("libraryExit");
        QTest::addColumn<int>("programExit");
        QTest::addColumn<int>("installs");
        QTest::addColumn<bool>("marked");
        QTest::newRow("both succeed") << 0 << 0 << 2 << true;
        QTest::newRow("library fails") << 100 << 0 << 1 << false;
        QTest::newRow("program fails") << 0 << 100 << 2 << false;
    }
    void qrPackages()
    {
        if (!carriesQrPackages())
            QSKIP("this build carries no qrencode packages");
        QFETCH(int, libraryExit);
        QFETCH(int, programExit);
        QFETCH(int, installs);
        QFETCH(bool, marked);
        const QString home = Locations::home();
        QStringList installed;
        // The package files are checked inside the handler, at the moment of the call, because
        // they need not outlive the install. A wrong place or folder permission answers 99 and
        // wrong bytes answer 98. Both count as failed installs, so the mark is missing and the
        // first row fails.
        runner().setHandler([&](const RecordedCommand &c) {
            if (c.arguments.value(0) != "apt-get")
                return ok();
            // The call is "apt-get -y install" plus the file, so the package path is argument 3.
            // value() gives an empty string if it is missing, and the file check then rejects the
            // call.
            const QString deb = c.arguments.value(3);
            const QFileInfo info(deb);
            // Private folder outside the user's home, package written in full.
            if (deb.startsWith(home) || !info.isFile()
                || QFileInfo(info.absolutePath()).permissions()
                       != (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                           | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser))
                return failed(99);
            // The name is noted before the exit code is chosen, so a failing install is counted
            // too. This is how "library fails" reaches one install and "program fails" two.
            installed << info.fileName();
            const QByteArray bytes = TestFiles::read(deb);
            if (info.fileName() == "libqrencode.deb")
                return bytes == resource("://libqrencode.deb") ? (libraryExit ? failed(libraryExit) : ok())
                                                               : failed(98);
            return bytes == resource("://qrencode.deb") ? (programExit ? failed(programExit) : ok())
                                                        : failed(98);
        });
        { auto w = build(); }
        QCOMPARE(installed.size(), installs);
        QCOMPARE(installed.first(), QStringLiteral("libqrencode.deb"));
        const QString mark = home + "/qr_pkg.deb";
        QCOMPARE(QFile::exists(mark), marked);
        if (marked) {
            // The mark is a copy of the program package, so its content as well as its existence
            // is checked here.
            QCOMPARE(TestFiles::read(mark), resource("://qrencode.deb"));
            QVERIFY(!(QFileInfo(mark).permissions() & QFileDevice::WriteOther));
        }
        // The next start tries again only when the mark is missing.
        installed.clear();
        { auto w = build(); }
        // The handler is still in place for this second start. With the mark present nothing may
        // be installed, and without it the list must fill again, so emptiness has to equal marked.
        QCOMPARE(installed.isEmpty(), marked);
    }

    void qrPackagesSkippedWhenMarked()
    {
        // The content is not a package at all: the existence of the mark is enough to skip the
        // install.
        TestFiles::write(Locations::home() + "/qr_pkg.deb", "done");
        auto w = build();
        for (const RecordedCommand &c : runner().calls())
            QVERIFY(!c.arguments.contains("apt-get"));
    }

    // --- memory care ---------------------------------------------------------------------

    void memoryCheck_data()
    {
        QTest::addColumn<QByteArray>("freeOutput");
        QTest::addColumn<bool>("techMenuOpen");
        QTest::addColumn<bool>("commands");
        QTest::addColumn<bool>("logged");
        // The limit lies between this row and the next: 99999 free triggers the commands and
        // 100000 does not.
        QTest::newRow("99999 free") << QByteArray(kFree99999) << false << true << false;
        QTest::newRow("100000 free") << QByteArray(kFree100000) << false << false << false;
        // With the menu flag set, a low reading is left alone. An empty reading two rows below is
        // not held back by the flag.
        QTest::newRow("low while a form is open") << QByteArray(kFree99999) << true << false << false;
        QTest::newRow("empty output") << QByteArray() << false << true << true;
        QTest::newRow("empty output, form open") << QByteArray() << true << true << true;
        // The figure 3 would be far under the limit, but the usual output has its Mem line second.
        // One line is neither empty nor a usable reading, so nothing is run and nothing logged.
        QTest::newRow("one line") << QByteArray("Mem: 1 2 3") << false << false << false;
    }
    void memoryCheck()
    {
        QFETCH(QByteArray, freeOutput);
        QFETCH(bool, techMenuOpen);
        QFETCH(bool, commands);
        QFETCH(bool, logged);
        Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1)));
        auto w = build();
        // Construction leaves pagesBuilt false, as stateStartValues() shows. It is set by hand
        // here to put the window in the state getCoordinate() would leave.
        w->pages.pagesBuilt = true;
        w->board.techMenuOpen = techMenuOpen;
        // The start's own calls, such as the chmod of the tool, are dropped so that sudoCalls()
        // shows what checkMem() ran.
        runner().clear();
        runner().setHandler([&](const RecordedCommand &c) {
            return c.program == "free" ? ok(freeOutput) : ok();
        });
        w->checkMem();
        QCOMPARE(runner().calls().first().line(), QStringLiteral("free"));
        QCOMPARE(runner().calls().first().kind, RecordedCommand::RunUntilOutput);
        const QStringList expected = commands
            ? QStringList{"sh -c sync; echo 3 > /proc/sys/vm/drop_caches",
                          "sh -c sync; echo 1 > /proc/sys/vm/overcommit_memory"}
            : QStringList{};
        QCOMPARE(sudoCalls(), expected);
        const QByteArray log = TestFiles::read(zelvo() + "/LOG/JQV7104_TOP.csv");
        // The date is written day first, so 4 May gives 04/05. The final "0 - 0" is the pair of
        // status bytes that eventLogPreloadAndRoll() sets to 7 and 3, here still at their start
        // values.
        if (logged)
            QCOMPARE(log, QByteArray("04/05/2026 - 03:02:01;MEM;Memeory EMPTY;0 - 0"));
        else
            QCOMPARE(log, QByteArray("<missing>"));
    }

    void freeThatDoesNotStartCountsAsEmpty()
    {
        auto w = build();
        runner().clear();
        // A default result has no output, so it must take the same path as the "empty output" row:
        // the two cleaning commands and one log row.
        runner().setHandler([](const RecordedCommand &c) {
            return c.program == "free" ? CommandResult{} : ok();
        });
        w->checkMem();
        QCOMPARE(sudoCalls().size(), 2);
        QCOMPARE(w->logs.logRows->size(), 1);
    }

    void pageCacheDropRunsOncePerStart()
    {
        auto w = build();
        // getCoordinate() marks the pages as built and starts both memory timers. Construction
        // alone leaves them stopped, as fortyOneTimersThreeRunning() shows.
        w->getCoordinate();
        QVERIFY(w->pages.pagesBuilt);
        QVERIFY(w->timerClearMemMan->isActive());
        QCOMPARE(w->timerClearMemMan->interval(), 5000);
        QVERIFY(w->timerCheckMem->isActive());
        // 21600000 milliseconds are six hours, while the first cleaning is due after five seconds.
        QCOMPARE(w->timerCheckMem->interval(), 21600000);
        runner().clear();
        w->clearMemMan();
        // The timer repeats by nature, so clearMemMan() has to stop it. Otherwise the cache would
        // be dropped again every five seconds.
        QVERIFY(!w->timerClearMemMan->isActive());
        QCOMPARE(sudoCalls(), QStringList{"sh -c sync; echo 3 > /proc/sys/vm/drop_caches"});
    }

    // --- logs through the window ---------------------------------------------------------

    void eventLogPreloadAndRoll()
    {
        QStringList rows;
        // 999 rows are one short of the 1000 the log may hold, so the first write fills it and the
        // second has to roll.
        for (int i = 1; i <= 999; ++i)
            rows << QString("old%1").arg(i);
        TestFiles::write(zelvo() + "/LOG/JQV7104_TOP.csv", rows.join('\n').toUtf8());
        Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(10, 11, 12)));
        auto w = build();
        QCOMPARE(w->logs.logRowCount, 999);
        w->board.statusByte13 = 7;
        w->board.statusByte13Prev = 3;
        w->writeLog("VID", "CHIUSURA VIDEO PROGRAMMATA");
        QStringList file = QString::fromUtf8(TestFiles::read(zelvo() + "/LOG/JQV7104_TOP.csv")).split('\n');
        QCOMPARE(file.size(), 1000);
        // Below the limit a new row goes to the end. The last field joins the current and the
        // previous status byte, here "7 - 3".
        QCOMPARE(file.last(), QStringLiteral("02/01/2026 - 10:11:12;VID;CHIUSURA VIDEO PROGRAMMATA;7 - 3"));
        w->writeLog("ERR", "PIXSTANDBY 3");
        file = QString::fromUtf8(TestFiles::read(zelvo() + "/LOG/JQV7104_TOP.csv")).split('\n');
        QCOMPARE(file.size(), 1000);
        // At 1000 rows the new row is expected at the front, and the row that stood last, written
        // just before, drops out. The size stays at 1000.
        QCOMPARE(file.first(), QStringLiteral("02/01/2026 - 10:11:12;ERR;PIXSTANDBY 3;7 - 3"));
        QVERIFY(!file.contains("02/01/2026 - 10:11:12;VID;CHIUSURA VIDEO PROGRAMMATA;7 - 3"));
    }

    void dispensingLogFields_data()
    {
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<bool>("serialError");
        QTest::addColumn<QString>("tail");
        // A blank follows every two characters, the last pair included, so "0A00" becomes "0A 00
        // ". The first field runs straight into the second without a separator, hence "A0A".
        QTest::newRow("spaced bytes") << "0A00" << "1B2C" << false << false << "A0A 00 ;1B 2C ";
        QTest::newRow("raw") << "0A00" << "1B2C" << true << false << "A0A00;1B2C";
        // A link error switches to the unspaced form even though raw is false, so the result
        // equals that of the row before.
        QTest::newRow("link error") << "0A00" << "1B2C" << false << true << "A0A00;1B2C";
        // With an empty second field the third is dropped as well, and the line ends after the
        // semicolon.
        QTest::newRow("empty b") << "" << "1B2C" << false << false << "A;";
    }
    void dispensingLogFields()
    {
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(bool, raw);
        QFETCH(bool, serialError);
        QFETCH(QString, tail);
        Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(10, 11, 12)));
        auto w = build();
        w->link.serialError = serialError;
        w->writeLogDis("A", b, c, raw);
        QCOMPARE(TestFiles::read(zelvo() + "/LOG/rxtxDis.csv"), ("02/01/2026 - 10:11:12;" + tail).toUtf8());
        QCOMPARE(w->logs.logRowCountDis, 1);
    }

    void paymentLogLine()
    {
        Clock::setFixed(QDateTime(QDate(2026, 1, 2), QTime(10, 11, 12)));
        auto w = build();
        w->writeLogAlipay("order 12 ok");
        w->writeLogAlipay("order 13 ok");
        // Rows are joined by newlines with none after the last. Unlike the event log, this one
        // carries no status bytes at the end of a row.
        QCOMPARE(TestFiles::read(zelvo() + "/LOG/alipay.csv"),
                 QByteArray("02/01/2026 - 10:11:12;order 12 ok\n02/01/2026 - 10:11:12;order 13 ok"));
    }

    // --- what a person sees --------------------------------------------------------------

    void startScreenScreenshot()
    {
        auto w = build();
        // grab() renders the widget into a pixmap without needing it on a screen, at its own size
        // and not at the view's scale. The test checks the size; the saved picture is there for a
        // person to look at.
        const QImage shot = w->grab().toImage();
        QCOMPARE(shot.size(), QSize(1080, 1920));
        QVERIFY(shot.save(TestEnvironment::artifactPath("start-screen.png")));
    }
};

VM_TEST_MAIN(TestMainWindowStart)
#include "tst_mainwindowstart.moc"
