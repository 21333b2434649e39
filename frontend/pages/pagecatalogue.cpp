/*
 * Maps page numbers to fixed item ids through constant tables and works out which page's display
 * is in use. displayPage() first turns an overlay page into the page beneath it, and its result
 * can go straight to displayItem(), whose fallback covers pages the table does not list. The
 * tables are function-local statics, built on first use and unchanged afterwards, so the returned
 * references stay valid while the program runs.
 */
#include "pagecatalogue.h"

#include <QHash>

int PageCatalogue::displayItem(int page)
{
    static const QHash<int, int> items = {
        {2, 51}, {3, 79}, {4, 109}, {5, 140}, {6, 171}, {7, 202}, {8, 233}, {9, 264}, {10, 295},
        {11, 300}, {14, 325}, {15, 338}, {16, 382}, {17, 409}, {18, 437}, {19, 467}, {20, 498},
        {21, 529}, {22, 560}, {23, 591}, {24, 596}, {25, 618}, {26, 634}, {28, 678}, {29, 709},
        {30, 714}, {31, 724}, {32, 759}, {34, 788}, {35, 812}, {36, 816}, {41, 853}, {42, 866},
        {45, 883}, {46, 951}, {47, 982}, {48, 1012}, {49, 1041}, {50, 1077}, {51, 1114}, {52, 1151},
        {53, 1188}, {54, 1225}, {55, 1262}, {59, 1377}, {60, 1407}, {63, 1473}, {64, 1506},
        {65, 1538}, {66, 1571}, {72, 1614},
    };
    // 24 belongs to page 1, so creditItem() gives 23 for page 1 and for an unlisted page such as
    // -1.
    return items.value(page, 24);
}

int PageCatalogue::displayPage(const PageState &s)
{
    int p = s.currentPage;
    switch (p) {
    case 44:
        p = (s.nextPage == 11 || s.nextPage == 14 || s.nextPage == 25 || s.nextPage == 26) ? s.nextPage
                                                                                              : s.lastMenuPage;
        break;
    case 57:
        p = s.qrPopupPage;
        break;
    case 58:
        p = s.payPopupPage;
        break;
    case 12:
    case 13:
    case 27:
    case 67:
    case 68:
    case 69:
        p = s.lastMenuPage;
        break;
    default:
        break;
    }
    // A remembered page of 0 counts as none: on page 12 with lastMenuPage 0 and homePage 2 the
    // result is 2, whose display item is 51.
    if (p == 0)
        p = s.homePage;
    return p;
}

const QVector<int> &PageCatalogue::creditCaptionItems()
{
    static const QVector<int> ids = {
        23, 50, 78,
        108, 139, 170, 201, 232, 263, 294, 299,
        324, 337,
        381, 408, 436, 466, 497, 528, 559, 590, 595, 617, 633,
        677, 708, 713, 723, 758,
        787, 811, 815,
        852, 865,
        882, 950, 981, 1011, 1040, 1076, 1113, 1150, 1187, 1224, 1261,
    };
    return ids;
}

const QVector<PageCatalogue::RectGroup> &PageCatalogue::recordedRects()
{
    // Groups that share a list split its indexes: the first ToppingA group has six ids for 0 to 5,
    // so the second starts at 6.
    static const QVector<RectGroup> groups = {
        {{345, 346, 347, 348, 349, 350}, RectList::ToppingA, 0, 350},
        {{313, 314, 315, 316, 317, 318}, RectList::Vexo, 0, 350},
        {{603, 604, 605, 606, 607, 608}, RectList::ToppingA, 6, 608},
        {{889, 892, 890, 891, 893, 894}, RectList::ToppingB, 0, 894},
        {{793, 796, 794, 795, 797, 798}, RectList::ToppingB, 6, 894},
    };
    return groups;
}
