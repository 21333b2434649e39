#include "picturecache.h"

#include "picturepixels.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QSet>
#include <QWaitCondition>
#include <QtConcurrent>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Decoded pictures above this size are dropped once scaled; smaller ones stay for reuse.
constexpr qint64 kKeepOriginalBytes = 1024 * 1024;
constexpr int kPreloadThreads = 3;

QString variantKey(const QString &key, const QSize &size)
{
    return key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

qint64 bytesOf(const QPixmap &p)
{
    return qint64(p.width()) * p.height() * p.depth() / 8;
}

QByteArray readPicture(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The pixels that show a picture laid out at `shown` on a screen that shows the pages at `scale`.
QSize heldSize(const QSize &shown, qreal scale)
{
    if (scale >= 1.0)
        return shown;
    return QSize(qMax(1, qRound(shown.width() * scale)), qMax(1, qRound(shown.height() * scale)));
}

// Decodes a picture. On a screen that shows the pages scaled down (`scale` below 1), a decoder
// that can scale as it decodes (JPEG) goes straight to the pixels the screen shows of the
// picture laid out at `shownIn` (empty: at its own size), so a full-screen photograph is never
// held whole.
QImage decodePicture(QByteArray bytes, const QSize &shownIn = QSize(), qreal scale = 1.0)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize own = reader.size();
    // (Other decoders decode the whole picture and scale a copy of it: no gain.)
    if (scale < 1.0 && own.isValid() && reader.format() == "jpeg")
        reader.setScaledSize(heldSize(own.scaled(shownIn.isEmpty() ? own : shownIn, Qt::KeepAspectRatio), scale));
    return reader.read();
}

// The size of the picture as the file has it, from its header (invalid when unreadable).
QSize ownSize(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    return QImageReader(&buffer).size();
}

// The picture fitted into `size` keeping its proportions, smoothly, in its compact form, with
// as many pixels as the screen shows of it. A picture that already has them keeps its own.
QImage fitted(const QImage &decoded, QImage &screenForm, const QSize &size, qint64 panelPixels, qreal scale)
{
    const QSize pixels = heldSize(decoded.size().scaled(size, Qt::KeepAspectRatio), scale);
    if (pixels == decoded.size())
        return PicturePixels::compact(decoded, panelPixels);
    if (screenForm.isNull())
        screenForm = PicturePixels::forScreen(decoded);
    return PicturePixels::compact(screenForm.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                  panelPixels);
}

// One picture decoded for one size: its screen form is made in place, so the whole picture is
// never held twice.
QImage fittedAlone(QImage decoded, const QSize &size, qint64 panelPixels, qreal scale)
{
    if (decoded.isNull())
        return QImage();
    QImage screenForm = PicturePixels::forScreen(std::move(decoded));
    return fitted(screenForm, screenForm, size, panelPixels, scale);
}

} // namespace

PictureCache::PictureCache(const QSize &panel, qreal shownScale)
    : m_scale(shownScale > 0.0 && shownScale < 1.0 ? shownScale : 1.0)
{
    // The pixels the screen shows of the panel: what a picture's size is weighed against.
    const QSize shown = heldSize(panel, m_scale);
    m_panelPixels = panel.isValid() ? qint64(shown.width()) * shown.height() : 0;
}

QPixmap PictureCache::held(QImage pixels) const
{
    QPixmap pixmap = PicturePixels::pixmap(std::move(pixels));
    // Fewer pixels than the layout's size (a device pixel ratio below 1): the pixmap keeps its
    // laid-out size for the items.
    if (m_scale < 1.0 && !pixmap.isNull())
        pixmap.setDevicePixelRatio(m_scale);
    return pixmap;
}

QString PictureCache::contentKey(const QString &path)
{
    auto it = m_keyOfPath.constFind(path);
    if (it != m_keyOfPath.constEnd())
        return it.value();
    const QByteArray bytes = readPicture(path);
    const QString key = bytes.isEmpty()
        ? QString()
        : QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    m_keyOfPath.insert(path, key);
    return key;
}

QPixmap PictureCache::original(const QString &path)
{
    const QString key = contentKey(path);
    if (key.isEmpty())
        return QPixmap();
    auto it = m_originals.constFind(key);
    if (it != m_originals.constEnd())
        return it.value();
    // Not decoded yet, or released after building. An item of the picture's own size holds it
    // already (a page background); otherwise decode now.
    QByteArray bytes = readPicture(path);
    const QSize own = ownSize(bytes);
    auto same = m_variants.constFind(variantKey(key, own));
    if (own.isValid() && same != m_variants.constEnd() && !same.value().isNull()) {
        m_originals.insert(key, same.value());
        return same.value();
    }
    QImage decoded = decodePicture(std::move(bytes), QSize(), m_scale);
    const QSize laidOut = own.isValid() ? own : decoded.size();
    QPixmap pixmap;
    if (m_scale < 1.0) {
        pixmap = held(fittedAlone(std::move(decoded), laidOut, m_panelPixels, m_scale));
    } else if (!decoded.isNull()) {
        QImage screenForm;
        pixmap = held(fitted(decoded, screenForm, laidOut, m_panelPixels, m_scale));
    }
    ++m_decodes;
    m_originals.insert(key, pixmap);
    return pixmap;
}

QPixmap PictureCache::scaled(const QString &path, const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    const QString key = contentKey(path);
    if (key.isEmpty())
        return QPixmap();
    const QString variant = variantKey(key, size);
    auto it = m_variants.constFind(variant);
    if (it != m_variants.constEnd())
        return it.value();
    if (m_scale < 1.0) {
        // The originals are held at the screen's resolution: scale from the file's own pixels.
        QImage decoded = decodePicture(readPicture(path), size, m_scale);
        ++m_decodes;
        const QPixmap result = held(fittedAlone(std::move(decoded), size, m_panelPixels, m_scale));
        m_variants.insert(variant, result);
        return result;
    }
    const QPixmap source = original(path);
    QPixmap result;
    if (!source.isNull()) {
        if (source.size().scaled(size, Qt::KeepAspectRatio) == source.size()) {
            result = source;
        } else {
            QImage screenForm;
            result = held(fitted(source.toImage(), screenForm, size, m_panelPixels, m_scale));
        }
    }
    m_variants.insert(variant, result);
    // Large pictures (backgrounds) are shown at one size: keep only that, not the decode too.
    if (bytesOf(source) > kKeepOriginalBytes && source.cacheKey() != result.cacheKey())
        m_originals.remove(key);
    return result;
}

QPixmap PictureCache::faded(const QString &path, const QSize &size, qreal opacity)
{
    const QPixmap picture = scaled(path, size);
    if (picture.isNull())
        return QPixmap();
    const QString variant = variantKey(contentKey(path), size) + QLatin1Char('~') + QString::number(opacity);
    auto it = m_variants.constFind(variant);
    if (it != m_variants.constEnd())
        return it.value();
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(picture.devicePixelRatio());
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setOpacity(opacity);
        painter.drawPixmap(0, 0, picture);
    }
    const QPixmap result = held(PicturePixels::compact(image, m_panelPixels));
    m_variants.insert(variant, result);
    return result;
}

namespace {

// One picture content to decode, with every size some item shows it at.
struct Job
{
    QString key;
    QString path;
    QVector<QSize> sizes;
    bool ownSize = false;
};

struct Decoded
{
    QString key;
    bool decoded = false;
    QImage original;                          // when a request wants the own size
    QVector<QPair<QSize, QImage>> variants;
};

Decoded decode(const Job &job, qint64 panelPixels, qreal scale)
{
    Decoded out;
    out.key = job.key;
    const QByteArray bytes = readPicture(job.path);
    if (bytes.isEmpty())
        return out;
    const QImage image = decodePicture(bytes);
    out.decoded = true;
    if (image.isNull())
        return out;
    QImage screenForm;   // made once, only when some size needs scaling
    for (const QSize &size : job.sizes)
        out.variants.append({size, fitted(image, screenForm, size, panelPixels, scale)});
    if (job.ownSize)
        out.original = fitted(image, screenForm, image.size(), panelPixels, scale);
    return out;
}

// Finished decodes, handed from the workers to the thread that makes the pixmaps as soon as
// each one is done, so that only the pictures in hand at the moment are held twice.
class Finished
{
public:
    void put(Decoded d)
    {
        QMutexLocker lock(&m_mutex);
        m_done.append(std::move(d));
        m_ready.wakeOne();
    }
    Decoded take()
    {
        QMutexLocker lock(&m_mutex);
        while (m_done.isEmpty())
            m_ready.wait(&m_mutex);
        return m_done.takeFirst();
    }

private:
    QMutex m_mutex;
    QWaitCondition m_ready;
    QList<Decoded> m_done;
};

} // namespace

void PictureCache::preload(const QVector<Request> &requests)
{
    // One job per picture content: files with the same bytes under other names are decoded
    // once, and sizes already made are not made again.
    QHash<QString, int> jobOfKey;
    QVector<Job> jobs;
    for (const Request &r : requests) {
        if (r.path.isEmpty() || (!r.ownSize && (r.size.width() <= 0 || r.size.height() <= 0)))
            continue;
        const QString key = contentKey(r.path);
        if (key.isEmpty())
            continue;
        if (r.ownSize ? m_originals.contains(key) : m_variants.contains(variantKey(key, r.size)))
            continue;
        auto it = jobOfKey.find(key);
        if (it == jobOfKey.end()) {
            it = jobOfKey.insert(key, jobs.size());
            jobs.append(Job{key, r.path, {}, false});
        }
        Job &job = jobs[it.value()];
        if (r.ownSize)
            job.ownSize = true;
        else if (!job.sizes.contains(r.size))
            job.sizes.append(r.size);
    }
    if (jobs.isEmpty())
        return;

    // A few workers: enough to hide most of the decoding time, few enough that the pictures
    // being decoded at once stay a small part of the memory.
    const int workers = qBound(1, QThread::idealThreadCount(), kPreloadThreads);
    QThreadPool pool;
    pool.setMaxThreadCount(workers);
    Finished finished;
    QAtomicInt next(0);
    for (int w = 0; w < workers; ++w)
        QtConcurrent::run(&pool, [&jobs, &finished, &next, panel = m_panelPixels, scale = m_scale] {
            for (int i = next.fetchAndAddRelaxed(1); i < jobs.size(); i = next.fetchAndAddRelaxed(1))
                finished.put(decode(jobs.at(i), panel, scale));
        });
    // The decoded pixels move into the pixmaps, so no picture is ever held twice.
    for (int i = 0; i < jobs.size(); ++i) {
        Decoded d = finished.take();
        if (d.decoded)
            ++m_decodes;
        if (!d.original.isNull() && !m_originals.contains(d.key))
            m_originals.insert(d.key, held(std::move(d.original)));
        for (auto &v : d.variants) {
            const QString key = variantKey(d.key, v.first);
            if (!m_variants.contains(key))
                m_variants.insert(key, held(std::move(v.second)));
        }
    }
    pool.waitForDone();
#ifdef __GLIBC__
    // The workers' decoding buffers are free now; hand them back to the system rather than
    // keeping them in the allocator's per-thread pools for the life of the process.
    malloc_trim(0);
#endif
}

void PictureCache::releaseOriginals()
{
    // Held at the screen's resolution the originals are small, and a page that shows one at its
    // own size would otherwise decode the whole file again, at full size, when it is drawn.
    if (m_scale < 1.0)
        return;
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
                bytes += bytesOf(p);
            }
    return bytes;
}
