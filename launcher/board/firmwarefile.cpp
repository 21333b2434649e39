#include "firmwarefile.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>

bool FirmwareFile::readLines(const QString &path, QStringList *lines, QString *error)
{
    lines->clear();
    const QFileInfo info(path);
    // A folder, a pipe or a device in place of the file is not read.
    if (!info.exists() || !info.isFile()) {
        *error = QStringLiteral("firmware file not found: ") + info.fileName();
        return false;
    }
    if (info.size() > kMaximumSize) {
        *error = QStringLiteral("firmware file too large: ") + info.fileName();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("firmware file unreadable: ") + info.fileName();
        return false;
    }
    const QByteArray bytes = file.read(kMaximumSize + 1);
    if (bytes.size() > kMaximumSize || file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("firmware file unreadable: ") + info.fileName();
        return false;
    }
    // Editors and DOS copies leave blanks, empty lines or an end-of-file byte (0x1A) after
    // the last record: no part of the firmware.
    int end = bytes.size();
    while (end > 0 && (std::isspace(static_cast<unsigned char>(bytes.at(end - 1))) || bytes.at(end - 1) == '\x1a'))
        --end;
    const QList<QByteArray> raw = bytes.left(end).split('\n');
    lines->reserve(raw.size());
    for (QByteArray line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines->append(QString::fromLatin1(line));
    }
    // The text after the last line end is a line only when it holds something.
    if (!lines->isEmpty() && lines->last().isEmpty())
        lines->removeLast();
    return true;
}

bool FirmwareFile::isSrecName(const QString &name)
{
    return name.toLower().endsWith(QLatin1String(".srec"));
}
