// The spiral pages (9, 28), the menu pages (10, 29), the language page (12) and the info
// popups (13, 27): slots from the board's menu and spiral lists, the flag row with the current
// language first, and the name and description of the key pressed in a scrolling text.
#include "mainwindow.h"

#include "infopages.h"
#include "itemform.h"
#include "familyproductpages.h"
#include "languagepage.h"
#include "menuspiralpages.h"
#include "scrollingtext.h"
#include "sugarbar.h"
#include "ui_mainwindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// Reads a null list pointer as an empty list, so callers need only a size check before indexing.
// The returned list is a copy that later changes to the board's list do not reach.
template <typename T>
QList<T> listOf(const QList<T> *list)
{
    return list ? *list : QList<T>();
}

const char kInfoScrollBarStyle[] =
    "QScrollBar::vertical{width:30px;background-color:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 "
    "rgba(207,222,247,0), stop:0.5 rgba(230,240,247,0),stop:1 rgba(255,255,255,0))} "
    "QScrollBar::add-line:vertical{image: url(:/QMZ/Image/down-row.png);} "
    "QScrollBar::sub-line:vertical{image: url(:/QMZ/Image/up-row.png);} "
    "QScrollBar::handle:vertical{margin: 20px 8px 20px 8px ;border-image: url(:/QMZ/Image/handle.jpg);}";
} // namespace

// The language page is only raised here, its keys being placed by refreshMenuPage; the popups go
// to drawInfoPage. The other pages are laid out from their MenuSpiralPages entry, and a page
// without an entry is left untouched.
void MainWindow::drawMenuPage(int page, bool keep)
{
    if (page == 12 || page == 13 || page == 27) {
        if (page == 12)
            ui->page_12->raise();
        else
            drawInfoPage(page);
        return;
    }
    const MenuSpiralPages::Page *p = MenuSpiralPages::page(page);
    if (!p)
        return;
    // The parameter keep matters only here: spiral pages skip the sugar bar and so ignore it.
    if (!p->spiral)
        drawListSugarBar(page, keep, SugarBar::getEnZucM(sugarLists()), !p->accessible);

    MenuSpiralPages::UnitFlags flags;
    flags.bitListA = listOf(board.bitListA);
    flags.bitListB = listOf(board.bitListB);
    flags.bitListC = listOf(board.bitListC);
    flags.bitListD = listOf(board.bitListD);
    // Spiral pages read the B lists and menu pages the A lists. The selections count only for page
    // 9.
    const QList<int> codes = listOf(p->spiral ? board.cmd2ListB : board.cmd2ListA);
    const QList<double> values = listOf(p->spiral ? board.cmd6ValuesB : board.cmd6ValuesA);
    const QList<int> selections = listOf(board.cmd8ListB);
    // Key k and info k form one slot. If either item is missing the whole slot is skipped, so the
    // code below can use both freely.
    for (int k = 0; k < 6; ++k) {
        const int keyId = p->firstKey() + k;
        const int infoId = p->firstInfo() + k;
        ItemForm *key = pageItem(keyId);
        ItemForm *info = pageItem(infoId);
        if (!key || !info)
            continue;
        // Written before the look is known, so even a slot about to be hidden carries its current
        // price.
        writePrice(key, FamilyProductPages::priceText(MenuSpiralPages::price(values, k), board.priceDecimals));
        const MenuSpiralPages::Look look = MenuSpiralPages::look(codes, k);
        if (look == MenuSpiralPages::Look::Hidden) {
            key->itemFrame->hide();
            // On page 28 the info frame keeps whatever visibility it had.
            if (page != 28)
                info->itemFrame->hide();
            continue;
        }
        bool lit = look == MenuSpiralPages::Look::Lit;
        // Run on the spot, and on page 9 it overwrites lit as well as choosing the opacity. It
        // must therefore stay ahead of the uses of lit below. A slot past the end of the
        // selections, such as k = 3 with three entries, asks for spiral 0.
        const double opacity = [&] {
            if (page == 9) {
                // Page 9 asks the snack unit itself.
                lit = MenuSpiralPages::spiralAvailable(k < selections.size() ? selections.at(k) : 0, flags);
            }
            return lit ? 1.0 : 0.2;
        }();
        if (p->spiral) {
            setOpacityW(keyId, opacity, true);
            if (page == 9) {
                setOpacityW(infoId, opacity, false);
                // Page 9 sets both flags either way, so a slot that was off comes back on when its
                // spiral is available again.
                key->setEnable(lit);
                info->setEnable(lit);
                info->itemFrame->show();
            } else if (lit) {
                key->setEnable(true);   // a faded key of page 28 keeps its enable flag
            }
        } else {
            // The key has three pictures repainted and the info item just one, hence the different
            // last argument.
            setOpacityWM(keyId, opacity, true);
            setOpacityWM(infoId, opacity, false);
            // The info flag follows lit both ways, while the key flag is only ever switched on
            // here: a faded menu key keeps the flag it had.
            info->setEnable(lit);
            if (lit)
                key->setEnable(true);
            info->itemFrame->show();
        }
        key->itemFrame->show();
    }

    if (page == 9 && !board.optionB1 && !board.optionB2) {
        // Without a snack unit the keypad face disappears behind its caption.
        if (ItemForm *pad = pageItem(265)) {
            // refreshMenuPage reverses these two calls once optionB1 or optionB2 is set.
            pad->itemText1->show();
            pad->itemPic->hide();
        }
    } else if (p->spiral) {
        // Twelve consecutive pad items start 14 ids after the page's first. Their frames are
        // raised so that they lie above their siblings.
        const int firstPad = p->first + 14;
        for (int id = firstPad; id < firstPad + 12; ++id) {
            if (ItemForm *item = pageItem(id)) {
                item->itemText1->hide();
                item->itemFrame->raise();
            }
        }
        if (page == 28)
            if (ItemForm *caption = pageItem(680))
                caption->itemFrame->hide();
    }
}

void MainWindow::drawInfoPage(int page)
{
    // The items are counted from first: caption 320 and info 321 on page 13, 647 and 648 on page
    // 27.
    const bool accessible = page == 27;
    const int first = accessible ? 646 : 319;
    ItemForm *caption = pageItem(first + 1);
    ItemForm *info = pageItem(first + 2);
    if (!info)
        return;

    InfoPages::Context c;
    c.page = page;
    c.keyNumber = sale.selectedButton;
    c.optionInfoFlag = sale.sugarPageFlag;
    const QList<int> masks = listOf(board.toppingMasks);
    // selectedDrink counts from 1, so drink 3 reads entry 2. Drink 0, or one beyond the list, gets
    // mask 0.
    c.toppingMask = sale.selectedDrink >= 1 && sale.selectedDrink <= masks.size() ? masks.at(sale.selectedDrink - 1) : 0;
    c.lastMenuPage = pages.lastMenuPage;
    c.snackChoice = sale.snackChoice;
    const InfoPages::Messages m = InfoPages::messages(c);

    if (caption) {
        caption->itemText1->setText(getString(messageText(caption->getText1()), caption->getFont1(), 0, caption->itemText1));
        if (!accessible)
            caption->itemFrame->show();
    }
    QLabel *label = info->itemText1;
    const QString text = InfoPages::text(messageText(m.name), messageText(m.description), sale.sugarPageFlag);
    label->setText(getString(text, info->getFont1(), 0, label));

    // Measured after setText, from the final string. The width covers the raw text with its tags,
    // so the break count and the width of "br" are passed along with it.
    const QFontMetrics metrics(label->font());
    InfoPages::Metrics im;
    im.textWidth = metrics.horizontalAdvance(label->text());
    im.brWidth = metrics.horizontalAdvance(QStringLiteral("br"));
    im.brCount = label->text().count(QStringLiteral("<br>"));
    im.lineHeight = metrics.height();
    im.labelWidth = label->width();
    im.area = info->itemFrame->size();
    // The design size is scaled and cut to whole pixels: with ratioY 0.5, a height of 435 becomes
    // 217.
    ScrollingText::place(label, info->itemScroll, InfoPages::labelSize(im, accessible),
                         QSize(int(408 * ratio), int((accessible ? 430 : 435) * ratioY)),
                         QLatin1String(kInfoScrollBarStyle));
}

void MainWindow::refreshMenuPage(int page)
{
    if (page == 12) {
        refreshLanguagePage();
        return;
    }
    const MenuSpiralPages::Page *p = MenuSpiralPages::page(page);
    if (!p)
        return;
    // With last = 100 a spiral page gives 98 and 99, a menu page 97 and 98.
    const int credit = p->last - (p->spiral ? 2 : 3);   // the credit and display boxes
    writeItemTexts(p->first, p->last, {credit, credit + 1});
    if (page == 9) {
        // Undoes the captioned pad left by drawMenuPage when there was no snack unit.
        if (board.optionB1 || board.optionB2) {
            if (ItemForm *pad = pageItem(265)) {
                pad->itemText1->hide();
                pad->itemPic->show();
            }
            for (int id = 250; id <= 261; ++id) {
                if (ItemForm *key = pageItem(id)) {
                    key->itemButton->show();
                    key->itemFrame->show();
                    key->itemFrame->raise();
                }
            }
        }
    }
    if (page == 9 || page == 10)
        if (ItemForm *home = pageItem(p->homeKey()))
            home->itemPic->setPixmap(pages.homeKeyPicture);
    if (!p->spiral)
        refreshZucchero();
}

void MainWindow::refreshLanguagePage()
{
    // All keys are hidden first, so one that was shown earlier but has no placement now does not
    // linger.
    for (int i = 0; i < LanguagePage::Languages; ++i)
        if (ItemForm *key = pageItem(LanguagePage::FirstKey + i))
            key->itemFrame->hide();
    // The pointer carries no array size, so every position from placements must lie within the
    // chosen rectangles.
    const QRect *row = pages.lastMenuPage == 59 ? pages.directLanguageRects : pages.vexoRects;
    for (const LanguagePage::Placement &place :
         LanguagePage::placements(listOf(config.languageKeyIds), board.currentLanguage)) {
        ItemForm *key = pageItem(place.item);
        if (!key)
            continue;
        key->itemFrame->setGeometry(row[place.position]);
        key->itemFrame->show();
        // Position 0 goes on top of any key frame it overlaps.
        if (place.position == 0)
            key->itemFrame->raise();
    }
}
