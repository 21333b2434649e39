#include "mhxfile.h"

#include "flashmap.h"
#include "srecordline.h"

namespace {
QString lineRef(int index)
{
    return QStringLiteral(" (line %1)").arg(index + 1);
}

FirmwareRead refused(FlashMap &map, const QString &text)
{
    map.clearFile();
    FirmwareRead r;
    r.error = text;
    return r;
}

// Marks every sub-block the record's bytes fall into and moves their data ends.
void markSpan(FlashMap &map, int block, qint64 first, qint64 end)
{
    qint64 a = first;
    while (a < end) {
        const int s = map.setSubBlock(a);
        if (s < 0 || map.findBlock(a) != block)
            return;
        const qint64 subEnd = map.entry(block, s).getEnd() + 1;
        const qint64 spanEnd = qMin(end, subEnd);
        if (spanEnd > map.subBlockEnd(block, s))
            map.setSubBlockEnd(block, s, spanEnd);
        a = spanEnd;
    }
}
} // namespace

FirmwareRead MhxFile::openMHX(const QString &path, FlashMap &map)
{
    map.clearFile();
    FirmwareRead result;
    QStringList lines;
    if (!FirmwareFile::readLines(path, &lines, &result.error))
        return result;

    int placed = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const SRecordLine rec = SRecordLine::parse(lines.at(i));
        switch (rec.status) {
        case SRecordLine::Status::Empty:
            continue;
        case SRecordLine::Status::NotRecord:
            return refused(map, QStringLiteral("not an S-record") + lineRef(i));
        case SRecordLine::Status::BadHex:
        case SRecordLine::Status::BadCount:
            if (rec.type == 0 || rec.type == 2 || rec.type < 0)
                return refused(map, QStringLiteral("malformed record") + lineRef(i));
            continue;
        case SRecordLine::Status::BadSum:
            if (rec.type == 2)
                return refused(map, QStringLiteral("checksum error") + lineRef(i));
            if (rec.type != 0)
                continue;
            break; // the identity of an S0 record is taken as it stands
        case SRecordLine::Status::Ok:
            break;
        }
        if (rec.type == 0) {
            // The data bytes 2 to 6 of the record: five characters of the identity.
            const QByteArray id = rec.bytes.mid(4, 5);
            for (char c : id)
                result.fwIdentity.append(QChar(ushort(quint8(c))));
            continue;
        }
        if (rec.type != 2)
            continue;
        const qint64 address = rec.address;
        // Only the map's unused entries hold 0x000000 and the board has no flash there:
        // placed, the record would give block 0xF8 an erase bit it does not have and its
        // bytes would overwrite the firmware at 0xF80000.
        if (address == 0)
            return refused(map, QStringLiteral("record at address 000000") + lineRef(i));
        const int block = map.findBlock(address);
        if (block == FlashMap::kNotFound)
            continue;
        const int offset = int(address & 0xFFFF);
        const int n = rec.data.size();
        if (offset + n > FlashMap::kBlockSize)
            return refused(map, QStringLiteral("record runs past its block") + lineRef(i));
        if (n == 0) {
            const int s = map.setSubBlock(address);
            if (s >= 0 && address > map.subBlockEnd(block, s))
                map.setSubBlockEnd(block, s, address);
        }
        markSpan(map, block, address, address + n);
        for (int k = 0; k < n; ++k)
            map.setByte(block, offset + k, quint8(rec.data.at(k)));
        ++placed;
    }
    if (placed == 0)
        return refused(map, QStringLiteral("no firmware data for the board"));
    map.setRowTotal(map.trovaDimensione());
    result.ok = true;
    return result;
}
