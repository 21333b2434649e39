// What the panel shows is what the window holds: the pixels of the full-screen view, as its
// back buffer holds them after the repaints the window asked for, against a drawing of the
// window itself, for every page; and the display lines of a board answer: a changed line shows
// in the same turn of the event loop and repaints only the display, an unchanged one repaints
// nothing.
#include "fakemediaplayer.h"
#include "mainwindow.h"
#include "pagecatalogue.h"
#include "pagerules.h"
#include "itemform.h"
#include "simmachine.h"
#include "testenvironment.h"

#include "../machine/replyframes.h"

#include <QFontDatabase>
#include <QGraphicsView>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {

// Paints of the view's viewport and the area they covered.
class PaintRecorder : public QObject
{
public:
    int paints = 0;
    QRegion region;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent *>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// Handles everything posted so far, the repaints they cause included.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class TestViewPaint : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    PaintRecorder m_paints;

    MainWindow &window()
    {
        if (m_window)
            return *m_window;
        m_window = std::make_unique<MainWindow>();
        MainWindow &w = *m_window;
        if (w.startup.fontFamily.isEmpty()) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PanelSans.ttf"));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                w.startup.fontFamily = QFontDatabase::applicationFontFamilies(id).first();
        }
        w.timerCheckSerialPort->stop();
        w.requestSink = [](const QString &) {};
        // The view as large as the window, showing it from its top-left corner.
        w.screenView->setWindowState(Qt::WindowNoState);
        w.screenView->setGeometry(0, 0, 1080, 1920);
        w.timerCloseInit->start(500);
        w.closeInit();
        w.screenView->horizontalScrollBar()->setValue(0);
        w.screenView->verticalScrollBar()->setValue(0);
        w.screenView->viewport()->installEventFilter(&m_paints);
        settle();
        return w;
    }

    // The part of the window the view shows (the advert item parked on the last row left out).
    QRect shownArea(MainWindow &w) const
    {
        QWidget *viewport = w.screenView->viewport();
        const QPoint origin = w.screenView->mapToScene(0, 0).toPoint();
        return QRect(origin, viewport->size()) & QRect(0, 0, w.width(), 1919);
    }

    // The same area as the view's back buffer holds it, and as the window draws it.
    bool viewShowsWindow(MainWindow &w, QString *where)
    {
        QWidget *viewport = w.screenView->viewport();
        const QRect area = shownArea(w);
        const QPoint origin = w.screenView->mapToScene(0, 0).toPoint();
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(w.screenView->winId()).toImage();
        const QImage shown = screen.copy(area.translated(-origin + viewport->mapTo(w.screenView, QPoint(0, 0))))
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage drawn = w.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != drawn.size()) {
            *where = QStringLiteral("sizes %1x%2 and %3x%4")
                         .arg(shown.width()).arg(shown.height()).arg(drawn.width()).arg(drawn.height());
            return false;
        }
        for (int y = 0; y < shown.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x) {
                if (a[x] != b[x]) {
                    *where = QStringLiteral("first difference at %1,%2 of the window")
                                 .arg(x + area.x()).arg(y + area.y());
                    shown.save(TestEnvironment::artifactPath(QStringLiteral("viewpaint-view.png")));
                    drawn.save(TestEnvironment::artifactPath(QStringLiteral("viewpaint-window.png")));
                    return false;
                }
            }
        }
        return true;
    }

    // A display answer as the board sends it, handed to the window as the link would.
    void displayAnswer(MainWindow &w, const QString &line1, const QString &line2)
    {
        SimMachine m;
        m.displayLine1 = line1;
        m.displayLine2 = line2;
        w.link.lastCommand = 4;
        w.responceSerial(replyFrom(m.displayPayload()));
    }

    QRect displayArea(MainWindow &w) const
    {
        ItemForm *display = w.pageItem(PageCatalogue::displayItem(w.pages.currentPage));
        if (!display)
            return QRect();
        return QRect(display->itemFrame->mapTo(&w, QPoint(0, 0)), display->itemFrame->size());
    }

private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase()
    {
        if (m_window)
            QCoreApplication::removePostedEvents(nullptr);
        m_window.reset();
        FakeMediaPlayer::uninstall();
    }

    void everyPage_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 1; page <= 72; ++page)
            if (PageRules::hasContainer(page))
                QTest::addRow("page %d", page) << page;
    }
    // Each page container shown alone over the window, as the page drawing leaves it.
    void everyPage()
    {
        QFETCH(int, page);
        MainWindow &w = window();
        QWidget *container = w.findChild<QWidget *>(PageRules::containerName(page));
        QVERIFY(container);
        const QList<QWidget *> pages = w.findChildren<QWidget *>(QRegularExpression("^page_\\d+$"),
                                                                 Qt::FindDirectChildrenOnly);
        for (QWidget *p : pages)
            p->setVisible(p == container);
        container->setGeometry(0, 0, 1080, 1920);
        container->raise();
        w.pages.currentPage = page;
        w.showDisplay(QStringLiteral("SELECT YOUR DRINK"), QStringLiteral("PAGE %1").arg(page), true);
        settle();
        QString where;
        QVERIFY2(viewShowsWindow(w, &where), qPrintable(where));
    }

    // The home page at rest: a changed line repaints the display once, only the display, and
    // shows at once; the same lines again repaint nothing.
    void displayLinesOfTheBoard_data()
    {
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("second line changed") << QStringLiteral("BOARD READY") << QStringLiteral("CREDIT 1.00");
        QTest::newRow("first line changed") << QStringLiteral("INSERT COINS") << QStringLiteral("CHOOSE A DRINK");
        QTest::newRow("both lines changed") << QStringLiteral("INSERT COINS") << QStringLiteral("CREDIT 1.00");
    }
    void displayLinesOfTheBoard()
    {
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        MainWindow &w = window();
        w.backHome();
        displayAnswer(w, QStringLiteral("BOARD READY"), QStringLiteral("CHOOSE A DRINK"));
        settle();
        const QRect display = displayArea(w);
        QVERIFY(!display.isEmpty());
        QVERIFY(shownArea(w).contains(display));

        const QImage before = w.grab(display).toImage();
        m_paints.paints = 0;
        m_paints.region = QRegion();
        displayAnswer(w, line1, line2);
        settle();
        QCOMPARE(m_paints.paints, 1);
        const QPoint origin = w.screenView->mapToScene(0, 0).toPoint();
        QVERIFY2(display.contains(m_paints.region.boundingRect().translated(origin)),
                 qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                                .arg(m_paints.region.boundingRect().x() + origin.x())
                                .arg(m_paints.region.boundingRect().y() + origin.y())
                                .arg(m_paints.region.boundingRect().width())
                                .arg(m_paints.region.boundingRect().height())));
        QVERIFY(w.grab(display).toImage() != before);
        QString where;
        QVERIFY2(viewShowsWindow(w, &where), qPrintable(where));

        for (int i = 0; i < 3; ++i) {
            m_paints.paints = 0;
            displayAnswer(w, line1, line2);
            settle();
            QCOMPARE(m_paints.paints, 0);
        }
        QVERIFY2(viewShowsWindow(w, &where), qPrintable(where));
    }
};

VM_TEST_MAIN(TestViewPaint)
#include "tst_viewpaint.moc"
