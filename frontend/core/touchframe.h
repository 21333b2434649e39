#pragma once

#include <QPointF>
#include <QRect>

// Whether a press falls on a popup's panel: the position is rounded to whole pixels
// (halves up) and the panel's right and bottom edges count as inside.
class TouchFrame
{
public:
    static QPoint rounded(const QPointF &pos);
    static bool contains(const QRect &frame, const QPointF &pos);
};
