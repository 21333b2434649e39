#pragma once

#include <QImage>
#include <QPixmap>

// The pixels of a decoded page picture, held in the smallest form that paints exactly the same
// pixels: palette indices for a picture of at most 256 colours (the theme's flat drawings with
// their soft edges), three bytes a pixel for an opaque picture of more colours, else the
// screen's own 32 bits. The pages keep their pictures for the life of the panel, so the form
// they are held in is most of the memory the panel needs; painting converts only the part it
// draws.
class PicturePixels
{
public:
    // The smallest form of `image` that paints the same pixels as its screen form.
    static QImage compact(const QImage &image);
    // The screen form: 32 bits a pixel, premultiplied where the picture has an alpha channel.
    static QImage forScreen(QImage image);
    // A pixmap that keeps the pixels in the form they are handed in.
    static QPixmap pixmap(QImage image);
    // Reads and decodes a picture file into its compact form; null when it cannot be read.
    static QPixmap load(const QString &path);

    // The colours of a palette: at most 256, or an empty table when there are more (or the
    // picture holds a premultiplied colour that has no exact palette entry).
    static QVector<QRgb> exactPalette(const QImage &screenForm);
};
