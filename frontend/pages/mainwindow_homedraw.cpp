// The eight home pages (1, 2, 3, 48 and the accessible 16, 17, 18, 49): their drawing and
// refresh cases, the snack and menu keys by what the machine offers, and the language change.
#include "mainwindow.h"

#include "pageslog.h"

#include "familycounts.h"
#include "itemform.h"
#include "pageframe.h"
#include "picturecache.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace {
// The language is simply added, so language 2 shows picture 272. The flag pictures must keep the
// order of the language numbers.
constexpr int kFlagPicture = 270;          // + language: "tasto italia.png" ... "tasto portogallo.png"
constexpr int kAccessibleKeyPicture = 303; // "tasto disabili.png"
constexpr int kHomeKeyPicture = 302;       // "tasto home.png"
constexpr int kReturnKeyPicture = 318;     // "tasto ret.png"
constexpr int kSugarPreselection = 294;    // off; 295 on
constexpr int kMilkPreselection = 296;     // off; 297 on
// The flag is scaled to this one item's size, whichever page shows it.
constexpr int kLanguageKeyItem = 8;        // page 1's language key: the size of the flag
constexpr int kAccessibleKeyItem = 7;
constexpr int kDirectLanguageKey = 1381;   // page 59's language key
}

// Stores the counts by family number less one, which is how drawHomePage reads them.
void MainWindow::checkEnFam()
{
    const std::array<int, 6> counts = FamilyCounts::checkEnFam(familyInputs());
    for (int i = 0; i < 6; ++i)
        pages.familyCount[i] = counts[i];
}

// Lists that are not loaded are passed as empty ones.
int MainWindow::checkSottoFam(int subFamily) const
{
    return FamilyCounts::checkSottoFam(subFamily, config.subFamilyEnables ? *config.subFamilyEnables : QList<int>(),
                                       board.drinkAvail ? *board.drinkAvail : QList<int>());
}

// The drawing case: fresh family counts, the keys above the bar, the family keys lit or faded,
// the keypad or the slogan, the snack key and the pre-selection keys the board enables.
void MainWindow::drawHomePage(int page)
{
    const PageFrame::HomeItems *home = PageFrame::homeItems(page);
    if (!home)
        return;
    // Has to run before the family keys below, which are lit by these counts.
    checkEnFam();

    const bool keypad = board.optionB1 || board.optionB2;
    // The bar starts without its text; the slogan comes back further down when the machine has no
    // keypad.
    if (ItemForm *bar = pageItem(home->keypadBar)) {
        bar->itemFrame->show();
        bar->itemText1->hide();
    }
    for (int id = home->raiseFirst; id <= home->raiseLast; ++id)
        if (ItemForm *key = pageItem(id))
            key->itemFrame->raise();

    for (int i = 0; i < home->familyKeyCount; ++i) {
        ItemForm *key = pageItem(home->familyKey(i));
        if (!key)
            continue;
        // Families are numbered from 1 and the counts from 0, so family 4 reads familyCount[3].
        const bool sells = pages.familyCount[home->families[i] - 1] != 0;
        setOpacityW(home->familyKey(i), sells ? 1.0 : 0.2, true);
        // A family without anything to sell is both faded and disabled, so its key cannot open an
        // empty page.
        key->setEnable(sells);
    }

    if (!keypad) {
        if (ItemForm *bar = pageItem(home->keypadBar)) {
            bar->itemText1->show();
            bar->itemPic->hide();
        }
    }
    if (ItemForm *snack = pageItem(home->snackKey)) {
        // The snack key needs the keypad, the productKeysOn setting and a loaded list with at
        // least one product; if one of them fails it is hidden.
        const bool shown = keypad && config.productKeysOn && config.products && !config.products->isEmpty();
        snack->itemFrame->setVisible(shown);
        if (shown)
            snack->itemFrame->raise();
    }
    // Visibility alone is settled here; the pictures of the customer's choice follow in
    // refreshHomePage.
    showPreselectionKeys(*home, false);
}

// Shows the pre-selection keys the board enables (both its flags set), hides the others; on
// refresh also gives each the picture of the customer's choice.
void MainWindow::showPreselectionKeys(const PageFrame::HomeItems &home, bool withPictures)
{
    const struct { int id; bool enabled; bool chosen; int offPicture; } keys[] = {
        {home.sugarKey, board.mug1 && board.mug1Sel, sale.mug1On, kSugarPreselection},
        {home.milkKey, board.mug2 && board.mug2Sel, sale.mug2On, kMilkPreselection},
    };
    for (const auto &k : keys) {
        ItemForm *key = k.id > 0 ? pageItem(k.id) : nullptr;
        if (!key)
            continue;
        // A key that is not enabled is hidden and skipped, so its stored picture number stays
        // unchanged.
        key->itemFrame->setVisible(k.enabled);
        if (!k.enabled)
            continue;
        key->itemFrame->raise();
        if (withPictures) {
            // The chosen picture is the next number: 294 becomes 295 for the sugar key, 296
            // becomes 297 for the milk key.
            key->setPixB(k.chosen ? k.offPicture + 1 : k.offPicture);
            paintPicture(key->itemPic, key->getPixB(), 1.0);
        }
    }
}

// The three key pictures every refresh prepares: the flag of the language, the accessible
// key (the home key on a direct-selection machine) and the home key (the return key there).
void MainWindow::prepareKeyPictures()
{
    const ItemForm *languageKey = pageItem(kLanguageKeyItem);
    const ItemForm *accessibleKey = pageItem(kAccessibleKeyItem);
    const QSize flagSize = languageKey ? languageKey->itemPic->size() : QSize();
    const QSize accessibleSize = accessibleKey ? accessibleKey->itemPic->size() : QSize();
    auto scaled = [this](int number, const QSize &size) {
        const QString path = picturePath(number);
        return path.isEmpty() || !pagePictures ? QPixmap() : pagePictures->scaled(path, size);
    };
    pages.flagPicture = scaled(kFlagPicture + board.currentLanguage, flagSize);
    // On a direct-selection machine the pictures move along by one role: this key shows the home
    // picture 302 and the home key below shows the return picture 318.
    pages.accessibleKeyPicture = scaled(sale.directSelMode ? kHomeKeyPicture : kAccessibleKeyPicture, accessibleSize);
    // The home key takes the size of the language key, not one of its own.
    pages.homeKeyPicture = scaled(sale.directSelMode ? kReturnKeyPicture : kHomeKeyPicture, flagSize);
}

void MainWindow::refreshHomePage(int page)
{
    const PageFrame::HomeItems *home = PageFrame::homeItems(page);
    if (!home)
        return;
    // showMenuSnack works on pages.currentPage and not on the argument, so the current page must
    // already be this one.
    showMenuSnack();

    for (int id = home->background; id <= home->lastItem(); ++id) {
        ItemForm *item = pageItem(id);
        if (!item)
            continue;
        // The credit, display and keypad-bar boxes take the boxes' colour mode.
        const int mode = id >= home->creditBox() ? 1 : 0;
        if (item->getText1() > 0)
            item->itemText1->setText(getString(messageText(item->getText1()), item->getFont1(), mode, item->itemText1));
        if (item->getText2() > 0)
            item->itemText2->setText(getString(messageText(item->getText2()), item->getFont2(), mode, item->itemText2));
        // On the ordinary pages the buttons are raised above the texts and pictures;
        // refreshFamilyPage does the same for its accessible pages instead.
        if (!home->accessible && item->getNpul() > 0)
            item->itemButton->raise();
    }

    // This picture and the next were prepared by prepareKeyPictures, so a change of language or
    // mode needs that call first.
    if (ItemForm *language = pageItem(home->languageKey()))
        language->itemPic->setPixmap(pages.flagPicture);
    if (ItemForm *accessible = pageItem(home->accessibleKey()))
        accessible->itemPic->setPixmap(pages.accessibleKeyPicture);

    if (board.optionB1 || board.optionB2) {
        if (ItemForm *bar = pageItem(home->keypadBar)) {
            bar->itemText1->hide();
            bar->itemPic->show();
        }
        // The twelve code keys have consecutive ids from firstCodeKey on.
        for (int id = home->firstCodeKey; id < home->firstCodeKey + 12; ++id) {
            if (ItemForm *key = pageItem(id)) {
                key->itemButton->show();
                key->itemFrame->show();
                key->itemFrame->raise();
            }
        }
    } else if (page == 48) {
        // Without a keypad, page 48 alone hides its code keys here; on the other home pages their
        // visibility is left unchanged.
        for (int id = home->firstCodeKey; id < home->firstCodeKey + 12; ++id)
            if (ItemForm *key = pageItem(id))
                key->itemFrame->hide();
    }
    showPreselectionKeys(*home, true);
}

// Places the menu and snack keys by what the two command lists offer: at their own places, in the
// centre or hidden.
void MainWindow::showMenuSnack()
{
    const PageFrame::HomeItems *home = PageFrame::homeItems(pages.currentPage);
    if (!home)
        return;
    const PageFrame::MenuSnackPlaces places = PageFrame::menuSnackPlaces(board.cmd2ListA ? *board.cmd2ListA : QList<int>(),
                                                                         board.cmd2ListB ? *board.cmd2ListB : QList<int>());
    // Three rectangles belong to each home page from rectBase on: the menu key's place, the snack
    // key's place and the centre.
    const QRect centre = pages.itemRects[home->rectBase + 2];
    // The frame is moved before it is shown, so the key does not appear for a moment at its former
    // place.
    auto place = [&](int id, PageFrame::Place where, const QRect &own) {
        ItemForm *key = pageItem(id);
        if (!key)
            return;
        if (where == PageFrame::Place::Hidden) {
            key->itemFrame->hide();
            return;
        }
        key->itemFrame->setGeometry(where == PageFrame::Place::Own ? own : centre);
        key->itemFrame->show();
    };
    place(home->spiralKey(), places.snack, pages.itemRects[home->rectBase + 1]);
    place(home->menuKey(), places.menu, pages.itemRects[home->rectBase]);
}

// Switches the shown language: first the flag, then the messages, then the page. Before the pages
// are built it returns at once and languagePending stays as it is.
void MainWindow::refreshLingua(int language)
{
    if (!pages.pagesBuilt)
        return;
    const ItemForm *sizeKey = pageItem(kLanguageKeyItem);
    const QString path = picturePath(kFlagPicture + language);
    const QPixmap flag = path.isEmpty() || !sizeKey || !pagePictures
        ? QPixmap()
        : pagePictures->scaled(path, sizeKey->itemPic->size());
    const PageFrame::HomeItems *home = PageFrame::homeItems(pages.currentPage);
    // Page 59 has a language key outside the home pages' layout, hence its own id; any other page
    // gets -1 and no flag.
    const int keyId = home ? home->languageKey() : pages.currentPage == 59 ? kDirectLanguageKey : -1;
    if (ItemForm *key = pageItem(keyId))
        key->itemPic->setPixmap(flag);

    ui->page_12->hide();
    // The argument here counts from 1, so language 0 is passed as 1. It has to come before
    // drawPage and refreshPage, which put the texts on the screen.
    getMessage(language + 1);
    if (sale.languageShown) {
        drawPage(pages.lastMenuPage);
        // Handles waiting events for up to 250 ms, so the menu page gets painted before
        // openPageMem. Other slots can run during this call, while languagePending is not yet
        // cleared.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
        openPageMem();
    }
    refreshPage();
    sale.languagePending = false;
}

// Sends nothing itself: it records the request in link.
void MainWindow::resetLingua()
{
    qCDebug(lcPages) << "Reset Lingua";
    sale.requestedLanguage = 255;
    link.pendingCommand = 23;
    // The flag is raised last, when the command number it announces is already in place.
    link.commandPending = true;
}
