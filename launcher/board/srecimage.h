#pragma once

#include "firmwarefile.h"

#include <QByteArray>
#include <array>

// The master board's firmware from an S-record file: a 4 MB image (addresses 0x000000 to
// 0x3FFFFF, 0xFF where the file sets nothing) and, per 64 KB page, the range of offsets that
// hold data, widened to whole 128-byte rows. The identity is read from the image itself.
//
// Every line is checked before the image is used: the first must be S0, the last S7, S8 or S9,
// the others S1, S2 or S3, each with a right byte count and checksum; a record running past
// 0x3FFFFF is refused too. The image exists only between a read and release().
class SrecImage
{
public:
    static constexpr int kSize = 0x400000;
    static constexpr int kPages = 64;
    static constexpr int kPageSize = 0x10000;

    FirmwareRead openSREC(const QString &path);
    void release();

    bool hasImage() const { return !m_image.isEmpty(); }
    quint8 byteAt(qint64 address) const;
    // 128 bytes from address (0xFF beyond the image).
    QByteArray row(qint64 address) const;
    // Lowest and highest offset with data in a page; -1 for both when the page is empty.
    int pageLow(int page) const { return m_low[page]; }
    int pageHigh(int page) const { return m_high[page]; }
    bool pageEmpty(int page) const { return m_low[page] < 0; }

private:
    void clear();
    void put(qint64 address, quint8 value);

    QByteArray m_image;
    std::array<int, kPages> m_low{};
    std::array<int, kPages> m_high{};
};
