/*
 * Plays a short clip to its end in a graphics scene, and runs a playlist of two entries on to its
 * second one. Both playing tests ask skipWhenUnsupported first, so a machine without the needed
 * plugins reports a reason and not a failure. The waits run the event loop with an upper time
 * limit, because the player reports its progress through signals.
 */
#include "testenvironment.h"

#include <QGraphicsScene>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QMediaPlayer>
#include <QMediaPlaylist>
#include <QSignalSpy>
#include <QtTest>

// The committed advert clip played through Qt Multimedia's real back end (GStreamer), the
// way the advert area plays it: a muted player drawing into a video item of a scene.
class TestAdvertVideoPlayback : public QObject
{
    Q_OBJECT

    static QString clip()
    {
        return TestEnvironment::sourceDir() + QStringLiteral("/tests/adverts/data/advert.ogv");
    }

    // Skips (with the reason) where this machine cannot play Ogg Theora through Qt.
    static bool skipWhenUnsupported(QMediaPlayer &player, QString *why)
    {
        // QSKIP only leaves the function it stands in, so this helper hands the reason back and
        // the calling test does the skipping. The service is checked before the format, so each
        // lack gets its own install hint.
        if (player.availability() != QMultimedia::Available) {
            *why = QStringLiteral("no Qt Multimedia playback service (install "
                                  "libqt5multimedia5-plugins)");
            return true;
        }
        if (QMediaPlayer::hasSupport(QStringLiteral("video/ogg"), {QStringLiteral("theora")})
            == QMultimedia::NotSupported) {
            *why = QStringLiteral("GStreamer cannot decode Ogg Theora here (install "
                                  "gstreamer1.0-plugins-base)");
            return true;
        }
        return false;
    }

    static void playToTheEnd(QMediaPlayer &player)
    {
        // The spy is connected before play, so an error raised during the start is not lost.
        QSignalSpy errors(&player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error));
        player.play();
        // Three seconds of video; the bound leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(player.mediaStatus() == QMediaPlayer::EndOfMedia
                                     || !errors.isEmpty(),
                                 20000);
        if (!errors.isEmpty()) {
            const auto code = errors.first().first().value<QMediaPlayer::Error>();
            // A missing decoder may show up only once playback begins, so these two codes are
            // treated as a gap in the machine's setup. Other codes are real failures.
            if (code == QMediaPlayer::FormatError || code == QMediaPlayer::ServiceMissingError)
                QSKIP(qPrintable(QStringLiteral("GStreamer plugins for Ogg Theora are missing: ")
                                 + player.errorString()));
            QFAIL(qPrintable(QStringLiteral("player error %1: %2").arg(int(code))
                                 .arg(player.errorString())));
        }
        QCOMPARE(player.mediaStatus(), QMediaPlayer::EndOfMedia);
    }

private slots:
    void clipIsSmall()
    {
        const QFileInfo info(clip());
        QVERIFY2(info.exists(), qPrintable(clip()));
        QVERIFY(info.size() < 16 * 1024);
    }

    void playsToItsEndInAVideoItem()
    {
        QGraphicsScene scene;
        QGraphicsView view(&scene);
        // The scene takes ownership in addItem, so the item is not deleted here.
        auto *item = new QGraphicsVideoItem;
        item->setSize(QSizeF(320, 240));
        item->setAspectRatioMode(Qt::IgnoreAspectRatio);
        scene.addItem(item);
        view.resize(400, 300);
        view.show();

        // Declared after the scene, so it is destroyed first and never outlives the video item it
        // draws into.
        QMediaPlayer player(nullptr, QMediaPlayer::VideoSurface);
        QString why;
        if (skipWhenUnsupported(player, &why))
            QSKIP(qPrintable(why));
        player.setMuted(true);
        player.setVideoOutput(item);
        player.setMedia(QUrl::fromLocalFile(clip()));
        playToTheEnd(player);
        // Durations are in milliseconds, so this allows one second either way around the
        // three-second clip.
        QVERIFY(player.duration() > 2000 && player.duration() < 4000);
    }

    void playlistRunsOnToTheNextEntry()
    {
        // The advert player gives the clip list as a playlist; two entries play one after
        // the other.
        QMediaPlayer player;
        QString why;
        if (skipWhenUnsupported(player, &why))
            QSKIP(qPrintable(why));
        QMediaPlaylist playlist;
        playlist.addMedia(QUrl::fromLocalFile(clip()));
        playlist.addMedia(QUrl::fromLocalFile(clip()));
        playlist.setCurrentIndex(0);
        player.setMuted(true);
        player.setPlaylist(&playlist);
        // Created after index 0 is set, so it records just the changes made by playback. Both
        // entries are the same clip, which leaves the index as the sign that the second one has
        // begun.
        QSignalSpy indexes(&playlist, &QMediaPlaylist::currentIndexChanged);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(indexes.contains(QVariantList{1}), 20000);
        // Moving on to the next entry must not leave the player stopped or paused.
        QCOMPARE(player.state(), QMediaPlayer::PlayingState);
        // Ends playback while the playlist still exists; as the later local, it is destroyed
        // before the player.
        player.stop();
    }
};

VM_TEST_MAIN(TestAdvertVideoPlayback)
#include "tst_advertvideoplayback.moc"
