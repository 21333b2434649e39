#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

// Decoded pictures of the pages, shared between items. A picture file is read and decoded once
// (files with the same bytes under different names share one decode); every scaled size is
// made once and handed out as an implicitly shared pixmap, so the hundreds of items that show
// the same key or background hold one copy of its pixels. The pixels are held in their compact
// form (PicturePixels).
//
// On a screen that shows the pages scaled down, a picture is held with the pixels the screen
// shows of it, no more: its pixmap keeps the size the layout gives it (a device pixel ratio
// below 1), so the items lay out as on the full-size panel.
class PictureCache
{
public:
    // For the pages of a panel of this size (none: every picture in its smallest form), shown
    // at `shownScale` of that size (1: as laid out).
    explicit PictureCache(const QSize &panel = QSize(), qreal shownScale = 1.0);

    // The picture as decoded; null when the path is empty or the file cannot be read.
    QPixmap original(const QString &path);
    // Scaled into `size` keeping the aspect ratio, smoothly; null for an empty size.
    QPixmap scaled(const QString &path, const QSize &size);
    // The scaled picture painted at `opacity` on a transparent pixmap of its own size.
    QPixmap faded(const QString &path, const QSize &size, qreal opacity);

    // A picture some item will show: at `size` (kept in proportion), or at its own size.
    struct Request
    {
        QString path;
        QSize size;
        bool ownSize = false;
    };
    // Reads, decodes and scales the requested pictures on the worker threads, each file once,
    // so that the items find them ready; only the pixmaps are made on the calling thread.
    void preload(const QVector<Request> &requests);

    // Forgets the decoded originals (kept when held at the screen's resolution, where they are
    // small); the scaled pixmaps handed out stay valid.
    void releaseOriginals();
    void clear();

    int decodeCount() const { return m_decodes; }
    qreal shownScale() const { return m_scale; }
    // Bytes of pixels held (each shared pixmap counted once).
    qint64 pixelBytes() const;
    int fileCount() const { return m_keyOfPath.size(); }

private:
    // The key of the file's content ("" when it cannot be read); reads the file once per path.
    QString contentKey(const QString &path);
    // The pixmap that holds these pixels, at the size the layout gives it.
    QPixmap held(QImage pixels) const;

    qreal m_scale = 1.0;
    qint64 m_panelPixels = 0;
    QHash<QString, QString> m_keyOfPath;     // path -> content key ("" when unreadable)
    QHash<QString, QPixmap> m_originals;     // content key -> decoded picture
    QHash<QString, QPixmap> m_variants;      // content key + size (+ opacity) -> pixmap
    int m_decodes = 0;
};
