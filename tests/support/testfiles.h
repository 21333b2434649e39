#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

// Small file helpers for tests that lay out fixtures under the test root.
namespace TestFiles {

// Writes a whole file, creating its folder; fails the calling test when it cannot.
inline void write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(data);
}

// The whole file, or "<missing>" when it does not open (so a missing file never compares
// equal to an empty one).
inline QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The built-in Config.ini (the embedded default theme's) with further lines (index -> text),
// written to path: the default theme as a technician's machine configures it.
inline void writeBuiltInConfig(const QString &path, const QMap<int, QString> &extra)
{
    QFile builtIn(QStringLiteral(":/QMZ/Config.ini"));
    QStringList lines;
    if (builtIn.open(QIODevice::ReadOnly))
        lines = QString::fromLatin1(builtIn.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        while (lines.size() <= it.key())
            lines << QString();
        lines[it.key()] = it.value();
    }
    write(path, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

} // namespace TestFiles
