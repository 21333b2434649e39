/*
 * Builds and takes apart the files exchanged with the board. A PRM read feeds its packets to
 * PrmFileWriter in order and calls finish() once at the end; a write goes through readWriteFile(),
 * which checks the file and returns just the data bytes.
 */
#include "boardfiles.h"

#include "prmwritedialogue.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
// Parameter and user-settings files are a few KB; anything far larger is not one.
constexpr qint64 kMaximumSize = 4 * 1024 * 1024;
}

PrmFileWriter::PrmFileWriter(Filler filler) : m_filler(std::move(filler))
{
    if (!m_filler)
        m_filler = [] { return quint8(QRandomGenerator::global()->bounded(255)); };
}

void PrmFileWriter::checkSumPRM(const QString &hexByte)
{
    m_sum = quint16(m_sum + hexByte.toInt(nullptr, 16));
}

void PrmFileWriter::addPacket(const QByteArray &data)
{
    for (char c : data) {
        const quint8 filler = m_filler();
        // The filler is drawn once, as the same value must be summed and stored. The cast keeps
        // 0xFF from counting as -1: data 10 FF with fillers 1 and 2 sums to 0x0112.
        m_sum = quint16(m_sum + quint8(c) + filler);
        m_bytes.append(c);
        m_bytes.append(char(filler));
    }
}

QByteArray PrmFileWriter::finish()
{
    QByteArray out = m_bytes;
    // For a sum of 0x0112 the trailer is 12, a filler, 01.
    out.append(char(m_sum & 0xFF));
    out.append(char(m_filler()));
    out.append(char(m_sum >> 8));
    return out;
}

QString BoardFiles::prmName(const QDateTime &when)
{
    return QStringLiteral("PRM_") + when.toString(QStringLiteral("ddMMyyyy_hhmmss")) + QStringLiteral(".prm");
}

QString BoardFiles::auditName(const QDateTime &when)
{
    return QStringLiteral("AUDIT_") + when.toString(QStringLiteral("ddMMyyyy_hhmmss")) + QStringLiteral(".txt");
}

QByteArray BoardFiles::prmData(const QByteArray &file)
{
    // Two data bytes make a 7-byte file; the even offsets below 3 are 0 and 2, so the trailer
    // stays out.
    return PrmWriteDialogue::dataOf(file);
}

QByteArray BoardFiles::umsData(const QByteArray &file)
{
    QByteArray data;
    for (int i = 0; i < file.size(); i += 2)
        data.append(file.at(i));
    return data;
}

bool BoardFiles::readWriteFile(const QString &path, bool prm, QByteArray *data, QString *error)
{
    data->clear();
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists() || !info.isFile() || info.size() > kMaximumSize || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("file unreadable: ") + info.fileName();
        return false;
    }
    // Asking for one byte over the limit reveals a file that grew after the size check.
    const QByteArray bytes = file.read(kMaximumSize + 1);
    if (bytes.size() > kMaximumSize || file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("file unreadable: ") + info.fileName();
        return false;
    }
    *data = prm ? prmData(bytes) : umsData(bytes);
    // A PRM file holding only its three-byte trailer ends here.
    if (data->isEmpty()) {
        *error = QStringLiteral("file holds no data: ") + info.fileName();
        return false;
    }
    return true;
}
