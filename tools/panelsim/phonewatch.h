#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class MainWindow;
class QTextStream;

// What a phone does to the panel in a headless --phone run, printed as it happens: the phone's
// arrival and departure, each page shown while it is connected (with a picture of it), and,
// each time a page is raised while it is connected, whether its pointer is still on top.
class PhoneWatch : public QObject
{
public:
    using Shoot = std::function<void(const QString &file)>;
    PhoneWatch(MainWindow &window, QTextStream &out, Shoot shoot);

    void start();
    void stop();
    // Just before the run's last picture: whether the phone's pointer is in it, on top.
    void reportPicture();
    // A page covered the phone's pointer while the phone was connected.
    bool pointerCovered() const { return m_covered > 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> pages() const;   // the window's page containers
    void poll();
    void checkPointer(const QString &raisedPage);

    MainWindow &m_window;
    QTextStream &m_out;
    Shoot m_shoot;
    QTimer m_poll;
    bool m_connected = false;
    int m_page = -1;
    int m_pictures = 0;
    int m_covered = 0;
};
