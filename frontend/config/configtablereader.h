#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextCodec;

// The text of one configuration table, read from the theme file or from its built-in copy.
struct TableText
{
    enum Source { FromFile, FromBuiltIn, Nothing };
    Source source = Nothing;
    QStringList lines;   // line ends removed
    QString startupText; // what the reader appends to the start-up text (empty when the file was read)
};

// The reading pattern shared by the front end's table readers: the file under the machine
// path, else the built-in copy with a start-up line; a byte-order mark decides the encoding,
// without one the given default applies. Reading never fails on bad bytes: the whole file is
// decoded (a truncated UTF-16 tail becomes a replacement character) and split at LF, CR LF.
class ConfigTableReader
{
public:
    enum class NoMarkCodec { System, Iso885916 };

    // Largest table file read (the shipped tables are well under 1 MiB).
    static constexpr qint64 MaximumFileSize = 64 * 1024 * 1024;

    // "\nFile " + path + " non trovato, uso risorsa interna"
    static QString missingFileLine(const QString &machinePath);

    // machinePath is opened through Locations::path(); builtInPath ("://QMZ/...") is used when
    // the file is missing or cannot be opened. Built-in copies always decode with the system
    // codec when they carry no mark.
    static TableText read(const QString &machinePath, const QString &builtInPath,
                          NoMarkCodec fileCodec);

    // Reads a whole file (local or resource path). False when it is missing, not a regular
    // file, does not open or is larger than MaximumFileSize.
    static bool readBytes(const QString &path, QByteArray *bytes);

    static QStringList decodeLines(const QByteArray &bytes, NoMarkCodec noMarkCodec);
    static QTextCodec *codec(NoMarkCodec which);
};
