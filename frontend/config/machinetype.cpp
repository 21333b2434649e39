#include "machinetype.h"

#include "locations.h"

#include <QFile>

int MachineType::read(const QString &machinePath)
{
    QFile file(Locations::path(machinePath));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Only the first line matters; a huge file without line ends is not read whole.
    QByteArray line = file.readLine(256);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    bool ok = false;
    const int type = QString::fromLatin1(line).toInt(&ok, 10);
    return ok ? type : 0;
}
