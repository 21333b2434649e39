// The compact form of the page pictures paints exactly the pixels of the screen form, in a
// quarter of the memory where a picture has few colours, and the picture cache keeps the page
// pictures in it.
#include "picturecache.h"
#include "picturepixels.h"
#include "testenvironment.h"

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a picture looks like on a page: painted over a coloured ground.
QImage painted(const QPixmap &picture)
{
    QImage canvas(picture.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(QColor(30, 140, 200));
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, picture);
    return canvas;
}

QImage palettePicture(bool translucent)
{
    QImage image(64, 48, QImage::Format_Indexed8);
    image.setColorTable({qRgba(255, 0, 0, 255), qRgba(0, 255, 0, translucent ? 128 : 255), qRgba(10, 20, 30, 0)});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 8 + y / 8) % 3);
    return image;
}

// `colours` distinct colours, as a 32-bit picture of the given format and alpha.
QImage colouredPicture(int colours, QImage::Format format, int alpha)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int n = (y * image.width() + x) % colours;
            image.setPixel(x, y, qRgba(n % 256, n / 256 * 40, 90, alpha));
        }
    return image.convertToFormat(format);
}

} // namespace

class TestPicturePixels : public QObject
{
    Q_OBJECT

private slots:
    void compactFormPaintsTheSamePixels_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("format");

        QTest::newRow("palette picture") << palettePicture(true) << int(QImage::Format_Indexed8);
        QTest::newRow("few colours, opaque") << colouredPicture(200, QImage::Format_RGB32, 255)
                                             << int(QImage::Format_Indexed8);
        QTest::newRow("few colours, translucent")
            << colouredPicture(3, QImage::Format_ARGB32, 128) << int(QImage::Format_Indexed8);
        QTest::newRow("many colours, opaque") << colouredPicture(300, QImage::Format_RGB32, 255)
                                              << int(QImage::Format_RGB888);
        QTest::newRow("many colours, opaque in an alpha format")
            << colouredPicture(300, QImage::Format_ARGB32, 255) << int(QImage::Format_RGB888);
        QTest::newRow("many colours, translucent") << colouredPicture(600, QImage::Format_ARGB32, 200)
                                                   << int(QImage::Format_ARGB32_Premultiplied);

        // A page background, painted whole at every page switch: three bytes a pixel.
        QImage background(1080, 1920, QImage::Format_Indexed8);
        background.setColorTable({qRgb(240, 230, 200), qRgb(90, 60, 30), qRgba(0, 0, 0, 0)});
        for (int y = 0; y < background.height(); ++y)
            memset(background.scanLine(y), y % 40 < 20 ? 0 : 1, size_t(background.width()));
        QTest::newRow("opaque background") << background << int(QImage::Format_RGB888);
        background.setPixel(5, 5, 2);
        QTest::newRow("background with a clear pixel") << background << int(QImage::Format_Indexed8);

        QImage pastPalette = palettePicture(false);
        pastPalette.setColorCount(2);   // index 2 names no colour: read as the screen form reads it
        QTest::newRow("palette index past its colours") << pastPalette << int(QImage::Format_Indexed8);
    }
    void compactFormPaintsTheSamePixels()
    {
        QFETCH(QImage, picture);
        QFETCH(int, format);
        const QImage compact = PicturePixels::compact(picture, 1080 * 1920);
        QCOMPARE(int(compact.format()), format);
        QCOMPARE(compact.size(), picture.size());
        if (compact.format() == QImage::Format_Indexed8)
            for (int y = 0; y < compact.height(); ++y)
                for (int x = 0; x < compact.width(); ++x)
                    QVERIFY(compact.pixelIndex(x, y) < compact.colorCount());
        const QPixmap kept = PicturePixels::pixmap(compact);
        QCOMPARE(kept.depth(), compact.depth());
        QCOMPARE(painted(kept), painted(QPixmap::fromImage(PicturePixels::forScreen(picture))));
        // Seldom painted, it takes no more room than its palette.
        if (picture.format() == QImage::Format_Indexed8 && format != QImage::Format_ARGB32_Premultiplied)
            QCOMPARE(int(PicturePixels::smallest(picture).format()), int(QImage::Format_Indexed8));
        QVERIFY(PicturePixels::compact(QImage(), 1080 * 1920).isNull());
        // On a small panel every picture takes its smallest form.
        QCOMPARE(PicturePixels::compact(picture, 800 * 480), PicturePixels::smallest(picture));
        QVERIFY(PicturePixels::pixmap(QImage()).isNull());
    }

    // A palette file is held as read; the cache keeps it so where it is drawn at its own size,
    // and scales only what must be scaled.
    void palettePicturesStayCompact()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("background.png"));
        QVERIFY(palettePicture(true).save(path));
        const QPixmap loaded = PicturePixels::load(path);
        QCOMPARE(loaded.depth(), 8);
        QCOMPARE(painted(loaded), painted(QPixmap::fromImage(PicturePixels::forScreen(QImage(path)))));
        QVERIFY(PicturePixels::load(dir.filePath(QStringLiteral("missing.png"))).isNull());

        PictureCache cache;
        cache.preload({{path, QSize(64, 60), false}, {path, QSize(32, 24), false}});
        QCOMPARE(cache.decodeCount(), 1);
        const QPixmap own = cache.scaled(path, QSize(64, 60));   // fits at its own size
        QCOMPARE(own.size(), QSize(64, 48));
        QCOMPARE(own.depth(), 8);
        const QPixmap half = cache.scaled(path, QSize(32, 24));
        QCOMPARE(half.size(), QSize(32, 24));
        QCOMPARE(painted(half), painted(QPixmap::fromImage(QImage(path).scaled(QSize(32, 24), Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation))));
        QCOMPARE(cache.decodeCount(), 1);
        // Made on demand, the same form.
        PictureCache later;
        QCOMPARE(later.scaled(path, QSize(100, 48)).depth(), 8);
        QCOMPARE(later.original(path).cacheKey(), later.scaled(path, QSize(100, 48)).cacheKey());
    }

    // On a screen that shows the pages scaled down, a picture is held with the pixels the screen
    // shows of it: the item still lays it out at its own size, and the screen shows it as
    // sharply as a full-size picture scaled down smoothly. On the full-size panel nothing changes.
    void picturesHeldAtTheShownSize_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("way");
        const struct
        {
            const char *screen;
            qreal scale;
        } screens[] = {{"800x480", 0.25}, {"1280x800", 800.0 / 1920.0}, {"1080x1920", 1.0}};
        for (const auto &sc : screens)
            for (const char *way : {"preloaded", "on demand", "own size", "own size preloaded", "faded"})
                QTest::addRow("%s, %s", sc.screen, way) << sc.scale << QString::fromLatin1(way);
    }
    void picturesHeldAtTheShownSize()
    {
        QFETCH(qreal, scale);
        QFETCH(QString, way);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("key.png"));
        // A key of soft stripes, 400 x 240: fine detail that a careless scale would lose.
        QImage drawn(400, 240, QImage::Format_ARGB32);
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                drawn.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, (x + y) % 256, 255));
        QVERIFY(drawn.save(path));
        const bool own = way.startsWith(QLatin1String("own size"));
        const QSize laidOut = own ? QSize(400, 240) : QSize(200, 120);

        PictureCache cache(QSize(1080, 1920), scale);
        QCOMPARE(cache.shownScale(), scale);
        QPixmap held;
        if (way == QLatin1String("preloaded")) {
            cache.preload({{path, laidOut, false}});
            held = cache.scaled(path, laidOut);
        } else if (way == QLatin1String("on demand")) {
            held = cache.scaled(path, laidOut);
        } else if (way == QLatin1String("own size")) {
            held = cache.original(path);
        } else if (way == QLatin1String("own size preloaded")) {
            // An item that shows the picture at its own size holds it already: no second decode.
            cache.preload({{path, laidOut, false}});
            const int decodes = cache.decodeCount();
            held = cache.original(path);
            QCOMPARE(held.cacheKey(), cache.scaled(path, laidOut).cacheKey());
            QCOMPARE(cache.decodeCount(), decodes);
        } else {
            held = cache.faded(path, laidOut, 0.5);
        }
        QVERIFY(!held.isNull());
        const QSize pixels(qRound(laidOut.width() * scale), qRound(laidOut.height() * scale));
        QCOMPARE(held.size(), pixels);
        QCOMPARE(held.devicePixelRatio(), scale);
        QVERIFY(qAbs(held.width() / held.devicePixelRatio() - laidOut.width()) < 1.0 / scale);
        QVERIFY(qAbs(held.height() / held.devicePixelRatio() - laidOut.height()) < 1.0 / scale);

        // The item's label as the screen's view draws it.
        QLabel label;
        label.resize(laidOut);
        label.setPixmap(held);
        QImage screen(pixels, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::black);
        {
            QPainter painter(&screen);
            painter.scale(scale, scale);
            label.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        QImage expected = drawn.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (way == QLatin1String("faded")) {
            QImage faded(pixels, QImage::Format_ARGB32_Premultiplied);
            faded.fill(Qt::black);
            QPainter painter(&faded);
            painter.setOpacity(0.5);
            painter.drawImage(0, 0, expected);
            painter.end();
            expected = faded;
        }
        int worst = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb a = screen.pixel(x, y), b = expected.pixel(x, y);
                worst = qMax(worst, qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)))));
            }
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("a channel differs by %1").arg(worst)));
    }
};

VM_TEST_MAIN(TestPicturePixels)
#include "tst_picturepixels.moc"
