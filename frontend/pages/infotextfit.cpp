/*
 * Works out from font metrics whether a page's information text fits its frame, and how large its
 * label and scroll area become. fit() takes the page's margins from a constant table, estimates
 * the line count, compares it with what the frame holds, sizes the label from that answer and
 * hands the same answer to scrollSize(). Nothing is remembered between calls, so the same input
 * gives the same sizes.
 */
#include "infotextfit.h"

namespace {
struct Variant
{
    int page;
    int margin;          // taken off the label width for the line estimate
    bool extraLine;      // one more line estimated
    int fitHeightCut;    // label height when it fits: frame height - this
    int overWidthCut;    // label width when it does not: frame width - this
};

// variantOf() returns the first match, so a page belongs here once. A page added here also needs a
// look at scrollSize(), whose default branch takes the pages it does not name.
const Variant kVariants[] = {
    {11, 30, false, 35, 40},
    {14, 30, false, 35, 40},
    {15, 25, false, 35, 40},
    {24, 30, true, 35, 40},
    {25, 30, true, 35, 40},
    {26, 30, false, 35, 40},
    {33, 30, false, 5, 40},
    {34, 30, true, 35, 35},
    {37, 30, false, 5, 35},
};

const Variant *variantOf(int page)
{
    for (const Variant &v : kVariants)
        if (v.page == page)
            return &v;
    return nullptr;
}

int scaled(int value, double r)
{
    return int(value * r);
}

QSize scrollSize(int page, bool fits, const QSize &frame, double ratio, double ratioY)
{
    switch (page) {
    case 11:
    case 14:
        // The 300, like the 220 further down, is used as it stands, while the fitting sizes are
        // multiplied by the window ratio.
        return QSize(scaled(435, ratio), fits ? scaled(435, ratioY) : 300);
    case 15:
        return QSize(scaled(408, ratio), frame.height());
    case 26:
        return fits ? QSize(scaled(520, ratio), scaled(220, ratioY)) : QSize(frame.width(), 220);
    case 33:
    case 37:
        return QSize(scaled(408, ratio), scaled(430, ratioY));
    default:   // 24, 25, 34
        return QSize(frame.width(), fits ? scaled(220, ratioY) : 220);
    }
}

// The handle rule is left open on purpose of scrollBarStyle(), which appends the closing brace,
// with or without a minimum height before it.
const char kScrollStyle[] =
    "QScrollBar::vertical{width:30px;background-color:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 "
    "rgba(207,222,247,0), stop:0.5 rgba(230,240,247,0),stop:1 rgba(255,255,255,0))} "
    "QScrollBar::add-line:vertical{image: url(:/QMZ/Image/down-row.png);} "
    "QScrollBar::sub-line:vertical{image: url(:/QMZ/Image/up-row.png);} "
    "QScrollBar::handle:vertical{margin: 20px 8px 20px 8px ;border-image: url(:/QMZ/Image/handle.jpg);";
} // namespace

bool InfoTextFit::knows(int page)
{
    return variantOf(page) != nullptr;
}

InfoTextFit::Result InfoTextFit::fit(int page, const Metrics &m, const QSize &frame, double ratio, double ratioY)
{
    static const Variant fallback{0, 30, false, 35, 40};
    const Variant *found = variantOf(page);
    const Variant &v = found ? *found : fallback;
    Result r;
    const int perLine = m.labelWidth - v.margin;
    // Keeps both divisions below away from zero. Capacity stays 0 on this path although fits is
    // true.
    if (perLine <= 0 || m.lineHeight <= 0) {
        r.fits = true;
        r.lines = m.breaks;
    } else {
        // Both divisions drop the remainder. Label 430, margin 30, text 2100, two breaks of width
        // 50: 2 + 2000 / 400 = 7 lines, which fit a 300 high frame at line height 40 (capacity 7);
        // the extra line of page 24 makes 8, which do not.
        r.lines = m.breaks + (m.textWidth - m.breaks * m.brWidth) / perLine + (v.extraLine ? 1 : 0);
        r.capacity = frame.height() / m.lineHeight;
        r.fits = r.lines <= r.capacity;
    }
    if (r.fits) {
        r.label = QSize(frame.width() - 25, frame.height() - v.fitHeightCut);
    } else {
        int height = r.lines * m.lineHeight;
        const int over = height - frame.height();
        // Lines exceed the truncated capacity here, so over is at least 1. Eight lines of 38 give
        // 304 in a 300 high frame: over is 4 and the label becomes 293 high.
        if (over >= 1 && over <= 4)
            height = frame.height() - 7;
        r.label = QSize(frame.width() - v.overWidthCut, height);
    }
    r.scroll = scrollSize(page, r.fits, frame, ratio, ratioY);
    return r;
}

QString InfoTextFit::scrollBarStyle(int page)
{
    return QLatin1String(kScrollStyle) + (page == 14 ? QLatin1String(" min-height:30px}") : QLatin1String("}"));
}
