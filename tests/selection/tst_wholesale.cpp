// One whole sale on the pseudo-terminal board with the live theme: the customer's finger on the
// real keys (family 1, its first drink, "with sugar"), the board's status answers
// through the five dispensing steps, "take your cup" and the return home; the pages passed and
// the bytes of requests 37 and 21 on the wire.
#include "boardsim.h"
#include "homepanel.h"
#include "itemform.h"
#include "livetheme.h"
#include "locations.h"
#include "mainwindow.h"
#include "signalfile.h"
#include "simmachine.h"
#include "testenvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

namespace {
constexpr int kWait = 20000;
constexpr int kFamily1 = 54;      // home page 3
constexpr int kDrink1 = 82;       // page 4, first product key (drink 1)
constexpr int kWithSugar = 304;   // page 11 "CON ZUCCHERO"

// The page on top of the window, sampled every few milliseconds; a change is appended.
class PageTrail : public QObject
{
public:
    explicit PageTrail(MainWindow &w) : m_w(w)
    {
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] { sample(); });
        m_timer.start();
    }
    void sample()
    {
        const int page = m_w.pages.currentPage;
        if (m_pages.isEmpty() || m_pages.last() != page)
            m_pages << page;
    }
    QList<int> pages() const { return m_pages; }

private:
    MainWindow &m_w;
    QTimer m_timer;
    QList<int> m_pages;
};

// The pages in this order, others allowed between them.
bool passes(const QList<int> &trail, const QList<int> &wanted)
{
    int at = 0;
    for (int page : trail)
        if (at < wanted.size() && page == wanted.at(at))
            ++at;
    return at == wanted.size();
}

struct Rig
{
    SimMachine machine;
    BoardSim board;
    std::unique_ptr<MainWindow> w;

    bool start()
    {
        machine.setCredit(2.5);
        machine.dispenseSteps = 5;
        machine.setOptionFlags(1, 0x01);   // drink 1: sugar, no toppings or personalisation
        machine.setToppingFlags(1, 0);
        machine.install(board.machine());
        if (!board.start())
            return false;
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        w = std::make_unique<MainWindow>();
        w->timerCheckSerialPort->stop();
        w->checkSerialPort();
        return true;
    }
    ~Rig() { TestEnvironment::current().ports().setPorts({}); }

    void press(int id)
    {
        w->resetTocco();
        QTest::mouseClick(w->pageItem(id)->itemButton, Qt::LeftButton);
    }
    int count(const QString &request) const { return machine.requestLog().count(request); }
};
} // namespace

class TestWholeSale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(WindowTestSandbox::setUp());
        QString error;
        QVERIFY2(LiveTheme::install(&error), qPrintable(error));
    }
    void cleanupTestCase() { WindowTestSandbox::tearDown(); }

    void oneWholeSale()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.w;
        QTRY_VERIFY_WITH_TIMEOUT(w.startup.initDone && w.pages.currentPage == 3, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(w.board.credit, 2.5, kWait);
        SignalFile::write(0);
        PageTrail trail(w);
        trail.sample();

        rig.press(kFamily1);
        QCOMPARE(w.pages.currentPage, 4);
        rig.press(kDrink1);
        QTRY_VERIFY_WITH_TIMEOUT(rig.count(QStringLiteral("0A1100")) == 1, kWait);   // request 37, drink 1
        QTRY_COMPARE_WITH_TIMEOUT(w.pages.currentPage, 11, kWait);   // the sugar question
        rig.press(kWithSugar);
        QTRY_VERIFY_WITH_TIMEOUT(rig.count(QStringLiteral("0B0101040000000000000000000000")) == 1, kWait);

        QTRY_COMPARE_WITH_TIMEOUT(w.pages.currentPage, 30, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(SignalFile::read(), 22, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(w.pageItem(718)->itemText1->text().contains(
                                     w.config.messages->value(112).left(6)), kWait);   // "take your cup"
        SignalFile::write(0);
        QTRY_COMPARE_WITH_TIMEOUT(w.pages.currentPage, 3, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(SignalFile::read(), 23, kWait);
        QCOMPARE(rig.machine.salesCompleted(), 1);
        QCOMPARE(w.board.credit, 2.5 - 0.5);   // drink 1 uses price slot 1
        QVERIFY(!w.sale.dispensing);
        trail.sample();
        QVERIFY2(passes(trail.pages(), {3, 4, 11, 30, 3}),
                 qPrintable(QStringLiteral("pages: ") + [&] {
                     QStringList s;
                     for (int p : trail.pages())
                         s << QString::number(p);
                     return s.join(' ');
                 }()));
        // Request 21 went out once, after request 37.
        const QStringList log = rig.machine.requestLog();
        QVERIFY(log.indexOf(QStringLiteral("0A1100")) < log.indexOf(QStringLiteral("0B0101040000000000000000000000")));
    }
};

VM_TEST_MAIN(TestWholeSale)
#include "tst_wholesale.moc"
