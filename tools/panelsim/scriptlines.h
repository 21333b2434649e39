#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The panel simulator's scripts (a customer's or a technician's touches): one step a line,
// words split on blanks; blank lines and lines starting with "#" are skipped.
namespace ScriptLines {
// The steps of text, each checked by `valid`; false, with the line and its number in `error`,
// at the first step it refuses (nothing is kept then).
bool read(const QString &text, const std::function<bool(const QStringList &)> &valid, QList<QStringList> &steps,
          QString *error);
// A picture's name of a shot step: a plain name, written into the shots folder only.
bool isShotName(const QString &name);
}
