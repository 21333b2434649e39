// The snack confirmation pages 41 and 42: the product's picture, name and description in a
// scrolling box, drawn from the products table (a code) or from the snack key's messages.
#include "mainwindow.h"

#include "frontendglobals.h"
#include "itemform.h"
#include "picturecache.h"
#include "scrollingtext.h"
#include "snackconfirmpage.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The gradient stops of the track have an alpha of 0, so only the arrows and the handle can be
// seen. The handle never gets shorter than 30 pixels, however long the text is.
const char kDescriptionBar[] =
    "QScrollBar::vertical{width:30px;background-color:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 "
    "rgba(207,222,247,0), stop:0.5 rgba(230,240,247,0),stop:1 rgba(255,255,255,0))} "
    "QScrollBar::add-line:vertical{image: url(:/QMZ/Image/down-row.png);} "
    "QScrollBar::sub-line:vertical{image: url(:/QMZ/Image/up-row.png);} "
    "QScrollBar::handle:vertical{margin: 20px 8px 20px 8px ;border-image: url(:/QMZ/Image/handle.jpg); "
    "min-height:30px}";
}

// Fills the product's items and leaves message numbers behind for refreshSnackConfirmPage, which
// drawPage reaches afterwards through refreshPage. Pages without a snack entry return at once, and
// nothing is changed unless description, name and picture items exist.
void MainWindow::drawSnackConfirmPage(int page)
{
    const SnackConfirmPage::Items *p = SnackConfirmPage::items(page);
    if (!p)
        return;
    ItemForm *description = pageItem(p->description);
    ItemForm *name = pageItem(p->name);
    ItemForm *picture = pageItem(p->picture);
    if (!description || !name || !picture)
        return;

    // While snackCodeReady is false the product is looked up by its code in the products table.
    // Otherwise it follows from the pressed key.
    if (!sale.snackCodeReady) {
        const SnackConfirmPage::Product product = SnackConfirmPage::fromCode(
            config.products ? *config.products : QStringList(), sale.snackCode, board.currentLanguage);
        // The texts stay as drawn here: the refresh writes no message over them.
        description->setText1(0);
        name->setText1(0);
        const ItemForm *heading = pageItem(p->heading);
        // Without a heading item the description falls back on its own style.
        const int style = heading ? heading->getFont1() : description->getFont1();
        // Names and descriptions from the products table are shown as text, never as markup.
        description->itemText1->setText(QStringLiteral("<br>")
                                        + getString(product.description.toHtmlEscaped(), style, 0, description->itemText1));
        name->itemText1->setText(getString(product.name.toHtmlEscaped(), name->getFont1(), 0, name->itemText1));
        // A product with a picture file of its own uses that file, scaled to the label. One
        // without is painted from its picture number.
        if (product.picturePath.isEmpty())
            paintPicture(picture->itemPic, product.pictureNumber, 1.0);
        else
            picture->itemPic->setPixmap(pagePictures ? pagePictures->scaled(product.picturePath, picture->itemPic->size())
                                                     : QPixmap());
    } else {
        const SnackConfirmPage::Product product = SnackConfirmPage::fromKey(sale.selectedButton);
        // The number is only stored here. The description's text is written by the refresh, which
        // finds a number above 0 and also fits the scrolling box to it.
        description->setText1(product.descriptionMessage);
        name->setText1(product.nameMessage);
        name->itemText1->setText(getString(messageText(product.nameMessage), name->getFont1(), 0, name->itemText1));
        paintPicture(picture->itemPic, product.pictureNumber, 1.0);
    }

    if (ItemForm *info = pageItem(p->info))
        info->itemFrame->setVisible(SnackConfirmPage::infoKeyShown(config.productKeysOn, sale.keyboardOpen));
}

// Rewrites the message texts of the page's items, from the first id to the last. A text number of
// 0 means that the label is left as it is, which protects the names and descriptions taken from
// the products table.
void MainWindow::refreshSnackConfirmPage(int page)
{
    const SnackConfirmPage::Items *p = SnackConfirmPage::items(page);
    if (!p)
        return;
    for (int id = p->first; id <= p->last; ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        if (id == p->description) {
            // The heading's id as the mode: the description takes the heading's colour.
            if (item->getText1() > 0)
                item->itemText1->setText(getString(QStringLiteral("<br>") + messageText(item->getText1()),
                                                   item->getFont1(), p->heading, item->itemText1));
            // Runs even when no message was written, because a description from the products table
            // needs its box fitted too.
            fitSnackDescription(*p, item);
            continue;
        }
        // The two box items are styled in mode 1, the others in mode 0.
        const int mode = id == p->boxModeItems[0] || id == p->boxModeItems[1] ? 1 : 0;
        if (item->getText1() > 0)
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), mode, item->itemText1));
        if (item->getText2() > 0)
            item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), mode, item->itemText2));
    }
    for (int id : {p->back, p->confirm})
        if (ItemForm *key = pageItem(id))
            key->itemButton->raise();
}

// Measures the styled text, lets SnackConfirmPage::fit work out the sizes of label and scroll
// area, and places both. Text and font must already be on the label, since the measurements are
// taken from there.
void MainWindow::fitSnackDescription(const SnackConfirmPage::Items &p, ItemForm *item)
{
    QLabel *label = item->itemText1;
    const QFontMetrics metrics(label->font());
    SnackConfirmPage::Metrics m;
    // QLabel::text returns the source with its tags, so this width includes the markup. The number
    // of line breaks and the width of "br" go to fit along with it.
    m.textWidth = metrics.horizontalAdvance(label->text());
    m.brWidth = metrics.horizontalAdvance(QStringLiteral("br"));
    m.brCount = label->text().count(QStringLiteral("<br>"));
    m.lineHeight = metrics.height();
    m.labelWidth = label->width();
    m.frame = item->itemFrame->size();
    m.ratio = ratio;
    m.ratioY = ratioY;
    const SnackConfirmPage::Fit fit = SnackConfirmPage::fit(p.accessible, m);

    ScrollingText::place(label, item->itemScroll, fit.label, fit.area, QLatin1String(kDescriptionBar));
}
