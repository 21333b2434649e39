#include "signalfile.h"

#include "locations.h"
#include "ownedfile.h"

#include <QFile>
#include <QTextStream>

QString SignalFile::path()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/signal.txt"));
}

int SignalFile::read()
{
    return read(path());
}

int SignalFile::read(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // A code is a few digits; anything longer is not a code.
    const QByteArray line = file.readLine(64).trimmed();
    bool ok = false;
    const int value = line.toInt(&ok, 10);
    return ok ? value : 0;
}

bool SignalFile::readable()
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly | QIODevice::Text);
}

bool SignalFile::write(int code)
{
    return write(path(), code);
}

bool SignalFile::write(const QString &filePath, int code)
{
    return OwnedFile::write(filePath, QByteArray::number(code));
}

bool SignalFile::acknowledge(int code)
{
    return acknowledge(path(), code);
}

bool SignalFile::acknowledge(const QString &filePath, int code)
{
    // The other side writes without a lock; reading just before the write keeps the window in
    // which its new code could be lost to a few microseconds instead of the time the handling
    // took.
    if (read(filePath) != code)
        return true;
    return write(filePath, 0);
}
