#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The panel simulator's scripts (a customer's or a technician's touches): one step a line,
// words split on blanks; blank lines and lines starting with "#" are skipped.
namespace ScriptLines {
// The steps of text, each checked by `valid` (which may say why it refuses one); false, with
// the line, its number and the reason in `error`, at the first step it refuses (nothing is
// kept then).
bool read(const QString &text, const std::function<bool(const QStringList &, QString *)> &valid,
          QList<QStringList> &steps, QString *error);
// A picture's name of a shot step: a plain name, written into the shots folder only.
bool isShotName(const QString &name);

// A wait for a text, "<step> <text> [ms=<ms>]": every word after the step's name is the text
// (a text may end in a number: "PARAMETRI BANCO 1"), but a last word ms=<ms>, the time-out.
struct TextWait
{
    QString text;
    int ms = 0;
};
// The wait of a step's words (the step's name first), `fallbackMs` without a time-out; false,
// with the reason in `why`, when there is no text or the time-out is not a number of
// milliseconds from 1.
bool readTextWait(const QStringList &words, int fallbackMs, TextWait *wait, QString *why = nullptr);
}
