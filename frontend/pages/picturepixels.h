#pragma once

#include <QImage>
#include <QPixmap>

// The pixels of a decoded page picture, held in a compact form that paints exactly the same
// pixels: palette indices for a picture of at most 256 colours (the theme's flat drawings with
// their soft edges), three bytes a pixel for an opaque picture of more colours, else the
// screen's own 32 bits. The pages keep their pictures for the life of the panel, so the form
// they are held in is most of the memory the panel needs; painting converts only the part it
// draws. Palette pixels cost several times more to paint than three-byte ones, so on a large
// panel an opaque picture that covers most of it (a page background, painted whole at every
// page switch) is held at three bytes a pixel.
class PicturePixels
{
public:
    // The form a page keeps `image` in, on a panel of `panelPixels`: the smallest that paints
    // the same pixels as its screen form, or three bytes a pixel for an opaque picture of most
    // of a large panel's size (on a small panel every paint is small).
    static QImage compact(const QImage &image, qint64 panelPixels);
    // The smallest form that paints the same pixels, for a picture that is seldom painted.
    static QImage smallest(const QImage &image);
    // The screen form: 32 bits a pixel, premultiplied where the picture has an alpha channel.
    static QImage forScreen(QImage image);
    // A pixmap that keeps the pixels in the form they are handed in.
    static QPixmap pixmap(QImage image);
    // Reads and decodes a picture file that is seldom painted into its smallest form; null when
    // it cannot be read.
    static QPixmap load(const QString &path);

    // The colours of a palette: at most 256, or an empty table when there are more (or the
    // picture holds a premultiplied colour that has no exact palette entry).
    static QVector<QRgb> exactPalette(const QImage &screenForm);
};
