#include "touchscript.h"
#include "panelshot.h"

#include "frontendglobals.h"
#include "itemform.h"
#include "mainwindow.h"
#include "serialzelvo.h"
#include "settingstouch.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>

namespace {
bool isNumber(const QString &word, int *value)
{
    bool ok = false;
    *value = word.toInt(&ok);
    return ok && *value >= 0;
}
}

TouchScript::TouchScript(MainWindow &window, const QString &shotsFolder, QTextStream &out, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_shots(shotsFolder)
    , m_out(out)
{
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (waitOver()) {
            m_poll.stop();
            m_waitCondition = nullptr;
            next();
        } else if (QDateTime::currentMSecsSinceEpoch() > m_waitUntil) {
            m_poll.stop();
            if (m_waitCondition)
                fail(m_waitWhat);
            else if (!m_waitDisplay.isEmpty())
                fail(QStringLiteral("the display did not show \"%1\" (it shows \"%2\")")
                         .arg(m_waitDisplay, m_window.board.displayLine1));
            else if (m_waitItem >= 0)
                fail(QStringLiteral("item %1 did not show").arg(m_waitItem));
            else
                fail(QStringLiteral("page %1 did not come (page %2 is shown, %3 on top)")
                         .arg(m_waitPage)
                         .arg(m_window.pages.currentPage)
                         .arg(topPage()));
        }
    });
    // A redraw (new data from the board) locks presses for half a second: the finger waits.
    m_lockPoll.setInterval(20);
    connect(&m_lockPoll, &QTimer::timeout, this, [this] {
        if (!m_window.touch.touchLock || QDateTime::currentMSecsSinceEpoch() > m_lockUntil) {
            m_lockPoll.stop();
            pressItem();
        }
    });
}

void TouchScript::pressItem()
{
    ItemForm *item = m_window.pageItem(m_pressItem);
    if (!item) {
        fail(QStringLiteral("no item %1").arg(m_pressItem));
        return;
    }
    pressAt(item->itemButton, item->itemButton->rect().center());
    next();
}

bool TouchScript::load(const QString &text, QString *error)
{
    m_lines.clear();
    int number = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString &cmd = words.first();
        int value = 0;
        bool ok = false;
        if (cmd == QLatin1String("press") || cmd == QLatin1String("wait") || cmd == QLatin1String("timeout"))
            ok = words.size() == 2 && isNumber(words.at(1), &value);
        else if (cmd == QLatin1String("linktime"))
            ok = words.size() == 2 && isNumber(words.at(1), &value) && value > 0;
        else if (cmd == QLatin1String("tap"))
            ok = words.size() == 3 && isNumber(words.at(1), &value) && isNumber(words.at(2), &value);
        else if (cmd == QLatin1String("waitpage") || cmd == QLatin1String("waitshown") || cmd == QLatin1String("waititem"))
            ok = (words.size() == 2 || words.size() == 3) && isNumber(words.at(1), &value)
                && (words.size() == 2 || isNumber(words.at(2), &value));
        else if (cmd == QLatin1String("waitdisplay"))
            ok = words.size() >= 2;
        else if (SettingsTouch::handles(cmd))
            ok = SettingsTouch::valid(words);
        else if (cmd == QLatin1String("shot"))
            ok = words.size() == 2 && !words.at(1).contains(QLatin1Char('/')) && !words.at(1).startsWith(QLatin1Char('.'));
        if (!ok) {
            if (error)
                *error = QStringLiteral("line %1: cannot read \"%2\"").arg(number).arg(line);
            return false;
        }
        m_lines << words;
    }
    return true;
}

void TouchScript::start()
{
    m_at = 0;
    QTimer::singleShot(0, this, &TouchScript::next);
}

void TouchScript::next()
{
    while (!m_failed && m_at < m_lines.size()) {
        const QStringList words = m_lines.at(m_at++);
        m_out << "touch: " << words.join(QLatin1Char(' ')) << Qt::endl;
        if (!run(words))
            return;   // a wait: the script goes on from its timer
    }
    if (!m_failed)
        emit finished();
}

bool TouchScript::run(const QStringList &w)
{
    const QString &cmd = w.first();
    if (cmd == QLatin1String("press")) {
        m_pressItem = w.at(1).toInt();
        m_lockUntil = QDateTime::currentMSecsSinceEpoch() + 3000;
        m_lockPoll.start();
        return false;
    } else if (cmd == QLatin1String("tap")) {
        const QPoint at(w.at(1).toInt(), w.at(2).toInt());
        QWidget *target = m_window.childAt(at);
        pressAt(target ? target : &m_window, (target ? target->mapFrom(&m_window, at) : at));
    } else if (cmd == QLatin1String("wait")) {
        QTimer::singleShot(w.at(1).toInt(), this, &TouchScript::next);
        return false;
    } else if (cmd == QLatin1String("waitpage") || cmd == QLatin1String("waitshown") || cmd == QLatin1String("waititem")) {
        m_waitPage = w.at(1).toInt();
        m_waitOnTop = cmd == QLatin1String("waitshown");
        m_waitItem = cmd == QLatin1String("waititem") ? m_waitPage : -1;
        m_waitDisplay.clear();
        m_waitUntil = QDateTime::currentMSecsSinceEpoch() + (w.size() > 2 ? w.at(2).toInt() : 10000);
        m_poll.start();
        return false;
    } else if (cmd == QLatin1String("waitdisplay")) {
        m_waitDisplay = w.mid(1).join(QLatin1Char(' '));
        m_waitItem = -1;
        m_waitUntil = QDateTime::currentMSecsSinceEpoch() + 20000;
        m_poll.start();
        return false;
    } else if (cmd == QLatin1String("shot")) {
        const QString file = m_shots + QLatin1Char('/') + w.at(1) + QStringLiteral(".png");
        if (!PanelShot::save(m_window, SettingsTouch::screen(m_window), file)) {
            fail(QStringLiteral("cannot write %1").arg(file));
            return false;
        }
        m_out << "screen: " << file << " (page " << m_window.pages.currentPage;
        const int top = topPage();
        if (top > 0 && top != m_window.pages.currentPage)
            m_out << ", on top " << top;
        m_out << ")" << Qt::endl;
    } else if (SettingsTouch::isWait(cmd)) {
        m_waitCondition = SettingsTouch::waitFor(m_window, w, &m_waitWhat);
        m_waitDisplay.clear();
        m_waitItem = -1;
        m_waitUntil = QDateTime::currentMSecsSinceEpoch() + 20000;
        m_poll.start();
        return false;
    } else if (SettingsTouch::handles(cmd)) {
        QString why;
        if (!SettingsTouch::run(m_window, w, &why)) {
            fail(why);
            return false;
        }
    } else if (cmd == QLatin1String("timeout")) {
        m_window.config.homeTimeout = w.at(1).toInt();
        if (m_window.timerTimerHome->isActive())
            m_window.timerTimerHome->start(m_window.config.homeTimeout);
    } else if (cmd == QLatin1String("linktime")) {
        if (sZelvo)
            sZelvo->setReplyTimeout(w.at(1).toInt());
    }
    return true;
}

void TouchScript::pressAt(QWidget *target, const QPoint &at)
{
    const QPoint global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

bool TouchScript::waitOver() const
{
    if (m_waitCondition)
        return m_waitCondition();
    if (!m_waitDisplay.isEmpty())
        return m_window.board.displayLine1.trimmed() == m_waitDisplay;
    if (m_waitItem >= 0) {
        const ItemForm *item = m_window.pageItem(m_waitItem);
        return item && !item->itemFrame->isHidden();
    }
    return pageReached();
}

bool TouchScript::pageReached() const
{
    // A page counts once it is also on top: while the panel is still putting it up, the page
    // it leaves may cover it.
    const bool current = m_waitOnTop || m_window.pages.currentPage == m_waitPage;
    return current && topPage() == m_waitPage;
}

int TouchScript::topPage() const
{
    // Page containers share one parent; the last visible one in its child order is on top.
    static const QRegularExpression name(QStringLiteral("^page_(\\d+)$"));
    const QWidget *current = m_window.pageContainer(m_window.pages.currentPage);
    const QObject *parent = current ? current->parent() : nullptr;
    if (!parent)
        return 0;
    const QObjectList &children = parent->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const QWidget *page = qobject_cast<const QWidget *>(*it);
        if (!page || page->isHidden())
            continue;
        const QRegularExpressionMatch m = name.match(page->objectName());
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return 0;
}

void TouchScript::fail(const QString &why)
{
    m_failed = true;
    m_out << "touch: " << why << Qt::endl;
    emit finished();
}
