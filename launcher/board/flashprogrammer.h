#pragma once

#include "flashline.h"

#include <QByteArray>
#include <QString>
#include <functional>

class FlashMap;
class SrecImage;

// The board loader's protocol: every message is written as plain bytes and answered with the
// letter "O". The MHX run walks the blocks from 0xDF down to 0xF8 (new-block request, erase,
// rows, then the end request); the SREC run walks the master board's pages 0 to 63. Any
// missing or refused answer stops the run at once: nothing more is written, not even the
// end request, and failedStep() names the message that failed.
class FlashProgrammer
{
public:
    // Answer time-outs of the loader's messages, in ms. Defaults are the product values.
    struct Timeouts
    {
        int newBlock = 900;
        int newPage = 2000;
        int erase = 30000;
        int row = 10000;
        int end = 30000;
    };

    explicit FlashProgrammer(FlashLine line);

    void setTimeouts(const Timeouts &t) { m_timeouts = t; }
    const Timeouts &timeouts() const { return m_timeouts; }
    // Called before each row of an MHX run with the rows done and the run's total; the update
    // forms show progressText() and let their events run.
    void setProgress(std::function<void(int done, int total)> progress) { m_progress = std::move(progress); }

    // The low byte of the sum of all bytes (0 for none).
    static int checkTx(const QByteArray &bytes);
    // "Program Board ... NN%"
    static QString progressText(int done, int total);

    bool sendNewBlock(const FlashMap &map, int block);
    bool ereaseBlock(const FlashMap &map, int block);
    bool sendBlock(const FlashMap &map, int block);
    // The whole MHX run; clears rowsDone and blockErased first.
    bool sendMHX(const FlashMap &map);

    bool sendNewBlockSrec(int page);
    bool ereaseBlockSrec(int page);
    bool sendBlockSrecMaster(const SrecImage &image);

    // Reads until a read begins with 0xAA (true) or no read may start any more because
    // `timeoutMs` have passed since the wait began (false). A read never outlasts the time
    // left.
    bool ledWait(int timeoutMs);

    int rowsDone() const { return m_rowsDone; }
    bool blockErased() const { return m_blockErased; }
    QString failedStep() const { return m_failed; }

private:
    bool fail(const QString &step);
    bool sendRow(const QByteArray &data, int address, const QString &where);

    FlashLine m_line;
    Timeouts m_timeouts;
    std::function<void(int, int)> m_progress;
    int m_rowsDone = 0;
    bool m_blockErased = false;
    QString m_failed;
};
