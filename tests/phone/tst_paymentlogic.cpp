// The payment client's rules without a window or a network: request bodies and URLs, the
// validation digest and its file, the reply readers, the time-out policy, the QR countdown
// and the QR painting (decoded back by an independent reader).
#include "locations.h"
#include "paymentreplyreader.h"
#include "paymentrequests.h"
#include "paymentretrypolicy.h"
#include "paymentvalidation.h"
#include "qrcountdown.h"
#include "qrpainter.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using Query = PaymentReplyReader::Query;
using Order = PaymentReplyReader::Order;
using Action = PaymentRetryPolicy::Action;
// Lets these enums travel through QVariant, which addColumn and QFETCH need for their column
// types. The macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(PaymentReplyReader::Query)
Q_DECLARE_METATYPE(PaymentReplyReader::Order::Status)
Q_DECLARE_METATYPE(PaymentRetryPolicy::Action)

namespace {
// JSON written with single quotes, for readable rows.
QByteArray j(const char *text)
{
    // Every single quote is replaced, so a row cannot contain an apostrophe inside a value.
    return QByteArray(text).replace('\'', '"');
}

QStringList keysInOrder(const QString &body)
{
    // Member names in the order they stand in the text (QJsonObject sorts its keys).
    QStringList keys;
    // A name counts only when its opening quote directly follows a brace or comma. Text inside an
    // escaped value has a backslash there, as in ,\"errorCode\", and is not mistaken for a member.
    const QRegularExpression re(QStringLiteral("[{,]\"([A-Za-z]+)\":"));
    auto it = re.globalMatch(body);
    while (it.hasNext())
        keys << it.next().captured(1);
    return keys;
}

// Decodes a picture with zbarimg, an independent QR reader; empty when none is installed.
QString decodeQr(const QString &png, bool *available)
{
    // Availability is reported apart from the text, so the caller can tell a missing tool, which
    // skips the test, from a picture that could not be read, which fails it.
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    *available = !zbar.isEmpty();
    if (zbar.isEmpty())
        return QString();
    QProcess p;
    // With --raw the tool prints the bare text without the symbol type in front of it; -q
    // suppresses its statistics.
    p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    if (!p.waitForFinished(20000))
        return QString();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Removes just the line end the tool adds after the symbol, so the result can be compared
    // exactly.
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}
}

// Checks the static helpers of the payment client with tables of input and expected result: the
// _data slot fills the rows and the slot of the same name runs once for each. Apart from the
// validation files, the QR pictures and the optional zbarimg process, nothing outside the program
// is involved.
class TestPaymentLogic : public QObject
{
    Q_OBJECT
private slots:
    // Also runs before each data row, so a validation file written by one row cannot satisfy the
    // check of the next.
    void init() { TestEnvironment::current().freshRoot(); }

    // ---- request bodies ------------------------------------------------------------------
    void orderBody_data()
    {
        QTest::addColumn<QString>("sn");
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("body");
        // The product number goes out as a JSON string and the payment type as a number; the
        // service's format depends on that difference.
        QTest::newRow("plain") << "PVHN73920481526" << 7 << 2
            << "{\"machineSn\":\"PVHN73920481526\",\"productID\":\"7\",\"paymentType\":2,"
               "\"validation\":\"V\"}";
        // Two levels of escaping: the serial number is A"B\C, its JSON form is A\"B\\C, and the
        // C++ literal escapes each of those characters once more.
        QTest::newRow("quote and backslash escaped") << "A\"B\\C" << 12 << 1
            << "{\"machineSn\":\"A\\\"B\\\\C\",\"productID\":\"12\",\"paymentType\":1,"
               "\"validation\":\"V\"}";
        QTest::newRow("control characters escaped") << QString("a\nb\x01") << 1 << 3
            << "{\"machineSn\":\"a\\nb\\u0001\",\"productID\":\"1\",\"paymentType\":3,"
               "\"validation\":\"V\"}";
    }
    void orderBody()
    {
        QFETCH(QString, sn);
        QFETCH(int, product);
        QFETCH(int, type);
        QFETCH(QString, body);
        const QString built = PaymentRequests::orderBody(sn, product, type, QStringLiteral("V"));
        // The exact text pins the compact form and the escapes; reading it back afterwards shows
        // that the escapes stand for the original values.
        QCOMPARE(built, body);
        // The body reads back as the same values, in the documented member order.
        const QJsonObject o = QJsonDocument::fromJson(built.toUtf8()).object();
        QCOMPARE(o.value("machineSn").toString(), sn);
        QCOMPARE(o.value("productID").toString(), QString::number(product));
        QCOMPARE(o.value("paymentType").toInt(), type);
        QCOMPARE(keysInOrder(built),
                 QStringList({"machineSn", "productID", "paymentType", "validation"}));
    }

    void reportBody_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("msg");
        // Result 0 is reported as a success, the same as 100.
        QTest::newRow("none yet") << 0 << "12345" << "OK" << "Delivery Success";
        QTest::newRow("delivered") << 100 << "12345" << "OK" << "Delivery Success";
        QTest::newRow("credit") << 400 << "12345" << "ERROR" << "Insufficient Credit";
        // The trailing blank belongs to the message. It is part of the digest text too, so
        // trimming it in one place only would make the two disagree.
        QTest::newRow("not available, trailing blank") << 401 << "12345" << "ERROR"
                                                      << "Delivery not available ";
        QTest::newRow("delivery error, trailing blank") << 402 << "12345" << "ERROR"
                                                       << "Delivery Error ";
        // Pasted in without escaping, this id would close its string and add a second errorCode
        // member. Escaped, it is one odd value.
        QTest::newRow("hostile order id") << 100 << "1\",\"errorCode\":\"OK" << "OK"
                                          << "Delivery Success";
    }
    void reportBody()
    {
        QFETCH(int, result);
        QFETCH(QString, orderId);
        QFETCH(QString, code);
        QFETCH(QString, msg);
        const auto outcome = PaymentRequests::outcome(result);
        QCOMPARE(outcome.errorCode, code);
        QCOMPARE(outcome.errorMsg, msg);
        const QString ts = QStringLiteral("2026-12-17 05:00:00");
        const QString body = PaymentRequests::reportBody(orderId, ts, QStringLiteral("V"), outcome);
        const QJsonObject o = QJsonDocument::fromJson(body.toUtf8()).object();
        // A repeated name would be merged when the object is read, so this count alone cannot show
        // one. The key list below is taken from the text and would.
        QCOMPARE(o.size(), 5);
        QCOMPARE(o.value("orderId").toString(), orderId);
        QCOMPARE(o.value("errorMsg").toString(), msg);
        QCOMPARE(keysInOrder(body),
                 QStringList({"orderId", "timeStamp", "validation", "errorCode", "errorMsg"}));
        // The trailing-blank and quote cases included, the body has to stay on a single line.
        QVERIFY(!body.contains(QLatin1Char('\n')));
    }

    // The digest is taken of the raw values, blanks and quotes included.
    void validationTexts_data()
    {
        // The texts are built while the table is filled, so the rows test the text builders and
        // the digest together.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("md5");
        QTest::newRow("order") << PaymentRequests::orderValidationText("PVHN73920481526", 7, 2)
                               << "ce79754d141ef96ae20c87a6eb87e998";
        // The quote and the backslash go into the digest as they are, not in the JSON form the
        // body uses, and the message of result 401 adds its trailing blank.
        QTest::newRow("report, trailing blank, raw quote")
            << PaymentRequests::reportValidationText("ORD\"1\\", "2026-12-17 05:00:00",
                                                     PaymentRequests::outcome(401))
            << "0e4544c9a6193c7a8a96aaa481bbe851";
        QTest::newRow("report ok")
            << PaymentRequests::reportValidationText("12345", "2026-12-17 05:00:00",
                                                     PaymentRequests::outcome(100))
            << "03bf5a6041d06dfaf0f198a80886878b";
    }
    void validationTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, md5);
        // A fresh root does not have to contain this folder, and without it the validation comes
        // back empty.
        QDir().mkpath(Locations::home());
        // The file is only the carrier of the text, so the report rows can go through the order
        // file as well.
        QCOMPARE(PaymentValidation::validation(text, PaymentValidation::orderFile()), md5);
        QFile f(Locations::path(PaymentValidation::orderFile()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file must hold exactly the digested bytes: one extra line end would give a different
        // MD5.
        QCOMPARE(f.readAll(), text.toUtf8()); // no newline added
    }

    // A file that cannot be written gives the empty validation.
    void validationUnwritable()
    {
        // a folder that does not exist
        QCOMPARE(PaymentValidation::validation("x-1-2", "/home/pc/missing/md5sumRP.txt"), QString());
        // a folder where the file should be
        QVERIFY(QDir().mkpath(Locations::path(PaymentValidation::reportFile())));
        // The target path is a directory now, so opening it for writing fails even for a user with
        // full rights. The empty result is the caller's only sign of the failure.
        QCOMPARE(PaymentValidation::validation("x-1-2", PaymentValidation::reportFile()), QString());
    }

    void urls()
    {
        const QString base = QStringLiteral("http://127.0.0.1:8909");
        QCOMPARE(PaymentRequests::connectionTestUrl(base, "PVHN73920481526"),
                 base + "/api/v1/paymentTypes/PVHN73920481526");
        // Creating an order and reporting on it share one path, the report adding the order id
        // after the slash. The query uses a different path, which starts with a small s.
        QCOMPARE(PaymentRequests::createOrderUrl(base), base + "/api/v1/SaleOrders/");
        QCOMPARE(PaymentRequests::orderQueryUrl(base, "12345"), base + "/api/v1/saleOrderInfo/12345");
        QCOMPARE(PaymentRequests::reportUrl(base, "12345"), base + "/api/v1/SaleOrders/12345");
        // An order id from the service cannot climb out of its path or add a query.
        QCOMPARE(PaymentRequests::orderQueryUrl(base, "../x?y=1"),
                 base + "/api/v1/saleOrderInfo/..%2Fx%3Fy%3D1");
        // The base ends in a slash here and the result still has a single one before ws.
        QCOMPARE(PaymentRequests::retryUrl("http://10.0.0.5/"),
                 QStringLiteral("http://10.0.0.5/ws/vobrapi.dll/soap/IQZRPaymentAPI"));
    }

    // ---- reply readers -------------------------------------------------------------------
    void paymentTypes_data()
    {
        // A reply is usable when at least one of the two known codes is found; the numbers of a
        // code that was not found stay 0. Codes are matched with exact case.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<bool>("aliFound");
        QTest::addColumn<int>("ali");
        QTest::addColumn<bool>("wechatFound");
        QTest::addColumn<int>("wechat");
        QTest::newRow("both")
            << j("{'data':[{'PaymentCode':'Alipay','PayType':1},{'PaymentCode':'WechatPay','PayType':2}]}")
            << true << true << 1 << true << 2;
        QTest::newRow("only WechatPay")
            << j("{'data':[{'PaymentCode':'WechatPay','PayType':5}]}")
            << true << false << 0 << true << 5;
        QTest::newRow("alipay in lower case matches nothing")
            << j("{'data':[{'PaymentCode':'alipay','PayType':1}]}")
            << false << false << 0 << false << 0;
        QTest::newRow("neither")
            << j("{'data':[{'PaymentCode':'Card','PayType':3}]}")
            << false << false << 0 << false << 0;
        // The list is read to its end and the last match wins, so 7 replaces 1.
        QTest::newRow("later element overwrites")
            << j("{'data':[{'PaymentCode':'Alipay','PayType':1},{'PaymentCode':'Alipay','PayType':7}]}")
            << true << true << 7 << false << 0;
        // Found and number are separate facts: the entry counts as found, and the reply as usable,
        // although its type is 0.
        QTest::newRow("missing PayType is 0")
            << j("{'data':[{'PaymentCode':'Alipay'}]}") << true << true << 0 << false << 0;
        QTest::newRow("empty array") << j("{'data':[]}") << false << false << 0 << false << 0;
        QTest::newRow("no data") << j("{'success':true}") << false << false << 0 << false << 0;
        QTest::newRow("data not an array") << j("{'data':{'PaymentCode':'Alipay'}}")
                                           << false << false << 0 << false << 0;
        QTest::newRow("empty body") << QByteArray() << false << false << 0 << false << 0;
        QTest::newRow("not json") << QByteArray("<html>") << false << false << 0 << false << 0;
        QTest::newRow("top-level array") << j("[{'PaymentCode':'Alipay','PayType':1}]")
                                         << false << false << 0 << false << 0;
        // 1e300 is valid JSON but does not fit an int, so it is read as 0 like a missing number.
        QTest::newRow("huge PayType is 0")
            << j("{'data':[{'PaymentCode':'Alipay','PayType':1e300}]}") << true << true << 0
            << false << 0;
    }
    void paymentTypes()
    {
        QFETCH(QByteArray, body);
        const auto t = PaymentReplyReader::paymentTypes(body);
        // QTEST compares the value with the column of that name in the current row.
        QTEST(t.usable(), "usable");
        QTEST(t.aliFound, "aliFound");
        QTEST(t.ali, "ali");
        QTEST(t.wechatFound, "wechatFound");
        QTEST(t.wechat, "wechat");
    }

    // Good needs a non-empty text in QrCode and an isError that is either missing or the boolean
    // false. Order id and QR text are handed over only with Good; otherwise both are empty.
    void orderReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Order::Status>("status");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("qr");
        // The service may send the id as a number or as text; both end up as text, here "12345".
        QTest::newRow("order id as a number")
            << j("{'data':{'isError':false,'OrderId':12345,'QrCode':'weixin://x'}}")
            << Order::Good << "12345" << "weixin://x";
        QTest::newRow("order id as text, isError missing")
            << j("{'data':{'OrderId':'A-7','QrCode':'q'}}") << Order::Good << "A-7" << "q";
        // A missing id does not spoil the order, so callers must be ready for a Good order with an
        // empty id.
        QTest::newRow("order id missing") << j("{'data':{'QrCode':'q'}}") << Order::Good << ""
                                          << "q";
        QTest::newRow("empty QrCode refused although isError is false")
            << j("{'data':{'isError':false,'OrderId':1,'QrCode':''}}") << Order::Refused << ""
            << "";
        QTest::newRow("isError true")
            << j("{'data':{'isError':true,'OrderId':1,'QrCode':'q'}}") << Order::Refused << ""
            << "";
        // The number 1 is not taken as a boolean, and a flag that cannot be understood counts as
        // an error.
        QTest::newRow("isError not a boolean")
            << j("{'data':{'isError':1,'OrderId':1,'QrCode':'q'}}") << Order::Refused << ""
            << "";
        QTest::newRow("QrCode not text")
            << j("{'data':{'OrderId':1,'QrCode':5}}") << Order::Refused << "" << "";
        QTest::newRow("no data object") << j("{'OrderId':1,'QrCode':'q'}") << Order::Refused
                                        << "" << "";
        // Unreadable is for bodies that do not parse at all. Valid JSON without a data object, as
        // in the row before, is Refused.
        QTest::newRow("empty body") << QByteArray() << Order::Unreadable << "" << "";
        QTest::newRow("cut body") << j("{'data':{'QrCode':'q'") << Order::Unreadable << ""
                                  << "";
    }
    void orderReply()
    {
        QFETCH(QByteArray, body);
        const Order o = PaymentReplyReader::order(body);
        QTEST(o.status, "status");
        QTEST(o.orderId, "orderId");
        QTEST(o.qrText, "qr");
    }

    void queryReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Query>("result");
        // PaidSuccess is decisive: once it is the boolean true, the success member no longer
        // matters.
        QTest::newRow("paid whatever success says")
            << j("{'success':false,'data':{'PaidSuccess':true}}") << Query::Paid;
        QTest::newRow("paid") << j("{'success':true,'data':{'PaidSuccess':true}}") << Query::Paid;
        QTest::newRow("unpaid") << j("{'success':true,'data':{'PaidSuccess':false}}")
                                << Query::Pending;
        QTest::newRow("unpaid, PaidSuccess missing") << j("{'success':true,'data':{}}")
                                                     << Query::Pending;
        // Only the boolean counts as payment. The text 'true' leaves the order pending, so nothing
        // is treated as paid on a wrongly typed member.
        QTest::newRow("PaidSuccess as text is not paid")
            << j("{'success':true,'data':{'PaidSuccess':'true'}}") << Query::Pending;
        QTest::newRow("refused") << j("{'success':false,'data':{'PaidSuccess':false}}")
                                 << Query::Refused;
        // Without a true success member the answer is Refused, and bodies that do not parse end
        // the same way; there is no separate result for them.
        QTest::newRow("success missing") << j("{'data':{}}") << Query::Refused;
        QTest::newRow("empty") << QByteArray() << Query::Refused;
        QTest::newRow("garbage") << QByteArray("{{") << Query::Refused;
    }
    void queryReply()
    {
        QFETCH(QByteArray, body);
        QTEST(PaymentReplyReader::query(body), "result");
    }

    void reportReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << j("{'success':true,'data':true}") << true;
        // An object is not enough: both members must be the boolean true.
        QTest::newRow("data must be the boolean true") << j("{'success':true,'data':{}}") << false;
        QTest::newRow("data false") << j("{'success':true,'data':false}") << false;
        QTest::newRow("success false") << j("{'success':false,'data':true}") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void reportReply()
    {
        QFETCH(QByteArray, body);
        QTEST(PaymentReplyReader::reportAccepted(body), "accepted");
    }

    // ---- time-outs -----------------------------------------------------------------------
    void retryPolicy_data()
    {
        // The input is the request kind and the time-outs counted so far; the result carries the
        // new count, the log line and a delay for the next connection check, 0 for none.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("retries");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("log");
        QTest::addColumn<int>("checkMs");
        QTest::newRow("order, first") << 1 << 0 << Action::RepeatCreateOrder << 1 << "Repeat CreateOrder" << 0;
        QTest::newRow("order, second") << 1 << 1 << Action::RepeatCreateOrder << 2 << "Repeat CreateOrder" << 0;
        // The third time-out in a row gives up: the count goes back to 0 and the next check waits
        // 120000 ms, two minutes. The two before it repeat the order and count 0 to 1, then 1 to
        // 2.
        QTest::newRow("order, third") << 1 << 2 << Action::OutOfService << 0 << "Connection Error" << 120000;
        QTest::newRow("query, first") << 3 << 0 << Action::RepeatQuery << 1 << "" << 0;
        QTest::newRow("query, third") << 3 << 2 << Action::OutOfService << 0 << "Connection Error" << 120000;
        // A report is not repeated; its first time-out already ends the sale.
        QTest::newRow("report") << 4 << 0 << Action::EndAfterReport << 1 << "" << 0;
        QTest::newRow("test, first") << 100 << 0 << Action::CheckAgain << 1 << "repeat 1" << 3000;
        QTest::newRow("test, second") << 100 << 1 << Action::CheckAgain << 2 << "repeat 2" << 3000;
        QTest::newRow("test, third") << 100 << 2 << Action::OutOfService << 0 << "Connection Error" << 120000;
        // Giving up is tied to the count of 2. A query that arrives with 5 does not match it and
        // gets the short 3000 ms check, with the count going on to 6.
        QTest::newRow("beyond three") << 3 << 5 << Action::CheckAgain << 6 << "repeat 6" << 3000;
    }
    void retryPolicy()
    {
        QFETCH(int, kind);
        QFETCH(int, retries);
        const auto d = PaymentRetryPolicy::onTimeout(kind, retries);
        QTEST(d.action, "action");
        QTEST(d.retries, "after");
        QTEST(d.logLine, "log");
        QTEST(d.checkConnMs, "checkMs");
    }

    // ---- countdown -----------------------------------------------------------------------
    void countdown_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("wait");
        // Each tick takes one off the seconds left and says whether to close the window or start
        // the wait display.
        QTest::newRow("first tick") << 180 << false << 179 << false;
        // The wait flag is raised only on the step from 61 to 60, so it comes once; the next row
        // shows it off again at 59.
        QTest::newRow("one minute left") << 61 << false << 60 << true;
        QTest::newRow("wait already on") << 60 << false << 59 << false;
        // Reaching 0 does not close yet. The next tick, which finds 0, does, so a countdown from
        // 180 closes on tick 181.
        QTest::newRow("last second") << 1 << false << 0 << false;
        QTest::newRow("nothing left closes") << 0 << true << 0 << false;
        // When closing, the value is handed back unchanged and not counted down further.
        QTest::newRow("below zero closes") << -3 << true << -3 << false;
    }
    void countdown()
    {
        QFETCH(int, left);
        const auto s = QrCountdown::tick(left);
        QTEST(s.close, "close");
        QTEST(s.value, "value");
        QTEST(s.startWait, "wait");
    }

    // ---- QR painting ---------------------------------------------------------------------
    // A 21-module symbol on a 400 x 400 area: modules of 400/23, the symbol starting at (s, s).
    void qrGeometry()
    {
        const QString text = QStringLiteral("HELLO");
        // 21 modules a side is the smallest QR symbol, enough for five letters.
        QCOMPARE(QrPainter::symbolSize(text), 21);
        // The divisor is 23 because a border of one module is kept on each side of the 21. That
        // gives about 17.39 pixels a module.
        const double s = QrPainter::moduleSize(21, 400, 400);
        QCOMPARE(s, 400.0 / 23.0);
        QImage img(400, 400, QImage::Format_RGB32);
        // Red is a colour the painter does not use, so any pixel it missed would show in the
        // checks below.
        img.fill(Qt::red);
        QPainter p(&img);
        QVERIFY(QrPainter::paint(&p, 400, 400, text));
        p.end();
        QCOMPARE(img.pixelColor(int(s / 2), int(s / 2)), QColor(Qt::white));    // border
        // 1.5 modules is pixel 26, the middle of the first symbol module, which spans about 17.4
        // to 34.8. The border check above reads pixel 8, well inside the first 17.
        QCOMPARE(img.pixelColor(int(s * 1.5), int(s * 1.5)), QColor(Qt::black)); // finder corner
        // The symbol ends at 22 modules, about pixel 382, so 399 lies in the margin.
        QCOMPARE(img.pixelColor(399, 399), QColor(Qt::white));                  // right/bottom margin
        // On an area that is not square the shorter side sets the module size, or the symbol would
        // be cut off.
        QCOMPARE(QrPainter::moduleSize(21, 400, 300), 300.0 / 23.0);
    }

    void qrDecodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::newRow("payment link") << "https://qr.alipay.com/bax01234567890abcdef" << QSize(500, 500);
        QTest::newRow("wechat, small label") << "weixin://wxpay/bizpayurl?pr=AbCdEf1" << QSize(240, 240);
        QTest::newRow("unicode") << QString::fromUtf8("订单 12345 ✓") << QSize(480, 480);
        // The trailing x keeps the text from being digits only. With 600 x 480 the symbol also has
        // to fit an area wider than it is high.
        QTest::newRow("long, wide label") << QString(300, QLatin1Char('7')) + "x" << QSize(600, 480);
    }
    void qrDecodes()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        // The image is deliberately relevant as created: its pixels are not initialised, so
        // paint() has to cover the whole area, margins included, for the saved picture to be
        // readable.
        QImage img(size, QImage::Format_RGB32);
        QPainter p(&img);
        QVERIFY(QrPainter::paint(&p, size.width(), size.height(), text));
        p.end();
        // The row name becomes the file name, blanks turned into underscores and commas dropped:
        // "wechat, small label" gives qr_wechat_small_label.png.
        const QString file = TestEnvironment::artifactPath(
            QStringLiteral("qr_%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')
                                               .remove(',')));
        QVERIFY(img.save(file));
        bool available = false;
        const QString decoded = decodeQr(file, &available);
        // Comes after the painting and saving checks, so these still count on a machine without
        // the reader.
        if (!available)
            QSKIP("zbarimg (zbar-tools) is not installed");
        QCOMPARE(decoded, text);
    }

    void qrTooLong()
    {
        // 8000 letters exceed what even the largest QR symbol can hold. symbolSize() says so with
        // 0, which callers must not use as a module count.
        const QString text(8000, QLatin1Char('a'));
        QCOMPARE(QrPainter::symbolSize(text), 0);
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        QPainter p(&img);
        QVERIFY(!QrPainter::paint(&p, 100, 100, text));
        p.end();
        // Although paint() returned false, the area is white and not red: a text that does not fit
        // clears what was there before, so no old symbol stays visible.
        QCOMPARE(img.pixelColor(50, 50), QColor(Qt::white));
    }
};

VM_TEST_MAIN(TestPaymentLogic)
#include "tst_paymentlogic.moc"
