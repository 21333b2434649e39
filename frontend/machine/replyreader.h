#pragma once

#include <QList>
#include <QString>

// Reads the fields of one board reply, given as the hex text of the whole GPP frame (length
// field, payload, checksum) that the link hands on. Positions are character positions in that
// text, as the dialogue documents them: characters 0-3 frame length, 4-5 first payload byte,
// 6-7 status byte, 8-9 count byte, data byte k at 10 + 2k.
//
// Every read is checked against the end of the payload. In a complete frame (wellFormed) a
// position past the end of the payload reads as 0: older board firmware sends shorter answers
// and the missing positions mean 0. In any other text (cut, merged, not hexadecimal) a read
// past its usable end, or on characters that are not hex digits, returns 0 and marks the
// reader torn: the caller then takes the whole answer as no answer instead of acting on half
// of it.
class ReplyReader
{
public:
    explicit ReplyReader(const QString &text);

    const QString &text() const { return m_text; }
    int textLength() const { return m_text.size(); }
    // Frame length field (number of payload bytes); -1 when the text has no valid length.
    int frameLength() const { return m_frameLength; }
    // Character position just after the payload (2 * frame length + 4), or the usable end of
    // a text whose length field does not match it.
    int payloadEnd() const { return m_payloadEnd; }
    // True when the text is a complete frame: even, hex, length field equal to its size.
    bool wellFormed() const { return m_wellFormed; }

    // Byte at character position pos (two hex digits).
    int byteAt(int pos);
    // 16-bit value at pos, low byte first.
    int wordAt(int pos);
    int status() { return byteAt(6); }
    int count() { return byteAt(8); }
    int dataByte(int k) { return byteAt(10 + 2 * k); }
    int dataWord(int k) { return wordAt(10 + 2 * k); }
    bool has(int pos, int chars = 2) const;

    // Largest list a reply can describe (counts are one byte; answer 16 reads 140 values).
    static constexpr int kMaxItems = 1024;
    // n bytes / n 16-bit values starting at pos; n above kMaxItems is torn.
    QList<int> bytes(int pos, int n);
    QList<double> words(int pos, int n);

    bool torn() const { return m_torn; }
    void markTorn() { m_torn = true; }

private:
    QString m_text;
    int m_frameLength = -1;
    int m_payloadEnd = 0;
    bool m_wellFormed = false;
    bool m_torn = false;
};
