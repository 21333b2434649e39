#pragma once

#include <QGraphicsView>
#include <QImage>
#include <QPointer>

class QGraphicsProxyWidget;

// The full-screen view that carries the main window.
//
// The customer pages are laid out for a 1080 x 1920 portrait screen and the window is never
// scaled. On a screen at least that large the view shows the window as it is, from the left.
// On a smaller screen (the 800 x 480, 1024 x 600, 1024 x 768 and 1280 x 800 machine types) an
// unscaled view would show only the window's top-left corner, out of reach of most keys; there
// the view shows the whole window, scaled down evenly and centred on black. Touches go
// through the view, so a finger lands on the key drawn under it either way.
//
// The technician's forms are laid out for the same 1080 x 1920 panel and are shown the same
// way, each on a full-screen view of its own (forForm).
class ScreenView : public QGraphicsView
{
public:
    explicit ScreenView(QWidget *parent = nullptr);
    ~ScreenView() override;

    // Sets the view up as the panel's full-screen view of the window that `proxy` carries in
    // `scene`: black around the window, no scroll bars, no frame, a frameless window.
    void present(QGraphicsScene *scene, QGraphicsProxyWidget *proxy);
    // The proxy that carries the window; its rectangle is what the view fits.
    void carry(QGraphicsProxyWidget *proxy);
    QGraphicsProxyWidget *carried() const;

    // A form laid out for the 1080 x 1920 panel on a full-screen view of its own (not shown
    // yet), in a scene the view owns. A form that hides takes its view off the screen; the view
    // goes when the form goes; taking the view down first leaves the form alone.
    static ScreenView *forForm(QWidget *form, QWidget *parent = nullptr);

    // The scale that shows a window of size `window` whole on a screen of size `screen`:
    // 1 when it fits as it is, never more.
    static qreal fitScale(const QSize &screen, const QSize &window);
    // Where the window lies on such a screen: unscaled at the left, or scaled and centred.
    static QRect fitRect(const QSize &screen, const QSize &window);

    // The scale the view shows the window at now (1: unscaled).
    qreal shownScale() const { return transform().m11(); }
    // The scale the view shows the window at once it has its place: a full-screen view fills
    // its screen, even before the window system has resized it.
    qreal settledScale() const;
    // What a screen of that size shows of the window now, drawn as this view draws it.
    QImage screenAt(const QSize &screen) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QPointer<QGraphicsProxyWidget> m_proxy;
    bool m_ownsForm = false;   // the scene is the view's own, carrying a form it does not own
};
