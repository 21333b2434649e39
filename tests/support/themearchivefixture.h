#pragma once

// Theme archives made by the tests that install and export themes (the update forms and the
// settings form's key): a theme set as archive entries, the archive itself (optionally with a
// link entry, which every install must refuse), the live set and its back-up as a machine holds
// them, and snapshots of folders so "nothing changed" is one comparison.
#include "locations.h"
#include "testfiles.h"
#include "zipwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStringList>

namespace ThemeArchiveFixture {

using Entries = QList<QPair<QString, QByteArray>>;

// Every path below a folder with its content, so "nothing changed" is one comparison.
inline QStringList snapshot(const QString &folder)
{
    QStringList out;
    if (!QFileInfo(folder).exists())
        return {QStringLiteral("<missing>")};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = QDir(folder).relativeFilePath(info.filePath());
        if (info.isDir())
            out << rel + QLatin1Char('/');
        else
            out << rel + QLatin1Char('=') + QString::fromLatin1(TestFiles::read(info.filePath()));
    }
    out.sort();
    return out;
}

// A theme set as archive entries: five Config files, one picture, one schedule.
inline Entries themeSet(const QByteArray &tag)
{
    return {{"Config/Config.ini", "[Theme]\nname=" + tag + "\n"},
            {"Config/a.csv", "a;" + tag},
            {"Config/b.csv", "b;" + tag},
            {"Config/c.csv", "c;" + tag},
            {"Config/d.csv", "d;" + tag},
            {"Image/logo.png", "png-" + tag},
            {"Schedule/week.csv", "mon;" + tag}};
}

inline bool makeArchive(const QString &path, const Entries &entries, const QByteArray &password,
                        const QByteArray &comment = "ZBQ8147HD")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ZipWriter w(path);
    if (!password.isEmpty())
        w.setPassword(password);
    w.setComment(comment);
    for (const auto &entry : entries)
        w.addFile(entry.first, entry.second);
    return w.commit();
}

// An archive of the entries and, last, "Image/evil" as a link to the machine's /etc.
inline bool makeArchiveWithLink(const QString &path, const Entries &entries, const QByteArray &password)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ZipWriter w(path);
    w.setPassword(password);
    for (const auto &entry : entries)
        w.addFile(entry.first, entry.second);
    w.addSymlink(QStringLiteral("Image/evil"), Locations::path(QStringLiteral("/etc")));
    return w.commit();
}

// The live set and its back-up as a machine holds them before an install.
inline void installedTheme()
{
    const QString zelvo = Locations::zelvo();
    for (const auto &entry : themeSet("live"))
        TestFiles::write(zelvo + QStringLiteral("/QMZ/") + entry.first, entry.second);
    for (const auto &entry : themeSet("backup"))
        TestFiles::write(zelvo + QStringLiteral("/QMZ_BackUP/") + entry.first, entry.second);
}

} // namespace ThemeArchiveFixture
