// QR payment on the main window: the client of the payment web service (connection test,
// order creation, order query, delivery report, time-outs), the QR popup (page 57) and the
// payment-system popup (page 58). The rules live in the plain classes of this folder; these
// members send, read and show.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "clock.h"
#include "frontendglobals.h"
#include "itemform.h"
#include "paymentreplyreader.h"
#include "paymentrequests.h"
#include "paymentretrypolicy.h"
#include "paymentvalidation.h"
#include "qrcountdown.h"
#include "qrpainter.h"

#include <QGraphicsVideoItem>
#include <QLabel>
#include <QNetworkReply>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {
// Rows of page 57 (QR popup).
constexpr int kQrFirstRow = 1293;
constexpr int kQrLastRow = 1313;
constexpr int kQrTitleRow = 1306;
constexpr int kQrPictureRow = 1307;
constexpr int kQrCancelRow = 1308;
constexpr int kQrAccTitleRow = 1310;
constexpr int kQrAccPictureRow = 1311;
constexpr int kQrAccCancelRow = 1312;
constexpr int kQrErrorRow = 1313;
// Rows of page 58 (payment-system popup).
constexpr int kPayFirstRow = 1314;
constexpr int kPayLastRow = 1330;
constexpr int kPayWaitRow = 1326;
constexpr int kPayTitleRow = 1327;
constexpr int kPayTextRow = 1328;
constexpr int kPayPriceRow = 1329;
constexpr int kPayCancelRow = 1330;

// Pictures and texts of the popups (image and language tables).
constexpr int kPicWait1 = 1091;
constexpr int kPicWait2 = 1092;
constexpr int kPicError = 1093;
constexpr int kPicWaitCashless = 1097;
constexpr int kPicWaitCash = 1098;
constexpr int kMsgScan = 150;
constexpr int kStyleCancelledWait = 2820;
constexpr int kStyleErrorTitle = 2821;

const char kNeutralPicture[] = "://QMZ/Image/img900.png";

// A reply read into the payment log stays one line of bounded length: the service's text
// can neither add lines to the log nor fill it.
constexpr int kLoggedBodyChars = 300;
// A reply body beyond this is not a reply of this service.
constexpr qint64 kMaxReplyBytes = 1 << 20;

QString oneLine(const QByteArray &body)
{
    // A character takes at most four bytes in UTF-8, so 1200 bytes hold at least 300 characters of
    // a longer body. A character split at the cut falls beyond those 300 and is dropped below.
    QString text = QString::fromUtf8(body.left(kLoggedBodyChars * 4));
    for (QChar &c : text) {
        // Line feeds, carriage returns, tabs and the other ASCII control characters become spaces,
        // which keeps the log entry on one line.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    // The mark comes on top of the limit, so the longest result is 303 characters.
    if (text.size() > kLoggedBodyChars)
        text = text.left(kLoggedBodyChars) + QStringLiteral("...");
    return text;
}

// Keeps the proportions: a 200x100 picture for a 100x100 label becomes 100x50. A picture that did
// not load, or a label without a size, gives the picture back unscaled.
QPixmap fitted(const QString &path, const QSize &size)
{
    QPixmap picture(path);
    if (picture.isNull() || size.isEmpty())
        return picture;
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
}

// --- rows -----------------------------------------------------------------------------------

void MainWindow::hidePaymentRows(int first, int last)
{
    // Both ends are included, and numbers without an item are skipped, so a range may have gaps.
    for (int id = first; id <= last; ++id) {
        if (ItemForm *item = pageItem(id))
            item->itemFrame->hide();
    }
}

void MainWindow::showPaymentRows(int first, int last)
{
    for (int id = first; id <= last; ++id) {
        if (ItemForm *item = pageItem(id)) {
            item->itemFrame->show();
            // Rows are raised in ascending order, so where frames overlap the higher row number
            // ends up on top.
            item->itemFrame->raise();
        }
    }
}

void MainWindow::setPaymentText(int row, int message, int style, const QString &suffix)
{
    ItemForm *item = pageItem(row);
    if (!item)
        return;
    // A negative style means the row's own font; style 0 is a real style and is used as given.
    const int s = style >= 0 ? style : item->getFont1();
    item->itemText1->setText(getString(config.messages->value(message) + suffix, s, 0, item->itemText1));
}

void MainWindow::setPaymentPicture(QLabel *label, int picture)
{
    // The picture is scaled to the label's size at this moment, so the label needs its final size
    // before the call.
    if (label)
        label->setPixmap(fitted(config.imagePaths->value(picture), label->size()));
}

QLabel *MainWindow::qrPictureLabel(int row) const
{
    ItemForm *item = pageItem(row);
    // Null when the row has no item; setPaymentPicture accepts that, other callers must test it.
    return item ? item->itemPic : nullptr;
}

// --- connection check -----------------------------------------------------------------------

void MainWindow::setAlipyOk()
{
    timerSetAlipyOk->stop();
    pay.payReady = true;
    // The check runs after an earlier failure or when payServerOk asks for it, and not while a
    // selection is held (payState other than 0).
    if (!((pay.payConnError || pay.payServerOk) && config.qrPayEnabled && pay.payState == 0))
        return;
    // Without pages there is nothing to show a result on, so the check stays due and the
    // first return home runs it.
    if (!pages.pagesBuilt)
        return;
    // Cleared before the test so that one request for a check leads to one test.
    pay.payServerOk = false;
    checkConnAli();
    // The out-of-service popup goes up again while the test is under way. openAlipay(6) leaves the
    // reply time-out just armed by checkConnAli running; a usable answer takes the popup away in
    // connectionTestReply.
    if (pay.payConnError)
        openAlipay(6);
}

void MainWindow::checkConnAli()
{
    // Leaves before the timer is stopped, so a check already scheduled stays scheduled.
    if (!pages.pagesBuilt)
        return;
    timerCheckConnAli->stop();
    const QString url = PaymentRequests::connectionTestUrl(config.serverUrl, config.machineSn);
    writeLogAlipay(QStringLiteral("Send Connection test ") + url);
    // erroreConnAli has no reply to look at when it runs, so it learns from this field which
    // request went unanswered. The other senders set it for the same reason.
    pay.payRequest = PaymentRequests::ConnectionTest;
    payExchange.get(PaymentRequests::ConnectionTest, url);
    timerErroreConnAli->start(pay.payTimings.replyTimeoutMs);
}

// --- requests -------------------------------------------------------------------------------

void MainWindow::sendOrderRequest(int paymentType, int button)
{
    pay.payServerOk = false;
    // Zero means that no result is recorded for this order yet; orderQueryReply relies on it to
    // report a late payment once.
    pay.dispenseResult = 0;
    // Puts the wait picture up before the request goes out. The number of the payment type is not
    // kept by the popup, so it must come in as an argument.
    openAlipay(2);
    // Computed from the same machine, button and payment type as the body below; a change to one
    // of the two calls must be made in the other as well.
    const QString validation = PaymentValidation::validation(
        PaymentRequests::orderValidationText(config.machineSn, button, paymentType), PaymentValidation::orderFile());
    const QString body = PaymentRequests::orderBody(config.machineSn, button, paymentType, validation);
    const QString url = PaymentRequests::createOrderUrl(config.serverUrl);
    writeLogAlipay(QStringLiteral("Send CreateOrder ") + QString::number(button) + QStringLiteral(" - ")
                   + QString::number(paymentType));
    writeLogAlipay(url + QLatin1Char(' ') + body);
    // Kept so that erroreConnAli can repeat the order with the very same text, validation
    // included.
    pay.lastRequestBody = body;
    pay.payRequest = PaymentRequests::CreateOrder;
    payExchange.post(PaymentRequests::CreateOrder, url, body.toUtf8());
    timerErroreConnAli->start(pay.payTimings.replyTimeoutMs);
}

void MainWindow::sendOrderQuery()
{
    // The next query is scheduled from the reply or the time-out of this one, so the pause between
    // queries starts after an answer and not after the send.
    timerSendOrderQuery->stop();
    // The order number comes from the latest good createOrderReply, which must have stored it
    // before the first query.
    const QString url = PaymentRequests::orderQueryUrl(config.serverUrl, pay.orderId);
    writeLogAlipay(QStringLiteral("Send OrderQuery ") + url);
    pay.payRequest = PaymentRequests::OrderQuery;
    payExchange.get(PaymentRequests::OrderQuery, url);
    timerErroreConnAli->start(pay.payTimings.replyTimeoutMs);
}

void MainWindow::sendReportRequest()
{
    endCode();
    // Taken once and used for both the validation and the body; reading the clock twice could give
    // two different seconds and a validation that does not match.
    const QString timeStamp = Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The outcome is derived from dispenseResult, so callers set that field before they call.
    const PaymentRequests::Outcome outcome = PaymentRequests::outcome(pay.dispenseResult);
    const QString validation = PaymentValidation::validation(
        PaymentRequests::reportValidationText(pay.orderId, timeStamp, outcome), PaymentValidation::reportFile());
    const QString body = PaymentRequests::reportBody(pay.orderId, timeStamp, validation, outcome);
    const QString url = PaymentRequests::reportUrl(config.serverUrl, pay.orderId);
    writeLogAlipay(QStringLiteral("Send ReportOrder ") + outcome.errorMsg);
    writeLogAlipay(QStringLiteral("Send ") + url + QLatin1Char(' ') + body);
    pay.lastRequestBody = body;
    pay.payRequest = PaymentRequests::Report;
    payExchange.post(PaymentRequests::Report, url, body.toUtf8());
}

// --- replies --------------------------------------------------------------------------------

void MainWindow::replyFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    // Deletion waits for the event loop, so the reply can still be read in the rest of this
    // method.
    reply->deleteLater();
    // Each reply is read as the answer to its own request; one that a later request has
    // replaced (a time-out retry, a new test) is left unread.
    const PaymentExchange::Tag tag = payExchange.tagOf(reply);
    if (tag.kind == 0 || !tag.current)
        return;

    // Stopped after the tag test on purpose: a reply that has been replaced must not disarm the
    // time-out of the request that replaced it.
    timerErroreConnAli->stop();
    if (reply->error() != QNetworkReply::NoError) {
        writeLogAlipay(oneLine(reply->errorString().toUtf8()));
        // A transport error goes straight to out of service without using up retries. The check
        // timer started below schedules the next attempt.
        pay.payConnError = true;
        openAlipay(6);
        timerAnimWait->stop();
        timerSendOrderQuery->stop();
        timerCheckConnAli->start(pay.payTimings.outOfServiceCheckMs);
        return;
    }
    timerCheckConnAli->stop();
    // Reads at most 1 MiB (1048576 bytes); the rest of a longer body is left unread and goes with
    // the reply.
    const QByteArray body = reply->read(kMaxReplyBytes);
    // A connection test is left out because its answer may still be unusable, and because
    // connectionTestReply needs the old payConnError to know whether it has to leave the
    // out-of-service popup.
    if (tag.kind != PaymentRequests::ConnectionTest) {
        pay.payConnError = false;
        pay.payRetries = 0;
    }
    switch (tag.kind) {
    case PaymentRequests::ConnectionTest: return connectionTestReply(body);
    case PaymentRequests::CreateOrder: return createOrderReply(body);
    case PaymentRequests::OrderQuery: return orderQueryReply(body);
    case PaymentRequests::Report: return reportReply(body);
    default: return;
    }
}

void MainWindow::connectionTestReply(const QByteArray &body)
{
    writeLogAlipay(QStringLiteral("Receive ") + oneLine(body));
    const PaymentReplyReader::PaymentTypes types = PaymentReplyReader::paymentTypes(body);
    if (!types.usable()) {
        // Counted as a failed test by the time-out handling.
        writeLogAlipay(QStringLiteral("Error from server"));
        // replyFinished has already stopped this timer. Starting it again lets the unusable answer
        // run into the same retry counting as a missing one.
        timerErroreConnAli->start(pay.payTimings.replyTimeoutMs);
        return;
    }
    // A type the answer does not mention keeps its earlier value instead of falling to zero.
    if (types.aliFound)
        pay.payTypeAli = types.ali;
    if (types.wechatFound)
        pay.payTypeWechat = types.wechat;
    pay.payRetries = 0;
    // Undoes the hiding done by openAlipay(6), and is skipped when the label does not exist.
    if (lPay) {
        lPay->show();
        lPay->raise();
    }
    if (pay.payConnError) {
        pay.payConnError = false;
        writeLogAlipay(QStringLiteral("Exit Connection Error"));
        backHome(false);
    }
}

void MainWindow::createOrderReply(const QByteArray &body)
{
    writeLogAlipay(QStringLiteral("Receive ") + oneLine(body));
    // Emptied before the answer is read, so a refused order cannot leave the previous order's code
    // behind.
    pay.qrText.clear();
    const PaymentReplyReader::Order order = PaymentReplyReader::order(body);
    if (order.status == PaymentReplyReader::Order::Unreadable)
        writeLogAlipay(QStringLiteral("ERROR CreateOrder ") + oneLine(body));
    // Unreadable and refused answers end in the same popup; an unreadable one has its body logged
    // as an error too.
    if (order.status != PaymentReplyReader::Order::Good) {
        writeLogAlipay(QStringLiteral("ERROR CreateOrder"));
        timerErroreConnAli->stop();
        timerAnimWait->stop();
        openAlipay(4);
        return;
    }
    pay.orderId = order.orderId;
    pay.qrText = order.qrText;
    // openAlipay draws from pay.qrText, so the text must be stored first. When drawing fails it
    // calls itself with kind 4, which is why qrPopupKind is tested afterwards and not the kind
    // passed in.
    openAlipay(pages.accessibleMode ? 8 : 3);
    if (pay.qrPopupKind != 3 && pay.qrPopupKind != 8)
        return; // the code could not be drawn: the order-refused popup shows instead
    // A cancel left over from an earlier order would otherwise end this one at its first Pending
    // answer.
    pay.orderCancelled = false;
    sendOrderQuery();
    // sendOrderQuery has just armed this timer with the same length; this start merely begins the
    // interval again.
    timerErroreConnAli->start(pay.payTimings.replyTimeoutMs);
}

void MainWindow::orderQueryReply(const QByteArray &body)
{
    writeLogAlipay(QStringLiteral("Receive ") + oneLine(body));
    switch (PaymentReplyReader::query(body)) {
    case PaymentReplyReader::Query::Paid:
        writeLogAlipay(QStringLiteral("Start Delivery, Payment Success"));
        timerSendOrderQuery->stop();
        timerCounterTime->stop();
        // The held selection decides the command: payState 1 queues 21 and payState 2 queues 22.
        // closePopupAli and the error popups set payState to 0, which leads to the other branch.
        if (pay.payState == 1 || pay.payState == 2) {
            link.pendingCommand = pay.payState == 1 ? 21 : 22;
            link.commandPending = true;
        } else {
            // Paid after the popup had gone (cancel or countdown raced the payment): the held
            // selection is gone, so nothing is dispensed and the service is told so, rather
            // than the customer being asked to pay again.
            if (pay.dispenseResult == 0 && !pay.orderId.isEmpty()) {
                // Set before the report because its outcome is built from this value. Being
                // non-zero, it also keeps a second Paid answer from sending a second report.
                pay.dispenseResult = 401;
                sendReportRequest();
            }
        }
        return;
    case PaymentReplyReader::Query::Pending:
        // The customer cancelled while a query was still unanswered. Its answer ends the polling
        // here, and the flag is used up so that it does not touch the next order.
        if (pay.orderCancelled) {
            timerSendOrderQuery->stop();
            pay.orderCancelled = false;
            writeLogAlipay(QStringLiteral("Delete Order by User"));
            closePopupAli();
        } else if (pay.qrPopupKind == 3 || pay.qrPopupKind == 8) {
            // Queries go on only while the customer can still pay from the code on screen.
            timerSendOrderQuery->start(pay.payTimings.queryPauseMs);
        }
        return;
    case PaymentReplyReader::Query::Refused:
        writeLogAlipay(QStringLiteral("ERROR OrderQuery"));
        // The countdown is stopped before the error popup opens; otherwise a later tick would
        // write the scan text over the error title.
        timerCounterTime->stop();
        timerSendOrderQuery->stop();
        timerErroreConnAli->stop();
        timerAnimWait->stop();
        openAlipay(5);
        return;
    }
}

void MainWindow::reportReply(const QByteArray &body)
{
    writeLogAlipay(QStringLiteral("Receive ") + oneLine(body));
    // An accepted report needs no screen change, so whatever is shown stays.
    if (PaymentReplyReader::reportAccepted(body))
        return;
    writeLogAlipay(QStringLiteral("ERROR ReportOrder"));
    timerSendOrderQuery->stop();
    timerErroreConnAli->stop();
    timerAnimWait->stop();
    openAlipay(5);
}

void MainWindow::erroreConnAli()
{
    timerErroreConnAli->stop();
    timerCheckConnAli->stop();
    timerAnimWait->stop();
    timerSendOrderQuery->stop();
    // The policy decides from the kind of the last request and the failures so far. Its new count
    // must be stored, or the next time-out would be judged as the first one again.
    const PaymentRetryPolicy::Decision d = PaymentRetryPolicy::onTimeout(pay.payRequest, pay.payRetries);
    pay.payRetries = d.retries;
    if (!d.logLine.isEmpty())
        writeLogAlipay(d.logLine);
    switch (d.action) {
    case PaymentRetryPolicy::Action::RepeatCreateOrder:
        // The repeat goes to the retry address in the SOAP form, with the body saved by the first
        // attempt. The time-out has to be armed here because sendOrderRequest is not passed again.
        payExchange.postSoap(PaymentRequests::CreateOrder, PaymentRequests::retryUrl(config.payRetryBaseUrl),
                             pay.lastRequestBody.toUtf8());
        timerErroreConnAli->start(pay.payTimings.replyTimeoutMs);
        timerAnimWait->start(PaymentRetryPolicy::kAnimMs);
        break;
    case PaymentRetryPolicy::Action::RepeatQuery:
        // Nothing is sent yet; after the pause sendOrderQuery arms its own time-out.
        timerSendOrderQuery->start(pay.payTimings.queryPauseMs);
        break;
    case PaymentRetryPolicy::Action::EndAfterReport:
        pay.orderCancelled = false;
        closePopupAli();
        break;
    case PaymentRetryPolicy::Action::OutOfService:
        // Set before the popup opens and kept until a usable connection test, so setAlipyOk and
        // connectionTestReply know that there is an error to leave.
        pay.payConnError = true;
        openAlipay(6);
        timerCheckConnAli->start(pay.payTimings.outOfServiceCheckMs);
        break;
    case PaymentRetryPolicy::Action::CheckAgain:
        // A failed test that does not yet count as out of service is repeated after checkRetryMs
        // without a popup.
        timerCheckConnAli->start(pay.payTimings.checkRetryMs);
        break;
    }
}

// --- QR popup -------------------------------------------------------------------------------

void MainWindow::openAlipay(int kind)
{
    timerClosePopupAli->stop();
    timerTimerHome->stop();
    timerCheckDisponibile->stop();
    // Stored before anything is drawn, because the nested calls below replace it and must have the
    // last word.
    pay.qrPopupKind = kind;
    if (config.payPopupEnabled)
        ui->page_58->hide();
    hidePaymentRows(kQrFirstRow, kQrLastRow);
    // The page to go back to is noted when the popup opens, not when its form changes; otherwise
    // closePopupAli could return to the popup itself.
    if (ui->page_57->isHidden()) {
        pages.qrPopupPage = pages.currentPage;
        drawPage(57);
        if (videoItem)
            videoItem->setOpacity(0.05);
    }

    switch (kind) {
    case 1:
        setPaymentText(1296, 147);
        setPaymentText(1297, 148);
        setPaymentText(1298, 149);
        showPaymentRows(1293, 1298);
        timerClosePopupAli->start(pay.payTimings.choiceCloseMs);
        pay.dispenseResult = 0;
        break;
    case 2:
        setPaymentText(kQrTitleRow, 151, pay.orderCancelled ? kStyleCancelledWait : -1);
        setPaymentPicture(qrPictureLabel(kQrPictureRow), kPicWait1);
        showPaymentRows(1305, 1307);
        pay.waitPhase = true;
        timerAnimWait->start(PaymentRetryPolicy::kAnimMs);
        break;
    case 3:
    case 8: {
        const bool accessible = kind == 8;
        // animWait writes into the same label as the code, so a tick after the drawing would cover
        // the code with a wait picture.
        timerAnimWait->stop();
        if (!showQrCode(accessible ? kQrAccPictureRow : kQrPictureRow)) {
            // A text beyond the largest QR code cannot be paid from: the order is refused.
            writeLogAlipay(QStringLiteral("ERROR CreateOrder"));
            openAlipay(4);
            // The nested call has already prepared and shown the page, so the steps below are
            // skipped.
            return;
        }
        pay.qrCountdown = QrCountdown::kStartSeconds;
        if (accessible) {
            setPaymentText(kQrAccTitleRow, kMsgScan);
            if (ItemForm *cancel = pageItem(kQrAccCancelRow))
                setPaymentText(kQrAccCancelRow, cancel->getText1());
            showPaymentRows(1309, 1312);
        } else {
            setPaymentText(kQrTitleRow, kMsgScan, -1, QLatin1Char(' ') + QString::number(pay.qrCountdown));
            if (ItemForm *cancel = pageItem(kQrCancelRow))
                setPaymentText(kQrCancelRow, cancel->getText1());
            showPaymentRows(1305, 1308);
        }
        // This timer and the countdown run side by side; closePopupAli stops both, whichever leads
        // to it.
        timerClosePopupAli->start(pay.payTimings.qrCloseMs);
        timerCounterTime->start(QrCountdown::kTickMs);
        writeLogAlipay(QStringLiteral("Save QrCode ") + oneLine(pay.qrText.toUtf8()));
        break;
    }
    case 4:
    case 5:
    case 6: {
        static const int errorText[] = {155, 153, 157};
        // The kind picks the text by its distance from 4: kind 4 gives 155, kind 5 gives 153 and
        // kind 6 gives 157.
        setPaymentText(kQrErrorRow, errorText[kind - 4]);
        setPaymentText(kQrTitleRow, kind == 6 ? 156 : 152, kStyleErrorTitle);
        setPaymentPicture(qrPictureLabel(kQrPictureRow), kPicError);
        showPaymentRows(1305, 1307);
        showPaymentRows(kQrErrorRow, kQrErrorRow);
        // Drops the held selection, so a payment confirmed after this is reported as not
        // dispensed.
        pay.payState = 0;
        if (kind == 6) {
            // Out of service stays until a good connection test; a countdown still running
            // would close it while presses are refused.
            timerCounterTime->stop();
            timerAnimWait->stop();
            if (lPay)
                lPay->hide();
        } else {
            timerClosePopupAli->start(pay.payTimings.choiceCloseMs);
        }
        break;
    }
    case 7: {
        // True when exactly one of the two types is non-zero. With 3 and 0 the order is sent at
        // once with type 3; with 3 and 5, or with 0 and 0, the choice rows are shown.
        const bool oneType = (pay.payTypeAli != 0) != (pay.payTypeWechat != 0);
        const int type = pay.payTypeAli != 0 ? pay.payTypeAli : pay.payTypeWechat;
        if (oneType && type > 0) {
            // sendOrderRequest opens the wait form through openAlipay(2), so this call must not go
            // on and show the choice.
            sendOrderRequest(type, sale.selectedButton);
            return;
        }
        setPaymentText(1302, 147);
        setPaymentText(1303, 148);
        setPaymentText(1304, 149);
        showPaymentRows(1299, 1304);
        timerClosePopupAli->start(pay.payTimings.choiceCloseMs);
        break;
    }
    default:
        return;
    }
    ui->page_57->show();
    ui->page_57->raise();
}

bool MainWindow::showQrCode(int row)
{
    QLabel *label = qrPictureLabel(row);
    // Without a label nothing can be drawn, and the answer tells just whether the text fits into a
    // QR code.
    if (!label)
        return QrPainter::symbolSize(pay.qrText) > 0;
    // A painter cannot work on a pixmap without a size, so each side is at least one pixel.
    QPixmap pixmap(qMax(1, label->width()), qMax(1, label->height()));
    QPainter painter(&pixmap);
    // PaintQr also ends the painter, which releases the pixmap before the label takes it. On
    // failure the label keeps its old picture.
    const bool painted = PaintQr(&painter, pixmap.width(), pixmap.height());
    if (!painted)
        return false;
    label->setPixmap(pixmap);
    label->show();
    return true;
}

bool MainWindow::PaintQr(QPainter *painter, int width, int height)
{
    const bool painted = QrPainter::paint(painter, width, height, pay.qrText);
    // Ended whether or not the drawing succeeded; the caller cannot paint with this painter
    // afterwards.
    painter->end();
    return painted;
}

void MainWindow::counterTime()
{
    // The tick works on a copy of the counter and returns the new value, which must be stored
    // below for the countdown to move.
    const QrCountdown::Step step = QrCountdown::tick(pay.qrCountdown);
    if (step.close) {
        timerCounterTime->stop();
        closePopupAli();
        return;
    }
    pay.qrCountdown = step.value;
    // From this step on the wait pictures replace the code while the countdown goes on, so the
    // code can no longer be scanned.
    if (step.startWait)
        timerAnimWait->start(PaymentRetryPolicy::kAnimMs);
    setPaymentText(pay.qrPopupKind == 3 ? kQrTitleRow : kQrAccTitleRow, kMsgScan, -1,
                   QLatin1Char(' ') + QString::number(pay.qrCountdown));
}

void MainWindow::animWait()
{
    // openAlipay(2) shows the first picture with the phase set to true, so the first tick flips it
    // to false and shows the second.
    pay.waitPhase = !pay.waitPhase;
    // The accessible code sits on its own row; the wait pictures take its place there.
    const int row = pay.qrPopupKind == 8 ? kQrAccPictureRow : kQrPictureRow;
    setPaymentPicture(qrPictureLabel(row), pay.waitPhase ? kPicWait1 : kPicWait2);
}

void MainWindow::useButton57(int button)
{
    switch (button) {
    case 1:
    case 2:
        // Tests the bit with value 8: flags of 12 open the other popup, flags of 4 send the order.
        if (board.statusFlags1112 & 8)
            openPopupC();
        else
            sendOrderRequest(button == 1 ? pay.payTypeWechat : pay.payTypeAli, sale.selectedButton);
        break;
    case 3:
        // Stays set after the popup closes, for a query whose answer is still on its way. That
        // answer is then taken as the end of the order by orderQueryReply.
        pay.orderCancelled = true;
        sale.snackStep = 0;
        timerEndCode->stop();
        timerSendOrderQuery->stop();
        writeLogAlipay(QStringLiteral("Delete Order by User"));
        closePopupAli();
        break;
    default:
        break;
    }
}

void MainWindow::closePopupAli()
{
    // Stopping the timers ends retries, polling and the countdown together. A request already sent
    // is not aborted, so its reply can still reach replyFinished.
    for (QTimer *t : {timerErroreConnAli, timerCheckConnAli, timerAnimWait, timerSendOrderQuery,
                      timerClosePopupAli, timerCounterTime})
        t->stop();
    if (videoItem)
        videoItem->setOpacity(1.0);
    // A call without an open popup, as after a late answer, must not change the current page or
    // drop a selection.
    if (pay.qrPopupKind > 0) {
        pay.payState = 0;
        ui->page_57->hide();
        pages.currentPage = pages.qrPopupPage;
        // openAlipay stopped the return-home timer, so it has to be started again here.
        timerTimerHome->start(config.homeTimeout);
    }
    pay.qrPopupKind = 0;
    // Replaces the code on both rows, so an old order's code cannot appear when the popup opens
    // next time.
    const QPixmap neutral(QString::fromLatin1(kNeutralPicture));
    for (int row : {kQrPictureRow, kQrAccPictureRow}) {
        if (QLabel *label = qrPictureLabel(row))
            label->setPixmap(neutral);
    }
    pay.qrText.clear();
}

// --- payment-system popup -------------------------------------------------------------------

void MainWindow::openPopupPay(int kind)
{
    timerTimerHome->stop();
    timerCheckDisponibile->stop();
    hidePaymentRows(kPayFirstRow, kPayLastRow);
    // As with page 57, the page to return to is kept from the first opening; the change from
    // choice to wait happens with the page already visible.
    if (ui->page_58->isHidden()) {
        pages.payPopupPage = pages.currentPage;
        drawPage(58);
    }
    if (videoItem)
        videoItem->setOpacity(0.05);
    pay.payPopupKind = kind;

    if (kind == 1) {
        // The two layouts are six rows each with the texts in the last three: 1314 to 1319 with
        // texts from 1317, or 1320 to 1325 with texts from 1323.
        const int first = pages.accessibleMode ? 1320 : 1314;
        setPaymentText(first + 3, 159);
        setPaymentText(first + 4, 160);
        setPaymentText(first + 5, 161);
        showPaymentRows(first, first + 5);
    } else if (kind == 2) {
        ItemForm *wait = pageItem(kPayWaitRow);
        // useButton58 stores the choice before it opens this form; the value 2 picks the wait that
        // has no cancel row.
        const bool alternative = pay.payChoice == 2;
        // The wait's picture is the row's background: its whole frame, as the QR rows use it.
        setPaymentPicture(wait ? wait->itemPic : nullptr, alternative ? kPicWaitCashless : kPicWaitCash);
        if (wait) {
            wait->itemPic->setAlignment(Qt::AlignCenter);
            wait->itemPic->show();
        }
        if (alternative) {
            setPaymentText(kPayTitleRow, 162, 2833);
            setPaymentText(kPayTextRow, 163, 2834);
        } else {
            setPaymentText(kPayTitleRow, 164, 2835);
            setPaymentText(kPayTextRow, 165, 2834);
            setPaymentText(kPayCancelRow, 167, 2838);
        }
        // The price follows the board's decimals: 1.5 with two decimals reads "1.50". A negative
        // count is treated as zero.
        if (ItemForm *price = pageItem(kPayPriceRow))
            price->itemText1->setText(getString(QString::number(pay.payPrice, 'f', qMax(0, board.priceDecimals)),
                                                price->getFont1(), 0, price->itemText1));
        showPaymentRows(kPayWaitRow, kPayPriceRow);
        if (!alternative)
            showPaymentRows(kPayCancelRow, kPayCancelRow); // over the wait's background
    } else {
        return;
    }
    ui->page_58->show();
    ui->page_58->raise();
}

void MainWindow::useButton58(int button)
{
    switch (button) {
    case 1:
    case 2:
        pay.payChoice = button == 1 ? 0 : 2;
        // Here the command is queued as soon as the system is chosen, unlike the QR payment, which
        // waits for the Paid answer. A state other than 1 or 2 queues nothing.
        if (pay.payPopupState == 1 || pay.payPopupState == 2) {
            link.pendingCommand = pay.payPopupState == 1 ? 21 : 22;
            link.commandPending = true;
        }
        openPopupPay(2);
        break;
    case 3:
        // The alternative system's wait has no cancel: the reader already holds the sale.
        if (pay.payChoice == 2)
            break;
        sale.snackStep = 0;
        timerEndCode->stop();
        // Cleared before closing, because closePopupPay starts the return-home timer just when
        // this state is 0.
        pay.payPopupState = 0;
        closePopupPay();
        break;
    default:
        break;
    }
}

void MainWindow::closePopupPay()
{
    ui->page_58->hide();
    // Only a popup that was open has a page to give back.
    if (pay.payPopupKind != 0)
        pages.currentPage = pages.payPopupPage;
    timerClosePopupPayTimer->stop();
    pay.creditCheck = false;
    if (videoItem)
        videoItem->setOpacity(1.0);
    pay.payPopupKind = 0;
    // With a state still set the sale goes on after the popup, so the return-home timer is left
    // stopped.
    if (pay.payPopupState == 0)
        timerTimerHome->start(config.homeTimeout);
}

void MainWindow::closePopupPayTimer()
{
    // Ends the sale as the cancel button does, but without testing payChoice, so the wait without
    // a cancel row is ended too.
    pay.payPopupState = 0;
    sale.snackStep = 0;
    timerEndCode->stop();
    closePopupPay();
}
