/*
 * Turns the lines of semicolon-separated tables into what the maintenance form shows: captions in
 * one language, colours, on/off flags and picture paths. The functions are static and keep nothing
 * between calls, so a result depends on the arguments alone. A colour runs from a style row
 * through styleColour and colourField to colourHex, which gives the digits without a leading #.
 */
#include "maintenancetexts.h"

QStringList MaintenanceTexts::languageColumn(const QStringList &lines, int column, int fillTo)
{
    QStringList texts;
    int used = 1;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2 || fields.at(0).startsWith(QLatin1Char('/')) || fields.at(0).startsWith(QLatin1Char('*')))
            continue;
        // The value of used outlives the line. With column 3, a five-field line sets it to 3; a
        // two-field line after it then gives an empty text, which is still appended so that later
        // indexes do not shift.
        if (column >= 0 && column < fields.size())
            used = column;
        QString text = used < fields.size() ? fields.at(used) : QString();
        text.replace(QChar(0x15), QStringLiteral("<br>"));
        texts.append(text);
    }
    while (texts.size() < fillTo)
        texts.append(QStringLiteral("Message ") + QString::number(texts.size()));
    return texts;
}

QString MaintenanceTexts::text(const QStringList &texts, int index)
{
    return index >= 0 && index < texts.size() ? texts.at(index) : QString();
}

QString MaintenanceTexts::colourHex(qint64 argb)
{
    // The cast keeps the sign bits: -65536 becomes FFFFFFFFFFFF0000, whose last six digits are
    // FF0000, while 255 is padded to 0000FF.
    const QString hex = QStringLiteral("%1").arg(static_cast<quint64>(argb), 6, 16, QLatin1Char('0')).toUpper();
    return hex.right(6);
}

bool MaintenanceTexts::colourField(const QString &row, qint64 *argb)
{
    const QStringList fields = row.split(QLatin1Char(';'));
    if (fields.size() < 3)
        return false;
    bool ok = false;
    // A third field that is no number gives 0 and still returns true, so a caller's fallback
    // colour applies only when the field is missing.
    const qint64 v = fields.at(2).toLongLong(&ok);
    *argb = ok ? v : 0;
    return true;
}

bool MaintenanceTexts::styleColour(const QString &row, qint64 *argb)
{
    const QStringList fields = row.split(QLatin1Char(';'));
    if (fields.size() < 2 || fields.at(1).isEmpty() || fields.at(1).split(QLatin1Char(',')).size() < 3)
        return false;
    return colourField(row, argb);
}

bool MaintenanceTexts::isTrue(const QString &text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

MaintenanceTexts::FormFlags MaintenanceTexts::formFlags(const QStringList &configLines)
{
    FormFlags flags;
    if (configLines.size() > 23)
        flags.picButtonOn = isTrue(configLines.at(23));
    if (configLines.size() > 26) {
        const QStringList fields = configLines.at(26).split(QLatin1Char(';'));
        flags.groupsOn = isTrue(fields.at(0));
        if (flags.groupsOn)
            for (int k = 1; k <= 12; ++k)
                if (fields.size() > k && isTrue(fields.at(k)))
                    flags.groupNumbers.append(k);
    }
    return flags;
}

QStringList MaintenanceTexts::helpPictures(const QStringList &lines, const QStringList &folderNames,
                                           const QString &imageDir)
{
    QStringList pictures;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2 || fields.at(0).startsWith(QLatin1Char('/')) || fields.at(1).isEmpty())
            continue;
        QString found;
        for (const QString &name : folderNames) {
            if (name.compare(fields.at(1), Qt::CaseInsensitive) == 0) {
                found = name;
                break;
            }
        }
        // NULL holds the place of an absent picture, because the list is addressed by position.
        pictures.append(found.isEmpty() ? QStringLiteral("NULL") : imageDir + found);
    }
    return pictures;
}
