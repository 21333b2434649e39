/*
 * Creates players through a replaceable factory, falling back to QtMediaPlayer while the stored
 * factory is empty.
 */
#include "mediaplayer.h"

#include "qtmediaplayer.h"

namespace {
MediaPlayer::Factory &factoryStorage()
{
    // Built on first use, so it does not depend on static initialisation order.
    static MediaPlayer::Factory f;
    return f;
}
}

MediaPlayer::MediaPlayer(QObject *parent)
    : QObject(parent)
{
}

MediaPlayer::~MediaPlayer() = default;

MediaPlayer *MediaPlayer::create(QObject *parent)
{
    if (factoryStorage())
        return factoryStorage()(parent);
    return new QtMediaPlayer(parent);
}

void MediaPlayer::setFactory(Factory factory)
{
    factoryStorage() = std::move(factory);
}
