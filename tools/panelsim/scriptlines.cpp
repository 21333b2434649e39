#include "scriptlines.h"

bool ScriptLines::read(const QString &text, const std::function<bool(const QStringList &)> &valid,
                       QList<QStringList> &steps, QString *error)
{
    QList<QStringList> read;
    int number = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!valid(words)) {
            if (error)
                *error = QStringLiteral("line %1: cannot read \"%2\"").arg(number).arg(line);
            return false;
        }
        read << words;
    }
    steps = read;
    return true;
}

bool ScriptLines::isShotName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}
