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
