// Benchmark: building all 1,617 items of the standard layout table on the main window with the
// built-in theme, at 1080 x 1920 and at 800 x 480. Reports the time of getCoordinate, the peak
// resident memory of the process and the time of page switches once built. Run one size per
// process (bench_pagebuild buildAllPages:1080x1920) so that the peak belongs to that size.
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "mainwindow.h"
#include "picturecache.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QtTest>
#include <memory>

#include <ctime>
#include <sys/resource.h>

namespace {
long peakRssKb()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// CPU time of the calling thread, in ns: the own work of the GUI thread, whatever else runs.
qint64 threadCpuNs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The resident memory of the process now, in kB (-1 when it cannot be read).
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
} // namespace

class BenchPageBuild : public QObject
{
    Q_OBJECT

    // The view as large as the machine's screen (the offscreen screen is 800x600): the panel's
    // own size, or a small screen where the view shows the whole page scaled down.
    static void onScreen(MainWindow &window, const QSize &screen)
    {
        if (window.screenView->size() != screen)
            window.screenView->showNormal();
        window.screenView->setGeometry(QRect(QPoint(0, 0), screen));
    }

    // A customer going from page to page once the pages are built: each switch draws the
    // page, shows its container over the last one and lets the window lay out and paint.
    // Reports the mean and the slowest switch, in wall time and in CPU time of the GUI thread
    // (its own work, which the load of other processes does not stretch), and the resident
    // memory after them.
    static void reportPageSwitches(MainWindow &window, const QSize &screen)
    {
        const int route[] = {3, 4, 15, 11, 14, 3, 5, 45, 3, 59, 60, 3, 63, 3, 19, 24, 26, 3, 41, 3, 30, 31, 36, 3};
        onScreen(window, screen);
        window.show();
        QWidget *shown = nullptr;
        QElapsedTimer clock;
        qint64 totalNs = 0, slowestNs = 0, totalCpuNs = 0, slowestCpuNs = 0;
        int slowestPage = 0, slowestCpuPage = 0, switches = 0;
        for (int round = 0; round < 3; ++round) {
            for (int page : route) {
                QWidget *container = window.pageContainer(page);
                if (!container)
                    continue;
                clock.start();
                const qint64 cpuStart = threadCpuNs();
                window.drawPage(page);
                container->show();
                container->raise();
                if (shown && shown != container)
                    shown->hide();
                QCoreApplication::processEvents();
                const qint64 ns = clock.nsecsElapsed();
                const qint64 cpuNs = threadCpuNs() - cpuStart;
                shown = container;
                if (round == 0)
                    continue;   // the first time a page is drawn is part of the start
                totalNs += ns;
                totalCpuNs += cpuNs;
                ++switches;
                if (ns > slowestNs) {
                    slowestNs = ns;
                    slowestPage = page;
                }
                if (cpuNs > slowestCpuNs) {
                    slowestCpuNs = cpuNs;
                    slowestCpuPage = page;
                }
            }
        }
        if (switches)
            qInfo("page switches: %d, mean %.2f ms, slowest %.2f ms (page %d); own work (GUI thread CPU) mean "
                  "%.2f ms, slowest %.2f ms (page %d); %d decodes, %lld kB of picture pixels; resident memory %ld kB, "
                  "peak %ld kB",
                  switches, totalNs / 1e6 / switches, slowestNs / 1e6, slowestPage, totalCpuNs / 1e6 / switches,
                  slowestCpuNs / 1e6, slowestCpuPage, window.pagePictures->decodeCount(),
                  window.pagePictures->pixelBytes() / 1024, residentKb(), peakRssKb());
    }

private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }

    void buildAllPages_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1080x1920") << QSize(1080, 1920);
        QTest::newRow("800x480") << QSize(800, 480);
    }
    void buildAllPages()
    {
        QFETCH(QSize, screen);
        // The wall-time measurer runs the function once as a warm-up before the measured run;
        // build only in the measured run, so that the process holds one set of pages and the
        // pictures are read cold.
        static QSet<QString> warmedUp;
        if (!warmedUp.contains(QTest::currentDataTag())) {
            warmedUp.insert(QTest::currentDataTag());
            QBENCHMARK_ONCE {
            }
            return;
        }

        // The pages are laid out at 1080 x 1920 on every machine; a smaller screen's view shows
        // them scaled down (see reportPageSwitches).
        auto window = std::make_unique<MainWindow>();
        // The pages are built for the screen the view is on, as at start-up on the machine.
        onScreen(*window, screen);
        const long before = peakRssKb();
        QBENCHMARK_ONCE {
            window->getCoordinate();
        }
        QCOMPARE(window->pages.pageItems->size(), 1617);
        QVERIFY(window->pages.pagesBuilt);
        qInfo("%dx%d: %d items, %d picture files, %d decodes, %lld kB of picture pixels (held at %.3f of the "
              "layout's size); resident memory %ld kB, peak %ld kB (%ld kB with the window before building)",
              screen.width(), screen.height(), int(window->pages.pageItems->size()), window->pagePictures->fileCount(),
              window->pagePictures->decodeCount(), window->pagePictures->pixelBytes() / 1024,
              window->pagePictures->shownScale(), residentKb(), peakRssKb(), before);
        reportPageSwitches(*window, screen);
        // Dropping the posted events first keeps the teardown of 20,000 widgets linear.
        QCoreApplication::removePostedEvents(nullptr);
    }
};

VM_TEST_MAIN(BenchPageBuild)
#include "bench_pagebuild.moc"
