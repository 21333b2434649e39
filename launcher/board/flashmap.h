#pragma once

#include "tabaddrblock.h"

#include <QByteArray>
#include <array>

// The board's flash as the programming run sees it: nine blocks of up to 64 KB, each split
// into up to five sub-blocks that the erase request names by one bit each, plus the state of
// the loaded firmware file: which sub-blocks hold data, where that data ends, the bytes
// themselves and the number of 128-byte rows a run will send.
//
// Scans go block index 0 (0xF8) to 8 (0xDF) and, within a block, sub-block 0 to 4; the first
// entry holding an address wins. The image (9 x 64 KB) exists only while a firmware job holds
// it: allocate() before reading a file, release() when the job is over.
class FlashMap
{
public:
    static constexpr int kBlocks = 9;
    static constexpr int kSubBlocks = 5;
    static constexpr int kBlockSize = 0x10000;
    static constexpr int kRowSize = 128;
    static constexpr int kNotFound = 255;

    FlashMap();

    // The fixed table and the block numbers. Leaves masks, ends, image and row total alone.
    void initAddressBlock();
    // Block index of the first entry holding the address; kNotFound when none does.
    int findBlock(qint64 address) const;
    // Marks the sub-block of the first entry holding the address and answers its index
    // (-1 when none holds it).
    int setSubBlock(qint64 address);
    // Rows a run sends for the marked sub-blocks: each from its init address up to its data end.
    int trovaDimensione() const;
    // Rows of one sub-block (0 when it is not marked).
    int rowsOf(int block, int subBlock) const;

    const TabAddrBlock &entry(int block, int subBlock) const { return m_table[block][subBlock]; }
    qint64 blockId(int block) const { return m_blockId[block]; }
    int subBlockMask(int block) const { return m_mask[block]; }
    qint64 subBlockEnd(int block, int subBlock) const { return m_end[block][subBlock]; }
    void setSubBlockEnd(int block, int subBlock, qint64 end) { m_end[block][subBlock] = end; }
    int rowTotal() const { return m_rowTotal; }
    void setRowTotal(int rows) { m_rowTotal = rows; }

    // Image of the loaded file, 0xFF where it sets nothing.
    void allocate();
    void release();
    bool hasImage() const { return !m_image.isEmpty(); }
    // Clears masks, ends, row total and fills the image with 0xFF (allocating it if needed).
    void clearFile();
    quint8 byteAt(int block, int offset) const;
    void setByte(int block, int offset, quint8 value);
    // 128 bytes of a block from offset (cut at the block end, padded with 0xFF).
    QByteArray row(int block, int offset) const;
    // The whole 64 KB of a block (0xFF everywhere without an image).
    QByteArray blockImage(int block) const;

private:
    std::array<std::array<TabAddrBlock, kSubBlocks>, kBlocks> m_table;
    std::array<qint64, kBlocks> m_blockId{};
    std::array<int, kBlocks> m_mask{};
    std::array<std::array<qint64, kSubBlocks>, kBlocks> m_end{};
    int m_rowTotal = 0;
    QByteArray m_image;
};
