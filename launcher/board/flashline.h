#pragma once

#include <QByteArray>
#include <functional>

class SerialZelvo;

// The synchronous transfer a programming run talks through: write bytes unchanged and wait
// for the answer (at least `minimum` bytes, waiting once more when fewer came), or just wait
// for bytes. Production uses the link's writeMHX/readMHX; unit tests script the board.
struct FlashLine
{
    std::function<QByteArray(const QByteArray &bytes, int timeoutMs, int minimum)> write;
    std::function<QByteArray(int timeoutMs)> read;

    // The link must be in protocol type 10 while the run uses it.
    static FlashLine of(SerialZelvo *link);
};
