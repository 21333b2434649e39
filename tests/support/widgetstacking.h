#pragma once

#include <QObject>
#include <QWidget>

// Whether nothing shown on the widget's parent covers it: no sibling shown above it in the
// stacking order overlaps it. A widget without a parent is on top.
inline bool shownOnTop(const QWidget *widget)
{
    const QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return true;
    const QObjectList &siblings = parent->children();
    for (int i = int(siblings.indexOf(const_cast<QWidget *>(widget))) + 1; i < siblings.size(); ++i) {
        const auto *other = qobject_cast<const QWidget *>(siblings.at(i));
        if (other && !other->isHidden() && other->geometry().intersects(widget->geometry()))
            return false;
    }
    return true;
}
