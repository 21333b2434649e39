// Whole sales on the real main window against the simulated board on a pseudo-terminal, with
// the fixture live theme: each scenario is a board script and a customer's touch script; the
// pages shown at each picture and the requests on the line are checked, and the pictures of a
// scenario are put together on one contact sheet.
#include "boardsim.h"
#include "fakemediaplayer.h"
#include "itemform.h"
#include "livethemefixture.h"
#include "locations.h"
#include "mainwindow.h"
#include "serialzelvo.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "touchscript.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 20000;

// Six families; family 1 is split into two sub-families (drinks 1-6 and 7-12), the others
// open their product pages; refusals are explained on page 68.
bool installTheme(bool accessible)
{
    QString error;
    if (!LiveThemeFixture::install(&error))
        return false;
    const QString path = Locations::zelvo() + QStringLiteral("/QMZ/Config/Config.ini");
    QStringList lines = QString::fromLatin1(TestFiles::read(path)).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 24)
        return false;
    lines[9] = accessible ? QStringLiteral("True") : QStringLiteral("False");   // accessible layout
    QStringList familySlots;
    for (int i = 1; i <= 36; ++i)
        familySlots << QString::number(i);
    lines[13] = familySlots.join(QLatin1Char(';'));                              // six families of six
    QStringList slotTable;
    for (int i = 0; i < 108; ++i)
        slotTable << (i < 12 ? QString::number(i + 1) : QStringLiteral("off"));
    lines << lines.at(13) << "False" << "False" << "False" << "False"
          << "True;False;False;False;False;False" << "2;0;0;0;0;0" << slotTable.join(QLatin1Char(';'))
          << "32" << "False";
    TestFiles::write(path, lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    return true;
}

struct Sale
{
    Sale()
    {
        machine.install(board.machine());
        started = board.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        // The board answers on the panel's thread: no resend while the pages are built.
        sZelvo->setReplyTimeout(kWait);
    }
    // The layout id of the item with key number `key` on page `page`, -1 for none.
    int keyItem(int page, int key) const
    {
        QWidget *container = window->pageContainer(page);
        for (ItemForm *item : *window->pages.pageItems)
            if (item->getNpul() == key && item->itemFrame->parentWidget() == container)
                return item->getId();
        return -1;
    }
    // "{home N}" becomes the item of key N on the home page.
    QString resolve(QString script) const
    {
        static const QRegularExpression home(QStringLiteral("\\{home (\\d+)\\}"));
        QRegularExpressionMatch m;
        while ((m = home.match(script)).hasMatch())
            script.replace(m.capturedStart(), m.capturedLength(),
                           QString::number(keyItem(window->pages.homePage, m.captured(1).toInt())));
        return script;
    }
    QStringList onTheLine(int from) const
    {
        QStringList out;
        const QList<BoardRequest> all = board.requests();
        for (int i = from; i < all.size(); ++i)
            out << QString::fromLatin1(all.at(i).payload.toHex().toUpper());
        return out;
    }

    SimMachine machine;
    BoardSim board;
    bool started = false;
    std::unique_ptr<MainWindow> window;
};

// Whether `wanted` appears in `line` in this order (other requests may come between).
bool inOrder(const QStringList &line, const QStringList &wanted, QString *missing)
{
    int at = 0;
    for (const QString &w : wanted) {
        at = line.indexOf(w, at);
        if (at < 0) {
            *missing = w;
            return false;
        }
        ++at;
    }
    return true;
}

// The pictures side by side, four to a row, each with its name above it.
bool contactSheet(const QStringList &files, const QString &target)
{
    constexpr int w = 270, h = 480, caption = 24, perRow = 4;
    const int rows = (int(files.size()) + perRow - 1) / perRow;
    QImage sheet(perRow * w, qMax(1, rows) * (h + caption), QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter p(&sheet);
    for (int i = 0; i < files.size(); ++i) {
        const QPoint at((i % perRow) * w, (i / perRow) * (h + caption));
        p.setPen(Qt::white);
        p.drawText(QRect(at, QSize(w, caption)), Qt::AlignCenter, QFileInfo(files.at(i)).fileName());
        p.drawImage(QRect(at + QPoint(0, caption), QSize(w, h)), QImage(files.at(i)));
    }
    p.end();
    return sheet.save(target);
}
} // namespace

class TestSaleSuite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { FakeMediaPlayer::install(); }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
    }

    void sale_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<QString>("boardScript");
        QTest::addColumn<QString>("touchScript");
        // The board's answer to the drink's check (request 37) opens the drink's option pages.
        QTest::addColumn<QList<int>>("pages");        // the page at each picture
        QTest::addColumn<QStringList>("requests");    // on the line in this order
        QTest::newRow("plain drink on a six-family home page")
            << false << QString("credit 2.00\n")
            << QString("shot 1-home\npress {home 2}\nwaitpage 5\nshot 2-family\npress 113\nwaitpage 11\nshot 3-options\n")
            << QList<int>{48, 5, 11} << QStringList{"0A1106"};
        QTest::newRow("sub-family sale on page 63")
            << false << QString("credit 2.00\n")
            << QString("shot 1-home\npress {home 1}\nwaitpage 63\nshot 2-keys\npress 1446\nwait 300\nshot 3-panel\n"
                       "press 1448\nwaitpage 15\nshot 4-options\n")
            << QList<int>{48, 63, 63, 15} << QStringList{"0A1107"};
        QTest::newRow("sub-family sale on page 65")
            << true << QString("credit 2.00\n")
            << QString("shot 1-home\npress {home 1}\nwaitpage 65\nshot 2-keys\npress 1510\nwait 900\nshot 3-panel\n"
                       "press 1512\nwaitpage 34\nshot 4-options\n")
            << QList<int>{49, 65, 65, 34} << QStringList{"0A1100"};
        // The board reports the drink sold out while the customer chooses: the panel greys it
        // and its press is explained on page 68 instead of reaching the board.
        QTest::newRow("a drink that becomes unavailable during the choice")
            << false << QString("avail 8 4\n")
            << QString("press {home 1}\nwaitpage 63\nwait 1500\npress 1446\nwait 300\nshot 1-panel\npress 1448\n"
                       "waitpage 68\nshot 2-refused\n")
            << QList<int>{63, 68} << QStringList{};
    }
    void sale()
    {
        QFETCH(bool, accessible);
        QFETCH(QString, boardScript);
        QFETCH(QString, touchScript);
        QFETCH(QList<int>, pages);
        QFETCH(QStringList, requests);
        QVERIFY(installTheme(accessible));
        Sale s;
        QVERIFY(s.started);
        s.window->checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(s.window->startup.initDone && s.window->pages.currentPage == s.window->pages.homePage
                                     && s.window->pages.homePage > 0,
                                 kWait);
        QString error;
        QVERIFY2(s.machine.loadScript(boardScript, &error), qPrintable(error));
        // An availability the board script changes must have reached the panel before the
        // first press; the touch script's pauses alone do not promise that on a busy machine.
        static const QRegularExpression availLine(QStringLiteral("^avail (\\d+) (\\d+)$"),
                                                  QRegularExpression::MultilineOption);
        for (auto it = availLine.globalMatch(boardScript); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int index = m.captured(1).toInt() - 1;
            const int value = m.captured(2).toInt();
            const BoardData &board = s.window->board;
            QTRY_VERIFY_WITH_TIMEOUT(board.drinkAvail && index < board.drinkAvail->size()
                                         && board.drinkAvail->at(index) == value,
                                     kWait);
        }
        const int before = int(s.board.requests().size());

        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString folder = TestEnvironment::artifactPath(QStringLiteral("sale-") + name);
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QString log;
        QTextStream out(&log);
        TouchScript touch(*s.window, folder, out);
        QVERIFY2(touch.load(s.resolve(touchScript), &error), qPrintable(error));
        QSignalSpy done(&touch, &TouchScript::finished);
        touch.start();
        QVERIFY(done.wait(60000));
        out.flush();
        QVERIFY2(!touch.failed(), qPrintable(log));

        QList<int> shown;
        QStringList files;
        static const QRegularExpression screen(QStringLiteral("^screen: (.*) \\(page (\\d+)\\)$"),
                                               QRegularExpression::MultilineOption);
        for (auto it = screen.globalMatch(log); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            files << m.captured(1);
            shown << m.captured(2).toInt();
        }
        QVERIFY(contactSheet(files, folder + QStringLiteral("-sheet.png")));
        QCOMPARE(shown, pages);
        QString missing;
        QVERIFY2(inOrder(s.onTheLine(before), requests, &missing), qPrintable(missing));
        if (requests.isEmpty())   // a refusal asks the board nothing
            QVERIFY(!s.onTheLine(before).contains(QStringLiteral("0A1107")));
        TestEnvironment::current().ports().setPorts({});
    }
};

VM_TEST_MAIN(TestSaleSuite)
#include "tst_salesuite.moc"
