// Touch handling of the main window: presses that reach the window itself (backgrounds,
// labels, outside an information popup), the press lock and the touch-error popup.
#include "mainwindow.h"

#include "touchlog.h"
#include "ui_mainwindow.h"

#include "customerpopups.h"
#include "itemform.h"
#include "touchframe.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kLockMs = 999;          // press lock after a press or release
constexpr int kQuietMs = 300;         // quiet after a release before the next press counts
constexpr int kTouchErrorMs = 10000;  // touch-error popup stays after the last release

ItemForm *itemAt(const QList<ItemForm *> *items, int id)
{
    return items && id >= 0 && id < items->size() ? items->at(id) : nullptr;
}
}

bool MainWindow::event(QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        const QPointF pos = static_cast<QMouseEvent *>(e)->localPos();
        if (touch.touchSeen || link.portLent || touch.touchLock) {
            qCDebug(lcTouch) << "ANCORA IN TOCCO";
            return true;
        }
        touch.touchSeen = true;
        if (touch.touchError)
            resetTouch();
        if (!(pay.payPopupKind == 2 || pay.qrPopupKind != 0))
            timerTimerHome->start(config.homeTimeout);
        ui->page_43->hide();
        closePopup();
        touch.touchLock = true;

        // Whether the press lies outside the panel of an information popup.
        const auto outside = [this, pos](int id) {
            ItemForm *item = itemAt(pages.pageItems, id);
            if (!item)
                return true;
            const QRect frame(item->itemFrame->mapTo(this, QPoint(0, 0)), item->itemFrame->size());
            return !TouchFrame::contains(frame, pos);
        };

        const int page = pages.currentPage;
        if (page == 12) {
            qCDebug(lcTouch) << "Chiudo Lingua torno " << pages.lastMenuPage;
            ui->page_12->hide();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
            drawPage(pages.lastMenuPage);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
            openPageMem();
        } else if ((page >= 4 && page <= 8) || page == 46 || (page >= 50 && page <= 56)) {
            ui->page_13->hide();
            pages.currentPage = pages.lastMenuPage; // back to the page under the popup
        } else if (page == 13) {
            if (outside(319)) {
                qCDebug(lcTouch) << " chiudo Info da event ";
                ui->page_13->hide();
                if (sale.dispensing) {
                    qCDebug(lcTouch) << "Chiudo info in erogazione ";
                    pages.currentPage = pages.lastMenuPage; // back to the page under the popup
                } else if (sale.sugarPageFlag) {
                    drawPage(popups.sugarPage);
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
                    if (popups.sugarPage == 15)
                        ui->page_15->show();
                    else if (popups.sugarPage == 24)
                        ui->page_24->show();
                } else {
                    if (pages.lastMenuPage == 45)
                        qCDebug(lcTouch) << "sono in personalizzazione ";
                    pages.currentPage = pages.lastMenuPage; // back to the page under the popup
                }
            }
        } else if ((page >= 19 && page <= 23) || page == 47) {
            qCDebug(lcTouch) << "Chiudo info disabili";
            ui->page_27->hide();
            pages.currentPage = pages.lastMenuPage; // back to the page under the popup
        } else if (page == 27) {
            if (outside(646)) {
                ui->page_27->hide();
                pages.currentPage = pages.lastMenuPage; // back to the page under the popup
            }
        } else if (page == 33) {
            if (outside(782)) {
                sale.sugarPageFlag = false;
                ui->page_45->show();
                ui->page_33->hide();
                pages.currentPage = 45;
            }
        } else if (page == 35) {
            // A touch on the standby page leaves it exactly as its own key does.
            useButton35(0);
        } else if (page == 37) {
            if (outside(822)) {
                sale.sugarPageFlag = false;
                ui->page_37->hide();
                pages.currentPage = 34;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
                ui->page_34->show();
            }
        }

        if (!touch.touchLock) {
            if (pay.qrPopupKind != 0 && pay.qrPopupKind != 2 && pay.qrPopupKind != 3 && pay.qrPopupKind != 6)
                closePopupAli();
            if (!touch.touchLock && ui->page_58->isVisibleTo(this)) {
                qCDebug(lcTouch) << "chiudo da qevent popup PAY " << pages.payPopupPage << " - "
                                 << pages.lastMenuPage << " numero popup pay " << pay.payPopupKind;
                if (pay.payPopupKind != 2) {
                    pay.payPopupState = 0;
                    closePopupPay();
                }
            }
        }
        timerResetTocco->start(kLockMs);
        return true;
    }

    if (e->type() == QEvent::MouseButtonRelease) {
        timerResetTocco->start(kLockMs);
        qCDebug(lcTouch) << "Rilascio " << (touch.touchSeen ? "true" : "false");
        timerRstEvent->start(kQuietMs);
        timerErrTouch->stop();
        if (touch.touchError)
            timerResetTouch->start(kTouchErrorMs);
        return QWidget::event(e);
    }
    return QWidget::event(e);
}

// The item keys' press signal lands here and does nothing: a touch acts on release (releaseButton).
void MainWindow::pressButton() {}

void MainWindow::releaseButton()
{
    if (touch.touchError)
        timerResetTouch->start(kTouchErrorMs);
}

void MainWindow::resetTocco()
{
    qCDebug(lcTouch) << "ResetTocco";
    timerResetTocco->stop();
    touch.touchLock = false;
}

void MainWindow::rstEvent()
{
    // One shot: the quiet time counts from the last release only.
    timerRstEvent->stop();
    touch.touchSeen = false;
}

void MainWindow::errTouch()
{
    timerErrTouch->stop();
    ItemForm *frame = itemAt(pages.pageItems, CustomerPopups::AreaFrameItem);
    if (!frame)
        return;
    ui->page_39->setGeometry(0, 0, 1080, 1920);
    frame->itemFrame->show();

    QString path = config.imagePaths->value(1080);
    if (path.isEmpty() || path == QLatin1String("://QMZ/Image/img900.png"))
        path = QStringLiteral("://QMZ/Image/pouperroretouch.png");
    QPixmap picture(path);
    if (!picture.isNull() && !frame->itemFrame->size().isEmpty())
        picture = picture.scaled(frame->itemFrame->size(), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    frame->itemPic->setPixmap(picture);
    frame->itemPic->show();

    QString text = config.messages->value(136);
    if (text.isEmpty())
        text = QStringLiteral("Error Touch");
    frame->itemText1->setText(getStringVexo(text, 2813, frame->itemText1));
    frame->itemText1->show();
    frame->itemText1->raise();

    for (int id : {CustomerPopups::CancelKeyItem, CustomerPopups::ConfirmKeyItem,
                   CustomerPopups::CentreKeyItem}) {
        if (ItemForm *key = itemAt(pages.pageItems, id)) {
            key->itemButton->hide();
            key->itemText1->hide();   // no key offered, no caption
        }
    }
    ui->page_39->show();
    touch.touchError = true;
}

void MainWindow::resetTouch()
{
    timerResetTouch->stop();
    if (touch.touchError) {
        ui->page_39->hide();
        videoItem->setOpacity(1.0);
    }
    touch.touchError = false;
}
