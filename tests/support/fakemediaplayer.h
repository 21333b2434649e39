#pragma once

#include "mediaplayer.h"

#include <QList>
#include <QPointer>
#include <QStringList>

// A player that plays nothing: it records what it is asked, changes its state as a player
// would and lets the test raise errors and status changes. Install it with
// FakeMediaPlayer::install(); every player made afterwards is a fake, listed in created().
class FakeMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    explicit FakeMediaPlayer(QObject *parent = nullptr);
    ~FakeMediaPlayer() override;

    static void install();
    static void uninstall();
    // Players made since install() that still exist, in creation order.
    static QList<FakeMediaPlayer *> created();

    void setVideoOutput(QGraphicsVideoItem *item) override { m_output = item; m_calls << QStringLiteral("setVideoOutput"); }
    void setPlaylist(QMediaPlaylist *playlist) override { m_playlist = playlist; m_calls << QStringLiteral("setPlaylist"); }
    QMediaPlaylist *playlist() const override { return m_playlist; }
    void setMedia(const QMediaContent &media) override;
    QMediaContent media() const override { return m_media; }
    void setMuted(bool muted) override { m_muted = muted; m_calls << QStringLiteral("setMuted"); }
    bool isMuted() const override { return m_muted; }
    void setVolume(int volume) override { m_volume = volume; }
    int volume() const override { return m_volume; }
    QMediaPlayer::State state() const override { return m_state; }
    QMediaPlayer::MediaStatus mediaStatus() const override { return m_status; }
    QMediaPlayer::Error error() const override { return m_error; }
    QString errorString() const override { return m_errorString; }
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }

    QGraphicsVideoItem *videoOutput() const { return m_output; }
    // Names of the calls received, in order ("play", "stop", "setMedia", ...).
    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // Test controls: what a real player would report.
    void raiseError(QMediaPlayer::Error error, const QString &text = QString());
    void setMediaStatus(QMediaPlayer::MediaStatus status);
    void setDuration(qint64 ms) { m_duration = ms; }

public slots:
    void play() override;
    void pause() override;
    void stop() override;

private:
    void setState(QMediaPlayer::State state);

    QGraphicsVideoItem *m_output = nullptr;
    QMediaPlaylist *m_playlist = nullptr;
    QMediaContent m_media;
    bool m_muted = false;
    int m_volume = 100;
    QMediaPlayer::State m_state = QMediaPlayer::StoppedState;
    QMediaPlayer::MediaStatus m_status = QMediaPlayer::NoMedia;
    QMediaPlayer::Error m_error = QMediaPlayer::NoError;
    QString m_errorString;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    QStringList m_calls;
};
