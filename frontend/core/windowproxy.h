#pragma once

#include <QGraphicsProxyWidget>

// Carries the main window in the full-screen view.
//
// The window holds all 67 page containers with their 1,617 items (some 14,500 widgets), one
// page shown at a time. To draw an area of a shown window, Qt first walks every widget of the
// window, shown or hidden, to deliver pending move and resize events (a few milliseconds on a
// panel PC); for a hidden window it only walks the shown ones. The standard proxy pays that
// walk at every repaint of the view, however small. This proxy draws the same area the same
// way, but while the window is marked hidden for the time of the drawing, so that only the
// shown widgets are visited. Widgets that are shown carry no pending events; hidden ones get
// theirs when they are shown. The pixels are those of the standard proxy.
class WindowProxy : public QGraphicsProxyWidget
{
public:
    explicit WindowProxy(QGraphicsItem *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
