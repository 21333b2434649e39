#include "pageframe.h"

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

const PageFrame::HomeItems *PageFrame::homeItems(int page)
{
    static const QHash<int, HomeItems> items = {
        {1, {25, 21, 9, 1578, 1579}},        {2, {52, 48, 36, 1580, 1581}},
        {3, {80, 76, 64, 1582, 1583}},       {48, {1013, 1009, 997, 1584, 1585}},
        {16, {383, 379, 367, 0, 0}},         {17, {410, 406, 394, 0, 0}},
        {18, {438, 434, 422, 0, 0}},         {49, {1042, 1038, 1026, 0, 0}},
    };
    const auto it = items.constFind(page);
    return it == items.constEnd() ? nullptr : &it.value();
}
