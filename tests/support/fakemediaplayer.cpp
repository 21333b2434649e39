/*
 * Makes the player factory build fakes and tracks them in one static list. Each fake logs playback
 * calls before it changes state, and signals go out only when the state or status differs. A
 * second play() thus adds a log entry but no stateChanged.
 */
#include "fakemediaplayer.h"

namespace {
QList<QPointer<FakeMediaPlayer>> &registry()
{
    static QList<QPointer<FakeMediaPlayer>> r;
    return r;
}
}

FakeMediaPlayer::FakeMediaPlayer(QObject *parent)
    : MediaPlayer(parent)
{
}

FakeMediaPlayer::~FakeMediaPlayer() = default;

void FakeMediaPlayer::install()
{
    // Players from an earlier install() leave the list but are not deleted, as it does not own
    // them.
    registry().clear();
    MediaPlayer::setFactory([](QObject *parent) {
        auto *player = new FakeMediaPlayer(parent);
        registry().append(player);
        return player;
    });
}

void FakeMediaPlayer::uninstall()
{
    MediaPlayer::setFactory({});
    registry().clear();
}

QList<FakeMediaPlayer *> FakeMediaPlayer::created()
{
    QList<FakeMediaPlayer *> out;
    // A QPointer turns null when its player is destroyed, so dead entries are skipped here.
    for (const QPointer<FakeMediaPlayer> &p : registry())
        if (p)
            out << p.data();
    return out;
}

void FakeMediaPlayer::setMedia(const QMediaContent &media)
{
    m_media = media;
    m_calls << QStringLiteral("setMedia");
    setMediaStatus(media.isNull() ? QMediaPlayer::NoMedia : QMediaPlayer::LoadedMedia);
}

void FakeMediaPlayer::play()
{
    m_calls << QStringLiteral("play");
    setState(QMediaPlayer::PlayingState);
}

void FakeMediaPlayer::pause()
{
    m_calls << QStringLiteral("pause");
    setState(QMediaPlayer::PausedState);
}

void FakeMediaPlayer::stop()
{
    m_calls << QStringLiteral("stop");
    // Reset before setState(), so a slot on stateChanged already reads position 0.
    m_position = 0;
    setState(QMediaPlayer::StoppedState);
}

void FakeMediaPlayer::raiseError(QMediaPlayer::Error error, const QString &text)
{
    m_error = error;
    m_errorString = text;
    // Not filtered as state and status are: the same error raised twice emits twice.
    emit errorOccurred(error);
}

void FakeMediaPlayer::setMediaStatus(QMediaPlayer::MediaStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit mediaStatusChanged(status);
}

void FakeMediaPlayer::setState(QMediaPlayer::State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}
