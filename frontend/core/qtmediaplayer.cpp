/*
 * Forwards the MediaPlayer interface to one inner QMediaPlayer, which the constructor creates and
 * connects. Calls go down to it unchanged, and its signals come back out as the base class's own,
 * so callers need only MediaPlayer. Nothing is cached here: each getter asks the inner player at
 * the time of the call.
 */
#include "qtmediaplayer.h"

#include <QGraphicsVideoItem>
#include <QMediaPlaylist>

// The inner player is a child of this object, so Qt deletes it together with the wrapper.
QtMediaPlayer::QtMediaPlayer(QObject *parent)
    : MediaPlayer(parent)
    , m_player(new QMediaPlayer(this))
{
    // QMediaPlayer has both a getter and a signal named error, so QOverload must pick the one that
    // takes an argument; a bare member pointer would be ambiguous.
    connect(m_player, QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error), this,
            &MediaPlayer::errorOccurred);
    connect(m_player, &QMediaPlayer::stateChanged, this, &MediaPlayer::stateChanged);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayer::mediaStatusChanged);
    connect(m_player, &QMediaPlayer::positionChanged, this, &MediaPlayer::positionChanged);
}

void QtMediaPlayer::setVideoOutput(QGraphicsVideoItem *item) { m_player->setVideoOutput(item); }
void QtMediaPlayer::setPlaylist(QMediaPlaylist *playlist) { m_player->setPlaylist(playlist); }
QMediaPlaylist *QtMediaPlayer::playlist() const { return m_player->playlist(); }
void QtMediaPlayer::setMedia(const QMediaContent &media) { m_player->setMedia(media); }
QMediaContent QtMediaPlayer::media() const { return m_player->media(); }
void QtMediaPlayer::setMuted(bool muted) { m_player->setMuted(muted); }
bool QtMediaPlayer::isMuted() const { return m_player->isMuted(); }
void QtMediaPlayer::setVolume(int volume) { m_player->setVolume(volume); }
int QtMediaPlayer::volume() const { return m_player->volume(); }
QMediaPlayer::State QtMediaPlayer::state() const { return m_player->state(); }
QMediaPlayer::MediaStatus QtMediaPlayer::mediaStatus() const { return m_player->mediaStatus(); }
QMediaPlayer::Error QtMediaPlayer::error() const { return m_player->error(); }
QString QtMediaPlayer::errorString() const { return m_player->errorString(); }
qint64 QtMediaPlayer::position() const { return m_player->position(); }
qint64 QtMediaPlayer::duration() const { return m_player->duration(); }
void QtMediaPlayer::play() { m_player->play(); }
void QtMediaPlayer::pause() { m_player->pause(); }
void QtMediaPlayer::stop() { m_player->stop(); }
