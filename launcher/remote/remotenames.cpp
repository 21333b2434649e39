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

// Whether the character at i is half of a surrogate pair that has no other half. Such a name
// is no text at all: the UTF-8 encoder drops a trailing half, so "..\uD800" would reach the
// disk as "..".
bool isLoneSurrogate(const QString &name, int i)
{
    const QChar c = name.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= name.size() || !name.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !name.at(i - 1).isHighSurrogate();
    return false;
}
} // namespace

bool RemoteNames::isPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxName || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || isControl(c) || isLoneSurrogate(name, i))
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
    for (int i = 0; i < out.size(); ++i) {
        if (isControl(out.at(i)) || isLoneSurrogate(name, i))
            out[i] = QLatin1Char('?');
    }
    return out;
}
