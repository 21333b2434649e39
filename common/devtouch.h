#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Development runs only (a program started with "--root DIR"): a technician's finger for the
// panel simulator's scripts. The simulator writes a request into DIR/dev-touch-<program>: the
// path of a reply file on the first line, a command on the second:
//   tap <name|caption>   a press and release on the visible, enabled key with that object name,
//                        or else with that caption (line breaks read as blanks, any case)
//   select <text>        a press on the first row of a visible list whose text holds <text>
//   texts                every text the program shows (labels, keys, list rows), one a line
// The reply is "ok ..." (the texts after "ok" for texts) or "error <why>". Production runs
// never install it.
class DevTouch
{
public:
    // Watches DIR for requests, for the rest of the program's life.
    static void install();

    // A command's reply, as written to the reply file, and the press it makes once the reply
    // is out (none for texts and errors).
    struct Plan
    {
        QString reply;
        std::function<void()> act;
    };
    static Plan plan(const QStringList &words);

    // The visible top-level windows' widgets the commands look at.
    static QList<QWidget *> shownWidgets();
};
