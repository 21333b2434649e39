#include "mediafilename.h"

bool MediaFileName::isPlain(const QString &name)
{
    // "." names the folder itself, not a file in it.
    if (name.trimmed().isEmpty() || name.trimmed() == QLatin1String("."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}
