/*
 * Builds the message list for one language column, where a message's number is its position in the
 * list and not the index written in the row. read() appends one text per accepted row, then pads
 * with filler texts that isFiller() can later recognise.
 */
#include "languagetable.h"

#include "configtablereader.h"

LanguageTable::Result LanguageTable::read(int column, const QString &machinePath,
                                          const QString &builtInPath)
{
    Result result;
    const TableText table = ConfigTableReader::read(machinePath, builtInPath,
                                                    ConfigTableReader::NoMarkCodec::Iso885916);
    result.startupText = table.startupText;
    result.fromBuiltIn = table.source != TableText::FromFile;
    for (const QString &line : table.lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2 || fields.at(0).startsWith(QLatin1Char('/')))
            continue;
        // The file's header row carries no text; the built-in header names its language.
        if (table.source == TableText::FromFile && fields.at(0) == QLatin1String("0"))
            result.messages.append(QString());
        else
            result.messages.append(textOf(fields, column));
    }
    // The current size is the number of the entry being added: after 2900 accepted rows come
    // "Message 2900" to "Message 2999".
    while (result.messages.size() < MinimumMessages)
        result.messages.append(filler(result.messages.size()));
    return result;
}

QString LanguageTable::textOf(const QStringList &fields, int column)
{
    if (fields.isEmpty())
        return QString();
    // A column outside the row gives the first field, not an empty text.
    QString text = (column >= 0 && column < fields.size()) ? fields.at(column) : fields.at(0);
    text.replace(QChar(0x15), QStringLiteral("<br>"));
    return text;
}

QString LanguageTable::message(const QStringList &messages, int number)
{
    if (number < 0 || number >= messages.size())
        return QString();
    return messages.at(number);
}

QString LanguageTable::filler(int number)
{
    return QStringLiteral("Message ") + QString::number(number);
}

// The test compares text, so a table row reading exactly "Message 12" at number 12 also counts as
// filler.
bool LanguageTable::isFiller(const QStringList &messages, int number)
{
    return number < 0 || number >= messages.size() || messages.at(number) == filler(number);
}
