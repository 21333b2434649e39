/*
 * Describes four six-slot pages in a fixed table and turns their key actions into PagePress
 * values. The page lookup feeds press, which uses the row's spiral flag to choose between
 * selection and menu numbering. The look, price and availability helpers keep no state: they judge
 * one slot or selection from lists the caller passes in.
 */
#include "menuspiralpages.h"

#include <QHash>

namespace {
QHash<int, MenuSpiralPages::Page> pageTable()
{
    QHash<int, MenuSpiralPages::Page> t;
    const struct { int page; bool spiral; bool accessible; int first; int last; } rows[] = {
        {9, true, false, 236, 265},
        {28, true, true, 650, 679},
        {10, false, false, 267, 297},
        {29, false, true, 681, 711},
    };
    for (const auto &r : rows)
        t.insert(r.page, MenuSpiralPages::Page{r.page, r.spiral, r.accessible, r.first, r.last});
    return t;
}
} // namespace

const MenuSpiralPages::Page *MenuSpiralPages::page(int number)
{
    static const QHash<int, Page> pages = pageTable();
    const auto it = pages.constFind(number);
    return it == pages.constEnd() ? nullptr : &it.value();
}

MenuSpiralPages::Look MenuSpiralPages::look(const QList<int> &slotCodes, int slot)
{
    // A slot outside the list counts as code 1 and is hidden; codes such as 0 or 6 come out Lit.
    const int code = slot >= 0 && slot < slotCodes.size() ? slotCodes.at(slot) : 1;
    if (code == 1)
        return Look::Hidden;
    return code >= 2 && code <= 5 ? Look::Faded : Look::Lit;
}

qint64 MenuSpiralPages::price(const QList<double> &values, int slot)
{
    return slot >= 0 && slot < values.size() ? qint64(values.at(slot)) : 0;
}

// Sellable when the first list's flag is set and the second's is clear. Selection 150 reads index
// 49 of bitListC and bitListD.
bool MenuSpiralPages::spiralAvailable(int n, const UnitFlags &f)
{
    const QList<int> *on = nullptr;
    const QList<int> *off = nullptr;
    int i = 0;
    if (n >= 1 && n <= 100) {
        on = &f.bitListA;
        off = &f.bitListB;
        i = n - 1;
    } else if (n >= 101 && n <= 200) {
        on = &f.bitListC;
        off = &f.bitListD;
        i = n - 101;
    } else {
        return false;
    }
    return (i >= on->size() || on->at(i) != 0) && (i >= off->size() || off->at(i) == 0);
}

PagePress MenuSpiralPages::press(int pageNumber, int action)
{
    PagePress p;
    const Page *pg = page(pageNumber);
    if (!pg)
        return p;
    if (action >= 1 && action <= 6) {
        p.kind = pg->spiral ? PagePress::Spiral : PagePress::Menu;
        p.value = action;
        // Menu keys are numbered from 201, so key 3 gives 203, while a spiral key keeps 3.
        p.keyNumber = pg->spiral ? action : 200 + action;
        return p;
    }
    if (action >= 7 && action <= 12) {
        p.kind = PagePress::Info;
        p.keyNumber = action - 6;
        p.page = pg->infoPage();
        return p;
    }
    if (action == 13) {
        p.kind = PagePress::Home;
        return p;
    }
    return pg->spiral ? PagePress::keypad(action, 14) : PagePress::sugarOrCup(action, 14, 24);
}
