/*
 * Maps display bytes to Unicode text through a list in which line n of the resource holds the code
 * point for byte n. Codes beyond the list stand for themselves.
 */
#include "lcdcharmap.h"

#include "configtablereader.h"

QList<int> LcdCharMap::load(const QString &resource)
{
    QList<int> map;
    QByteArray bytes;
    if (!ConfigTableReader::readBytes(resource, &bytes))
        return map;
    const QStringList lines = ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::System);
    // A line that is not a number becomes 0 instead of being skipped, which keeps later codes in
    // position.
    for (const QString &line : lines)
        map.append(line.trimmed().toInt());
    return map;
}

QString LcdCharMap::character(const QList<int> &lcdChars, int code)
{
    uint point = static_cast<uint>(code);
    if (code >= 0 && code < lcdChars.size())
        point = static_cast<uint>(lcdChars.at(code));
    // Surrogates and values past the Unicode range, including negatives wrapped by the cast,
    // become U+FFFD.
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        point = 0xFFFD;
    return QString::fromUcs4(&point, 1);
}

QString LcdCharMap::decode(const QList<int> &lcdChars, const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    // Without the unsigned cast, byte 0xB0 could index as -80 instead of 176.
    for (const char byte : bytes)
        text += character(lcdChars, static_cast<unsigned char>(byte));
    return text;
}
