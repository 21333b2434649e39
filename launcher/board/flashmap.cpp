/*
 * Holds the fixed address table and, for one loaded file, the marks, data ends and bytes from
 * which a run takes its row counts and row data. clearFile comes before marking, since it drops
 * marks, ends and bytes alike. Rows and bytes are addressed by block index and 16-bit offset, not
 * by flash address; a bad index or an absent image reads as 0xFF.
 */
#include "flashmap.h"

namespace {
struct Range
{
    qint64 init;
    // Last address inside the range: 0xF8FFFF is followed by 0xF90000 in the next entry.
    qint64 end;
};
// Sub-block ranges per block index; {0, 0} is an unused entry.
const Range kTable[FlashMap::kBlocks][FlashMap::kSubBlocks] = {
    {{0xF80000, 0xF8FFFF}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0xF90000, 0xF9FFFF}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0xFA0000, 0xFAFFFF}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0xFB0000, 0xFB7FFF}, {0xFB8000, 0xFB9FFF}, {0xFBA000, 0xFBBFFF}, {0xFBC000, 0xFBFFFF}, {0, 0}},
    {{0xFC0000, 0xFCFFFF}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0xFD0000, 0xFDFFFF}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0xFE0000, 0xFEFFFF}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0xFF0000, 0xFF7FFF}, {0xFF8000, 0xFF9FFF}, {0xFFA000, 0xFFBFFF}, {0xFFC000, 0xFFFFFF}, {0, 0}},
    {{0xDF0000, 0xDF1FFF}, {0xDF2000, 0xDF3FFF}, {0xDF4000, 0xDF5FFF}, {0xDF6000, 0xDF7FFF},
     {0xDF8000, 0xDFFFFF}},
};
// Address bits 16-23 of the kTable row at the same index, so both tables must keep one order.
const qint64 kBlockIds[FlashMap::kBlocks] = {0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 0xDF};

bool validBlock(int block)
{
    return block >= 0 && block < FlashMap::kBlocks;
}
} // namespace

FlashMap::FlashMap()
{
    initAddressBlock();
}

void FlashMap::initAddressBlock()
{
    for (int b = 0; b < kBlocks; ++b) {
        for (int s = 0; s < kSubBlocks; ++s)
            m_table[b][s] = TabAddrBlock(kTable[b][s].init, kTable[b][s].end);
        m_blockId[b] = kBlockIds[b];
    }
}

int FlashMap::findBlock(qint64 address) const
{
    for (int b = 0; b < kBlocks; ++b)
        for (int s = 0; s < kSubBlocks; ++s)
            if (m_table[b][s].holds(address))
                return b;
    // 255 is no valid index: test for it before using subBlockMask or setSubBlockEnd, which index
    // their arrays directly.
    return kNotFound;
}

int FlashMap::setSubBlock(qint64 address)
{
    for (int b = 0; b < kBlocks; ++b)
        for (int s = 0; s < kSubBlocks; ++s)
            if (m_table[b][s].holds(address)) {
                // Address 0xFBA000 lies in sub-block 2 of block 3 and sets bit 0x04.
                m_mask[b] |= 1 << s;
                return s;
            }
    return -1;
}

int FlashMap::rowsOf(int block, int subBlock) const
{
    if (!validBlock(block) || subBlock < 0 || subBlock >= kSubBlocks
        || !(m_mask[block] & (1 << subBlock)))
        return 0;
    // The data end counts as exclusive, so the difference is a byte count. An end still at 0 makes
    // it negative, which gives no rows.
    const qint64 n = m_end[block][subBlock] - m_table[block][subBlock].getInit();
    if (n <= 0)
        return 0;
    // Rounds up: 130 bytes need 2 rows, the second holding the last 2 bytes.
    return int(n / kRowSize + (n % kRowSize ? 1 : 0));
}

int FlashMap::trovaDimensione() const
{
    int rows = 0;
    for (int b = 0; b < kBlocks; ++b)
        for (int s = 0; s < kSubBlocks; ++s)
            rows += rowsOf(b, s);
    return rows;
}

void FlashMap::allocate()
{
    // An image already there keeps its bytes; clearFile does the refill.
    if (m_image.size() != kBlocks * kBlockSize)
        m_image = QByteArray(kBlocks * kBlockSize, char(0xFF));
}

void FlashMap::release()
{
    // Assigning an empty array lets go of the 576 KB, which a fill would keep.
    m_image = QByteArray();
    m_mask.fill(0);
    for (auto &ends : m_end)
        ends.fill(0);
    m_rowTotal = 0;
}

void FlashMap::clearFile()
{
    allocate();
    m_image.fill(char(0xFF));
    m_mask.fill(0);
    for (auto &ends : m_end)
        ends.fill(0);
    m_rowTotal = 0;
}

quint8 FlashMap::byteAt(int block, int offset) const
{
    if (!validBlock(block) || offset < 0 || offset >= kBlockSize || m_image.isEmpty())
        return 0xFF;
    return quint8(m_image.at(block * kBlockSize + offset));
}

void FlashMap::setByte(int block, int offset, quint8 value)
{
    if (!validBlock(block) || offset < 0 || offset >= kBlockSize || m_image.isEmpty())
        return;
    m_image[block * kBlockSize + offset] = char(value);
}

QByteArray FlashMap::row(int block, int offset) const
{
    QByteArray out(kRowSize, char(0xFF));
    if (!validBlock(block) || m_image.isEmpty() || offset < 0 || offset >= kBlockSize)
        return out;
    // At offset 0xFFC0 just 64 bytes are left; the other 64 stay 0xFF.
    const int n = qMin(kRowSize, kBlockSize - offset);
    out.replace(0, n, m_image.constData() + block * kBlockSize + offset, n);
    return out;
}

QByteArray FlashMap::blockImage(int block) const
{
    if (!validBlock(block) || m_image.isEmpty())
        return QByteArray(kBlockSize, char(0xFF));
    return m_image.mid(block * kBlockSize, kBlockSize);
}
