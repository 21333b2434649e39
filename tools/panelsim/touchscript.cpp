/*
 * Plays a touch script on the panel: load checks the lines and keeps their words, start queues the
 * first step, and next runs steps until one has to wait. A polled wait puts its condition and
 * deadline in the shared m_wait fields and starts m_poll, which calls next again once waitOver
 * holds; a press waits on m_lockPoll in the same way. Taps become mouse events sent to the window
 * or the view on top. A step that fails ends the script through fail, so finished is emitted on
 * success and failure alike and failed() tells them apart.
 */
#include "touchscript.h"
#include "scriptlines.h"
#include "panelshot.h"

#include "frontendglobals.h"
#include "itemform.h"
#include "mainwindow.h"
#include "screenview.h"
#include "serialzelvo.h"
#include "settingstouch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// How long a waittext step waits unless it says.
constexpr int kTextWaitMs = 20000;

// Zero passes but a negative number does not, so "tap -1 3" is read as a key's name and not as a
// point.
bool isNumber(const QString &word, int *value)
{
    bool ok = false;
    *value = word.toInt(&ok);
    return ok && *value >= 0;
}

// Puts a caption on one line: "BANCO", a line break and "1" compare as "BANCO 1". Blanks at the
// ends go and runs of blanks become one.
QString plain(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.simplified();
}

// The keys the window or form on top shows, by object name, else by caption (any case).
QList<QAbstractButton *> keysNamed(QWidget *top, const QString &what)
{
    QList<QAbstractButton *> shown;
    // isVisibleTo(top) asks whether the key would show if top itself were shown, so keys inside a
    // hidden part of the form are left out.
    for (QAbstractButton *b : top->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(top))
            shown << b;
    QList<QAbstractButton *> found;
    for (QAbstractButton *b : qAsConst(shown))
        if (b->objectName() == what)
            found << b;
    // Captions are compared only when no object name matches, so a name wins over a caption.
    // Several keys may share a caption; all are returned and the caller decides.
    if (found.isEmpty()) {
        for (QAbstractButton *b : qAsConst(shown))
            if (!plain(b->text()).isEmpty() && plain(b->text()).compare(plain(what), Qt::CaseInsensitive) == 0)
                found << b;
    }
    return found;
}

// Every text the window or form on top shows (labels and keys).
QStringList shownTexts(QWidget *top)
{
    QStringList out;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(top))
            continue;
        if (const auto *label = qobject_cast<QLabel *>(w))
            out << plain(label->text());
        else if (const auto *key = qobject_cast<QAbstractButton *>(w))
            out << plain(key->text());
    }
    // Labels and keys without a text would only add empty entries to the list.
    out.removeAll(QString());
    return out;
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
        // The condition is tested before the deadline, so a wait that comes true at the last tick
        // still passes.
        if (waitOver()) {
            // The timer and the condition are reset before next(), because next() may reach
            // another wait at once and set them again; a reset after it would wipe that wait out.
            m_poll.stop();
            m_waitCondition = nullptr;
            m_waitShown = false;
            next();
        } else if (QDateTime::currentMSecsSinceEpoch() > m_waitUntil) {
            m_poll.stop();
            // The kinds of wait are told apart in the same order as in waitOver, so the message
            // belongs to the wait that was tested.
            if (m_waitCondition && m_waitShown) {
                // What is on top instead: the texts it shows.
                QWidget *top = PanelShot::carried(PanelShot::topView(m_window));
                fail(m_waitWhat + QStringLiteral("; it shows: ")
                     + (top ? shownTexts(top).join(QStringLiteral(" | ")) : QString()));
            } else if (m_waitCondition) {
                fail(m_waitWhat);
            } else if (!m_waitDisplay.isEmpty()) {
                fail(QStringLiteral("the display did not show \"%1\" (it shows \"%2\")")
                         .arg(m_waitDisplay, m_window.board.displayLine1));
            } else if (m_waitItem >= 0) {
                fail(QStringLiteral("item %1 did not show").arg(m_waitItem));
            } else {
                fail(QStringLiteral("page %1 did not come (page %2 is shown, %3 on top)")
                         .arg(m_waitPage)
                         .arg(m_window.pages.currentPage)
                         .arg(topPage()));
            }
        }
    });
    // A redraw (new data from the board) locks presses for half a second: the finger waits.
    m_lockPoll.setInterval(20);
    connect(&m_lockPoll, &QTimer::timeout, this, [this] {
        // When the time is up the press is made even though the lock is still on.
        if (!m_window.touch.touchLock || QDateTime::currentMSecsSinceEpoch() > m_lockUntil) {
            m_lockPoll.stop();
            pressItem();
        }
    });
}

void TouchScript::pressItem()
{
    // The item is looked up after the wait for the lock, so it is taken from the page as it stands
    // now.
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
    return ScriptLines::read(text, &TouchScript::validStep, m_lines, error);
}

bool TouchScript::validStep(const QStringList &words, QString *why)
{
    const QString &cmd = words.first();
    int value = 0;
    bool ok = false;
    // run() indexes the words without checking them, so each branch settles how many there are and
    // which must be numbers. For tap, "540 960" is a point and "OK" a key, but "5" alone is
    // refused: a first word that is a number needs a second one.
    if (cmd == QLatin1String("press") || cmd == QLatin1String("wait") || cmd == QLatin1String("timeout"))
        ok = words.size() == 2 && isNumber(words.at(1), &value);
    else if (cmd == QLatin1String("linktime"))
        ok = words.size() == 2 && isNumber(words.at(1), &value) && value > 0;
    else if (cmd == QLatin1String("tap"))
        ok = (words.size() == 3 && isNumber(words.at(1), &value) && isNumber(words.at(2), &value))
            || (words.size() >= 2 && !isNumber(words.at(1), &value));
    else if (cmd == QLatin1String("waittext"))
        return ScriptLines::readTextWait(words, kTextWaitMs, nullptr, why);
    else if (cmd == QLatin1String("waitenabled"))
        ok = words.size() == 1 || (words.size() == 2 && isNumber(words.at(1), &value));
    else if (cmd == QLatin1String("waitpage") || cmd == QLatin1String("waitshown") || cmd == QLatin1String("waititem"))
        ok = (words.size() == 2 || words.size() == 3) && isNumber(words.at(1), &value)
            && (words.size() == 2 || isNumber(words.at(2), &value));
    else if (cmd == QLatin1String("waitdisplay"))
        ok = words.size() >= 2;
    else if (SettingsTouch::handles(cmd))
        ok = SettingsTouch::valid(words);
    else if (cmd == QLatin1String("shot"))
        ok = words.size() == 2 && ScriptLines::isShotName(words.at(1));
    else if (why)
        *why = QStringLiteral("no such step");
    return ok;
}

void TouchScript::start()
{
    m_at = 0;
    // The first step runs from the event loop, so even an empty script emits finished only after
    // start() has returned.
    QTimer::singleShot(0, this, &TouchScript::next);
}

void TouchScript::next()
{
    while (!m_failed && m_at < m_lines.size()) {
        // m_at moves on before the step runs, so when a timer calls next() after a wait, the
        // script goes on with the following step.
        const QStringList words = m_lines.at(m_at++);
        m_out << "touch: " << words.join(QLatin1Char(' ')) << Qt::endl;
        if (!run(words))
            return;   // a wait: the script goes on from its timer
    }
    if (!m_failed)
        emit finished();
}

// Returns true when the step is done and next() may take the following one. False means that a
// wait has been set up or that fail() has already emitted finished; in both cases next() must stop
// here.
bool TouchScript::run(const QStringList &w)
{
    const QString &cmd = w.first();
    if (cmd == QLatin1String("press")) {
        m_pressItem = w.at(1).toInt();
        m_lockUntil = QDateTime::currentMSecsSinceEpoch() + 3000;
        m_lockPoll.start();
        return false;
    } else if (cmd == QLatin1String("tap")) {
        int x = 0;
        // A number here means a point, and validStep has made sure that the second number is
        // there.
        if (isNumber(w.at(1), &x)) {
            tapTop(QPoint(x, w.at(2).toInt()));
        } else if (!tapKey(w.mid(1).join(QLatin1Char(' ')))) {
            return false;
        }
    } else if (cmd == QLatin1String("waitenabled")) {
        waitOnTop([this] {
            QWidget *top = PanelShot::carried(PanelShot::topView(m_window));
            return top && top->isEnabled();
        }, QStringLiteral("what is on top did not take touches again"), w.size() > 1 ? w.at(1).toInt() : 20000, false);
        return false;
    } else if (cmd == QLatin1String("waittext")) {
        ScriptLines::TextWait wait;
        // The result is not looked at, because load() has already put the same words through this
        // check.
        ScriptLines::readTextWait(w, kTextWaitMs, &wait);
        const QString text = wait.text;
        // The shown texts are joined with line breaks, which the script's text cannot hold, so a
        // match never runs from one label into the next.
        waitOnTop([this, text] {
            QWidget *top = PanelShot::carried(PanelShot::topView(m_window));
            return top && shownTexts(top).join(QLatin1Char('\n')).contains(text, Qt::CaseInsensitive);
        }, QStringLiteral("the screen did not show \"%1\" within %2 ms").arg(text).arg(wait.ms), wait.ms, true);
        return false;
    } else if (cmd == QLatin1String("wait")) {
        QTimer::singleShot(w.at(1).toInt(), this, &TouchScript::next);
        return false;
    } else if (cmd == QLatin1String("waitpage") || cmd == QLatin1String("waitshown") || cmd == QLatin1String("waititem")) {
        m_waitPage = w.at(1).toInt();
        m_waitOnTop = cmd == QLatin1String("waitshown");
        // -1 means no item is waited for, and waitOver goes on to the page test. "waititem 12"
        // sets 12 here; the display text is cleared because waitOver would test it before the
        // item.
        m_waitItem = cmd == QLatin1String("waititem") ? m_waitPage : -1;
        m_waitDisplay.clear();
        m_waitUntil = QDateTime::currentMSecsSinceEpoch() + (w.size() > 2 ? w.at(2).toInt() : 10000);
        m_poll.start();
        return false;
    } else if (cmd == QLatin1String("waitdisplay")) {
        m_waitDisplay = w.mid(1).join(QLatin1Char(' '));
        m_waitItem = -1;
        // m_waitCondition needs no reset here or in the page waits: m_poll has cleared it when an
        // earlier wait ended.
        m_waitUntil = QDateTime::currentMSecsSinceEpoch() + 20000;
        m_poll.start();
        return false;
    } else if (cmd == QLatin1String("shot")) {
        const QString file = m_shots + QLatin1Char('/') + w.at(1) + QStringLiteral(".png");
        QWidget *top = PanelShot::carried(PanelShot::topView(m_window));
        // Without anything carried on top, the picture is taken of the main window.
        if (!PanelShot::save(m_window, top ? top : &m_window, file)) {
            fail(QStringLiteral("cannot write %1").arg(file));
            return false;
        }
        m_out << "screen: " << file;
        // A form over the window is logged by its class name, since the page number would not tell
        // what the picture shows.
        if (top && top != &m_window) {
            m_out << " (" << top->metaObject()->className() << ")" << Qt::endl;
            return true;
        }
        m_out << " (page " << m_window.pages.currentPage;
        const int onTop = topPage();
        // With page 3 current and page 7 covering it, the log reads "(page 3, on top 7)".
        if (onTop > 0 && onTop != m_window.pages.currentPage)
            m_out << ", on top " << onTop;
        m_out << ")" << Qt::endl;
    } else if (SettingsTouch::isWait(cmd)) {
        // This branch has to stand before the one for handles(), which accepts the waiting lines
        // too and would look for a key.
        m_waitCondition = SettingsTouch::waitFor(m_window, w, &m_waitWhat);
        m_waitShown = false;
        m_waitDisplay.clear();
        m_waitItem = -1;
        m_waitUntil = QDateTime::currentMSecsSinceEpoch() + 20000;
        m_poll.start();
        return false;
    } else if (SettingsTouch::handles(cmd)) {
        QString why;
        QWidget *key = SettingsTouch::key(m_window, w, &why);
        if (!key) {
            fail(why);
            return false;
        }
        // tapTop takes a point in the layout of what is on top, so the key's centre is converted
        // to it first.
        tapTop(key->mapTo(PanelShot::carried(PanelShot::topView(m_window)), key->rect().center()));
    } else if (cmd == QLatin1String("timeout")) {
        m_window.config.homeTimeout = w.at(1).toInt();
        // An inactivity timer that is running starts over with the new time; a stopped one is not
        // started by this.
        if (m_window.timerTimerHome->isActive())
            m_window.timerTimerHome->start(m_window.config.homeTimeout);
    } else if (cmd == QLatin1String("linktime")) {
        if (sZelvo)
            sZelvo->setReplyTimeout(w.at(1).toInt());
    }
    return true;
}

// Clears the display text and the item, so that only the condition is left of the wait before.
// With sayShown, a time-out adds the texts on top to the message.
void TouchScript::waitOnTop(const std::function<bool()> &condition, const QString &what, int ms, bool sayShown)
{
    m_waitCondition = condition;
    m_waitWhat = what;
    m_waitShown = sayShown;
    m_waitDisplay.clear();
    m_waitItem = -1;
    m_waitUntil = QDateTime::currentMSecsSinceEpoch() + ms;
    m_poll.start();
}

bool TouchScript::tapKey(const QString &what)
{
    QWidget *top = PanelShot::carried(PanelShot::topView(m_window));
    const QList<QAbstractButton *> found = top ? keysNamed(top, what) : QList<QAbstractButton *>();
    // Exactly one key must match. With several, the message lists their object names, so that the
    // script can name the one it means.
    if (found.size() != 1) {
        QStringList names;
        for (const QAbstractButton *b : found)
            names << b->objectName();
        fail(found.isEmpty() ? QStringLiteral("no key shown is named or reads \"%1\"").arg(what)
                             : QStringLiteral("\"%1\" reads on %2 keys (%3): tap one by its name")
                                   .arg(what)
                                   .arg(found.size())
                                   .arg(names.join(QStringLiteral(", "))));
        return false;
    }
    // A tap on a disabled key would do nothing, and the script would only fail at some later wait;
    // failing here names the key.
    if (!found.first()->isEnabled() || !top->isEnabled()) {
        fail(QStringLiteral("key %1 is disabled").arg(found.first()->objectName()));
        return false;
    }
    tapTop(found.first()->mapTo(top, found.first()->rect().center()));
    return true;
}

void TouchScript::tapTop(const QPoint &at)
{
    // The finger lands on the screen: through the view that shows what is on top, at the
    // place where that view draws the point of the window or form.
    ScreenView *view = PanelShot::topView(m_window);
    // With no view on top, the point is in the window's own layout: the press goes to the child
    // widget there, in that child's coordinates, or to the window itself where it has no child.
    if (!view || !view->carried()) {
        QWidget *target = m_window.childAt(at);
        pressAt(target ? target : &m_window, (target ? target->mapFrom(&m_window, at) : at));
        return;
    }
    // The point goes from the form's layout to the scene and from there to the view's pixels, so a
    // scaled or scrolled view is still hit at the right place.
    const QPoint onScreen = view->mapFromScene(view->carried()->mapToScene(QPointF(at)));
    pressAt(view->viewport(), onScreen);
}

void TouchScript::pressAt(QWidget *target, const QPoint &at)
{
    const QPoint global = target->mapToGlobal(at);
    // sendEvent delivers at once, so the panel's handlers have run before pressAt returns. For the
    // press the left button is among the buttons held; for the release it no longer is, as Qt
    // reports them.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

bool TouchScript::waitOver() const
{
    // The order matters: the condition comes first, then the display text, then the item, and the
    // page only when none of these is set. The steps that set up a wait rely on it when they clear
    // the fields tested earlier.
    if (m_waitCondition)
        return m_waitCondition();
    if (!m_waitDisplay.isEmpty()) {
        // A technician form on top shows the board's display lines itself.
        QWidget *top = PanelShot::carried(PanelShot::topView(m_window));
        // One whole label or key must read the text here; a part of it is not enough, unlike
        // waittext.
        if (top && top != &m_window)
            return shownTexts(top).contains(m_waitDisplay);
        return m_window.board.displayLine1.trimmed() == m_waitDisplay;
    }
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
    // With page 3 current and popup 7 over it, "waitshown 7" holds, while "waitpage 7" goes on
    // waiting and so does "waitpage 3".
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
    // Qt draws later children over earlier ones, so the search runs from the back and the first
    // page found that is not hidden is the top one.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const QWidget *page = qobject_cast<const QWidget *>(*it);
        if (!page || page->isHidden())
            continue;
        // Other visible children of the parent are passed over; "page_12" gives 12.
        const QRegularExpressionMatch m = name.match(page->objectName());
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return 0;
}

// Sets m_failed before emitting finished, so whoever handles the signal can already read failed().
// Callers return right after it and run no further step.
void TouchScript::fail(const QString &why)
{
    m_failed = true;
    m_out << "touch: " << why << Qt::endl;
    emit finished();
}
