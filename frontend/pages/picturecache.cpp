#include "picturecache.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>

namespace {
// Decoded pictures above this size are dropped once scaled; smaller ones stay for reuse.
constexpr qint64 kKeepOriginalBytes = 1024 * 1024;
}

QString PictureCache::keyOf(const QString &path)
{
    auto it = m_keyOfPath.constFind(path);
    if (it != m_keyOfPath.constEnd())
        return it.value();
    QString key;
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (!bytes.isEmpty()) {
            key = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
            if (!m_originals.contains(key)) {
                QPixmap pixmap;
                pixmap.loadFromData(bytes);
                ++m_decodes;
                m_originals.insert(key, pixmap);
            }
        }
    }
    m_keyOfPath.insert(path, key);
    return key;
}

QPixmap PictureCache::original(const QString &path)
{
    const QString key = keyOf(path);
    if (key.isEmpty())
        return QPixmap();
    auto it = m_originals.constFind(key);
    if (it != m_originals.constEnd())
        return it.value();
    // Released after building: decode again on demand.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QPixmap pixmap;
    pixmap.loadFromData(file.readAll());
    ++m_decodes;
    m_originals.insert(key, pixmap);
    return pixmap;
}

QPixmap PictureCache::scaled(const QString &path, const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    const QString key = keyOf(path);
    if (key.isEmpty())
        return QPixmap();
    const QString variant = key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height());
    auto it = m_variants.constFind(variant);
    if (it != m_variants.constEnd())
        return it.value();
    QPixmap source = original(path);
    QPixmap result;
    if (!source.isNull())
        result = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_variants.insert(variant, result);
    // Large pictures (backgrounds) are shown at one size: keep only that, not the decode too.
    if (qint64(source.width()) * source.height() * 4 > kKeepOriginalBytes && source.cacheKey() != result.cacheKey())
        m_originals.remove(key);
    return result;
}

QPixmap PictureCache::faded(const QString &path, const QSize &size, qreal opacity)
{
    const QPixmap picture = scaled(path, size);
    if (picture.isNull())
        return QPixmap();
    const QString variant = keyOf(path) + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x')
        + QString::number(size.height()) + QLatin1Char('~') + QString::number(opacity);
    auto it = m_variants.constFind(variant);
    if (it != m_variants.constEnd())
        return it.value();
    QPixmap result(picture.size());
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.setOpacity(opacity);
        painter.drawPixmap(0, 0, picture);
    }
    m_variants.insert(variant, result);
    return result;
}

void PictureCache::releaseOriginals()
{
    m_originals.clear();
}

void PictureCache::clear()
{
    m_keyOfPath.clear();
    m_originals.clear();
    m_variants.clear();
}
