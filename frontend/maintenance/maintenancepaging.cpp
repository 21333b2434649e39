/*
 * Works out which part of a function list a page shows and where its items stand. page() clamps
 * the page number and returns a half-open index range plus the arrow states; nextPage and
 * previousPage use the same last page. The rectangles are in design coordinates until scaled()
 * fits them to the screen.
 */
#include "maintenancepaging.h"

#include <QtGlobal>

MaintenancePaging::Range MaintenancePaging::page(bool groups, int page, int listSize)
{
    const int size = qMax(0, listSize);
    const int pageSize = groups ? GroupPageSize : PlainPageSize;
    const int last = lastPage(groups);
    const int p = qBound(0, page, last);
    Range r;
    // The start is not limited by the list size, so a page beyond the list has start >= end and
    // draws nothing.
    r.start = p * pageSize;
    // The last page takes what is left of the 120 functions, not a whole page.
    const int limit = p == last ? MaxFunctions : (p + 1) * pageSize;
    r.end = qMin(size, limit);
    r.previous = p > 0;
    // The next-page arrow already shows when the page is exactly full.
    r.next = p < last && size >= (p + 1) * pageSize;
    return r;
}

int MaintenancePaging::nextPage(int page, bool groups)
{
    return page >= 0 && page < lastPage(groups) ? page + 1 : -1;
}

int MaintenancePaging::previousPage(int page, bool groups)
{
    return page >= 1 && page <= lastPage(groups) ? page - 1 : -1;
}

QRect MaintenancePaging::captionRect(Item item, int k)
{
    // Items fill row by row, left then right: for a plain function k = 3 is row 1, right column,
    // at x 634 and y 273 + 68 = 341.
    const int row = k / 2;
    const int x = (k % 2 == 0) ? 145 : 634;
    const int y = (item == Item::GroupFunction ? 690 : 273) + 68 * row;
    return QRect(x, y, 390, 60);
}

QRect MaintenancePaging::buttonRect(Item item, int k)
{
    const int row = k / 2;
    const int x = (k % 2 == 0) ? 65 : 554;
    const int y = (item == Item::GroupFunction ? 686 : 274) + 68 * row;
    return QRect(x, y, 250, 58);
}

QRect MaintenancePaging::scaled(const QRect &design, float rx, float ry)
{
    return QRect(int(design.x() * rx), int(design.y() * ry), int(design.width() * rx), int(design.height() * ry));
}
