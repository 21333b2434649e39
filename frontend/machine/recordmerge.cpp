#include "recordmerge.h"

#include "atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QStringList RecordMerge::merge(const QStringList &fileLines, const QStringList &boardRecords)
{
    QStringList f = fileLines;
    if (f.isEmpty()) {
        // A new file takes every record, oldest first, without the length limit.
        for (int i = boardRecords.size() - 1; i >= 0; --i)
            f.append(boardRecords.at(i));
        return f;
    }
    const QString last = f.last();
    const int found = boardRecords.indexOf(last);
    const int from = found >= 0 ? found - 1 : boardRecords.size() - 1;
    for (int i = from; i >= 0; --i)
        f.append(boardRecords.at(i));
    if (f.size() > kMaxLines)
        f = f.mid(f.size() - kMaxLines);
    return f;
}

QStringList RecordMerge::readLines(const QString &path)
{
    QStringList lines;
    // A link in place of the record file is not read (its target is no record of ours); the
    // write that follows replaces it.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (true) {
        const QString line = in.readLine();
        if (line.isNull())
            break;
        lines.append(line);
    }
    return lines;
}

bool RecordMerge::mergeIntoFile(const QString &path, const QStringList &boardRecords)
{
    const QStringList merged = merge(readLines(path), boardRecords);
    QByteArray data;
    for (const QString &line : merged) {
        data += line.toUtf8();
        data += '\n';
    }
    return AtomicFile::writeCreatingDir(path, data);
}
