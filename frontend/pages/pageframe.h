#pragma once

#include <QList>
#include <QString>

struct BoardData;
struct PageState;

// The steps every page drawing shares, by page number: which pages are menu pages (drawing
// one remembers it as the page "back" returns to), which have a drawing case of their own,
// what drawing does to the advert video, and which pages run the availability timer.
class PageFrame
{
public:
    // Pages 1-10, 15-24, 28-32, 34, 45-55, 59, 60, 63-66 and 72.
    static bool isMenuPage(int page);
    // Pages 1-37, 41, 42, 44-55, 57-60, 63-69 and 72: their drawing gives their container
    // the whole window before it arranges the items.
    static bool hasCase(int page);

    enum class Video { Play, Stop, Keep };
    // Page 59 stops the advert, pages 12, 13, 57 and 58 leave it alone, every other page asks
    // the player to start or keep it.
    static Video videoOn(int page);

    // Pages 1-8, 16-23, 46-55, 59, 60 and 63-66 run the availability timer while shown.
    static bool checksAvailability(int page);
    // 2500 ms once the board's availability has been checked, 10,000 ms until then.
    static int availabilityInterval(const BoardData &board);

    // Drawing a page makes it the current page, and a menu page also the page "back" returns
    // to. The credit popup is drawn over the current page and changes neither.
    static void noteDrawn(PageState &pages, int page);

    // The items of a home page (1, 2, 3, 48 and the accessible 16, 17, 18, 49); nullptr for
    // any other page. Every home page has the same rows in the same order: background, the
    // family keys, three wide keys (the fixed centre key, the spiral key, the menu key), the
    // accessible-layout key, the language key, twelve code keys, the snack key, the video
    // area, the credit, display and keypad-bar boxes.
    struct HomeItems
    {
        int keypadBar;      // the code keypad's bar: keypad picture, or the slogan over its bar
        int snackKey;
        int firstCodeKey;   // the twelve code keys follow it
        int sugarKey;       // pre-selection keys; 0 on the accessible home pages
        int milkKey;
        int background;
        int firstFamilyKey;
        int familyKeyCount;     // N: the page's actions 1 to N are its family keys
        int families[6];        // family of each family key, in key order
        int raiseFirst;         // frames raised above the bar, the video and the boxes
        int raiseLast;
        int rectBase;           // first of the three remembered places (menu, snack, centre)
        int pairedPage;         // the same page in the other layout
        bool accessible;

        int familyKey(int index) const { return firstFamilyKey + index; }
        int centreKey() const { return firstFamilyKey + familyKeyCount; }
        int spiralKey() const { return centreKey() + 1; }   // the snack key of the wide row
        int menuKey() const { return centreKey() + 2; }
        int accessibleKey() const { return centreKey() + 3; }
        int languageKey() const { return centreKey() + 4; }
        int videoArea() const { return snackKey + 1; }
        int creditBox() const { return snackKey + 2; }
        int displayBox() const { return snackKey + 3; }
        int lastItem() const { return keypadBar; }
    };
    static const HomeItems *homeItems(int page);

    // The page whose container answers when the press dispatcher asks whether the container
    // named `name` is shown: most page containers for themselves, the four panels of page 45
    // for page 45; 0 for every other name (the dispensing pages, item pools and self-closing
    // popups), whose presses redraw the current page instead.
    static int shownBy(const QString &name);

    // Where a home page puts its spiral (snack) key and its menu key: each at its own place
    // when the machine offers both, the one offered at the centre place, neither when the
    // machine offers no menu (every menu slot code 1) and no snack (the first six spiral
    // slots code 1).
    enum class Place { Hidden, Own, Centre };
    struct MenuSnackPlaces { Place snack; Place menu; };
    static MenuSnackPlaces menuSnackPlaces(const QList<int> &menuSlots, const QList<int> &spiralSlots);

    static constexpr int TouchLockMs = 500;   // presses are ignored this long after a draw
    static constexpr int CreditPopupPage = 44; // drawn over the current page, never current
};
