/*
 * Loads a table as text lines in two steps: readBytes fetches the whole file within a size limit,
 * then decodeLines picks the encoding and splits. read() tries the machine path first and falls
 * back to the embedded copy. TableText::source tells callers which one they got, since they treat
 * the rows differently by it.
 */
#include "configtablereader.h"

#include "locations.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

QString ConfigTableReader::missingFileLine(const QString &machinePath)
{
    return QStringLiteral("\nFile ") + machinePath + QStringLiteral(" non trovato, uso risorsa interna");
}

TableText ConfigTableReader::read(const QString &machinePath, const QString &builtInPath,
                                  NoMarkCodec fileCodec)
{
    TableText text;
    QByteArray bytes;
    // Success depends on reading, not on content: an empty file counts as FromFile with no lines,
    // and the built-in copy is not tried.
    if (readBytes(Locations::path(machinePath), &bytes)) {
        text.source = TableText::FromFile;
        text.lines = decodeLines(bytes, fileCodec);
        return text;
    }
    text.startupText = missingFileLine(machinePath);
    // If this fails too, source stays Nothing with no lines, but the start-up line is still
    // reported.
    if (!builtInPath.isEmpty() && readBytes(builtInPath, &bytes)) {
        text.source = TableText::FromBuiltIn;
        text.lines = decodeLines(bytes, NoMarkCodec::System);
    }
    return text;
}

bool ConfigTableReader::readBytes(const QString &path, QByteArray *bytes)
{
    if (path.isEmpty())
        return false;
    const bool resource = path.startsWith(QLatin1Char(':'));
    if (!resource) {
        // Only regular files: a folder, a pipe or a device in place of a table is not read.
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A table larger than any theme can hold is treated as unreadable rather than filling
    // memory; the buffer is sized from the file, not from the cap.
    const qint64 size = file.size();
    if (size > MaximumFileSize)
        return false;
    // Asks for one byte more than measured, so a file of exactly MaximumFileSize that has grown
    // since is caught by the next check.
    QByteArray data = file.read(size + 1);
    if (data.size() > MaximumFileSize)
        return false;
    *bytes = data;
    return true;
}

QTextCodec *ConfigTableReader::codec(NoMarkCodec which)
{
    if (which == NoMarkCodec::Iso885916) {
        if (QTextCodec *c = QTextCodec::codecForName("ISO 8859-16"))
            return c;
    }
    // Also the fallback when Qt has no ISO 8859-16 codec.
    return QTextCodec::codecForLocale();
}

QStringList ConfigTableReader::decodeLines(const QByteArray &bytes, NoMarkCodec noMarkCodec)
{
    QStringList lines;
    if (bytes.isEmpty())
        return lines;
    QTextCodec *c = QTextCodec::codecForUtfText(bytes, codec(noMarkCodec));
    QString text = c->toUnicode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    int start = 0;
    const int size = text.size();
    // A final LF adds no empty line, while blank lines inside are kept: "a\r\n\nb\n" gives "a", ""
    // and "b".
    while (start < size) {
        int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = size;
        int len = end - start;
        if (len > 0 && text.at(start + len - 1) == QLatin1Char('\r'))
            --len;
        lines.append(text.mid(start, len));
        start = end + 1;
    }
    return lines;
}
