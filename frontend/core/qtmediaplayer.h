/*
 * Declares the player that implements MediaPlayer by wrapping a QMediaPlayer, with each override
 * handing its call to the wrapped object.
 */
#pragma once

#include "mediaplayer.h"

// The production player: a QMediaPlayer (GStreamer back end on Debian).
class QtMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    explicit QtMediaPlayer(QObject *parent = nullptr);

    void setVideoOutput(QGraphicsVideoItem *item) override;
    void setPlaylist(QMediaPlaylist *playlist) override;
    QMediaPlaylist *playlist() const override;
    void setMedia(const QMediaContent &media) override;
    QMediaContent media() const override;
    void setMuted(bool muted) override;
    bool isMuted() const override;
    void setVolume(int volume) override;
    int volume() const override;
    QMediaPlayer::State state() const override;
    QMediaPlayer::MediaStatus mediaStatus() const override;
    QMediaPlayer::Error error() const override;
    QString errorString() const override;
    qint64 position() const override;
    qint64 duration() const override;

    // Ownership stays here: callers must not delete the result or use it after this object is
    // gone. Changes made through it show up in the getters above.
    QMediaPlayer *player() { return m_player; }

public slots:
    void play() override;
    void pause() override;
    void stop() override;

private:
    // Set once in the constructor, so the forwarding methods use it without a null check.
    QMediaPlayer *m_player;
};
