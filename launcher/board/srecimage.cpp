/*
 * Turns an S-record file into a flat 4 MB image and a data range per page. openSREC works in two
 * passes: the first checks all lines and collects their records, the second copies the data
 * through put, which also moves the page's low and high offsets. After that the ranges are widened
 * to rows and the identity is read from the image. Each refusal releases the image, so hasImage is
 * false after a failed read.
 */
#include "srecimage.h"

#include "firmwareidentity.h"
#include "srecordline.h"

namespace {
QString lineRef(int index)
{
    return QStringLiteral(" (line %1)").arg(index + 1);
}

bool startsWithAny(const QString &line, std::initializer_list<const char *> heads)
{
    for (const char *h : heads)
        if (line.startsWith(QLatin1String(h)))
            return true;
    return false;
}
} // namespace

void SrecImage::clear()
{
    m_image = QByteArray(kSize, char(0xFF));
    m_low.fill(-1);
    m_high.fill(-1);
}

void SrecImage::release()
{
    m_image = QByteArray();
    m_low.fill(-1);
    m_high.fill(-1);
}

quint8 SrecImage::byteAt(qint64 address) const
{
    // After release the size is 0, so every address reads as 0xFF.
    if (address < 0 || address >= m_image.size())
        return 0xFF;
    return quint8(m_image.at(int(address)));
}

QByteArray SrecImage::row(qint64 address) const
{
    QByteArray out(128, char(0xFF));
    for (int k = 0; k < 128; ++k)
        out[k] = char(byteAt(address + k));
    return out;
}

void SrecImage::put(qint64 address, quint8 value)
{
    m_image[int(address)] = char(value);
    const int page = int(address >> 16);
    const int offset = int(address & 0xFFFF);
    // The low end needs its own test for -1, since no offset is below that; the high end does not,
    // because any offset is above -1.
    if (m_low[page] < 0 || offset < m_low[page])
        m_low[page] = offset;
    if (offset > m_high[page])
        m_high[page] = offset;
}

FirmwareRead SrecImage::openSREC(const QString &path)
{
    clear();
    FirmwareRead result;
    QStringList lines;
    if (!FirmwareFile::readLines(path, &lines, &result.error)) {
        release();
        return result;
    }
    // One empty line at the start is tolerated; an empty line that comes later fails the kind test
    // below.
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();

    QList<SRecordLine> records;
    records.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const bool first = i == 0;
        // A lone line counts as first and not as last, so a file with only an S0 record passes
        // here and is refused later for having no data.
        const bool last = i == lines.size() - 1 && lines.size() > 1;
        const bool kindOk = first ? line.startsWith(QLatin1String("S0"))
                            : last ? startsWithAny(line, {"S7", "S8", "S9"})
                                   : startsWithAny(line, {"S1", "S2", "S3"});
        if (!kindOk) {
            result.error = QStringLiteral("unexpected record") + lineRef(i);
            release();
            return result;
        }
        const SRecordLine rec = SRecordLine::parse(line);
        if (rec.status != SRecordLine::Status::Ok) {
            result.error = (rec.status == SRecordLine::Status::BadSum
                                ? QStringLiteral("checksum error")
                                : QStringLiteral("malformed record"))
                           + lineRef(i);
            release();
            return result;
        }
        // put does no bounds check and relies on this one. Three bytes at 0x3FFFFE would end at
        // 0x400001 and are refused, while a record starting at 0x400000 or above passes and is
        // skipped in the second pass.
        if (!first && !last && rec.address < quint32(kSize)
            && qint64(rec.address) + rec.data.size() > kSize) {
            result.error = QStringLiteral("record runs past the image") + lineRef(i);
            release();
            return result;
        }
        records.append(rec);
    }

    bool anyData = false;
    for (int i = 1; i + 1 < records.size(); ++i) {
        const SRecordLine &rec = records.at(i);
        // Addresses above the master board's 4 MB are passed over.
        if (rec.address >= quint32(kSize))
            continue;
        for (int k = 0; k < rec.data.size(); ++k)
            put(qint64(rec.address) + k, quint8(rec.data.at(k)));
        anyData = anyData || !rec.data.isEmpty();
    }
    if (!anyData) {
        result.error = QStringLiteral("no firmware data for the board");
        release();
        return result;
    }
    for (int p = 0; p < kPages; ++p) {
        if (m_low[p] < 0)
            continue;
        // Rows are 128 bytes: a low offset of 0x1234 becomes 0x1200 and a high offset of 0x1285
        // becomes 0x12FF. Empty pages are skipped because the mask would turn their -1 into -128.
        m_low[p] &= ~0x7F;
        m_high[p] |= 0x7F;
    }
    // Low byte first: 0x34 at 0x004006 and 0x12 at 0x004007 give 0x1234.
    const int number = byteAt(0x004007) * 256 + byteAt(0x004006);
    result.fwIdentity = FirmwareIdentity::text(number, byteAt(0x004008));
    result.ok = true;
    return result;
}
