#pragma once

#include <QVector>

// Fixed item ids of the page-layout table that the window addresses outside page drawing:
// the machine display and credit items of each page, the credit captions, and the item
// rectangles recorded at the end of start-up.
class PageCatalogue
{
public:
    // The display item of a page (its credit item is the id before it); pages without a
    // display of their own use the items of page 1.
    static int displayItem(int page);
    static int creditItem(int page) { return displayItem(page) - 1; }

    // The page whose display the lines go to: an overlay page writes on the page under it.
    struct PageState
    {
        int currentPage = -1;
        int nextPage = 0;
        int lastMenuPage = 0;
        int qrPopupPage = 0;
        int payPopupPage = 0;
        int homePage = 0;
    };
    static int displayPage(const PageState &state);

    // The credit items whose second text is the "CREDITO" caption, on the 45 customer pages.
    static const QVector<int> &creditCaptionItems();

    // Item geometry recorded by the end of start-up, group by group.
    enum class RectList { ToppingA, Vexo, ToppingB };
    struct RectGroup
    {
        QVector<int> ids;
        RectList list;
        int firstIndex;
        int needs;  // the list must hold more than this many items
    };
    static const QVector<RectGroup> &recordedRects();
};
