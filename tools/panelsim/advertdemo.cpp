/*
 * Builds advert material from two painted, captioned pictures and a clip embedded in the program.
 * writeSchedule puts the pictures, the clip and then the Sched.ini naming them into one folder;
 * install runs it for the sandbox's schedule and adds the clip with its list in the video folder.
 * Each file is written only if the one before it worked, and those already written stay behind on
 * a failure. error is set without a null check, so callers must pass a string.
 */
#include "advertdemo.h"

#include "atomicfile.h"
#include "locations.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

bool picture(const QString &path, const QColor &colour, const QString &caption, QString *error)
{
    QImage image(540, 960, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 6));
    // The frame is 492 x 912, 24 pixels in from each edge, so the 6-pixel pen stays inside the
    // picture.
    p.drawRoundedRect(image.rect().adjusted(24, 24, -24, -24), 40, 40);
    QFont font = p.font();
    font.setPixelSize(56);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, caption);
    p.end();
    // QImage takes the format from the file name's suffix, here .png.
    if (!image.save(path)) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

bool text(const QString &path, const QByteArray &data, QString *error)
{
    if (!AtomicFile::write(path, data)) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

} // namespace

bool AdvertDemo::writeSchedule(const QString &folder, QString *error)
{
    const QString schedule = folder + QLatin1Char('/');
    QDir().mkpath(schedule);
    if (!picture(schedule + QStringLiteral("standby1.png"), QColor(21, 101, 192),
                 QStringLiteral("STANDBY\nPICTURE 1"), error)
        || !picture(schedule + QStringLiteral("standby2.png"), QColor(191, 54, 12),
                    QStringLiteral("STANDBY\nPICTURE 2"), error))
        return false;
    QFile clip(QStringLiteral(":/panelsim/advert.ogv"));
    if (!clip.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the advert clip is not embedded");
        return false;
    }
    // The names inside Sched.ini must match the files written here. It comes last, so a failed
    // picture or clip keeps it from being written.
    return text(schedule + QStringLiteral("advert.ogv"), clip.readAll(), error)
        && text(schedule + QStringLiteral("Sched.ini"),
                "VideoF;1;advert.ogv\n"
                "ImageF;1;standby1.png\n"
                "ImageF;2;standby2.png\n"
                "ONprg;1\n"
                "---\n"
                "Program;1\n"
                "Enabled;1\n"
                "Mode;3\n"
                "Time01;3\n"
                "Video;1\n"
                "Image;1\n"
                "Image;2\n"
                "ONset;0\n",
                error);
}

bool AdvertDemo::install(QString *error)
{
    const QString video = Locations::zelvo() + QStringLiteral("/Video/");
    QDir().mkpath(video);
    if (!writeSchedule(Locations::zelvo() + QStringLiteral("/QMZ/Schedule"), error))
        return false;
    QFile clip(QStringLiteral(":/panelsim/advert.ogv"));
    if (!clip.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("the advert clip is not embedded");
        return false;
    }
    return text(video + QStringLiteral("advert.ogv"), clip.readAll(), error)
        && text(video + QStringLiteral("video.csv"), "advert.ogv\n", error);
}
