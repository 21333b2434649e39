#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>

class ItemForm;

// The pages: which one shows, the page items and the geometry page building writes for the
// drawing code and the advert player.
struct PageState
{
    int currentPage = -1;
    int lastMenuPage = 0;
    int nextPage = 0;
    int homePage = 0;
    bool pagesBuilt = false;
    bool imageHandled = false;
    bool accessibleMode = false;
    int qrPopupPage = 0;
    int payPopupPage = 0;
    QList<ItemForm *> *pageItems = nullptr;
    QList<int> *listPage59 = nullptr;
    QList<int> *listPage60 = nullptr;

    // Written by page building: the extra keys of the eight home pages (menu, MS, snack
    // fixed; three per page in the order 1, 2, 3, 16, 17, 18, 48, 49), the video areas of
    // the standard and the accessible home pages, and the size of the dispensing page's
    // drink picture (row 716; the dispensing drawing calls it selectionPicW/H).
    QRect toppingRectsA[12];
    QRect toppingRectsB[12];
    QRect vexoRects[6];
    QRect itemRects[24];
    int videoAreaX = 0;
    int videoAreaY = 0;
    int videoAccX = 0;
    int videoAccY = 0;
    int videoAccW = 0;
    int videoAccH = 0;
    int videoW = 0;
    int videoH = 0;
    int dispPicW = 0;
    int dispPicH = 0;
    QRect directLanguageRects[6];   // the language keys' places when page 59 opens the language page

    // Written by every refresh of a home page
    int familyCount[6] = {0, 0, 0, 0, 0, 0};   // per family: drinks (or sub-families) that sell now
    QPixmap flagPicture;            // the language flag,
    QPixmap accessibleKeyPicture;   // the accessible-layout key
    QPixmap homeKeyPicture;         // and the home key
    int productKeysShown = 0;       // product keys the product page drawn last shows

    void reset();   // start values; the lists are made once, then emptied
    void release(); // frees the lists

    template <typename A, typename B, typename F>
    static void forEachList(A &a, B &b, F f)
    {
        f(a.pageItems, b.pageItems);
        f(a.listPage59, b.listPage59);
        f(a.listPage60, b.listPage60);
    }
};
