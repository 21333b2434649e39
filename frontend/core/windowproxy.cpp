#include "windowproxy.h"

#include <QStyleOptionGraphicsItem>

WindowProxy::WindowProxy(QGraphicsItem *parent)
    : QGraphicsProxyWidget(parent)
{
}

void WindowProxy::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    QWidget *window = widget();
    if (!window || !window->isVisible())
        return;
    // The area of the window the view needs (never the frame around it).
    const QRect exposed = (option->exposedRect & rect()).toAlignedRect();
    if (exposed.isEmpty())
        return;

    // Drawing does not depend on the window's own visible mark (render() draws hidden widgets
    // too); only the preparation does. The mark is back before anything else can run.
    window->setAttribute(Qt::WA_WState_Visible, false);
    window->render(painter, exposed.topLeft(), exposed);
    window->setAttribute(Qt::WA_WState_Visible, true);
}
