#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <QQuickView>
class QWidget;

// The full-screen touch test of the update forms: the scene "qrc:///TestTouch.qml" in a
// scene view, shown through a window container over the form. The scene closes itself after
// its idle time (`interval`, 5000 ms by default) and reports it through closeMe.
class TouchTest : public QObject
{
    Q_OBJECT
public:
    explicit TouchTest(QObject *parent = nullptr);
    ~TouchTest() override;

    // Builds the view as a child window of host and shows it; false when the scene did not
    // load (the empty container stays until closed, as the form expects).
    bool start(QWidget *host, const QRect &geometry);
    void close();
    bool isOpen() const { return m_container != nullptr; }

    QObject *root() const;
    QQuickView *view() const { return m_view; }
    QWidget *container() const { return m_container; }

    // The scene's idle time; tests shorten it.
    static void setIdleInterval(int milliseconds);
    static int idleInterval();

private:
    QPointer<QQuickView> m_view;
    QPointer<QWidget> m_container;
};
