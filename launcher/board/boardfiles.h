#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// The files of the board jobs.
//
// PRM file (parameter file): the board's data bytes at the even offsets, a filler byte
// (random 0..254) after each, then the 16-bit running sum's low byte, a filler, its high byte.
// The sum adds every data and filler byte (not the trailer), modulo 65536.
// UMS file (user settings): data bytes at the even offsets, anything at the odd ones.
// Audit file: the audit text bytes as they came.
class PrmFileWriter
{
public:
    using Filler = std::function<quint8()>;
    // Production draws the fillers at random; tests may fix them.
    explicit PrmFileWriter(Filler filler = {});

    void addPacket(const QByteArray &data);
    // The file's bytes with the trailer.
    QByteArray finish();
    quint16 sum() const { return m_sum; }
    // One addition to the running sum: two hex digits.
    void checkSumPRM(const QString &hexByte);

private:
    Filler m_filler;
    QByteArray m_bytes;
    quint16 m_sum = 0;
};

class BoardFiles
{
public:
    // "PRM_ddMMyyyy_hhmmss.prm", "AUDIT_ddMMyyyy_hhmmss.txt"
    static QString prmName(const QDateTime &when);
    static QString auditName(const QDateTime &when);
    // The data bytes a PRM write sends: the even offsets below size - 4.
    static QByteArray prmData(const QByteArray &file);
    // The data bytes a UMS write sends: every even offset.
    static QByteArray umsData(const QByteArray &file);
    // Reads a PRM or UMS file to write to the board: a regular file of bounded size. False
    // with an error text when it does not read or holds no data.
    static bool readWriteFile(const QString &path, bool prm, QByteArray *data, QString *error);
};
