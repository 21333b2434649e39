// QR payment on the main window with all pages built from the built-in theme, against the
// payment service of tools/paysim on 127.0.0.1: the connection check, the QR popup with a code
// that an independent reader decodes, the countdown, cancel, time-outs and errors, the
// delivery report, and the payment-system popup. Screenshots of every popup are saved.
#include "fakemediaplayer.h"
#include "frontendglobals.h"
#include "itemform.h"
#include "locations.h"
#include "mainwindow.h"
#include "paysimprocess.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// Upper limit in milliseconds for the polled waits. QTRY_* and qWaitFor return as soon as their
// condition holds, so a generous value costs time only when a test fails.
constexpr int kWait = 10000;

// Visible text of a label or message. Expected and actual text both pass through here, so a
// difference in markup alone does not fail a comparison.
QString plain(const QString &rich)
{
    QTextDocument doc;
    doc.setHtml(rich);
    return doc.toPlainText();
}

// Returns an empty string both when zbarimg is missing and when it reads nothing; *available tells
// the two apart, so the caller skips its comparison only when the tool is absent. available must
// not be null.
QString decodeQr(const QString &png, bool *available)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    *available = !zbar.isEmpty();
    if (zbar.isEmpty())
        return QString();
    QProcess p;
    // --raw prints the decoded data without the symbol type in front, and -q drops the summary, so
    // the output can be compared directly with the order's text.
    p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    // Also false when the process could not start. *available stays true then, so the empty result
    // fails the caller's comparison instead of skipping it.
    if (!p.waitForFinished(20000))
        return QString();
    // zbarimg ends each decoded symbol with a line break, which is not part of the code.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A query the service accepted for an order still open. success has to be true: with false the
// window treats the answer as a refusal and opens kind 5, as the "refused query" row shows.
QJsonObject unpaid()
{
    return PaySimProcess::answer(QJsonObject{{"success", true}, {"data", QJsonObject{{"PaidSuccess", false}}}});
}
} // namespace

// All tests share one window and one payment simulator. init() puts both back to a known state
// before each test, so state that a new test changes in the window must be reset there too. Most
// tests call the window's slots directly and then poll its state, the simulator's request list or
// the payment log.
class TestPaymentWindow : public QObject
{
    Q_OBJECT

    PaySimProcess sim;
    // Built in initTestCase() and destroyed in cleanupTestCase(), so the tests between them can
    // use it without a null check.
    std::unique_ptr<MainWindow> w;
    QStringList boardRequests;

    // The result can be null; rowShown() then reports the row as hidden and rowText() gives an
    // empty string.
    ItemForm *row(int id) const { return w->pageItem(id); }
    // isHidden() reads the widget's own flag, not whether it is on screen, so this works although
    // the tests never show the window.
    bool rowShown(int id) const { return row(id) && !row(id)->itemFrame->isHidden(); }
    QString rowText(int id) const { return row(id) ? plain(row(id)->itemText1->text()) : QString(); }
    // Reads the file afresh on each call, so it can be polled. In the returned list, contains()
    // and count() compare whole lines, while filter() finds parts of lines.
    QStringList paymentLog() const
    {
        QFile f(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/alipay.csv")));
        // No file means an empty log: init() deletes it, and it is missing until the window logs
        // something again.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        // Only the first field is cut off: "stamp;Receive a;b" becomes "Receive a;b". A line with
        // no semicolon becomes an empty string.
        for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            lines << l.section(QLatin1Char(';'), 1, -1); // the text after the stamp
        return lines;
    }
    QStringList shots;
    void shot(const QString &name)
    {
        // QVERIFY in a helper returns from the helper only. After a failed save the test is marked
        // as failed but goes on, and the name stays out of the contact sheet.
        QVERIFY(w->grab().save(TestEnvironment::artifactPath(name)));
        shots << name;
    }
    // Every popup screenshot at a quarter of its size on one sheet, to look at them together.
    void saveContactSheet()
    {
        if (shots.isEmpty())
            return;
        const int columns = 5;
        // A quarter of the 1080 x 1920 given to the window in initTestCase(); change both
        // together.
        const QSize cell(270, 480);
        // The row count is rounded up: 7 shots in 5 columns give (7 + 4) / 5 = 2 rows, a sheet 960
        // pixels high.
        QImage sheet(cell.width() * columns, cell.height() * ((shots.size() + columns - 1) / columns),
                     QImage::Format_RGB32);
        // A new QImage has undefined contents, so the gaps and the unused cells of the last row
        // need a colour.
        sheet.fill(Qt::darkGray);
        QPainter p(&sheet);
        for (int i = 0; i < shots.size(); ++i) {
            const QImage img(TestEnvironment::artifactPath(shots.at(i)));
            // Filled row by row: index 7 is column 2, row 1, so its corner is at (540, 480).
            const QPoint at((i % columns) * cell.width(), (i / columns) * cell.height());
            // Four pixels less than the cell each way leave a dark line between neighbouring
            // pictures.
            p.drawImage(QRect(at, cell - QSize(4, 4)), img);
            p.setPen(Qt::red);
            p.drawText(at + QPoint(6, 16), shots.at(i));
        }
        p.end();
        sheet.save(TestEnvironment::artifactPath(QStringLiteral("payment_popups_sheet.png")));
    }

    // Both payment types known, as after a good connection test.
    bool connected()
    {
        // Cleared first, otherwise values from an earlier check would satisfy the wait below
        // before the new reply is in.
        w->pay.payTypeAli = 0;
        w->pay.payTypeWechat = 0;
        w->checkConnAli();
        // 1 and 2 are the types the simulator lists when no "types" answer is queued, so the queue
        // must be empty here. A time-out returns false, which callers have to check.
        return QTest::qWaitFor([this] { return w->pay.payTypeAli == 1 && w->pay.payTypeWechat == 2; }, kWait);
    }
    // An order created for drink key 7 paid with Alipay, the QR code on screen.
    bool qrShown(bool accessible = false)
    {
        // The mode decides which QR popup follows the order: kind 8 when accessible, kind 3
        // otherwise.
        w->pages.accessibleMode = accessible;
        w->sale.selectedButton = 7;
        // Set by hand because this path skips the choice popup, which has payState at 1 while it
        // holds a selection.
        w->pay.payState = 1;
        // Key 2 is Alipay. Once the code is shown the order queries start by themselves, and the
        // simulator answers "paid" when its queue is empty, so callers that need the popup to stay
        // must queue unpaid answers first.
        w->useButton57(2);
        const int kind = accessible ? 8 : 3;
        return QTest::qWaitFor([this, kind] { return w->pay.qrPopupKind == kind; }, kWait);
    }

private slots:
    // One window for the whole case (building the pages is the slow part); each test starts
    // from a closed popup, a fresh payment state and an empty payment log.
    void initTestCase()
    {
        // In place before the window is built and removed only after it is destroyed, so the
        // window works with the fake player for its whole life.
        FakeMediaPlayer::install();
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
        w = std::make_unique<MainWindow>();
        // No serial port is looked for in this case; what the window would send to the board goes
        // to requestSink instead.
        w->timerCheckSerialPort->stop();
        w->requestSink = [this](const QString &text) { boardRequests << text.toUpper(); };
        // Used only when start-up left no font family. addApplicationFont() returns -1 on failure,
        // and the family list is checked before first() because first() on an empty list is
        // undefined.
        if (w->startup.fontFamily.isEmpty()) {
            const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PanelSans.ttf"));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                w->startup.fontFamily = QFontDatabase::applicationFontFamilies(id).first();
        }
        w->config.qrPayEnabled = true;
        w->timerCloseInit->start(500);
        w->closeInit();
        // Checked without waiting: closeInit() has built the pages by the time it returns.
        QVERIFY(w->pages.pagesBuilt);
        // The first address and the retry address both lead to the same simulator, which records
        // their orders separately as "order" and "soap".
        w->config.serverUrl = sim.baseUrl();
        w->config.payRetryBaseUrl = sim.baseUrl();
        w->resize(1080, 1920);
    }
    void cleanupTestCase()
    {
        saveContactSheet();
        // Destroyed here and not left to the destructor: the window's requestSink writes to
        // boardRequests, which is declared after w and would be destroyed before it.
        w.reset();
        FakeMediaPlayer::uninstall();
    }

    // The order matters: stop the timers, let one connection check run, close the popups, stop the
    // timers again, then reset the state and finally remove the log.
    void init()
    {
        // Answers left in the queue by a test that failed early would otherwise be used up by
        // connected() below.
        QVERIFY(sim.clear());
        for (QTimer *t : w->timers())
            t->stop();
        w->config.qrPayEnabled = true;
        w->config.payPopupEnabled = false;
        // Back to the default pauses and time-outs, since some tests shorten them to milliseconds.
        w->pay.payTimings = PaymentTimings();
        // A test of our own makes every reply still on its way from an earlier test stale.
        QVERIFY(connected());
        // Drops the request that connected() has just made, so tests that count requests start
        // from zero.
        QVERIFY(sim.clear());
        w->closePopupAli();
        w->pay.payPopupState = 0;
        w->pay.payPopupKind = 0;
        w->closePopupPay();
        // Closing a popup can start timers again, the return-home timer among them, so they are
        // stopped a second time.
        for (QTimer *t : w->timers())
            t->stop();
        w->pay.payState = 0;
        w->pay.payConnError = false;
        w->pay.payRetries = 0;
        // connected() left 1 and 2 here. With 0 a test starts with no payment type and sets those
        // it needs; lateReplyIgnored() relies on the 0.
        w->pay.payTypeAli = 0;
        w->pay.payTypeWechat = 0;
        w->pay.orderCancelled = false;
        w->pay.orderId.clear();
        w->pay.dispenseResult = 0;
        w->link.commandPending = false;
        w->link.pendingCommand = 0;
        w->pages.accessibleMode = false;
        w->pay.payChoice = 0;
        w->board.statusFlags1112 = 0;
        // Only page_1 stays visible, in step with currentPage below. It is the page the cancel
        // tests expect to return to.
        for (QWidget *page : w->findChildren<QWidget *>(QRegularExpression("^page_\\d+$")))
            page->setVisible(page == w->ui->page_1);
        w->pages.currentPage = 1;
        boardRequests.clear();
        // Removed last, so the lines written by the connection check and by closing the popups are
        // gone too.
        QFile::remove(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/alipay.csv")));
    }

    // ---- connection check ----------------------------------------------------------------
    void connectionTestSetsTypesAndIcon()
    {
        // Hidden first, so that a visible icon afterwards can only come from this check.
        lPay->hide();
        QVERIFY(connected());
        QVERIFY(!lPay->isHidden());
        QCOMPARE(w->pay.payRetries, 0);
        QVERIFY(paymentLog().contains(QStringLiteral("Send Connection test ") + sim.baseUrl()
                                      + "/api/v1/paymentTypes/PVHN73920481526"));
    }

    // Only WechatPay listed: only that type changes; neither listed: a failed test; three
    // failed tests in a row put the machine out of service.
    void unusableTestsCount()
    {
        // A value that no reply in this test carries: finding 9 afterwards proves that the Alipay
        // type was left alone.
        w->pay.payTypeAli = 9;
        QVERIFY(sim.queue("types", {PaySimProcess::answer(QJsonObject{
                                       {"data", QJsonArray{QJsonObject{{"PaymentCode", "WechatPay"}, {"PayType", 4}}}}})}));
        w->checkConnAli();
        QTRY_COMPARE_WITH_TIMEOUT(w->pay.payTypeWechat, 4, kWait);
        QCOMPARE(w->pay.payTypeAli, 9);

        // The list is not empty, but "alipay" in lower case does not count as "Alipay": the codes
        // are compared with case.
        const QJsonObject neither{{"data", QJsonArray{QJsonObject{{"PaymentCode", "alipay"}, {"PayType", 1}}}}};
        QVERIFY(sim.queue("types", {PaySimProcess::answer(neither), PaySimProcess::answer(neither),
                                    PaySimProcess::answer(neither)}));
        for (int n = 1; n <= 3; ++n) {
            // The same line is logged in each round, so the wait is for one more than before, not
            // for its presence.
            const int before = paymentLog().count(QStringLiteral("Error from server"));
            w->checkConnAli();
            QTRY_COMPARE_WITH_TIMEOUT(paymentLog().count(QStringLiteral("Error from server")), before + 1, kWait);
            QVERIFY(w->timerErroreConnAli->isActive()); // the reply counts as a time-out
            // Called directly instead of waiting for the timer. Rounds 1 and 2 log "repeat 1" and
            // "repeat 2" and test again after 3 s; round 3 opens kind 6 and slows the tests to one
            // in two minutes.
            w->erroreConnAli();
            if (n < 3) {
                QVERIFY(paymentLog().contains(QStringLiteral("repeat %1").arg(n)));
                QCOMPARE(w->timerCheckConnAli->interval(), 3000);
                QCOMPARE(w->pay.qrPopupKind, 0);
            }
        }
        QVERIFY(paymentLog().contains(QStringLiteral("Connection Error")));
        QVERIFY(w->pay.payConnError);
        QCOMPARE(w->pay.qrPopupKind, 6);
        QCOMPARE(w->timerCheckConnAli->interval(), 120000);
        QVERIFY(lPay->isHidden());
        shot(QStringLiteral("payment_kind6_out_of_service.png"));

        // A good test ends the state and returns home.
        w->checkConnAli();
        // The queued answers are used up, so this check gets the simulator's own list with both
        // types.
        QTRY_VERIFY_WITH_TIMEOUT(!w->pay.payConnError, kWait);
        QVERIFY(paymentLog().contains(QStringLiteral("Exit Connection Error")));
        QCOMPARE(w->pay.qrPopupKind, 0);
        QVERIFY(w->ui->page_57->isHidden());
    }

    // A reply's text cannot add lines to the payment log, nor fill it.
    void replyLoggedOnOneLine()
    {
        // The text after the line break imitates a log stamp. Written as it came, it would become
        // a second line that paymentLog() returns as "forged" followed by the x characters.
        QVERIFY(sim.queue("types", {PaySimProcess::rawAnswer(QStringLiteral("bad\n01/01/2026 - 00:00:00;forged")
                                                             + QString(5000, QLatin1Char('x')))}));
        w->checkConnAli();
        QTRY_VERIFY_WITH_TIMEOUT(paymentLog().contains(QStringLiteral("Error from server")), kWait);
        const QStringList received = paymentLog().filter(QStringLiteral("Receive "));
        QCOMPARE(received.size(), 1);
        // The line break has become a space, so the whole reply stays behind the one real stamp.
        QVERIFY(received.first().startsWith(QStringLiteral("Receive bad 01/01/2026 - 00:00:00;forged")));
        QVERIFY(received.first().size() < 400);
        for (const QString &line : paymentLog())
            QVERIFY(!line.startsWith(QLatin1String("forged")));
    }

    // A test whose reply comes after a newer test was sent is not read.
    void lateReplyIgnored()
    {
        // This answer is held back for 0.6 s, long enough for the second check to be sent and
        // answered first.
        QVERIFY(sim.queue("types", {PaySimProcess::answer(QJsonObject{{"data", QJsonArray{
            QJsonObject{{"PaymentCode", "Alipay"}, {"PayType", 8}}}}}, 200, 0.6)}));
        // Connected before the first check, so that both replies are counted.
        QSignalSpy finished(w->netManager, &QNetworkAccessManager::finished);
        w->checkConnAli();
        // The first request must have reached the simulator before the second is sent, or the two
        // could swap answers.
        QTRY_COMPARE_WITH_TIMEOUT(sim.requests("types").size(), 1, kWait);
        QVERIFY(sim.queue("types", {PaySimProcess::answer(QJsonObject{{"data", QJsonArray{
            QJsonObject{{"PaymentCode", "WechatPay"}, {"PayType", 5}}}}})}));
        w->checkConnAli();
        // Both replies have to be finished before the types are compared; otherwise the test could
        // pass just because the late one had not arrived. Type 8 must then have left payTypeAli at
        // 0.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kWait);
        QCOMPARE(w->pay.payTypeWechat, 5);
        QCOMPARE(w->pay.payTypeAli, 0);
    }

    // The first check when the pages were not built yet stays due for the next return home.
    void firstCheckWithoutPagesStaysDue()
    {
        // A separate window is needed because the pages of the shared one are already built.
        MainWindow bare;
        bare.timerCheckSerialPort->stop();
        bare.requestSink = [](const QString &) {};
        bare.config.qrPayEnabled = true;
        QVERIFY(!bare.pages.pagesBuilt);
        bare.setAlipyOk();
        QVERIFY(bare.pay.payReady);
        // Still true means the check is due. In a window with its pages built, setAlipyOk() sends
        // the check and the flag ends up false.
        QVERIFY(bare.pay.payServerOk);
        QVERIFY(!bare.timerErroreConnAli->isActive());
    }

    // ---- choice, order and QR code -------------------------------------------------------
    void choicePopup_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::newRow("standard") << false;
        QTest::newRow("accessible") << true;
    }
    void choicePopup()
    {
        QFETCH(bool, accessible);
        // Both types must be set: with only one known, kind 7 skips the choice and orders at once.
        w->pay.payTypeAli = 1;
        w->pay.payTypeWechat = 2;
        // A result left from an earlier sale; opening the standard choice has to clear it.
        w->pay.dispenseResult = 100;
        w->pages.accessibleMode = accessible;
        w->openAlipay(accessible ? 7 : 1);
        QCOMPARE(w->pay.qrPopupKind, accessible ? 7 : 1);
        QVERIFY(!w->ui->page_57->isHidden());
        QCOMPARE(w->pages.qrPopupPage, 1);
        // Each layout has six rows: 1293 to 1298 standard, 1299 to 1304 accessible. The loop runs
        // on to 1313 to prove that the rows of the other layout and of the later popup kinds are
        // hidden.
        const int first = accessible ? 1299 : 1293;
        for (int id = 1293; id <= 1313; ++id)
            QCOMPARE(rowShown(id), id >= first && id <= first + 5);
        QCOMPARE(rowText(first + 3), plain(w->config.messages->value(147)));
        QCOMPARE(rowText(first + 4), plain(w->config.messages->value(148)));
        QCOMPARE(rowText(first + 5), plain(w->config.messages->value(149)));
        QCOMPARE(w->timerClosePopupAli->interval(), 30000);
        // A running home timer could take the customer away from the page while the choice is
        // still open.
        QVERIFY(!w->timerTimerHome->isActive());
        if (!accessible)
            QCOMPARE(w->pay.dispenseResult, 0);
        shot(accessible ? QStringLiteral("payment_kind7_accessible_choice.png")
                        : QStringLiteral("payment_kind1_choice.png"));
    }

    // Kind 7 with one payment type creates the order at once.
    void accessibleChoiceWithOneType()
    {
        QVERIFY(sim.queue("query", {unpaid(), unpaid(), unpaid()}));
        w->pay.payTypeAli = 0;
        w->pay.payTypeWechat = 2;
        w->sale.selectedButton = 4;
        w->pages.accessibleMode = true;
        w->openAlipay(7);
        // Compared without polling: openAlipay(7) has itself moved on to the wait popup when it
        // returns.
        QCOMPARE(w->pay.qrPopupKind, 2);
        // Drink key 4, payment type 2.
        QVERIFY(paymentLog().contains(QStringLiteral("Send CreateOrder 4 - 2")));
        QTRY_COMPARE_WITH_TIMEOUT(w->pay.qrPopupKind, 8, kWait);
        // The accessible popup shows row 1311 and leaves 1307, the row of the standard code,
        // hidden.
        QVERIFY(rowShown(1311));
        QVERIFY(!rowShown(1307));
    }

    // Follows one order from the wait popup to the painted code. It does not use qrShown(),
    // because the wait popup in between has to be checked as well.
    void qrCodeDecodes()
    {
        QVERIFY(sim.queue("query", {unpaid(), unpaid(), unpaid()}));
        w->pay.payTypeAli = 1;
        w->pay.payTypeWechat = 2;
        w->sale.selectedButton = 7;
        w->pay.payState = 1;
        w->useButton57(2);
        QCOMPARE(w->pay.qrPopupKind, 2); // the wait shows before anything else
        QVERIFY(rowShown(1307));
        QVERIFY(w->timerAnimWait->isActive());
        shot(QStringLiteral("payment_kind2_wait.png"));

        QTRY_COMPARE_WITH_TIMEOUT(w->pay.qrPopupKind, 3, kWait);
        const auto orders = sim.requests("order");
        QVERIFY(!orders.isEmpty());
        QVERIFY(orders.last().value("valid").toBool()); // body and digest as the service checks them
        const QString orderId = orders.last().value("orderId").toString();
        QCOMPARE(w->pay.orderId, orderId);
        // The simulator builds this text from the order it received: product is the drink key,
        // type the Alipay type set above.
        const QString expected = QStringLiteral("https://qr.example/pay?order=%1&product=7&type=1").arg(orderId);
        QCOMPARE(w->pay.qrText, expected);
        QVERIFY(paymentLog().contains(QStringLiteral("Save QrCode ") + expected));
        QCOMPARE(rowText(1306), plain(w->config.messages->value(150)) + QStringLiteral(" 180"));
        QVERIFY(rowShown(1308));
        // The same 180 seconds as the countdown in the title.
        QCOMPARE(w->timerClosePopupAli->interval(), 180000);
        // The wait pictures are painted into the same row as the code, so a running animation
        // would cover it.
        QVERIFY(!w->timerAnimWait->isActive());

        // The painted code, as the label shows it, read back by an independent decoder.
        const QString png = TestEnvironment::artifactPath(QStringLiteral("payment_qr_label.png"));
        QVERIFY(row(1307)->itemPic->pixmap(Qt::ReturnByValue).save(png));
        bool available = false;
        const QString decoded = decodeQr(png, &available);
        // Skipped only when zbarimg is not installed; a code it cannot read gives an empty string
        // and fails.
        if (available)
            QCOMPARE(decoded, expected);
        shot(QStringLiteral("payment_kind3_qr.png"));
        // The queries go on, one after each unpaid answer.
        QTRY_VERIFY_WITH_TIMEOUT(sim.requests("query").size() >= 1, kWait);
        // The timer runs only in the pause between an unpaid answer and the next query, so the
        // test polls for it. 3000 ms is the default pause restored by init().
        QTRY_VERIFY_WITH_TIMEOUT(w->timerSendOrderQuery->isActive(), kWait);
        QCOMPARE(w->timerSendOrderQuery->interval(), 3000);
    }

    // 180 → 179 shown; from 60 the wait pictures replace the code; 0 closes the popup.
    void countdown()
    {
        QVERIFY(sim.queue("query", {unpaid(), unpaid(), unpaid()}));
        QVERIFY(qrShown());
        // Called directly and checked at once: no events are processed in between, so the real
        // timer cannot add a tick of its own.
        w->counterTime();
        QCOMPARE(w->pay.qrCountdown, 179);
        QCOMPARE(rowText(1306), plain(w->config.messages->value(150)) + QStringLiteral(" 179"));
        // One tick takes 61 to 60, the first value at which the wait pictures start.
        w->pay.qrCountdown = 61;
        w->counterTime();
        QVERIFY(w->timerAnimWait->isActive());
        // Taken before the first wait picture is painted, to show that animWait() really replaces
        // the code.
        const QImage qr = row(1307)->itemPic->pixmap(Qt::ReturnByValue).toImage();
        w->animWait();
        QVERIFY(row(1307)->itemPic->pixmap(Qt::ReturnByValue).toImage() != qr);
        shot(QStringLiteral("payment_kind3_wait_pictures.png"));
        w->pay.qrCountdown = 0;
        w->counterTime();
        QCOMPARE(w->pay.qrPopupKind, 0);
        QVERIFY(w->ui->page_57->isHidden());
        QCOMPARE(w->pay.payState, 0);
        QVERIFY(w->pay.qrText.isEmpty());
    }

    // The accessible code shows the title without seconds until the first tick.
    void accessibleCountdown()
    {
        QVERIFY(sim.queue("query", {unpaid(), unpaid(), unpaid()}));
        QVERIFY(qrShown(true));
        QCOMPARE(rowText(1310), plain(w->config.messages->value(150)));
        w->counterTime();
        QCOMPARE(rowText(1310), plain(w->config.messages->value(150)) + QStringLiteral(" 179"));
    }

    // The cancel key does more than hide the popup: it marks the order as cancelled, stops the
    // queries, brings back page 1 and starts the return-home timer.
    void cancelRestoresPage()
    {
        // Enough unpaid answers to keep the simulator from reporting the order as paid before the
        // key is pressed.
        QVERIFY(sim.queue("query", {unpaid(), unpaid(), unpaid(), unpaid()}));
        QVERIFY(qrShown());
        w->useButton57(3);
        QVERIFY(paymentLog().contains(QStringLiteral("Delete Order by User")));
        QVERIFY(w->pay.orderCancelled);
        QCOMPARE(w->pay.qrPopupKind, 0);
        QVERIFY(w->ui->page_57->isHidden());
        QCOMPARE(w->pages.currentPage, 1);
        QVERIFY(w->timerTimerHome->isActive());
        QVERIFY(!w->timerSendOrderQuery->isActive());
    }

    // A paid answer queues the held selection; a paid answer after the popup went is
    // reported as not delivered instead of asking for a second payment.
    void paidQueuesSelection()
    {
        // One unpaid answer; the next query finds the queue empty and is answered as paid.
        QVERIFY(sim.queue("query", {unpaid()}));
        // Set before the order so that the first pause already lasts 50 ms instead of 3 s.
        w->pay.payTimings.queryPauseMs = 50;
        QVERIFY(qrShown());
        QTRY_VERIFY_WITH_TIMEOUT(w->link.commandPending, kWait);
        // Command 21 is the drink selection. Here it only has to be queued; no board takes it off
        // the queue.
        QCOMPARE(w->link.pendingCommand, 21);
        QVERIFY(paymentLog().contains(QStringLiteral("Start Delivery, Payment Success")));
        QVERIFY(!w->timerCounterTime->isActive());
        QVERIFY(!w->timerSendOrderQuery->isActive());
    }

    void paidAfterCancelIsNotQueued()
    {
        // The paid answer is held back for half a second, which leaves time to cancel while the
        // query is under way.
        QVERIFY(sim.queue("query", {PaySimProcess::answer(QJsonObject{{"success", true},
                                    {"data", QJsonObject{{"PaidSuccess", true}}}}, 200, 0.5)}));
        QVERIFY(qrShown());
        const QString orderId = w->pay.orderId;
        // The query has to be at the simulator before the cancel, because cancelling stops further
        // queries and no paid answer would come.
        QTRY_COMPARE_WITH_TIMEOUT(sim.requests("query").size(), 1, kWait);
        w->useButton57(3);
        QTRY_COMPARE_WITH_TIMEOUT(sim.requests("report").size(), 1, kWait);
        QVERIFY(!w->link.commandPending);
        // 401 is the result reported as "Delivery not available "; a delivered drink is 100.
        QCOMPARE(w->pay.dispenseResult, 401);
        QCOMPARE(sim.requests("report").first().value("orderId").toString(), orderId);
    }

    // ---- errors ----------------------------------------------------------------------------
    void refusals_data()
    {
        // A refused order ends in kind 4 and a refused query in kind 5. The log line is compared
        // whole, so the text of an unreadable reply has to follow the message. An empty QrCode is
        // refused even when isError is false.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("empty QrCode") << "order"
            << PaySimProcess::answer(QJsonObject{{"data", QJsonObject{{"isError", false}, {"OrderId", 1}, {"QrCode", ""}}}})
            << 4 << "ERROR CreateOrder";
        QTest::newRow("unreadable order") << "order" << PaySimProcess::rawAnswer("<html>") << 4
                                          << "ERROR CreateOrder <html>";
        QTest::newRow("refused query") << "query"
            << PaySimProcess::answer(QJsonObject{{"success", false}, {"data", QJsonObject{{"PaidSuccess", false}}}})
            << 5 << "ERROR OrderQuery";
    }
    void refusals()
    {
        QFETCH(QString, endpoint);
        QFETCH(QJsonObject, reply);
        QFETCH(int, kind);
        QFETCH(QString, logLine);
        QVERIFY(sim.queue(endpoint, {reply}));
        w->pay.payTypeAli = 1;
        w->pay.payState = 1;
        w->useButton57(2);
        QTRY_COMPARE_WITH_TIMEOUT(w->pay.qrPopupKind, kind, kWait);
        QVERIFY(paymentLog().contains(logLine));
        // The sale is given up, unlike after a time-out, where the order is sent again.
        QCOMPARE(w->pay.payState, 0);
        QVERIFY(rowShown(1313));
        QCOMPARE(w->timerClosePopupAli->interval(), 30000);
        QVERIFY(w->timerClosePopupAli->isActive());
        shot(QStringLiteral("payment_kind%1_refused.png").arg(kind));
    }

    // An HTTP error status puts the machine out of service at once, even during an order,
    // and stops the countdown so the popup stays.
    void httpErrorOutOfService()
    {
        QVERIFY(sim.queue("query", {PaySimProcess::rawAnswer("busy", 503)}));
        QVERIFY(qrShown());
        QTRY_COMPARE_WITH_TIMEOUT(w->pay.qrPopupKind, 6, kWait);
        QVERIFY(w->pay.payConnError);
        QVERIFY(!w->timerCounterTime->isActive());
        // Neither the countdown nor the close timer may run: a refusal closes after 30 s, but this
        // popup has to stay until a later connection check succeeds.
        QVERIFY(!w->timerClosePopupAli->isActive());
        QCOMPARE(w->timerCheckConnAli->interval(), 120000);
        QVERIFY(!paymentLog().filter(QStringLiteral("Service Unavailable")).isEmpty());
    }

    // Three time-outs of an order: retried twice at the second endpoint, then out of service.
    void orderTimeoutsReachSecondEndpoint()
    {
        // The answer takes 4 s against a time-out of 150 ms, so each of the three attempts runs
        // out.
        const QJsonObject slow = PaySimProcess::answer(QJsonObject{{"data", QJsonObject{{"QrCode", "late"}}}}, 200, 4);
        QVERIFY(sim.queue("order", {slow}));
        QVERIFY(sim.queue("soap", {slow, slow}));
        w->pay.payTimings.replyTimeoutMs = 150;
        w->pay.payTypeAli = 1;
        w->pay.payState = 1;
        w->useButton57(2);
        QTRY_COMPARE_WITH_TIMEOUT(w->pay.qrPopupKind, 6, kWait);
        QCOMPARE(paymentLog().count(QStringLiteral("Repeat CreateOrder")), 2);
        QVERIFY(paymentLog().contains(QStringLiteral("Connection Error")));
        const auto soap = sim.requests("soap");
        QCOMPARE(soap.size(), 2);
        // The retry sends the very same body as the first attempt; only the endpoint and the
        // content type differ.
        QCOMPARE(soap.first().value("body").toString(), sim.requests("order").first().value("body").toString());
        QCOMPARE(soap.first().value("contentType").toString(),
                 QStringLiteral("application/soap+xml; charset=utf-8"));
        // The count starts again at zero after giving up, so later failures are counted afresh.
        QCOMPARE(w->pay.payRetries, 0);
    }

    // ---- delivery report -------------------------------------------------------------------
    void reportCheckedByService_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("msg");
        QTest::newRow("delivered") << 100 << "Delivery Success";
        // The space at the end belongs to the message: both the log line and errorMsg are compared
        // with it.
        QTest::newRow("not available") << 401 << "Delivery not available ";
    }
    void reportCheckedByService()
    {
        QFETCH(int, result);
        QFETCH(QString, msg);
        // The report needs only an order number and a result, so both are set by hand without a
        // sale.
        w->pay.orderId = QStringLiteral("12345");
        w->pay.dispenseResult = result;
        // The log holds the answers of earlier exchanges too: the report's own answer is the next one.
        const int received = paymentLog().filter("Receive").size();
        w->sendReportRequest();
        QVERIFY(paymentLog().contains(QStringLiteral("Send ReportOrder ") + msg));
        QTRY_COMPARE_WITH_TIMEOUT(sim.requests("report").size(), 1, kWait);
        const QJsonObject r = sim.requests("report").first();
        // The simulator may list the request before its check is noted, so the record is fetched
        // again until it holds "valid".
        QTRY_VERIFY_WITH_TIMEOUT(sim.requests("report").first().contains("valid"), kWait);
        QVERIFY(sim.requests("report").first().value("valid").toBool());
        QCOMPARE(QJsonDocument::fromJson(r.value("body").toString().toUtf8()).object().value("errorMsg").toString(), msg);
        // Without waiting for the answer, the popup check below would pass before the window had
        // read it.
        QVERIFY(QTest::qWaitFor([&] { return paymentLog().filter("Receive").size() > received; }, kWait));
        QCOMPARE(w->pay.qrPopupKind, 0);
    }

    void reportRefused()
    {
        // success alone is not enough: with an empty data object the report counts as refused.
        QVERIFY(sim.queue("report", {PaySimProcess::answer(QJsonObject{{"success", true}, {"data", QJsonObject()}})}));
        w->pay.orderId = QStringLiteral("12345");
        w->pay.dispenseResult = 100;
        w->sendReportRequest();
        QTRY_COMPARE_WITH_TIMEOUT(w->pay.qrPopupKind, 5, kWait);
        QVERIFY(paymentLog().contains(QStringLiteral("ERROR ReportOrder")));
    }

    // ---- payment-system popup --------------------------------------------------------------
    void paymentSystemChoice_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::newRow("standard") << false;
        QTest::newRow("accessible") << true;
    }
    void paymentSystemChoice()
    {
        QFETCH(bool, accessible);
        w->config.qrPayEnabled = false;
        w->config.payPopupEnabled = true;
        w->pages.accessibleMode = accessible;
        // Set by hand to the state of a popup that holds a selection.
        w->pay.payPopupState = 1;
        w->openPopupPay(1);
        QVERIFY(!w->ui->page_58->isHidden());
        QCOMPARE(w->pay.payPopupKind, 1);
        QCOMPARE(w->pages.payPopupPage, 1);
        // Rows 1314 to 1319 are the standard choice and 1320 to 1325 the accessible one. 1326 to
        // 1330 belong to the wait popup and must still be hidden.
        const int first = accessible ? 1320 : 1314;
        for (int id = 1314; id <= 1330; ++id)
            QCOMPARE(rowShown(id), id >= first && id <= first + 5);
        QCOMPARE(rowText(first + 3), plain(w->config.messages->value(159)));
        QCOMPARE(rowText(first + 4), plain(w->config.messages->value(160)));
        QCOMPARE(rowText(first + 5), plain(w->config.messages->value(161)));
        shot(accessible ? QStringLiteral("paysystem_choice_accessible.png")
                        : QStringLiteral("paysystem_choice.png"));
    }

    void paymentSystemWait_data()
    {
        // Key and choice are different numbers: cash is key 1 but choice 0, the alternative system
        // is 2 in both. The choice corresponds to the payment field "00" or "02" sent to the
        // board.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("cancelKey");
        QTest::newRow("cash") << 1 << 0 << true;
        QTest::newRow("contactless") << 2 << 2 << false;
    }
    void paymentSystemWait()
    {
        QFETCH(int, key);
        QFETCH(int, choice);
        QFETCH(bool, cancelKey);
        w->config.qrPayEnabled = false;
        w->config.payPopupEnabled = true;
        w->pay.payPopupState = 1;
        // With two decimals the price 1.5 must appear as "1.50" in row 1329.
        w->pay.payPrice = 1.5;
        w->board.priceDecimals = 2;
        w->openPopupPay(1);
        w->useButton58(key);
        QCOMPARE(w->pay.payChoice, choice);
        // The key queues the selection at once; the wait popup is shown while the request is
        // pending.
        QVERIFY(w->link.commandPending);
        QCOMPARE(w->link.pendingCommand, 21);
        QCOMPARE(w->pay.payPopupKind, 2);
        QCOMPARE(rowText(1329), QStringLiteral("1.50"));
        QCOMPARE(rowShown(1330), cancelKey);
        for (int id = 1326; id <= 1329; ++id)
            QVERIFY(rowShown(id));
        // The row's tag is part of the name, so the two pictures do not overwrite each other.
        shot(QStringLiteral("paysystem_wait_%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
        // The cancel key does nothing for the alternative system, and closes the cash wait.
        w->useButton58(3);
        QCOMPARE(w->pay.payPopupKind, cancelKey ? 0 : 2);
        QCOMPARE(w->ui->page_58->isHidden(), cancelKey);
        if (cancelKey) {
            QCOMPARE(w->pay.payPopupState, 0);
            QCOMPARE(w->pages.currentPage, 1);
            QVERIFY(w->timerTimerHome->isActive());
        }
    }
};

VM_TEST_MAIN(TestPaymentWindow)
#include "tst_paymentwindow.moc"
