// The customer popups drawn over the current page: the dispensing-area popup (page 39),
// the water-module popup (page 61) and the insufficient-credit popup (page 44). What each
// condition shows comes from CustomerPopups; these members put it on the pages.
#include "mainwindow.h"

#include "popupslog.h"
#include "ui_mainwindow.h"

#include "configpaths.h"
#include "customerpopups.h"
#include "itemform.h"
#include "languagetable.h"
#include "mediaplayer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QMediaPlaylist>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
// Returns null for a missing list, a negative id or an id past the end, so callers can look up
// several items and test the pointers together afterwards.
ItemForm *itemAt(const QList<ItemForm *> *items, int id)
{
    return items && id >= 0 && id < items->size() ? items->at(id) : nullptr;
}

// Scales the picture to the largest size that fits with its proportions kept: 400x200 in a 200x200
// area becomes 200x100. A picture that cannot be loaded comes back null, and an empty target size
// leaves it unscaled, as scaling to nothing would lose it.
QPixmap fitted(const QString &path, const QSize &size)
{
    QPixmap picture(path);
    if (picture.isNull() || size.isEmpty())
        return picture;
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Embedded media ("://...") are played through Qt's resource scheme, files as files.
QUrl mediaUrl(const QString &path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return QUrl::fromLocalFile(path);
    QString rest = path;
    while (rest.startsWith(QLatin1Char(':')) || rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return QUrl(QStringLiteral("qrc:///") + rest);
}
}

// --- Dispensing-area popup ---------------------------------------------------------------

void MainWindow::openPopup(int condition)
{
    // Runs before the condition is examined, so page 58 is hidden even when the call only closes
    // the popup or finds nothing to show.
    if (config.payPopupEnabled)
        ui->page_58->hide();
    // Condition 0 closes the popup. Unlike resetPopup(), it leaves the drink selection alone and
    // queues no command.
    if (condition == 0) {
        timerResetPopup->stop();
        popups.popupWaiting = false;
        ui->page_39->hide();
        videoItem->setOpacity(1.0);
        return;
    }
    ItemForm *frame = itemAt(pages.pageItems, CustomerPopups::AreaFrameItem);
    // The frame may still be null here; zeros stand in for its values until the joint check below
    // returns.
    auto popup = CustomerPopups::areaPopup(condition, frame ? frame->getPix() : 0,
                                           frame ? frame->getText1() : 0,
                                           frame ? frame->getFont1() : 0);
    ItemForm *cancel = itemAt(pages.pageItems, CustomerPopups::CancelKeyItem);
    ItemForm *confirm = itemAt(pages.pageItems, CustomerPopups::ConfirmKeyItem);
    ItemForm *centre = itemAt(pages.pageItems, CustomerPopups::CentreKeyItem);
    if (!popup || !frame || !cancel || !confirm || !centre)
        return; // no such condition, or the pages are not built yet

    // Set only once all the items are known to exist, so an early return never leaves the flag
    // raised without a popup.
    popups.popupWaiting = true;
    frame->itemPic2->hide();
    cancel->itemPic->hide();
    confirm->itemPic->hide();

    const QString picture = config.imagePaths->value(popup->image);
    // Keep this ahead of the drawing: the image and message are read from the popup again below,
    // not from the values looked up for this call.
    CustomerPopups::coverGaps(*popup, frame->getPix(), !LanguageTable::isFiller(*config.messages, popup->message),
                              !picture.isEmpty() && picture != ConfigPaths::placeholderImage());
    frame->itemPic->setPixmap(fitted(config.imagePaths->value(popup->image), frame->itemFrame->size()));
    frame->itemPic->show();
    // A negative message number means no text and must not reach the table lookup.
    frame->itemText1->setText(getStringVexo(popup->message < 0 ? QString() : config.messages->value(popup->message),
                                            popup->style, frame->itemText1));
    frame->itemText1->show();
    frame->itemText1->raise(); // the message stays readable over the picture

    // The keys' captions in the panel's language now, which may not be the one the pages were
    // built in.
    for (ItemForm *key : {cancel, confirm, centre})
        key->itemText1->setText(getString(messageText(key->getText1()), key->getFont1(), 0, key->itemText1));

    // Either the cancel and confirm pair or the centre key is offered, never both. Buttons and
    // captions are switched together, since they are separate widgets.
    const bool twoKeys = popup->keys == CustomerPopups::Keys::CancelAndConfirm;
    cancel->itemButton->setVisible(twoKeys);
    confirm->itemButton->setVisible(twoKeys);
    centre->itemButton->setVisible(!twoKeys);
    // A key's caption belongs to the key: the centre key lies over the other two, and captions
    // of keys that are not offered would stand on top of each other.
    cancel->itemText1->setVisible(twoKeys);
    confirm->itemText1->setVisible(twoKeys);
    centre->itemText1->setVisible(!twoKeys);

    ui->page_39->setGeometry(0, 0, 1080, 1920);
    ui->page_39->show();
    ui->page_39->setWindowModality(Qt::WindowModal);
    ui->page_39->raise();
    // The video is dimmed almost to nothing behind the popup; both condition 0 and resetPopup()
    // bring it back to 1.0.
    videoItem->setOpacity(0.05);
    frame->itemFrame->show();

    // Starting a timer that already runs begins its interval again, so a popup replacing another
    // gets its full time.
    timerResetPopup->start(popup->duration == CustomerPopups::Duration::PopupTime ? config.popupTime
                                                                                  : config.popupTime2);
}

// Closes the popup and also gives up the current selection, handing a command to the link through
// its pending fields.
void MainWindow::resetPopup()
{
    timerResetPopup->stop();
    // Must come before the next line: with drink 3 selected, 3 is saved and the selection becomes
    // 255. Swapped, the 255 would be saved and the 3 lost.
    sale.savedDrink = sale.selectedDrink;
    sale.selectedDrink = 255;
    link.pendingCommand = 21;
    link.commandPending = true;
    popups.popupWaiting = false;
    ui->page_39->hide();
    videoItem->setOpacity(1.0);
}

// --- Water-module popup ------------------------------------------------------------------

void MainWindow::openPopupAcq(int condition)
{
    // These timers stop even if the frame is missing and the function returns early;
    // closePopupAcq() does not start them again.
    timerTimerHome->stop();
    timerCheckDisponibile->stop();
    timerChangeStandby->stop();
    if (pages.accessibleMode && !sale.dispensing && !sale.dispensing2)
        videoItem->hide();

    ItemForm *frame = itemAt(pages.pageItems, CustomerPopups::WaterFrameItem);
    if (!frame)
        return;
    // One offset moves both text and picture: with bases 200 and 50, an offset of 2 gives text 202
    // and picture 52. Entries in the two tables must therefore keep the same order.
    const int offset = CustomerPopups::waterOffset(condition);
    const int text = frame->getText1() + offset;
    const int picture = frame->getPix1() + offset;

    frame->itemText1->setText(getString(config.messages->value(text), frame->getFont1(), 0,
                                        frame->itemText1));
    const QString path = config.imagePaths->value(picture);
    qCDebug(lcPopups) << "Media " << path << " " << "indice " << picture;

    QLabel *area = frame->itemPic2;
    switch (CustomerPopups::waterMedium(path)) {
    case CustomerPopups::Medium::Movie:
        popupMovie->setFileName(path);
        // Stopping first makes the start below play from the first frame, even if the movie was
        // still running.
        popupMovie->stop();
        area->setMovie(popupMovie);
        area->show();
        popupMovie->start();
        break;
    case CustomerPopups::Medium::Picture:
        area->setPixmap(fitted(path, area->size()));
        area->show();
        break;
    case CustomerPopups::Medium::Video:
        // The video is not drawn in the label; its item only borrows the label's size and
        // position.
        popupVideoItem->setSize(area->size());
        // the page goes to the top left corner of the screen just below
        popupVideoItem->setPos(area->mapTo(ui->page_61, QPoint(0, 0)));
        // Without clearing, index 0 would still be the video of an earlier popup.
        popupPlaylist->clear();
        popupPlaylist->addMedia(mediaUrl(path));
        popupPlaylist->setCurrentIndex(0);
        popupVideoItem->show();
        popupPlayer->play();
        break;
    // No medium is loaded, but the frame's picture and text still appear below.
    case CustomerPopups::Medium::None:
        break;
    }
    frame->itemPic->show();
    frame->itemText1->show();
    frame->itemText1->raise();

    ui->page_61->setGeometry(0, 0, 1080, 1920);
    ui->page_61->show();
    ui->page_61->raise();
}

// Stops movie and player alike, so nobody has to remember which medium was opened.
void MainWindow::closePopupAcq()
{
    qCDebug(lcPopups) << "Close popup acqua";
    popupMovie->stop();
    popupPlayer->stop();
    popupVideoItem->hide();
    ui->page_61->hide();
}

// --- Insufficient-credit popup -----------------------------------------------------------

void MainWindow::openPopupC()
{
    timerOpenPopupC->stop();
    qCDebug(lcPopups) << "popup credito " << board.statusWord;
    const CustomerPopups::CreditPopup popup = CustomerPopups::creditPopup(board, sale, config);
    if (!popup.open)
        return;
    if (popup.hidePayChoice)
        ui->page_58->hide();
    drawPage(44);
    // Handles waiting events for up to 100 ms, so other slots may run in the middle of this
    // function. The status byte tested below is read after that and may differ from the one the
    // popup was chosen with.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    ui->page_44->show();
    ui->page_44->raise();
    qCDebug(lcPopups) << "Bevanda richiesta da erogare " << board.statusByte10;
    // With any other value no closing time is set here, and the page stays up until something else
    // closes it.
    if (board.statusByte10 == 0)
        timerClosePopup->start(popup.displayMs);
}

// Stopping the timer keeps an old timeout from closing a popup opened later. Page 58, if it was
// hidden on opening, is not shown again here.
void MainWindow::closePopup()
{
    timerClosePopup->stop();
    ui->page_44->hide();
}
