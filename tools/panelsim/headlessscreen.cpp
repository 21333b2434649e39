/*
 * Gives views a fixed size at the top-left corner instead of full-screen mode. place does it at
 * once; follow filters the whole application's events, so that eventFilter can place each
 * full-screen ScreenView window as it is shown.
 */
#include "headlessscreen.h"

#include "screenview.h"

#include <QApplication>
#include <QEvent>

HeadlessScreen::HeadlessScreen(const QSize &size, QObject *parent)
    : QObject(parent)
    , m_size(size)
{
}

void HeadlessScreen::place(QWidget *view) const
{
    // Full-screen, the platform keeps the view at its own screen's size whatever it is given.
    view->setWindowState(view->windowState() & ~Qt::WindowFullScreen);
    view->setGeometry(QRect(QPoint(0, 0), m_size));
}

void HeadlessScreen::follow()
{
    qApp->installEventFilter(this);
}

bool HeadlessScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *view = dynamic_cast<ScreenView *>(static_cast<QWidget *>(watched));
        if (view && view->isWindow() && view->isFullScreen())
            place(view);
    }
    // The event is passed on, so the view still handles its own showing.
    return QObject::eventFilter(watched, event);
}
