#include "remotenames.h"

#include <QStringList>

namespace {
constexpr int kMaxName = 255;
constexpr int kMaxPath = 1024;

bool isControl(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u < 0xa0);
}
} // namespace

bool RemoteNames::isPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxName || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || isControl(c))
            return false;
    }
    return true;
}

QString RemoteNames::insidePath(const QString &name)
{
    const QString path = name.startsWith(QLatin1Char('/')) ? name.mid(1) : name;
    if (path.isEmpty() || path.size() > kMaxPath)
        return QString();
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (!isPlainName(part))
            return QString();
    }
    return path;
}

QString RemoteNames::localName(const QString &item)
{
    const QString path = insidePath(item);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString RemoteNames::shown(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        if (isControl(c))
            c = QLatin1Char('?');
    }
    return out;
}
