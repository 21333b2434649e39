// Touch handling of the main window: presses that reach the window itself (backgrounds,
// labels, outside an information popup), the press lock and the touch-error popup.
#include "mainwindow.h"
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
        if (touchSeen || portLent || touchLock) {
            if (debugTrace)
                qDebug() << "ANCORA IN TOCCO";
            return true;
        }
        touchSeen = true;
        if (touchError)
            resetTouch();
        if (!(payPopupKind == 2 || qrPopupKind != 0))
            timerTimerHome->start(homeTimeout);
        ui->page_43->hide();
        closePopup();
        touchLock = true;

        // Whether the press lies outside the panel of an information popup.
        const auto outside = [this, pos](int id) {
            ItemForm *item = itemAt(pageItems, id);
            if (!item)
                return true;
            const QRect frame(item->itemFrame->mapTo(this, QPoint(0, 0)), item->itemFrame->size());
            return !TouchFrame::contains(frame, pos);
        };

        const int page = currentPage;
        if (page == 12) {
            if (debugTrace)
                qDebug() << "Chiudo Lingua torno " << lastMenuPage;
            ui->page_12->hide();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
            drawPage(lastMenuPage);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
            openPageMem();
        } else if ((page >= 4 && page <= 8) || page == 46 || (page >= 50 && page <= 56)) {
            ui->page_13->hide();
            currentPage = lastMenuPage; // back to the page under the popup
        } else if (page == 13) {
            if (outside(319)) {
                if (debugTrace)
                    qDebug() << " chiudo Info da event ";
                ui->page_13->hide();
                if (dispensing) {
                    if (debugTrace)
                        qDebug() << "Chiudo info in erogazione ";
                    currentPage = lastMenuPage; // back to the page under the popup
                } else if (sugarPageFlag) {
                    drawPage(sugarPage);
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
                    if (sugarPage == 15)
                        ui->page_15->show();
                    else if (sugarPage == 24)
                        ui->page_24->show();
                } else {
                    if (debugTrace && lastMenuPage == 45)
                        qDebug() << "sono in personalizzazione ";
                    currentPage = lastMenuPage; // back to the page under the popup
                }
            }
        } else if ((page >= 19 && page <= 23) || page == 47) {
            if (debugTrace)
                qDebug() << "Chiudo info disabili";
            ui->page_27->hide();
            currentPage = lastMenuPage; // back to the page under the popup
        } else if (page == 27) {
            if (outside(646)) {
                ui->page_27->hide();
                currentPage = lastMenuPage; // back to the page under the popup
            }
        } else if (page == 33) {
            if (outside(782)) {
                sugarPageFlag = false;
                ui->page_45->show();
                ui->page_33->hide();
                currentPage = 45;
            }
        } else if (page == 35) {
            // A touch on the standby page leaves it exactly as its own key does.
            useButton35(0);
        } else if (page == 37) {
            if (outside(822)) {
                sugarPageFlag = false;
                ui->page_37->hide();
                currentPage = 34;
                QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
                ui->page_34->show();
            }
        }

        if (!touchLock) {
            if (qrPopupKind != 0 && qrPopupKind != 2 && qrPopupKind != 3 && qrPopupKind != 6)
                closePopupAli();
            if (!touchLock && ui->page_58->isVisibleTo(this)) {
                if (debugTrace)
                    qDebug() << "chiudo da qevent popup PAY " << payPopupPage << " - "
                             << lastMenuPage << " numero popup pay " << payPopupKind;
                if (payPopupKind != 2) {
                    payPopupState = 0;
                    closePopupPay();
                }
            }
        }
        timerResetTocco->start(kLockMs);
        return true;
    }

    if (e->type() == QEvent::MouseButtonRelease) {
        timerResetTocco->start(kLockMs);
        if (debugTrace)
            qDebug() << "Rilascio " << (touchSeen ? "true" : "false");
        timerRstEvent->start(kQuietMs);
        timerErrTouch->stop();
        if (touchError)
            timerResetTouch->start(kTouchErrorMs);
        return QWidget::event(e);
    }
    return QWidget::event(e);
}

void MainWindow::pressButton() {}

void MainWindow::releaseButton()
{
    if (touchError)
        timerResetTouch->start(kTouchErrorMs);
}

void MainWindow::resetTocco()
{
    if (debugTrace)
        qDebug() << "ResetTocco";
    timerResetTocco->stop();
    touchLock = false;
}

void MainWindow::rstEvent()
{
    // One shot: the quiet time counts from the last release only.
    timerRstEvent->stop();
    touchSeen = false;
}

void MainWindow::errTouch()
{
    timerErrTouch->stop();
    ItemForm *frame = itemAt(pageItems, CustomerPopups::AreaFrameItem);
    if (!frame)
        return;
    ui->page_39->setGeometry(0, 0, 1080, 1920);
    frame->itemFrame->show();

    QString path = imagePaths->value(1080);
    if (path.isEmpty() || path == QLatin1String("://QMZ/Image/img900.png"))
        path = QStringLiteral("://QMZ/Image/pouperroretouch.png");
    QPixmap picture(path);
    if (!picture.isNull() && !frame->itemFrame->size().isEmpty())
        picture = picture.scaled(frame->itemFrame->size(), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    frame->itemPic->setPixmap(picture);
    frame->itemPic->show();

    QString text = messages->value(136);
    if (text.isEmpty())
        text = QStringLiteral("Error Touch");
    frame->itemText1->setText(getStringVexo(text, 2813, frame->itemText1));
    frame->itemText1->show();
    frame->itemText1->raise();

    for (int id : {CustomerPopups::CancelKeyItem, CustomerPopups::ConfirmKeyItem,
                   CustomerPopups::CentreKeyItem}) {
        if (ItemForm *key = itemAt(pageItems, id))
            key->itemButton->hide();
    }
    ui->page_39->show();
    touchError = true;
}

void MainWindow::resetTouch()
{
    timerResetTouch->stop();
    if (touchError) {
        ui->page_39->hide();
        videoItem->setOpacity(1.0);
    }
    touchError = false;
}
