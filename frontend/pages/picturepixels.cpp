#include "picturepixels.h"

#include <QHash>
#include <QImageReader>

#include <array>

namespace {

constexpr int kPaletteSize = 256;
// A picture this large covers most of the panel and is painted whole at every page switch;
// palette pixels cost several times more to paint than three-byte ones.
constexpr qint64 kLargePixels = 1500 * 1000;

bool large(const QImage &image, qint64 panelPixels)
{
    return panelPixels >= kLargePixels && qint64(image.width()) * image.height() >= kLargePixels;
}

// The distinct colours of a 32-bit picture, while there are at most `limit` of them; a small
// open-addressing set, since most pictures are large and of few colours.
class ColourSet
{
public:
    explicit ColourSet(int limit)
        : m_limit(limit)
    {
        m_used.fill(false);
    }
    // False once the picture has more than `limit` colours.
    bool add(QRgb colour)
    {
        if (m_count && colour == m_last)
            return true;
        m_last = colour;
        uint slot = (colour * 2654435761u) >> (32 - kBits);
        while (m_used[slot]) {
            if (m_slots[slot] == colour)
                return true;
            slot = (slot + 1) & (kSlots - 1);
        }
        if (m_count == m_limit)
            return false;
        m_used[slot] = true;
        m_slots[slot] = colour;
        m_order[m_count++] = colour;
        return true;
    }
    QVector<QRgb> colours() const { return QVector<QRgb>(m_order.begin(), m_order.begin() + m_count); }

private:
    static constexpr int kBits = 10;
    static constexpr uint kSlots = 1u << kBits;   // four times the limit: short probes
    int m_limit;
    int m_count = 0;
    QRgb m_last = 0;
    std::array<bool, kSlots> m_used {};
    std::array<QRgb, kSlots> m_slots {};
    std::array<QRgb, kPaletteSize> m_order {};
};

bool opaque(const QImage &screenForm)
{
    if (!screenForm.hasAlphaChannel())
        return true;
    for (int y = 0; y < screenForm.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screenForm.constScanLine(y));
        for (int x = 0; x < screenForm.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// Every pixel of a palette picture names an entry of its palette.
bool indicesInPalette(const QImage &image)
{
    const int colours = image.colorCount();
    if (colours >= kPaletteSize)
        return true;
    if (colours == 0)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (line[x] >= colours)
                return false;
    }
    return true;
}

// No pixel of the palette picture shows a colour that is not fully opaque.
bool paletteOpaque(const QImage &image)
{
    QVector<bool> used(image.colorCount(), false);
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            used[line[x]] = true;
    }
    for (int i = 0; i < image.colorCount(); ++i)
        if (used.at(i) && qAlpha(image.color(i)) != 255)
            return false;
    return true;
}

} // namespace

QImage PicturePixels::forScreen(QImage image)
{
    if (image.isNull())
        return image;
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // In place where the pixel size allows: a picture handed in alone is never held twice.
    if (image.format() != format)
        image.convertTo(format);
    return image;
}

QVector<QRgb> PicturePixels::exactPalette(const QImage &screenForm)
{
    if (screenForm.format() != QImage::Format_RGB32 && screenForm.format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    // The unused top byte of a 32-bit opaque pixel counts as full alpha.
    const QRgb fill = screenForm.format() == QImage::Format_RGB32 ? 0xff000000u : 0u;
    ColourSet set(kPaletteSize);
    for (int y = 0; y < screenForm.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(screenForm.constScanLine(y));
        for (int x = 0; x < screenForm.width(); ++x)
            if (!set.add(line[x] | fill))
                return {};
    }
    // A palette holds plain colours; painting premultiplies them again. Only a colour that
    // comes back exactly may go through the palette.
    QVector<QRgb> palette = set.colours();
    for (QRgb &c : palette) {
        if (fill)
            continue;
        const QRgb plain = qUnpremultiply(c);
        if (qPremultiply(plain) != c)
            return {};
        c = plain;
    }
    return palette;
}

QImage PicturePixels::compact(const QImage &image, qint64 panelPixels)
{
    if (large(image, panelPixels)) {
        // A palette picture converts straight, without a whole 32-bit copy on the way.
        if (image.format() == QImage::Format_Indexed8 && indicesInPalette(image)) {
            if (paletteOpaque(image))
                return image.convertToFormat(QImage::Format_RGB888);
        } else {
            const QImage screen = forScreen(image);
            if (opaque(screen))
                return screen.convertToFormat(QImage::Format_RGB888);
        }
    }
    return smallest(image);
}

QImage PicturePixels::smallest(const QImage &image)
{
    if (image.isNull())
        return image;
    // A decoded palette picture is already in its smallest form.
    if (image.format() == QImage::Format_Indexed8 && indicesInPalette(image))
        return image;
    const QImage screen = forScreen(image);
    const QVector<QRgb> palette = exactPalette(screen);
    if (!palette.isEmpty()) {
        QHash<QRgb, uchar> index;
        for (int i = 0; i < palette.size(); ++i)
            index.insert(screen.format() == QImage::Format_RGB32 ? palette.at(i) : qPremultiply(palette.at(i)), uchar(i));
        QImage out(screen.size(), QImage::Format_Indexed8);
        out.setColorTable(palette);
        const bool rgb32 = screen.format() == QImage::Format_RGB32;
        for (int y = 0; y < screen.height(); ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
            uchar *to = out.scanLine(y);
            QRgb last = 0;
            uchar lastIndex = 0;
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb c = rgb32 ? (in[x] | 0xff000000u) : in[x];
                if (x == 0 || c != last) {
                    last = c;
                    lastIndex = index.value(c);
                }
                to[x] = lastIndex;
            }
        }
        return out;
    }
    if (opaque(screen))
        return screen.convertToFormat(QImage::Format_RGB888);
    return screen;
}

QPixmap PicturePixels::pixmap(QImage image)
{
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

QPixmap PicturePixels::load(const QString &path)
{
    QImageReader reader(path);
    return pixmap(smallest(reader.read()));
}
