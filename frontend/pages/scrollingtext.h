#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QScrollArea;

// The scrolling text boxes of the customer pages (ingredients and option information, snack
// descriptions, the information popups): a word-wrapped label inside a scroll area that
// scrolls up and down only. Every page places its text the same way, so no text is ever cut at
// the right edge or at the bottom: the label is never wider than the box less its bar, and
// never lower than its wrapped text needs at that width.
class ScrollingText
{
public:
    static constexpr int BarWidth = 30;   // the width the bars' style sheets give them

    // The label's size in a box of `area`: `wanted` narrowed to the area less the bar; as high
    // as `textHeight` (the wrapped text's height at that width) needs, and no higher than the
    // box when the text needs less. With `textHeight` -1 (unknown) the wanted height stays.
    static QSize labelSize(const QSize &wanted, const QSize &area, int textHeight);

    // Puts `label` at the top of `area`, resized to `areaSize`; the label gets `labelSize`
    // narrowed and heightened as above, and a new vertical bar styled by `barStyle` at every
    // drawing, so the text always starts at the top. A text taller than the box is aligned to
    // the top of its label. Returns whether the text scrolls.
    static bool place(QLabel *label, QScrollArea *area, const QSize &labelSize, const QSize &areaSize,
                      const QString &barStyle);
};
