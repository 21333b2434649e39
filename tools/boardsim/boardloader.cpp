/*
 * Plays the board's side of a firmware update on the simulated line. Incoming bytes gather in one
 * buffer, which frameMode() searches for the firmware requests until one of them calls
 * enterLoader(); from then on loaderMode() cuts the buffer into messages, guided by the expected
 * next step. The message handlers check their input, change the flash images and set that next
 * step. A row is written only after an erase that covers it and an accepted row header.
 */
#include "boardloader.h"

#include "boardframecodec.h"
#include "boardsim.h"

#include <QTimer>

namespace {
constexpr int kBlockSize = 0x10000;
constexpr int kRowSize = 128;

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v & 0xFF));
    return out;
}

quint8 at(const QByteArray &b, int i)
{
    return quint8(b.at(i));
}

QByteArray withSum8(QByteArray b)
{
    b.append(char(BoardFrameCodec::sum8(b)));
    return b;
}

QByteArray frameTE(const QByteArray &payload)
{
    return BoardFrameCodec::frameTE(payload);
}

const QByteArray kOk("O");
const QByteArray kOkOk("OO");
} // namespace

// The handler captures this, so it may stay installed only while the loader exists.
BoardLoader::BoardLoader(BoardSim *sim) : QObject(sim), m_sim(sim)
{
    m_sim->setLineHandler([this](const QByteArray &bytes, QByteArray *reply) { return onLine(bytes, reply); });
}

BoardLoader::~BoardLoader()
{
    m_sim->setLineHandler(nullptr);
}

// Clears the two logs only; the flash contents and the counts of rows and finished runs stay.
void BoardLoader::clearRecords()
{
    m_messages.clear();
    m_faults.clear();
}

// ---- the board's flash -----------------------------------------------------------------

QList<QPair<int, int>> BoardLoader::subBlocks(int number) const
{
    // Offsets within the block, both ends inclusive, in the order of the erase mask's bits.
    if (m_pages)
        return {{0, kBlockSize - 1}};
    // The position in the list is the mask bit: mask 0x05 on block 0xFB means 0000-7FFF and
    // A000-BFFF.
    if (number == 0xFB || number == 0xFF)
        return {{0x0000, 0x7FFF}, {0x8000, 0x9FFF}, {0xA000, 0xBFFF}, {0xC000, 0xFFFF}};
    if (number == 0xDF)
        return {{0x0000, 0x1FFF}, {0x2000, 0x3FFF}, {0x4000, 0x5FFF}, {0x6000, 0x7FFF}, {0x8000, 0xFFFF}};
    if (number >= 0xF8 && number <= 0xFE)
        return {{0x0000, 0xFFFF}};
    // An empty list marks an unknown block number; newBlock() refuses on it.
    return {};
}

// Creates a block or page filled with 0xFF at its first use. Blocks and pages have separate maps,
// so block and page numbers cannot collide.
QByteArray &BoardLoader::memory(int number)
{
    QMap<int, QByteArray> &m = m_pages ? m_pageMemory : m_memory;
    auto it = m.find(number);
    if (it == m.end())
        it = m.insert(number, QByteArray(kBlockSize, char(0xFF)));
    return *it;
}

// Returns an erased image for an unused block without adding it to the map.
QByteArray BoardLoader::flash(int blockNumber) const
{
    return m_memory.value(blockNumber, QByteArray(kBlockSize, char(0xFF)));
}

QByteArray BoardLoader::page(int pageNumber) const
{
    return m_pageMemory.value(pageNumber, QByteArray(kBlockSize, char(0xFF)));
}

// ---- the line ----------------------------------------------------------------------------

bool BoardLoader::onLine(const QByteArray &bytes, QByteArray *reply)
{
    // A request may arrive in pieces, so the bytes are collected before they are interpreted. The
    // result tells the simulator whether the loader has dealt with them.
    m_buffer += bytes;
    if (m_inLoader) {
        loaderMode(reply);
        return true;
    }
    return frameMode(reply);
}

bool BoardLoader::frameMode(QByteArray *reply)
{
    const QByteArray probe = withSum8(bytesOf({0x1F, 0x00, 0x00, 0x00}));
    const QByteArray probe08 = withSum8(bytesOf({0x08}));
    // A request that is not eight bytes long counts as not configured. It becomes empty, and
    // matches() has to reject that because startsWith() accepts an empty array.
    const QByteArray flashMode = m_flashMode.size() == 8 ? withSum8(m_flashMode) : QByteArray();
    const QByteArray list = frameTE(bytesOf({0x60, 0x01, 0x00, 0x02, 0x01}));
    const QByteArray selectHead = bytesOf({0x60, 0x02, 0x00, 0x02, 0x02});

    bool waiting = false;
    // Besides testing for a full request, this notes whether the buffer could be the beginning of
    // one, so that the bytes are kept until the rest arrives.
    auto matches = [&](const QByteArray &request) {
        if (request.isEmpty())
            return false;
        if (m_buffer.startsWith(request))
            return true;
        waiting = waiting || request.startsWith(m_buffer);
        return false;
    };

    if (matches(probe)) {
        m_buffer.remove(0, probe.size());
        switch (m_probeAnswer) {
        // Sixteen bytes plus the sum make the 17 that replyLengthT(0x1F) gives. The default
        // identity word 0x107B is sent as 7B 10.
        case ProbeAnswer::Identity: {
            QByteArray body(16, '\0');
            body[0] = char(0x1F);
            body[12] = char(m_identityWord & 0xFF);
            body[13] = char(m_identityWord >> 8);
            *reply = BoardFrameCodec::frameT(body);
            break;
        }
        case ProbeAnswer::LedOk:
            *reply = bytesOf({0xAA, 0x65});
            sendAaLater();
            break;
        case ProbeAnswer::Silent:
            break;
        }
        return true;
    }
    if (matches(probe08)) {
        m_buffer.remove(0, probe08.size());
        if (m_probeAnswer == ProbeAnswer::Identity) {
            QByteArray body(9, '\0');
            body[0] = char(0x08);
            *reply = BoardFrameCodec::frameT(body);
        }
        return true;
    }
    if (matches(flashMode)) {
        m_buffer.remove(0, flashMode.size());
        // The request is consumed but the board stays in frame mode, so the same request can be
        // sent again.
        if (m_silentRequest == SilentRequest::FlashMode)
            return true;
        reply->append(char(BoardFrameCodec::ackT(BoardFrameCodec::sum8(m_flashMode))));
        enterLoader(false);
        return true;
    }
    if (matches(list)) {
        m_buffer.remove(0, list.size());
        if (m_silentRequest == SilentRequest::BoardList)
            return true;
        // The first two bytes are the ones L does not count. An entry adds four: identity word
        // 0x107B on board 3 becomes 7B 10 00 03.
        QByteArray body(2, '\0');
        for (const ListEntry &e : m_list)
            body += bytesOf({e.identityWord & 0xFF, e.identityWord >> 8, 0x00, e.boardNumber});
        *reply = BoardFrameCodec::replyTE(body);
        return true;
    }
    // The board number varies, so there is no fixed request to match: the head is compared first,
    // then the frame is rebuilt from its six payload bytes to check the sum. With a wrong sum the
    // bytes go to the ordinary reader.
    if (m_buffer.size() >= 8 && m_buffer.startsWith(selectHead)) {
        const QByteArray request = m_buffer.left(6);
        if (m_buffer.left(8) == frameTE(request)) {
            m_buffer.remove(0, 8);
            if (m_silentRequest == SilentRequest::BoardSelect)
                return true;
            const int number = at(request, 5);
            bool srec = false;
            // A number that is not in the list is still answered and gets the block-wise loader.
            for (const ListEntry &e : m_list)
                if (e.boardNumber == number)
                    srec = e.srecMaster;
            *reply = BoardFrameCodec::replyTE(bytesOf({0x00, 0x00, 0x00, number}));
            // The selected board starts its loader and says so with 0xAA.
            enterLoader(srec);
            sendAaLater();
            return true;
        }
    } else if (selectHead.startsWith(m_buffer.left(5)) && m_buffer.size() < 8) {
        waiting = true;
    }
    if (waiting)
        return true;
    // Not a firmware request: the ordinary reader has it.
    const bool none = m_buffer.isEmpty();
    m_buffer.clear();
    return none;
}

void BoardLoader::sendAaLater()
{
    // With this as the context object, the timer does nothing once the loader is destroyed.
    QTimer::singleShot(m_ledDelay, this, [this] { m_sim->inject(bytesOf({0xAA})); });
}

// Starts a run with nothing erased and row counting at 0, so the row numbers of the fault settings
// apply to one run. The flash images and totals carry over. A block run may erase the start block
// without a new-block request.
void BoardLoader::enterLoader(bool pages)
{
    m_inLoader = true;
    m_pages = pages;
    m_expect = Expect::Start;
    m_current = pages ? 0 : m_startBlock;
    m_rowIndex = 0;
    m_erased.clear();
}

// Handles as many complete messages as the buffer holds and joins their answers in the reply. An
// unfinished message stays in the buffer for the next call.
void BoardLoader::loaderMode(QByteArray *reply)
{
    for (;;) {
        // No request leads out of this state: the loader keeps the line and discards what arrives.
        if (m_expect == Expect::Dead) {
            m_buffer.clear();
            return;
        }
        if (m_buffer.isEmpty())
            return;
        int need = 4;
        enum { NewBlock, Erase, End, Header, Data } kind = Header;
        switch (m_expect) {
        case Expect::Start:
            // In this state a first byte of 0xFF means a new block, so it is not read as an erase
            // mask.
            if (at(m_buffer, 0) == 0xFF) {
                kind = NewBlock;
            } else if (m_buffer.size() < 2) {
                // Two bytes are needed to tell the end request, which starts 00 00, from an erase
                // with equal mask bytes.
                return;
            } else if (!m_pages && at(m_buffer, 0) == 0 && at(m_buffer, 1) == 0) {
                kind = End;
            } else {
                kind = Erase;
                need = 2;
            }
            break;
        case Expect::Erase:
            kind = Erase;
            need = 2;
            break;
        case Expect::Command:
            if (m_buffer.size() < 4)
                return;
            // Byte 2 separates the two: a row header has its length 0x80 there, a valid new-block
            // request has 00. The header of row address 0 is 00 00 80 80, so it cannot be taken
            // for the end request either.
            if (at(m_buffer, 0) == 0xFF && at(m_buffer, 2) != 0x80)
                kind = NewBlock;
            else if (!m_pages && m_buffer.startsWith(QByteArray(4, '\0')))
                kind = End;
            else
                kind = Header;
            break;
        case Expect::RowData:
            kind = Data;
            need = kRowSize + 1;
            break;
        case Expect::Dead:
            return;
        }
        // Nothing has been consumed or changed yet, so the message is classified afresh when more
        // bytes arrive.
        if (m_buffer.size() < need)
            return;
        const QByteArray msg = m_buffer.left(need);
        m_buffer.remove(0, need);
        m_messages.append(msg);
        switch (kind) {
        case NewBlock:
            *reply += newBlock(msg);
            break;
        case Erase:
            *reply += erase(msg);
            break;
        case Header:
            *reply += header(msg);
            break;
        case Data:
            *reply += rowData(msg);
            break;
        // The only way back to frame mode. Page runs do not get here, as both tests for the end
        // request exclude them.
        case End:
            reply->append(kOk);
            ++m_finished;
            m_inLoader = false;
            m_buffer.clear();
            return;
        }
    }
}

// Logs the fault and passes the answer through, so a check can refuse in a single return.
QByteArray BoardLoader::fault(const QString &text, const QByteArray &answer)
{
    m_faults.append(text);
    return answer;
}

// Block 0xDF is requested by FF DF 00 DE, page 5 by FF 05 00 04. A refusal leaves the expected
// step and the current block as they were. Success forgets the earlier erased ranges, so the new
// block takes no rows before its own erase.
QByteArray BoardLoader::newBlock(const QByteArray &msg)
{
    if (BoardFrameCodec::sum8(msg, 3) != at(msg, 3))
        return fault(QStringLiteral("new block: bad sum"), "N");
    const int number = m_pages ? (at(msg, 1) | at(msg, 2) << 8) : at(msg, 1);
    if (m_pages ? number >= 64 : (at(msg, 2) != 0 || subBlocks(number).isEmpty()))
        return fault(QStringLiteral("new block: no such block"), "N");
    m_current = number;
    m_erased.clear();
    m_expect = Expect::Erase;
    return kOk;
}

QByteArray BoardLoader::erase(const QByteArray &msg)
{
    // Set before the checks, so a refused erase moves on as well; another erase is accepted only
    // after a new-block request.
    m_expect = Expect::Command;
    if (at(msg, 0) != at(msg, 1))
        return fault(QStringLiteral("erase: mask bytes differ"), "NN");
    // A configured refusal, not a fault in the input, so it is not logged.
    if (m_refuseErase)
        return QByteArray("EE");
    const QList<QPair<int, int>> subs = subBlocks(m_current);
    const int mask = at(msg, 0);
    if (mask == 0 || subs.isEmpty())
        return fault(QStringLiteral("erase: nothing to erase"), "NN");
    QByteArray &mem = memory(m_current);
    for (int j = 0; j < subs.size(); ++j) {
        // A master-board page is erased whole, whatever its mask.
        if (!m_pages && !(mask & (1 << j)))
            continue;
        const auto r = subs.at(j);
        mem.replace(r.first, r.second - r.first + 1, QByteArray(r.second - r.first + 1, char(0xFF)));
        m_erased.append(r);
    }
    return kOkOk;
}

QByteArray BoardLoader::header(const QByteArray &msg)
{
    // The index advances only in rowData(), so here it is the number of the row about to come. A
    // negative setting turns this off.
    if (m_silentAtRow >= 0 && m_rowIndex >= m_silentAtRow) {
        m_expect = Expect::Dead;
        return {};
    }
    // Row data is expected even if the header is refused below, so that data sent anyway is not
    // read as commands. The address -1 tells rowData() to refuse it.
    m_expect = Expect::RowData;
    m_rowAddress = -1;
    if (at(msg, 2) != kRowSize || BoardFrameCodec::sum8(msg, 3) != at(msg, 3))
        return fault(QStringLiteral("row header: bad length or sum"), "N");
    const int address = at(msg, 0) | at(msg, 1) << 8;
    bool erased = false;
    // The whole row must lie in one erased range: header 80 7F 80 7F names 7F80-7FFF, which just
    // fits into 0000-7FFF.
    for (const auto &r : m_erased)
        erased = erased || (address >= r.first && address + kRowSize - 1 <= r.second);
    if (address % kRowSize != 0 || !erased)
        return fault(QStringLiteral("row header: %1 not in an erased sub-block").arg(address, 4, 16),
                     "N");
    m_rowAddress = address;
    return kOk;
}

QByteArray BoardLoader::rowData(const QByteArray &msg)
{
    m_expect = Expect::Command;
    // Refused rows count too. A row sent again therefore has the next index, and the bad-sum
    // setting hits only one transmission in a run.
    const int index = m_rowIndex++;
    if (m_rowAddress < 0)
        return fault(QStringLiteral("row data after a refused header"), "NN");
    if (BoardFrameCodec::sum8(msg, kRowSize) != at(msg, kRowSize))
        return fault(QStringLiteral("row data: bad sum"), "NN");
    if (index == m_badSumAtRow)
        return QByteArray("NN");
    // Replaces 128 bytes by 128, so the image keeps its size; header() has already ensured that
    // the row fits.
    memory(m_current).replace(m_rowAddress, kRowSize, msg.left(kRowSize));
    ++m_rows;
    return kOkOk;
}
