#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsProxyWidget;

// The full-screen view that carries the main window.
//
// The customer pages are laid out for a 1080 x 1920 portrait screen and the window is never
// scaled. On a screen at least that large the view shows the window as it is, from the left.
// On a smaller screen (the 800 x 480, 1024 x 600, 1024 x 768 and 1280 x 800 machine types) an
// unscaled view would show only the window's top-left corner, out of reach of most keys; there
// the view shows the whole window, scaled down evenly and centred on black. Touches go
// through the view, so a finger lands on the key drawn under it either way.
class ScreenView : public QGraphicsView
{
public:
    explicit ScreenView(QWidget *parent = nullptr);

    // The proxy that carries the window; its rectangle is what the view fits.
    void carry(QGraphicsProxyWidget *proxy);

    // The scale that shows a window of size `window` whole on a screen of size `screen`:
    // 1 when it fits as it is, never more.
    static qreal fitScale(const QSize &screen, const QSize &window);
    // Where the window lies on such a screen: unscaled at the left, or scaled and centred.
    static QRect fitRect(const QSize &screen, const QSize &window);

    // The scale the view shows the window at now (1: unscaled).
    qreal shownScale() const { return transform().m11(); }
    // What a screen of that size shows of the window now, drawn as this view draws it.
    QImage screenAt(const QSize &screen) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QGraphicsProxyWidget *m_proxy = nullptr;
};
