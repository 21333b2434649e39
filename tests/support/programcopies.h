#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>

#include <elf.h>

#include <cstring>
#include <type_traits>

// Copies of a built program as a failed copy or a key pulled before its write-back leave them.
// A test that uses the built front end gets its path as FRONTEND_BINARY from its CMake target.
namespace ProgramCopies {

#ifdef FRONTEND_BINARY
inline QByteArray frontEnd()
{
    QFile f(QStringLiteral(FRONTEND_BINARY));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
#endif

constexpr bool kWide = sizeof(void *) == 8;
using Ehdr = std::conditional_t<kWide, Elf64_Ehdr, Elf32_Ehdr>;
using Phdr = std::conditional_t<kWide, Elf64_Phdr, Elf32_Phdr>;

// Where the last byte the program loads ends in the file; past it, a build with debug
// information holds only sections.
inline int loadedEnd(const QByteArray &whole)
{
    Ehdr h;
    std::memcpy(&h, whole.constData(), sizeof h);
    quint64 end = 0;
    for (int i = 0; i < h.e_phnum; ++i) {
        Phdr p;
        std::memcpy(&p, whole.constData() + h.e_phoff + i * sizeof(Phdr), sizeof p);
        if (p.p_type == PT_LOAD)
            end = qMax<quint64>(end, p.p_offset + p.p_filesz);
    }
    return int(end);
}

// The damaged kinds, each with the reason the check gives for `whole`, the built front end.
inline QList<QPair<QString, QString>> damagedKinds(const QByteArray &whole)
{
    const QString segmentOut = QStringLiteral("damaged ELF file: loadable segment outside the file");
    const QString sectionsOut = QStringLiteral("damaged ELF file: section header table outside the file");
    return {
        {QStringLiteral("first 4 KiB"), segmentOut},
        {QStringLiteral("first half"), whole.size() / 2 < loadedEnd(whole) ? segmentOut : sectionsOut},
        {QStringLiteral("loaded part halved"), segmentOut},
        {QStringLiteral("one byte short"), sectionsOut},
        {QStringLiteral("zeros after the header"), QStringLiteral("damaged ELF file: no loadable segment")},
        {QStringLiteral("zeros after 4 KiB"), QStringLiteral("damaged ELF file: section names missing")},
    };
}

// The test table of the damaged kinds: columns "kind" and "reason", one row each, and first,
// when asked, the row "whole" with no reason.
inline void addRows(const QByteArray &whole, bool withWhole = true)
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    if (withWhole)
        QTest::newRow("whole") << QStringLiteral("whole") << QString();
    for (const auto &kind : damagedKinds(whole))
        QTest::newRow(qPrintable(kind.first)) << kind.first << kind.second;
}

// A copy of `whole` damaged as `kind` names; "whole" gives it unchanged.
inline QByteArray damaged(const QByteArray &whole, const QString &kind)
{
    const int header = int(sizeof(Ehdr));
    if (kind == QLatin1String("first 4 KiB"))
        return whole.left(4096);
    if (kind == QLatin1String("first half"))
        return whole.left(whole.size() / 2);
    if (kind == QLatin1String("loaded part halved"))
        return whole.left(loadedEnd(whole) / 2);
    if (kind == QLatin1String("one byte short"))
        return whole.left(whole.size() - 1);
    if (kind == QLatin1String("zeros after the header"))
        return whole.left(header) + QByteArray(whole.size() - header, '\0');
    if (kind == QLatin1String("zeros after 4 KiB"))
        return whole.left(4096) + QByteArray(whole.size() - 4096, '\0');
    return whole;
}

} // namespace ProgramCopies
