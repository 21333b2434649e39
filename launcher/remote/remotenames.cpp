#include "remotenames.h"

bool RemoteNames::isPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

QString RemoteNames::localName(const QString &item)
{
    const int slash = item.lastIndexOf(QLatin1Char('/'));
    const QString name = slash > 0 ? item.mid(slash + 1) : item;
    return isPlainName(name) ? name : QString();
}
