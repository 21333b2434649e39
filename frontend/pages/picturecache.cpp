#include "picturecache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QtConcurrent>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QFile>
#include <QPainter>

namespace {
// Decoded pictures above this size are dropped once scaled; smaller ones stay for reuse.
constexpr qint64 kKeepOriginalBytes = 1024 * 1024;
constexpr int kPreloadThreads = 3;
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

namespace {

QString variantKey(const QString &key, const QSize &size)
{
    return key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

struct Job
{
    QString path;
    QVector<QSize> sizes;
    bool ownSize = false;
};

struct Decoded
{
    QString path;
    QString key;
    bool decoded = false;
    QImage original;                          // kept when a request wants the own size
    QVector<QPair<QSize, QImage>> variants;
};

// In the pixel format a pixmap of the screen keeps, so that making the pixmap copies nothing.
QImage forScreen(QImage image)
{
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != format)
        image = image.convertToFormat(format);
    return image;
}

Decoded decode(const Job &job)
{
    Decoded out;
    out.path = job.path;
    QFile file(job.path);
    if (job.path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return out;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return out;
    out.key = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    out.decoded = true;
    if (image.isNull())
        return out;
    image = forScreen(std::move(image));
    for (const QSize &size : job.sizes) {
        QImage scaled = size == image.size() ? image
                                             : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        out.variants.append({size, forScreen(std::move(scaled))});
    }
    if (job.ownSize)
        out.original = image;
    return out;
}

} // namespace

void PictureCache::preload(const QVector<Request> &requests)
{
    QHash<QString, int> index;
    QVector<Job> jobs;
    for (const Request &r : requests) {
        if (r.path.isEmpty() || m_keyOfPath.contains(r.path))
            continue;
        if (!r.ownSize && (r.size.width() <= 0 || r.size.height() <= 0))
            continue;
        auto it = index.find(r.path);
        if (it == index.end()) {
            it = index.insert(r.path, jobs.size());
            jobs.append(Job{r.path, {}, false});
        }
        Job &job = jobs[it.value()];
        if (r.ownSize)
            job.ownSize = true;
        else if (!job.sizes.contains(r.size))
            job.sizes.append(r.size);
    }
    // A few workers: enough to hide most of the decoding time, few enough that the pictures
    // being decoded at once stay a small part of the memory.
    const int workers = qBound(1, QThread::idealThreadCount(), kPreloadThreads);
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    QVector<Decoded> results(jobs.size());
    QAtomicInt next(0);
    QVector<QFuture<void>> running;
    for (int w = 0; w < workers; ++w)
        running.append(QtConcurrent::run(&pool, [&jobs, &results, &next] {
            for (int i = next.fetchAndAddRelaxed(1); i < jobs.size(); i = next.fetchAndAddRelaxed(1))
                results[i] = decode(jobs.at(i));
        }));
    for (QFuture<void> &f : running)
        f.waitForFinished();
    pool.waitForDone();
    // The decoded pixels move into the pixmaps, so no picture is ever held twice.
    for (Decoded &d : results) {
        m_keyOfPath.insert(d.path, d.key);
        if (d.key.isEmpty())
            continue;
        if (d.decoded)
            ++m_decodes;
        if (!d.original.isNull() && !m_originals.contains(d.key))
            m_originals.insert(d.key, QPixmap::fromImage(std::move(d.original)));
        d.original = QImage();
        for (auto &v : d.variants) {
            const QString key = variantKey(d.key, v.first);
            if (!m_variants.contains(key))
                m_variants.insert(key, QPixmap::fromImage(std::move(v.second)));
            v.second = QImage();
        }
    }
    results.clear();
#ifdef __GLIBC__
    // The workers' decoding buffers are free now; hand them back to the system rather than
    // keeping them in the allocator's per-thread pools for the life of the process.
    malloc_trim(0);
#endif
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

qint64 PictureCache::pixelBytes() const
{
    QSet<qint64> seen;
    qint64 bytes = 0;
    for (const QHash<QString, QPixmap> *hash : {&m_originals, &m_variants})
        for (const QPixmap &p : *hash)
            if (!p.isNull() && !seen.contains(p.cacheKey())) {
                seen.insert(p.cacheKey());
                bytes += qint64(p.width()) * p.height() * p.depth() / 8;
            }
    return bytes;
}
