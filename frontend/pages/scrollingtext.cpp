#include "scrollingtext.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

QSize ScrollingText::labelSize(const QSize &wanted, const QSize &area, int textHeight)
{
    const int width = qMax(1, qMin(wanted.width(), area.width() - BarWidth));
    if (textHeight < 0)
        return QSize(width, wanted.height());
    // As tall as the text needs; a text that fits is at most as tall as the box, so the box
    // does not scroll for nothing.
    return QSize(width, qMax(textHeight, qMin(wanted.height(), area.height())));
}

bool ScrollingText::place(QLabel *label, QScrollArea *area, const QSize &wanted, const QSize &areaSize,
                          const QString &barStyle)
{
    if (!label || !area)
        return false;
    area->resize(areaSize);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // What the box shows inside its frame.
    const int frame = area->frameWidth();
    const QSize inside = areaSize - QSize(2 * frame, 2 * frame);
    const int width = labelSize(wanted, inside, -1).width();
    const QSize size = labelSize(wanted, inside, label->wordWrap() ? label->heightForWidth(width) : -1);
    const bool scrolls = size.height() > inside.height();
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    label->setGeometry(0, 0, size.width(), size.height());
    if (area->widget() != label)
        area->setWidget(label);
    // The scroll area may have laid its widget out again: the label keeps the size given here.
    label->resize(size);
    auto *bar = new QScrollBar(Qt::Vertical, area);
    bar->setStyleSheet(barStyle);
    area->setVerticalScrollBar(bar);
    bar->setValue(0);
    if (scrolls)
        label->setAlignment((label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    area->show();
    label->show();
    label->raise();
    return scrolls;
}
