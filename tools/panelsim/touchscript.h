#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class MainWindow;
class QPoint;
class QWidget;
class QTextStream;

// A customer at the panel, one line at a time, for headless runs:
//   press <layout id>     a finger on that item's key (press and release on the button itself),
//                         once the panel takes presses again (its press lock is free; 3 s at most)
//   tap <x> <y>           a finger at that point of what the panel shows on top (the window with
//                         its popups, or a technician form over it), in its 1080 x 1920 layout,
//                         through the view that shows it, as on the screen
//   tap <name|caption>    a finger on the key of what is on top with that object name, or else
//                         that caption (line breaks read as blanks, any case)
//   waittext <text> [ms=<ms>]  until what is on top shows a text holding <text> (default 20 s;
//                         every word but a last ms=<ms> is the text, a number too)
//   waitenabled [<ms>]    until what is on top takes touches again (a form ends a transfer
//                         with the board; default 20 s)
//   wait <ms>             nothing for that long
//   waitpage <n> [<ms>]   until page n is the current page and on top of the window (default
//                         10 s, else the script fails)
//   waitshown <n> [<ms>]  until page n is on top of the window, popups too (default 10 s)
//   waititem <id> [<ms>]  until that item shows (default 10 s)
//   waitdisplay <text>    until the first display line reads the text (20 s at most); with a
//                         technician form on top, one of the form's display lines
//   shot <name>           a PNG of what is on top into the shots folder ("name.png"), logged as
//                         "screen: <file> (page <current page>)", with ", on top <n>" when a
//                         popup page covers it
//   timeout <ms>          the inactivity time the panel uses from now on
//   linktime <ms>         how long the panel waits for the board's answer from now on
// Blank lines and lines starting with "#" are skipped.
class TouchScript : public QObject
{
    Q_OBJECT
public:
    TouchScript(MainWindow &window, const QString &shotsFolder, QTextStream &out, QObject *parent = nullptr);

    // False, with the line and the reason in `error`, when the script has a line it cannot read.
    bool load(const QString &text, QString *error);
    // Whether one line's words are a step of this script; false with the reason in `why`.
    static bool validStep(const QStringList &words, QString *why);
    void start();
    bool failed() const { return m_failed; }

    // A finger: press and release at the same point, delivered as the touch screen's events are.
    static void pressAt(QWidget *target, const QPoint &at);

signals:
    void finished();

private:
    void next();
    bool run(const QStringList &words);
    void pressItem();
    void fail(const QString &why);
    // A finger at a point of what is on top, in its own layout.
    void tapTop(const QPoint &at);
    bool tapKey(const QString &what);
    // Waits until the condition holds, or fails with `what` after `ms` (and, with `sayShown`,
    // the texts shown on top).
    void waitOnTop(const std::function<bool()> &condition, const QString &what, int ms, bool sayShown);
    bool waitOver() const;
    bool pageReached() const;
    // The number of the page container on top of the window, 0 for none.
    int topPage() const;

    MainWindow &m_window;
    QString m_shots;
    QTextStream &m_out;
    QList<QStringList> m_lines;
    int m_at = 0;
    int m_shotCount = 0;
    bool m_failed = false;
    QTimer m_poll;          // waitpage
    QTimer m_lockPoll;      // press: until the press lock is free
    int m_pressItem = -1;
    qint64 m_lockUntil = 0;
    int m_waitPage = 0;
    bool m_waitOnTop = false;   // waitshown: the page on top rather than the current page
    QString m_waitDisplay;      // waitdisplay: the display text waited for
    int m_waitItem = -1;        // waititem: the layout id waited for
    qint64 m_waitUntil = 0;
    std::function<bool()> m_waitCondition; // a wait of another part of the panel (settings form)
    QString m_waitWhat;
    bool m_waitShown = false;   // waittext: a failure says what is shown instead
};
