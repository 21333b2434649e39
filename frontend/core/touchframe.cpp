/*
 * Tests whether a touch, rounded to whole pixels, falls within a frame.
 */
#include "touchframe.h"

#include <QtMath>

QPoint TouchFrame::rounded(const QPointF &pos)
{
    return QPoint(qFloor(pos.x() + 0.5), qFloor(pos.y() + 0.5));
}

// Both far edges count as inside: x 10 with width 100 accepts 10 to 110.
bool TouchFrame::contains(const QRect &frame, const QPointF &pos)
{
    const QPoint p = rounded(pos);
    return frame.x() <= p.x() && p.x() <= frame.x() + frame.width() && frame.y() <= p.y()
        && p.y() <= frame.y() + frame.height();
}
