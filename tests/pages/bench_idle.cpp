// Benchmark: the panel at rest. The real window with the built-in theme, in its full-screen
// view, against the simulated board sending at the line rate (19200 baud), left on its home
// page for a fixed number of poll cycles (a status answer and a display answer each). Every
// sixth cycle the board changes its second display line, the way a machine's display ticks.
//
// Reports, over the measured cycles:
//  - CPU seconds per wall second of the GUI thread, of the signal-file watcher and of the
//    process (the simulated board's thread left out: on a panel it is another machine);
//  - repaints of the view per second and the pixels they cover;
//  - the GUI thread's work per display answer (median and worst), for answers that change a
//    line and for answers that change nothing: CPU time from the moment the answer reaches
//    the window until the event loop is idle again, every repaint it caused included.
// Asserts nothing about time. Run one size per process (bench_idle idlePanel:1080x1920).
//
// The event loop runs on Qt's own dispatcher (QT_NO_GLIB) for its "about to block" signal,
// which there means that every posted event (the repaints among them) has been handled.
#include "boardsimthread.h"
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "locations.h"
#include "mainwindow.h"
#include "serialzelvo.h"
#include "signalfile.h"
#include "simmachine.h"
#include "testenvironment.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int kCycles = 120;          // measured poll cycles
constexpr int kCyclesPerChange = 6;   // the board changes its second line every sixth cycle
constexpr int kWarmUpCycles = 10;     // after the home page is up, before measuring

qint64 ownThreadCpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

qint64 processCpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Time on the CPU of a thread of this process, in ns (-1 when it cannot be read).
qint64 threadCpuNs(int tid)
{
    if (tid <= 0)
        return -1;
    QFile f(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 ns = f.readLine(128).split(' ').value(0).toLongLong(&ok);
    return ok ? ns : -1;
}

// The thread of this process with the given name (the watcher is named after its class).
int threadNamed(const QByteArray &name)
{
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile f(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == name)
            return task.toInt();
    }
    return -1;
}

// A script that changes the second display line every few cycles for longer than the run.
QString tickingDisplayScript()
{
    QString script;
    for (int i = 0; i < 1000; ++i) {
        script += QStringLiteral("display \"BOARD SIMULATOR\" \"READY %1\"\n").arg(i % 100, 2, 10, QLatin1Char('0'));
        script += QStringLiteral("wait %1\n").arg(kCyclesPerChange);
    }
    return script;
}

double median(QVector<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v.at(v.size() / 2) : (v.at(v.size() / 2 - 1) + v.at(v.size() / 2)) / 2;
}

double worst(const QVector<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Counts the paints of the view and the pixels they cover.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Measures the work of each board answer the window is handed: from the hand-over until the
// event loop is about to block (all posted events, repaints among them, handled). Counts the
// display answers and ends `loop` when `displayTarget` of them have been measured.
class AnswerMeter : public QObject
{
public:
    explicit AnswerMeter(MainWindow *window)
        : m_window(window)
    {
        // The meter's first slot must run before the window's handler: reconnect that after it.
        QObject::disconnect(sZelvo, &SerialZelvo::sendData, window, &MainWindow::responceSerial);
        connect(sZelvo, &SerialZelvo::sendData, this, [this] { arrived(); });
        connect(sZelvo, &SerialZelvo::sendData, window, &MainWindow::responceSerial);
        connect(sZelvo, &SerialZelvo::sendData, this, [this] { handled(); });
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { idle(); });
    }

    // Runs the event loop until `count` more display answers have been handled.
    void run(int count, bool measure)
    {
        measuring = measure;
        m_left = count;
        m_loop.exec();
        measuring = false;
    }

    void stop() { m_loop.quit(); }

    bool measuring = false;
    int displayAnswers = 0;
    QVector<double> changedMs;
    QVector<double> unchangedMs;
    QVector<double> statusMs;
    double answersMs = 0; // every measured answer, of any kind

private:
    void arrived()
    {
        idle(); // a second answer in the same pass closes the first
        m_kind = m_window->link.lastCommand;
        m_line1 = m_window->board.displayLine1;
        m_line2 = m_window->board.displayLine2;
        m_start = ownThreadCpuNs();
        m_open = true;
    }
    void handled()
    {
        m_changed = m_window->board.displayLine1 != m_line1 || m_window->board.displayLine2 != m_line2;
    }
    void idle()
    {
        if (!m_open)
            return;
        m_open = false;
        const double ms = double(ownThreadCpuNs() - m_start) / 1e6;
        if (measuring)
            answersMs += ms;
        if (m_kind == 4) {
            if (measuring) {
                ++displayAnswers;
                (m_changed ? changedMs : unchangedMs).append(ms);
            }
            if (--m_left == 0)
                m_loop.quit();
        } else if (m_kind == 0 && measuring) {
            statusMs.append(ms);
        }
    }

    MainWindow *m_window;
    QEventLoop m_loop;
    int m_left = 0;
    bool m_open = false;
    int m_kind = -1;
    bool m_changed = false;
    QString m_line1, m_line2;
    qint64 m_start = 0;
};

} // namespace

class BenchIdle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    void idlePanel_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1080x1920") << QSize(1080, 1920);
        QTest::newRow("800x480") << QSize(800, 480);
    }
    void idlePanel()
    {
        QFETCH(QSize, screen);
        TestEnvironment::current().freshRoot();
        QVERIFY(SignalFile::write(0)); // the mailbox as the launcher leaves it

        SimMachine machine;
        BoardSimThread board;
        QVERIFY(board.isStarted());
        QString scriptError;
        const bool scriptOk = board.call([&](BoardSim &b) {
            machine.install(b.machine());
            b.setPacing(true);
            return machine.loadScript(tickingDisplayScript(), &scriptError);
        });
        QVERIFY2(scriptOk, qPrintable(scriptError));
        const int boardTid = board.call([](BoardSim &) { return int(gettid()); });
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});

        MainWindow window;
        window.timerCheckSerialPort->stop();
        // The panel's screen: the view fills it. The pages keep their 1080 x 1920 layout; on a
        // smaller screen the view shows them whole, scaled down.
        window.screenView->setWindowState(Qt::WindowNoState);
        window.screenView->setGeometry(QRect(QPoint(0, 0), screen));
        PaintCounter paints;
        window.screenView->viewport()->installEventFilter(&paints);

        window.checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(window.startup.initDone, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(window.pages.currentPage == window.pages.homePage, 5000);
        // Unscaled, the scene is as tall as the window and the parked advert item below it: the
        // view shows it from its top-left corner.
        window.screenView->horizontalScrollBar()->setValue(0);
        window.screenView->verticalScrollBar()->setValue(0);
        AnswerMeter meter(&window);
        const int watcherTid = threadNamed("myThread");
        QTimer deadline; // a board that stops answering ends the run (and fails it)
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &meter, &AnswerMeter::stop);
        deadline.start(120000);
        meter.run(kWarmUpCycles, false);

        // The measured cycles.
        const qint64 gui0 = ownThreadCpuNs();
        const qint64 watcher0 = threadCpuNs(watcherTid);
        const qint64 board0 = threadCpuNs(boardTid);
        const qint64 process0 = processCpuNs();
        const int paints0 = paints.paints;
        const qint64 pixels0 = paints.pixels;
        QElapsedTimer wall;
        wall.start();
        meter.run(kCycles, true);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        const double gui = double(ownThreadCpuNs() - gui0) / 1e9;
        const double watcher = double(threadCpuNs(watcherTid) - watcher0) / 1e9;
        const double boardSide = double(threadCpuNs(boardTid) - board0) / 1e9;
        const double process = double(processCpuNs() - process0) / 1e9 - boardSide;
        const int viewPaints = paints.paints - paints0;
        const qint64 viewPixels = paints.pixels - pixels0;

        QVERIFY(window.pages.currentPage == window.pages.homePage);
        QCOMPARE(meter.displayAnswers, kCycles);
        QVERIFY(watcherTid > 0);

        qInfo("%dx%d at rest on home page %d, %d poll cycles in %.1f s (%d display answers, %d changed a line):",
              screen.width(), screen.height(), window.pages.homePage, kCycles, seconds, meter.displayAnswers,
              int(meter.changedMs.size()));
        qInfo("  CPU per wall second: GUI thread %.2f %%, signal-file watcher %.2f %%, process %.2f %% "
              "(board simulator's thread, left out: %.2f %%)",
              100 * gui / seconds, 100 * watcher / seconds, 100 * process / seconds, 100 * boardSide / seconds);
        qInfo("  view repaints: %.1f per second, %.0f pixels per second (%lld pixels per repaint)",
              viewPaints / seconds, viewPixels / seconds, viewPaints ? viewPixels / viewPaints : 0LL);
        qInfo("  GUI work per display answer: changed a line median %.3f ms, worst %.3f ms; "
              "changed nothing median %.3f ms, worst %.3f ms",
              median(meter.changedMs), worst(meter.changedMs), median(meter.unchangedMs), worst(meter.unchangedMs));
        qInfo("  GUI work per status answer: median %.3f ms, worst %.3f ms", median(meter.statusMs),
              worst(meter.statusMs));
        qInfo("  GUI thread outside the answers (the link receiving the paced bytes, timers): %.2f %%",
              100 * (gui - meter.answersMs / 1000) / seconds);

        // Dropping the posted events first keeps the teardown of 20,000 widgets linear.
        QCoreApplication::removePostedEvents(nullptr);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_NO_GLIB", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestEnvironment environment;
    BenchIdle tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "bench_idle.moc"
