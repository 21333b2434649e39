/*
 * Runs the programming dialogue over a FlashLine, one request at a time, each waiting for its
 * acknowledgement. sendMHX takes the marked blocks of a FlashMap from the highest index down,
 * sendBlockSrecMaster the filled pages of an SrecImage upward. Both select, erase and then send
 * 128-byte rows through sendRow. The first missing or wrong answer ends the run: fail() stores the
 * step's name and false is passed up to the caller.
 */
#include "flashprogrammer.h"

#include "flashmap.h"
#include "srecimage.h"

#include <QElapsedTimer>

namespace {
constexpr char kOk = 'O';

bool firstIsOk(const QByteArray &reply)
{
    return !reply.isEmpty() && reply.at(0) == kOk;
}

// An erase is acknowledged with two bytes, one of which is "O".
bool eraseOk(const QByteArray &reply)
{
    return reply.size() >= 2 && (reply.at(0) == kOk || reply.at(1) == kOk);
}

// Row data: a single "O", or a longer answer beginning "OO".
bool rowDataOk(const QByteArray &reply)
{
    if (reply.size() == 1)
        return reply.at(0) == kOk;
    return reply.size() >= 2 && reply.at(0) == kOk && reply.at(1) == kOk;
}

QByteArray withSum(QByteArray bytes)
{
    // The sum is taken before the append: FF DF 00 adds up to 0x1DE, so DE goes last.
    bytes.append(char(FlashProgrammer::checkTx(bytes)));
    return bytes;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    // Keeps the low byte only, so a 16-bit value is passed as v and v >> 8.
    for (int v : values)
        out.append(char(v & 0xFF));
    return out;
}

QString hex2(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

FlashProgrammer::FlashProgrammer(FlashLine line) : m_line(std::move(line)) {}

int FlashProgrammer::checkTx(const QByteArray &bytes)
{
    quint32 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    return int(sum & 0xFF);
}

QString FlashProgrammer::progressText(int done, int total)
{
    // The 64-bit product cannot overflow, and a total of 0 shows 0%.
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
    return QStringLiteral("Program Board ... ") + QString::number(percent) + QLatin1Char('%');
}

bool FlashProgrammer::fail(const QString &step)
{
    m_failed = step;
    return false;
}

bool FlashProgrammer::sendNewBlock(const FlashMap &map, int block)
{
    const qint64 id = map.blockId(block);
    const QByteArray msg = withSum(bytes({0xFF, int(id), 0x00}));
    if (!firstIsOk(m_line.write(msg, m_timeouts.newBlock, 1)))
        return fail(QStringLiteral("new block ") + hex2(id));
    return true;
}

bool FlashProgrammer::ereaseBlock(const FlashMap &map, int block)
{
    const int m = map.subBlockMask(block);
    // The mask goes out twice, without a sum byte: sub-blocks 0 and 2 send 05 05. It names no
    // block, so the loader must already be on the right one.
    if (!eraseOk(m_line.write(bytes({m, m}), m_timeouts.erase, 2)))
        return fail(QStringLiteral("erase of block ") + hex2(map.blockId(block)));
    return true;
}

bool FlashProgrammer::sendRow(const QByteArray &data, int address, const QString &where)
{
    // Low address byte first: 0xA080 sends 80 A0 80 and the sum A0. The upper address bits come
    // from the block or page chosen before.
    const QByteArray header = withSum(bytes({address, address >> 8, FlashMap::kRowSize}));
    if (!firstIsOk(m_line.write(header, m_timeouts.row, 1)))
        return fail(QStringLiteral("row header ") + where);
    if (!rowDataOk(m_line.write(withSum(data), m_timeouts.row, 2)))
        return fail(QStringLiteral("row data ") + where);
    return true;
}

bool FlashProgrammer::sendBlock(const FlashMap &map, int block)
{
    for (int s = 0; s < FlashMap::kSubBlocks; ++s) {
        const int rows = map.rowsOf(block, s);
        // The low 16 bits serve both as offset into the block's image and as address in the
        // header: 0xFFA000 gives 0xA000.
        int a = int(map.entry(block, s).getInit() & 0xFFFF);
        for (int r = 0; r < rows; ++r, a += FlashMap::kRowSize) {
            // Called before the row is sent, so the count holds acknowledged rows only.
            if (m_progress)
                m_progress(m_rowsDone, map.rowTotal());
            const QString where = hex2(map.blockId(block)) + QStringLiteral("%1").arg(a, 4, 16, QLatin1Char('0')).toUpper();
            if (!sendRow(map.row(block, a), a, where))
                return false;
            ++m_rowsDone;
        }
    }
    return true;
}

bool FlashProgrammer::sendMHX(const FlashMap &map)
{
    m_rowsDone = 0;
    m_blockErased = false;
    m_failed.clear();
    for (int b = FlashMap::kBlocks - 1; b >= 0; --b) {
        if (map.subBlockMask(b) == 0)
            continue;
        // The loader starts on the 0xDF/0xFF block: the first of those needs no new-block
        // request.
        const bool startBlock = (map.blockId(b) & ~0x20) == 0xDF;
        // Clearing bit 0x20 turns 0xFF into 0xDF, so one comparison covers both. With both marked,
        // 0xDF goes first without a request and 0xFF then needs one; a first block such as 0xFB
        // needs one too.
        if (!(startBlock && !m_blockErased) && !sendNewBlock(map, b))
            return false;
        if (!ereaseBlock(map, b))
            return false;
        m_blockErased = true;
        if (!sendBlock(map, b))
            return false;
    }
    // Has the form of a row header with address 0, length 0 and sum 0.
    if (!firstIsOk(m_line.write(QByteArray(4, '\0'), m_timeouts.end, 1)))
        return fail(QStringLiteral("end request"));
    return true;
}

bool FlashProgrammer::sendNewBlockSrec(int page)
{
    // Same frame as sendNewBlock with a 16-bit page: page 0x12 sends FF 12 00 11.
    const QByteArray msg = withSum(bytes({0xFF, page, page >> 8}));
    if (!firstIsOk(m_line.write(msg, m_timeouts.newPage, 1)))
        return fail(QStringLiteral("new page ") + QString::number(page));
    return true;
}

bool FlashProgrammer::ereaseBlockSrec(int page)
{
    const int m = page == 0 ? 0x1C : 0x01;
    if (!eraseOk(m_line.write(bytes({m, m}), m_timeouts.erase, 2)))
        return fail(QStringLiteral("erase of page ") + QString::number(page));
    return true;
}

bool FlashProgrammer::sendBlockSrecMaster(const SrecImage &image)
{
    m_failed.clear();
    for (int p = 0; p < SrecImage::kPages; ++p) {
        if (image.pageEmpty(p))
            continue;
        if (!sendNewBlockSrec(p) || !ereaseBlockSrec(p))
            return false;
        // The page's high mark is exclusive: 0x100 to 0x190 sends rows at 0x100 and 0x180.
        for (int offset = image.pageLow(p); offset < image.pageHigh(p); offset += FlashMap::kRowSize) {
            const qint64 address = qint64(p) * SrecImage::kPageSize + offset;
            const QString where = QStringLiteral("%1").arg(address, 6, 16, QLatin1Char('0')).toUpper();
            // The image is read by full address, while the header carries the offset within the
            // selected page.
            if (!sendRow(image.row(address), offset, where))
                return false;
        }
    }
    return true;
}

bool FlashProgrammer::ledWait(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Each read gets only the time left, so other answers are dropped without stretching the
        // whole wait.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            return false;
        const QByteArray in = m_line.read(int(left));
        // Only an answer's first byte counts. Without the cast, 0xAA in a signed char would
        // compare as -86 and never match.
        if (!in.isEmpty() && quint8(in.at(0)) == 0xAA)
            return true;
    }
}
