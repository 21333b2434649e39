/*
 * Shows a QML scene in a frameless window and takes it down again. start() first closes what an
 * earlier start left open, so one view and container exist at a time. The idle time is one value
 * for the whole process, passed to the scene at start, so a change reaches the next start, not a
 * running scene.
 */
#include "touchtest.h"

#include <QQuickItem>
#include <QQuickView>
#include <QWidget>

namespace {
int &interval()
{
    static int ms = 5000;
    return ms;
}
}

TouchTest::TouchTest(QObject *parent)
    : QObject(parent)
{
}

TouchTest::~TouchTest()
{
    close();
}

void TouchTest::setIdleInterval(int milliseconds)
{
    interval() = milliseconds;
}

int TouchTest::idleInterval()
{
    return interval();
}

bool TouchTest::start(QWidget *host, const QRect &geometry)
{
    close();
    m_view = new QQuickView();
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_container = QWidget::createWindowContainer(m_view, host, Qt::Window | Qt::FramelessWindowHint);
    m_container->setGeometry(geometry);
    m_view->setSource(QUrl(QStringLiteral("qrc:///TestTouch.qml")));
    if (QObject *scene = root())
        scene->setProperty("interval", interval());
    m_container->show();
    m_container->raise();
    return root() != nullptr;
}

QObject *TouchTest::root() const
{
    return m_view ? m_view->rootObject() : nullptr;
}

void TouchTest::close()
{
    // Both members are QPointers and may already be null, for example when the host was destroyed
    // together with the container.
    if (m_container) {
        m_container->close();
        // The container owns the view.
        m_container->deleteLater();
    } else if (m_view) {
        delete m_view.data();
    }
    m_container = nullptr;
    m_view = nullptr;
}
