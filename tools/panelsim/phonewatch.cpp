/*
 * Follows a phone that drives the panel along two paths. A 20 ms poll logs connection and page
 * changes and pictures a page once it has settled; an event filter on the page widgets sees them
 * raised and checks that the pointer is still above them. Both go by the window's phone state, and
 * a pointer found covered adds to m_covered. start() must come after the pages are built, since it
 * filters just those it finds.
 */
#include "phonewatch.h"

#include "frontendglobals.h"
#include "mainwindow.h"
#include "widgetstacking.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// The page has drawn itself and the event loop has run its queued work.
constexpr int kSettleMs = 400;
}

PhoneWatch::PhoneWatch(MainWindow &window, QTextStream &out, Shoot shoot)
    : m_window(window), m_out(out), m_shoot(std::move(shoot))
{
    m_poll.setInterval(20);
    connect(&m_poll, &QTimer::timeout, this, &PhoneWatch::poll);
}

QList<QWidget *> PhoneWatch::pages() const
{
    static const QRegularExpression pageName(QStringLiteral("^page_\\d+$"));
    return m_window.findChildren<QWidget *>(pageName, Qt::FindDirectChildrenOnly);
}

void PhoneWatch::start()
{
    for (QWidget *page : pages())
        page->installEventFilter(this);
    m_poll.start();
    poll();
}

// Single shots already queued still fire, so a picture may come up to 400 ms later.
void PhoneWatch::stop()
{
    m_poll.stop();
    for (QWidget *page : pages())
        page->removeEventFilter(this);
}

void PhoneWatch::poll()
{
    const bool connected = m_window.phone.phoneConnected;
    if (connected != m_connected) {
        m_connected = connected;
        m_out << (connected ? "phone: connected" : "phone: left") << Qt::endl;
        // Forgetting the page makes a reconnect on the same page log and picture it again.
        m_page = -1;
    }
    if (!connected || m_window.pages.currentPage == m_page)
        return;
    m_page = m_window.pages.currentPage;
    m_out << "phone: page " << m_page << Qt::endl;
    const QString file = QStringLiteral("04-phone-%1-page-%2.png").arg(++m_pictures).arg(m_page);
    const int page = m_page;
    // A page left within the 400 ms gets no picture, but its number is spent: page 5 left at once
    // for 7 can give 1-page-5 no file and 2-page-7 one.
    QTimer::singleShot(kSettleMs, this, [this, file, page] {
        if (m_window.pages.currentPage == page)
            m_shoot(file);
    });
}

bool PhoneWatch::eventFilter(QObject *watched, QEvent *event)
{
    // A page raised while the phone drives the panel: once the code that raised it has run
    // on, the pointer has to be above it again.
    if (event->type() == QEvent::ZOrderChange && m_window.phone.phoneConnected) {
        const QString page = watched->objectName();
        // The name is kept, not the widget, so a page deleted meanwhile is just not found.
        QTimer::singleShot(0, this, [this, page] { checkPointer(page); });
    }
    return QObject::eventFilter(watched, event);
}

void PhoneWatch::checkPointer(const QString &raisedPage)
{
    if (!m_window.phone.phoneConnected || !lMouse)
        return;
    const QWidget *page = m_window.findChild<QWidget *>(raisedPage, Qt::FindDirectChildrenOnly);
    if (!page || page->isHidden())
        return;
    if (lMouse->isHidden()) {
        m_out << "phone: " << raisedPage << " raised, pointer hidden (a tap under way)" << Qt::endl;
    } else if (shownOnTop(lMouse)) {
        m_out << "phone: " << raisedPage << " raised, pointer on top" << Qt::endl;
    } else {
        m_out << "phone: pointer under " << raisedPage << Qt::endl;
        ++m_covered;
    }
}

// Unlike checkPointer(), logs a missing phone or pointer instead of returning silently.
void PhoneWatch::reportPicture()
{
    if (!m_window.phone.phoneConnected || !lMouse) {
        m_out << "phone: picture without a phone connected" << Qt::endl;
    } else if (lMouse->isHidden()) {
        m_out << "phone: picture with the pointer hidden" << Qt::endl;
    } else if (shownOnTop(lMouse)) {
        m_out << "phone: picture with the pointer on top at " << lMouse->x() << "," << lMouse->y() << Qt::endl;
    } else {
        m_out << "phone: picture with the pointer under the page" << Qt::endl;
        ++m_covered;
    }
}
