/*
 * Answers questions about a page from its number alone, keeps the current and last menu page up to
 * date, and holds the item ids of the home pages. The home table is computed once by homeRow()
 * from a few base ids per page, and homeItems() hands out pointers into it. The page ranges are
 * written out separately in each function, so a new page has to be added to each one that applies
 * to it.
 */
#include "pageframe.h"

#include "boarddata.h"
#include "pagestate.h"

#include <QHash>

namespace {
bool in(int page, int first, int last)
{
    return page >= first && page <= last;
}
}

bool PageFrame::isMenuPage(int page)
{
    return in(page, 1, 10) || in(page, 15, 24) || in(page, 28, 32) || page == 34 || in(page, 45, 55)
        || page == 59 || page == 60 || in(page, 63, 66) || page == 72;
}

bool PageFrame::hasCase(int page)
{
    return in(page, 1, 37) || page == 41 || page == 42 || in(page, 44, 55) || in(page, 57, 60)
        || in(page, 63, 69) || page == 72;
}

PageFrame::Video PageFrame::videoOn(int page)
{
    if (page == 59)
        return Video::Stop;
    if (page == 12 || page == 13 || page == 57 || page == 58)
        return Video::Keep;
    return Video::Play;
}

bool PageFrame::checksAvailability(int page)
{
    return in(page, 1, 8) || in(page, 16, 23) || in(page, 46, 55) || page == 59 || page == 60
        || in(page, 63, 66);
}

int PageFrame::availabilityInterval(const BoardData &board)
{
    return board.availChecked ? 2500 : 10000;
}

void PageFrame::noteDrawn(PageState &pages, int page)
{
    if (page == CreditPopupPage)
        return;
    pages.currentPage = page;
    if (isMenuPage(page))
        pages.lastMenuPage = page;
}

namespace {
// Derives a home page's ids from its first family key, relying on the fixed row order. Page 1
// starts at 1 with three families: background 0, centre key 4, code keys 9 to 20, snack key 21,
// credit box 23, display box 24 and keypad bar 25. At most six families fit.
PageFrame::HomeItems homeRow(int firstFamilyKey, std::initializer_list<int> families, int sugarKey,
                             int rectBase, int pairedPage, bool accessible)
{
    PageFrame::HomeItems h{};
    h.background = firstFamilyKey - 1;
    h.firstFamilyKey = firstFamilyKey;
    h.familyKeyCount = int(families.size());
    int i = 0;
    for (int f : families)
        h.families[i++] = f;
    // centreKey() reads firstFamilyKey and familyKeyCount, so both must be set before this line.
    h.firstCodeKey = h.centreKey() + 5;
    h.snackKey = h.firstCodeKey + 12;
    h.keypadBar = h.snackKey + 4;
    h.sugarKey = sugarKey;
    // A sugar key of 0 means the page has no pre-selection keys, so the milk key must stay 0 too
    // instead of becoming 1.
    h.milkKey = sugarKey ? sugarKey + 1 : 0;
    h.raiseFirst = firstFamilyKey;
    h.raiseLast = h.firstCodeKey + 11;
    h.rectBase = rectBase;
    h.pairedPage = pairedPage;
    h.accessible = accessible;
    return h;
}

QHash<int, PageFrame::HomeItems> homeTable()
{
    QHash<int, PageFrame::HomeItems> t;
    t.insert(1, homeRow(1, {1, 4, 5}, 1578, 0, 16, false));
    t.insert(2, homeRow(27, {1, 2, 4, 5}, 1580, 3, 17, false));
    t.insert(3, homeRow(54, {1, 2, 3, 4, 5}, 1582, 6, 18, false));
    t.insert(48, homeRow(986, {1, 2, 3, 4, 5, 6}, 1584, 18, 49, false));
    t.insert(16, homeRow(359, {1, 4, 5}, 0, 9, 1, true));
    t.insert(17, homeRow(385, {1, 2, 4, 5}, 0, 12, 2, true));
    t.insert(18, homeRow(412, {1, 2, 3, 4, 5}, 0, 15, 3, true));
    t.insert(49, homeRow(1015, {1, 2, 3, 4, 5, 6}, 0, 21, 48, true));
    // Page 1 also raises its snack key; page 18 raises only its code keys.
    t[1].raiseLast = t[1].snackKey;
    // Page 18's raised range becomes 422 to 433 instead of 412 to 433.
    t[18].raiseFirst = t[18].firstCodeKey;
    return t;
}
}

const PageFrame::HomeItems *PageFrame::homeItems(int page)
{
    static const QHash<int, HomeItems> items = homeTable();
    const auto it = items.constFind(page);
    // The pointer refers to the static table: callers must not delete it, and it stays valid
    // because the table never changes.
    return it == items.constEnd() ? nullptr : &it.value();
}

PageFrame::MenuSnackPlaces PageFrame::menuSnackPlaces(const QList<int> &menuSlots, const QList<int> &spiralSlots)
{
    constexpr int kAbsent = 1;
    bool menus = false;
    for (int code : menuSlots)
        menus = menus || code != kAbsent;
    bool snacks = false;
    // Slots past the sixth are ignored, and a shorter or empty list simply offers fewer snacks.
    for (int i = 0; i < 6 && i < spiralSlots.size(); ++i)
        snacks = snacks || spiralSlots.at(i) != kAbsent;
    if (menus && snacks)
        return {Place::Own, Place::Own};
    if (snacks)
        return {Place::Centre, Place::Hidden};
    if (menus)
        return {Place::Hidden, Place::Centre};
    return {Place::Hidden, Place::Hidden};
}

int PageFrame::shownBy(const QString &name)
{
    if (name == QLatin1String("wdgScp") || name == QLatin1String("wdgTop") || name == QLatin1String("wdgSnack")
        || name == QLatin1String("wdgPer"))
        return 45;
    if (!name.startsWith(QLatin1String("page_")))
        return 0;
    bool ok = false;
    const int page = name.midRef(5).toInt(&ok);
    // Converting the number back rejects spellings that toInt() accepts but no container uses,
    // such as "page_07" or "page_+7".
    if (!ok || QString::number(page) != name.mid(5))
        return 0;
    const bool answers = in(page, 1, 29) || in(page, 31, 35) || page == 37 || page == 39 || page == 41
        || page == 42 || in(page, 45, 55) || in(page, 57, 60) || in(page, 63, 66) || page == 69 || page == 72;
    return answers ? page : 0;
}
