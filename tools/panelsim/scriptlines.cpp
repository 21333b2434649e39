/*
 * Cuts a script into steps, each a list of words, and checks parts of such steps. read() leaves it
 * to the caller's callback to accept a step, and stops at the first one refused.
 */
#include "scriptlines.h"

bool ScriptLines::read(const QString &text, const std::function<bool(const QStringList &, QString *)> &valid,
                       QList<QStringList> &steps, QString *error)
{
    QList<QStringList> read;
    int number = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        // Blank and comment lines count too, so the reported number matches the script's own
        // lines.
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString why;
        if (!valid(words, &why)) {
            if (error)
                *error = QStringLiteral("line %1: cannot read \"%2\"%3")
                             .arg(number)
                             .arg(line, why.isEmpty() ? QString() : QStringLiteral(": ") + why);
            return false;
        }
        read << words;
    }
    // Assigned only once every line has passed: after a failure the caller's list is unchanged.
    steps = read;
    return true;
}

bool ScriptLines::isShotName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

bool ScriptLines::readTextWait(const QStringList &words, int fallbackMs, TextWait *wait, QString *why)
{
    static const QLatin1String timeout("ms=");
    // With words "wait Hello world ms=500" the text is "Hello world" and the time 500; an "ms="
    // word anywhere but last stays text.
    QStringList text = words.mid(1);
    int ms = fallbackMs;
    if (!text.isEmpty() && text.last().startsWith(timeout)) {
        bool ok = false;
        ms = text.takeLast().mid(timeout.size()).toInt(&ok);
        if (!ok || ms < 1) {
            if (why)
                *why = QStringLiteral("the time-out is ms=<milliseconds>, a whole number from 1");
            return false;
        }
    }
    // Tested after the time-out is taken off, so "ms=500" alone counts as no text.
    if (text.isEmpty()) {
        if (why)
            *why = QStringLiteral("%1 needs a text: %1 <text> [ms=<milliseconds>]").arg(words.value(0));
        return false;
    }
    if (wait) {
        wait->text = text.join(QLatin1Char(' '));
        wait->ms = ms;
    }
    return true;
}
