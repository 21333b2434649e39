/*
 * Watches the root folder for a request file, turns its command into a Plan, writes the plan's
 * reply to the path the request names and then queues the press on the event loop. Finding and
 * pressing are separate steps: tap() and select() pick a target among the widgets of
 * shownWidgets() and return a closure that sends the mouse events later. An error or a list of
 * texts carries no closure, so nothing is pressed.
 */
#include "devtouch.h"

#include "locations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QSaveFile>

namespace {
QString plain(const QString &text)
{
    // A caption broken over two lines, "Start\nTest", becomes "Start Test" and can be matched by a
    // command written on one line.
    QString t = text;
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.simplified();
}

// A finger on the widget: press and release at one point, as the touch screen delivers them.
void pressAt(QWidget *target, const QPoint &at)
{
    const QPoint global = target->mapToGlobal(at);
    // The held buttons include the left one on the press and are empty on the release, as Qt
    // defines them for these two events.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

template <typename T>
QList<T *> shown()
{
    QList<T *> out;
    for (QWidget *w : DevTouch::shownWidgets())
        if (T *t = qobject_cast<T *>(w))
            out << t;
    return out;
}

DevTouch::Plan tap(const QString &what)
{
    const QList<QAbstractButton *> keys = shown<QAbstractButton>();
    QList<QAbstractButton *> found;
    for (QAbstractButton *b : keys)
        if (b->objectName() == what)
            found << b;
    // Captions count only when no object name matches exactly, so a name wins over the same word
    // on another key. Names are compared with case, captions without.
    if (found.isEmpty()) {
        for (QAbstractButton *b : keys)
            if (!plain(b->text()).isEmpty() && plain(b->text()).compare(plain(what), Qt::CaseInsensitive) == 0)
                found << b;
    }
    if (found.isEmpty())
        return {QStringLiteral("error: no key shown is named or reads \"%1\"").arg(what), {}};
    // With "OK" on two shown keys the tap is refused and both names are listed, so that a script
    // never presses one of them by chance.
    if (found.size() > 1) {
        QStringList names;
        for (const QAbstractButton *b : found)
            names << b->objectName();
        return {QStringLiteral("error: \"%1\" reads on %2 keys (%3): tap one by its name")
                    .arg(what)
                    .arg(found.size())
                    .arg(names.join(QStringLiteral(", "))),
                {}};
    }
    QAbstractButton *key = found.first();
    if (!key->isEnabled())
        return {QStringLiteral("error: key %1 is disabled").arg(key->objectName()), {}};
    // The press runs later from the event loop. If the key has been deleted by then, the QPointer
    // is null and the press is dropped.
    QPointer<QAbstractButton> target(key);
    return {QStringLiteral("ok ") + key->objectName(), [target] {
                if (target)
                    pressAt(target, target->rect().center());
            }};
}

DevTouch::Plan select(const QString &text)
{
    for (QListWidget *list : shown<QListWidget>()) {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            if (item->isHidden() || !item->text().contains(text, Qt::CaseInsensitive))
                continue;
            // Scrolling comes first: visualItemRect() gives the row's place in the viewport at the
            // current scroll position, and the press goes to that point.
            list->scrollToItem(item);
            QPointer<QWidget> viewport(list->viewport());
            const QPoint at = list->visualItemRect(item).center();
            return {QStringLiteral("ok ") + item->text(), [viewport, at] {
                        if (viewport)
                            pressAt(viewport, at);
                    }};
        }
    }
    return {QStringLiteral("error: no list row shown holds \"%1\"").arg(text), {}};
}

QString texts()
{
    QStringList out;
    for (QWidget *w : DevTouch::shownWidgets()) {
        // Labels and keys without text add no line, while an empty list row still adds an empty
        // one.
        if (const auto *label = qobject_cast<QLabel *>(w)) {
            if (!plain(label->text()).isEmpty())
                out << plain(label->text());
        } else if (const auto *key = qobject_cast<QAbstractButton *>(w)) {
            if (!plain(key->text()).isEmpty())
                out << plain(key->text());
        } else if (const auto *list = qobject_cast<QListWidget *>(w)) {
            for (int row = 0; row < list->count(); ++row)
                out << plain(list->item(row)->text());
        }
    }
    return QStringLiteral("ok\n") + out.join(QLatin1Char('\n'));
}
} // namespace

QList<QWidget *> DevTouch::shownWidgets()
{
    QList<QWidget *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        out << top;
        // findChildren() goes down the whole tree, and isVisible() is false under a hidden parent,
        // so keys on a page that is not shown are left out.
        for (QWidget *w : top->findChildren<QWidget *>())
            if (w->isVisible())
                out << w;
    }
    return out;
}

DevTouch::Plan DevTouch::plan(const QStringList &words)
{
    // Both calls accept an empty list, so a request without a command ends in the error reply. The
    // other words are joined again: "tap Start Test" looks for "Start Test".
    const QString command = words.value(0);
    const QString rest = words.mid(1).join(QLatin1Char(' '));
    if (command == QLatin1String("tap") && !rest.isEmpty())
        return tap(rest);
    if (command == QLatin1String("select") && !rest.isEmpty())
        return select(rest);
    if (command == QLatin1String("texts") && rest.isEmpty())
        return {texts(), {}};
    return {QStringLiteral("error: cannot read \"%1\"").arg(words.join(QLatin1Char(' '))), {}};
}

void DevTouch::install()
{
    auto *watcher = new QFileSystemWatcher(QStringList{Locations::root()}, qApp);
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, qApp, [] {
        QFile request(Locations::path(QStringLiteral("/dev-touch-") + QCoreApplication::applicationName()));
        // Each change in the folder leads here, including the removal of the request below, so a
        // missing file is the usual case.
        if (!request.open(QIODevice::ReadOnly))
            return;
        const QStringList lines = QString::fromUtf8(request.read(4096)).split(QLatin1Char('\n'));
        request.close();
        // Removed before it is carried out, or the next change in the folder would run the same
        // request again.
        request.remove();
        const QString replyPath = lines.value(0).trimmed();
        const QStringList words = lines.value(1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (replyPath.isEmpty())
            return;
        const Plan p = plan(words);
        // The reply appears under its path only at commit(), so a reader that waits for the file
        // finds it whole.
        QSaveFile out(replyPath);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(p.reply.toUtf8());
            out.commit();
        }
        // The press comes after the reply is out: a key that starts a job (with its nested
        // waits) would otherwise hold the answer until the job has ended.
        if (p.act)
            QMetaObject::invokeMethod(qApp, p.act, Qt::QueuedConnection);
    });
}
