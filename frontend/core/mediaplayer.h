#pragma once

#include <QMediaContent>
#include <QMediaPlayer>
#include <QObject>
#include <functional>

class QGraphicsVideoItem;
class QMediaPlaylist;

// The advert and water-popup players as the front end uses them. Production plays through
// Qt Multimedia (QtMediaPlayer); tests and simulators install a factory that makes the
// silent players of tests/support, so nothing needs a media back end or a sound card. Playlists and
// video items stay plain Qt objects: they work without a back end.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<MediaPlayer *(QObject *parent)>;

    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    virtual void setVideoOutput(QGraphicsVideoItem *item) = 0;
    virtual void setPlaylist(QMediaPlaylist *playlist) = 0;
    virtual QMediaPlaylist *playlist() const = 0;
    virtual void setMedia(const QMediaContent &media) = 0;
    virtual QMediaContent media() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool isMuted() const = 0;
    virtual void setVolume(int volume) = 0;
    virtual int volume() const = 0;
    virtual QMediaPlayer::State state() const = 0;
    virtual QMediaPlayer::MediaStatus mediaStatus() const = 0;
    virtual QMediaPlayer::Error error() const = 0;
    virtual QString errorString() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;

    // A new player made by the factory in force (production: QtMediaPlayer).
    static MediaPlayer *create(QObject *parent = nullptr);
    // Replaces the factory; an empty one goes back to Qt Multimedia.
    static void setFactory(Factory factory);

public slots:
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;

signals:
    // Named like QMediaPlayer's, so connections read the same.
    void errorOccurred(QMediaPlayer::Error error);
    void stateChanged(QMediaPlayer::State state);
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void positionChanged(qint64 position);
};
