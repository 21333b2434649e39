// The pages off the customer's selection path: the standby page 35 (slideshow picture, credit
// and display boxes), the insufficient-credit popup 44 and the contents of the machine-state
// popups 67, 68 and 69 (media, texts and background by popup kind). The closing timers of the
// machine-state popups are drawStatePopup's (mainwindow_pages.cpp).
#include "mainwindow.h"

#include "customerpopups.h"
#include "dispensingpages.h"
#include "familyproductpages.h"
#include "itemform.h"
#include "mediaplayer.h"
#include "picturecache.h"
#include "statepopupkinds.h"
#include "ui_mainwindow.h"

#include <QFileInfo>
#include <QGraphicsVideoItem>
#include <QLabel>
#include <QMediaPlaylist>
#include <QMovie>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kStandbyPicture = 810;
constexpr int kStandbyCredit = 811;
constexpr int kStandbyDisplay = 812;
constexpr int kCreditPopupText = 880;
// Tested against board.statusFlags1112 in drawCreditPopup: a value of 0x0018 has this bit set,
// 0x0010 does not.
constexpr int kWaterLoadFlag = 0x0008;
} // namespace

// --- standby ---------------------------------------------------------------------------------

void MainWindow::drawStandbyPage()
{
    if (ItemForm *background = pageItem(kStandbyPicture)) {
        // Without a list, or with an index outside it, the label keeps the picture it has.
        if (advert.standbyList2 && advert.standbyIndex >= 0 && advert.standbyIndex < advert.standbyList2->size())
            background->itemPic->setPixmap(advert.standbyList2->at(advert.standbyIndex));
    }
    if (ItemForm *credit = pageItem(kStandbyCredit))
        credit->itemText2->setText(getString(QString(), credit->getFont2(), 0, credit->itemText2));
    // The caption was just emptied; the refresh writes its message together with the credit and
    // the display lines.
    refreshStandbyPage();
}

// Writes only texts and leaves the slideshow picture alone, so refreshPage can call it whenever a
// value changes while page 35 is up.
void MainWindow::refreshStandbyPage()
{
    if (ItemForm *credit = pageItem(kStandbyCredit)) {
        // The decimals are held between 0 and 9: a setting of -1 gives none and 12 gives nine.
        const QString amount = QString::number(board.credit, 'f', qBound(0, board.priceDecimals, 9));
        credit->itemText1->setText(getString(amount, credit->getFont1(), 0, credit->itemText1));
        putMessage(credit->itemText2, credit->getText2(), credit->getFont2(), 0);
    }
    if (ItemForm *display = pageItem(kStandbyDisplay)) {
        display->itemText1->setText(getString(board.displayLine1, display->getFont1(), 0, display->itemText1));
        display->itemText2->setText(getString(board.displayLine2, display->getFont2(), 0, display->itemText2));
    }
}

// --- insufficient credit ---------------------------------------------------------------------

void MainWindow::drawCreditPopup()
{
    ItemForm *item = pageItem(kCreditPopupText);
    if (!item)
        return;
    // Both conditions are needed. With the bit set but QR payment off, the popup shows the message
    // laid down for the item.
    const bool waterLoad = (board.statusFlags1112 & kWaterLoadFlag) && config.qrPayEnabled;
    const QString text = waterLoad ? QStringLiteral("WATER LOAD") : messageText(item->getText1());
    item->itemText1->setText(getStringVexo(text, item->getFont1(), item->itemText1));
}

// --- machine-state popups --------------------------------------------------------------------

// Draws the popup of the current kind on its page; false when the kind has no popup, and the
// popup then closes at once instead of showing an empty page.
bool MainWindow::drawStatePopupContent(int page)
{
    // The kind decides what is shown, while the page number only decides on which item it is
    // shown.
    const auto kind = StatePopupKinds::kind(popups.statusPopupKind);
    if (!kind) {
        // A zero interval fires once control is back in the event loop, so the drawing in progress
        // finishes before the popup closes.
        timerClosePopupSt->start(0);
        return false;
    }
    ItemForm *item = pageItem(StatePopupKinds::popupItem(page));
    // True although nothing was drawn, so that drawStatePopup still starts the closing timer.
    if (!item)
        return true;   // the pages are not built: only the popup's bookkeeping
    item->itemFrame->show();
    if (page == 69)
        item->itemText2->hide();
    // LayoutBackground, like a number without a picture path, leaves the background that is
    // already on the label.
    if (kind->background != StatePopupKinds::LayoutBackground) {
        const QString path = picturePath(kind->background);
        if (!path.isEmpty())
            item->itemPic->setPixmap(pagePictures ? pagePictures->original(path) : QPixmap(path));
    }
    // In direct selection the advert video disappears. Otherwise it stays visible at five percent
    // opacity.
    if (videoItem) {
        if (sale.directSelMode)
            videoItem->hide();
        else
            videoItem->setOpacity(0.05);
    }
    // DrinkPictureMedia is a marker and not a picture number: the number is then worked out from
    // the pressed key.
    const int media = kind->media == StatePopupKinds::DrinkPictureMedia
                          ? DispensingPages::drinkPicture(sale.selectedButton)
                          : kind->media;
    showPopupMedia(page, item->itemPic2, picturePath(media));

    putMessage(item->itemText1, kind->text, kind->style, 0);
    if (page == 68) {
        // The second style dresses the first label too; its text goes to the second label.
        item->itemText2->setText(getString(messageText(kind->text2), kind->style2, 0, item->itemText1));
        item->itemText2->show();
        item->itemButton->show();
    }
    item->itemPic->show();
    item->itemText1->show();
    // Raised after everything else on the item was shown, so the text lies above its sibling
    // widgets.
    item->itemText1->raise();
    if (page == 69)
        drawMugKeys(popups.statusPopupKind == 4);
    return true;
}

// Puts an animation, a still picture or a video in the area of the popup, chosen by the kind of
// file the path names. A missing file is noted as a fault, but the drawing goes on, so the popup
// still appears with its texts.
void MainWindow::showPopupMedia(int page, QLabel *area, const QString &path)
{
    if (path.isEmpty())
        return;   // no media, or a number beyond the image table: the area stays as it was
    switch (CustomerPopups::waterMedium(path)) {
    case CustomerPopups::Medium::Movie:
        // Paths starting with a colon are Qt resources built into the program and are not reported
        // here.
        if (!QFileInfo(path).isReadable() && !path.startsWith(QLatin1Char(':')))
            noteMediaFault(path, "popup animation missing or unreadable:");
        popupMovie->setFileName(path);
        // start does nothing on a movie that is already running, so on page 67 the movie is
        // stopped first to play from its first frame.
        if (page == 67)
            popupMovie->stop();
        area->setMovie(popupMovie);
        area->show();
        popupMovie->start();
        break;
    case CustomerPopups::Medium::Picture: {
        const QPixmap picture = pagePictures ? pagePictures->scaled(path, area->size()) : QPixmap();
        if (picture.isNull())
            noteMediaFault(path, "popup picture missing or unreadable:");
        // A null picture is set as well: it empties the label instead of leaving the picture of an
        // earlier popup there.
        area->setPixmap(picture);
        area->show();
        break;
    }
    case CustomerPopups::Medium::Video:
        if (!QFileInfo(path).isReadable())
            noteMediaFault(path, "popup video missing or unreadable:");
        popupVideoItem->setSize(area->size());
        // The video is a graphics item and not a child of the label, so the label's top left
        // corner is converted into window coordinates.
        popupVideoItem->setPos(area->mapTo(this, QPoint(0, 0)));
        // Emptied first so that the playlist holds this one video and index 0 is sure to mean it.
        popupPlaylist->clear();
        popupPlaylist->addMedia(QUrl::fromLocalFile(path));
        popupPlaylist->setCurrentIndex(0);
        popupVideoItem->show();
        popupPlayer->play();
        if (page == 67)
            area->hide();
        break;
    case CustomerPopups::Medium::None:
        noteMediaFault(path, "popup media of an unknown kind:");
        break;
    }
}

// Shows either the centre key alone or the confirm and back keys together. The texts of all three
// are written in both cases.
void MainWindow::drawMugKeys(bool backOnly)
{
    for (int id : {StatePopupKinds::CentreKey69, StatePopupKinds::ConfirmKey69, StatePopupKinds::BackKey69}) {
        ItemForm *key = pageItem(id);
        if (!key)
            continue;
        putMessage(key->itemText1, key->getText1(), key->getFont1(), 0);
        // The comparison covers both cases. With backOnly true only the centre key gives true;
        // with backOnly false the centre key gives false and the other two give true.
        const bool shown = backOnly == (id == StatePopupKinds::CentreKey69);
        // The casts bring the different widget types to one type, which the braced list needs.
        // Parts are switched one by one because a part hidden by itself stays hidden when its
        // frame is shown.
        for (QWidget *part : {static_cast<QWidget *>(key->itemPic), static_cast<QWidget *>(key->itemText1),
                              static_cast<QWidget *>(key->itemButton), key->itemFrame})
            part->setVisible(shown);
    }
}
