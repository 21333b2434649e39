/*
 * Turns each board reply into the next request and the work the form has to do for it. handle
 * branches on the step that was set along with the previous request, and the handler for that step
 * reads its fields by character position and picks the next request and step together. At rest the
 * dialogue alternates between status (step 0) and display (step 4); pending flags in the state
 * divert it, one request per reply. All memory between replies lives in the caller's state, so its
 * step must match the request last sent.
 */
#include "settingdialogue.h"

namespace {
// A board's answer holds at most 255 records of a kind (its counts are one byte).
constexpr int kMaxRecords = 255;
} // namespace

// Only the low byte is kept, so the result is two digits: 10 gives "0A".
QString SettingDialogue::hex2(int v)
{
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

int SettingDialogue::byteAt(const QString &reply, int pos)
{
    // A cut-off reply reads as zeros instead of failing, and the handlers rely on this when they
    // follow counts and offsets past the end.
    if (pos < 0 || pos + 2 > reply.size())
        return 0;
    auto digit = [](QChar c) {
        const char a = c.toLatin1();
        if (a >= '0' && a <= '9')
            return a - '0';
        if (a >= 'A' && a <= 'F')
            return a - 'A' + 10;
        if (a >= 'a' && a <= 'f')
            return a - 'a' + 10;
        return -1;
    };
    const int hi = digit(reply.at(pos));
    const int lo = digit(reply.at(pos + 1));
    return hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
}

// The text "3412" reads as 0x34 in the high half's place reversed: low byte 0x34, high byte 0x12,
// together 0x1234.
int SettingDialogue::wordAt(const QString &reply, int pos)
{
    return byteAt(reply, pos) | (byteAt(reply, pos + 2) << 8);
}

int SettingDialogue::longAt(const QString &reply, int pos)
{
    // The bytes are widened to unsigned before the shift, because a top byte of 0x80 or more
    // shifted by 24 would not fit a signed int.
    const quint32 v = quint32(byteAt(reply, pos)) | (quint32(byteAt(reply, pos + 2)) << 8)
                      | (quint32(byteAt(reply, pos + 4)) << 16) | (quint32(byteAt(reply, pos + 6)) << 24);
    return v > 0x7FFFFFFFu ? 0 : int(v);
}

QString SettingDialogue::counterResetRequest(int n)
{
    // n must lie in 1 to 32 or the shift is undefined; status checks this before it calls. Counter
    // 9 gives mask 0x100 and the request "0B0C00010000". The same command with an all-zero mask is
    // the one that reads the counters.
    const quint32 mask = 1u << (n - 1);
    QString out = QStringLiteral("0B0C");
    for (int i = 0; i < 4; ++i)
        out += hex2(int((mask >> (8 * i)) & 0xFF));
    return out;
}

QString SettingDialogue::logText(int a, int b, int c, int d, int e)
{
    // Pads to two digits but does not cut longer numbers: 5, 3, 24, 9, 7 give "05/03/24 09:07".
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return two(a) + QLatin1Char('/') + two(b) + QLatin1Char('/') + two(c) + QLatin1Char(' ') + two(d)
           + QLatin1Char(':') + two(e);
}

// The low 12 bits of w print as a decimal number, its top four bits as a letter from A on, and p
// as a second letter. With w = 0x1064, p = 2, q = 7 and r = 12 the prefix is followed by
// "0100BC_007_012".
QString SettingDialogue::boardLine(const QString &prefix, int w, int p, int q, int r)
{
    return prefix + QStringLiteral("%1").arg(w & 0x0FFF, 4, 10, QLatin1Char('0'))
           + QChar(65 + ((w & 0xF000) >> 12)) + QChar(65 + (p % 256)) + QLatin1Char('_')
           + QStringLiteral("%1").arg(q, 3, 10, QLatin1Char('0')) + QLatin1Char('_')
           + QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'));
}

void SettingDialogue::pressKey(SettingDialogueState &s, int code)
{
    // Nothing is sent here: the key goes out with the next status or display reply.
    s.pendingKey = code;
    s.keyPending = true;
    s.keyInFlight = false;
}

QString SettingDialogue::readTar(SettingDialogueState &s)
{
    // Asks for the parameter at paramIndex as it stands, so a read of the whole table needs the
    // index at 0 beforehand. The replies at step 21 then move it on.
    s.step = 21;
    return WaterParams::readRequest(s.params.paramIndex);
}

QString SettingDialogue::writeTar(SettingDialogueState &s, bool all)
{
    if (all)
        s.writeAllPending = false;
    else
        s.writeOnePending = false;
    WaterParams &p = s.params;
    // A parameter whose read failed holds no value of the board's: it is not written, and the
    // technician is told. One the board reported outside its range, or with a range it cannot
    // hold, is left to the board unless the technician set a new value.
    int index = p.paramIndex;
    if (all) {
        const int next = p.nextWritable(index);
        // Looks at the parameters passed over on the way to the next writable one, or to the end
        // of the table when there is none. Unread ones are noted once in skipped; ones that were
        // read but may not be written are passed over without a note.
        for (int i = index; i < (next < 0 ? WaterParams::kCount : next); ++i)
            if (!p.paramRead[i] && !p.skipped.contains(i))
                p.skipped << i;
        index = next;
    } else if (index < 0 || index >= WaterParams::kCount || !p.writable(index)) {
        if ((index < 0 || index >= WaterParams::kCount || !p.paramRead[index]) && !p.skipped.contains(index))
            p.skipped << index;
        index = -1;
    }
    // With nothing to write, a full read starts instead, so that a request still goes out and the
    // dialogue does not stall.
    if (index < 0) {
        p.paramIndex = 0;
        return readTar(s);
    }
    p.paramIndex = index;
    // The step decides what the reply leads to: 41 moves on to the next parameter, 31 goes
    // straight to reading everything back.
    s.step = all ? 41 : 31;
    return WaterParams::writeRequest(index, p.paramValue[index]);
}

QString SettingDialogue::readLog(SettingDialogueState &s)
{
    s.step = 52;
    return QStringLiteral("0B0D");
}

QString SettingDialogue::statusPoll(SettingDialogueState &s)
{
    s.step = 0;
    return QStringLiteral("0A00");
}

QString SettingDialogue::displayRequest(SettingDialogueState &s)
{
    s.step = 4;
    return QStringLiteral("0A04");
}

SettingDecision SettingDialogue::handle(const QString &reply, SettingDialogueState &s, const QList<int> &lcdChars)
{
    SettingDecision d;
    // The link's adapter reset holds no field: every field reads 0, except that a parameter
    // read counts it as refused rather than storing zeros.
    const QString text = isLinkReset(reply) ? QString() : reply;
    switch (s.step) {
    case 0:
        status(text, s, d);
        break;
    case 4:
        display(text, s, lcdChars, d);
        break;
    case 7:
        slaves(text, s, d);
        break;
    case 8:
        master(text, s, d);
        break;
    case 20:
        // If key 3 is out and key 7 is pressed before the reply, keyInFlight is already false
        // here, so keyPending stays set and 7 goes out at a later reply.
        if (s.keyInFlight)
            s.keyPending = false;
        s.keyInFlight = false;
        d.request = statusPoll(s);
        break;
    case 21:
        parameter(text, isLinkReset(reply), s, d);
        break;
    case 24:
        s.usbReturnPending = false;
        d.request = statusPoll(s);
        break;
    case 30:
        // No request goes with this decision. The dialogue rests until the timer's handler sends
        // the next read.
        d.startReadParTimer = true;
        break;
    case 31:
        s.params.paramIndex = 0;
        d.request = readTar(s);
        break;
    case 41:
        // Index 61 still moves on to 62, the last one tried; after that the table is read back
        // from 0.
        if (s.params.paramIndex <= 61) {
            ++s.params.paramIndex;
            d.request = writeTar(s, true);
        } else {
            s.params.paramIndex = 0;
            d.request = readTar(s);
        }
        break;
    case 50:
        counters(text, s, d);
        break;
    case 51:
        // Polling goes on while the timer runs, unlike step 30, so the timer's handler need only
        // set a flag.
        d.request = statusPoll(s);
        d.startReadDecTimer = true;
        break;
    case 52:
        logs(text, s, d);
        break;
    default:
        break;
    }
    return d;
}

void SettingDialogue::status(const QString &reply, SettingDialogueState &s, SettingDecision &d)
{
    const int state = byteAt(reply, 10);
    const int language = byteAt(reply, 28);
    // A waiting key goes first; the language is taken over at a later status reply.
    if (language != s.boardLanguage && !s.keyPending) {
        // 255 is the starting value and means that no language has been reported yet.
        d.firstLanguage = s.boardLanguage == 255;
        s.boardLanguage = language;
        d.applyLanguage = true;
        d.language = language;
    }
    if (state <= 1) {
        // With a page open the form stays: it sends this request and returns to status polling
        // through step 24. Once usbActive is set, an open page no longer holds the form.
        if (s.anyPageOpen() && !s.usbActive) {
            s.step = 24;
            d.request = QStringLiteral("0B0402");
        } else {
            d.close = true;
        }
        return;
    }
    // The order of the tests is the priority. One request goes out per reply, and the flags not
    // reached stay set for later status replies.
    if (s.keyPending) {
        s.step = 20;
        s.keyInFlight = true;
        d.request = keyRequest(s.pendingKey);
    } else if (s.usbReturnPending) {
        s.step = 24;
        d.request = QStringLiteral("0B0400");
    } else if (s.readAllPending) {
        s.readAllPending = false;
        d.request = readTar(s);
    } else if (s.writeOnePending) {
        d.request = writeTar(s, false);
    } else if (s.writeAllPending) {
        d.request = writeTar(s, true);
    } else if (s.paramCommandPending) {
        s.paramCommandPending = false;
        s.step = 30;
        d.request = QStringLiteral("0B0B00");
    } else if (s.countersReadPending) {
        s.countersReadPending = false;
        s.step = 50;
        d.request = QStringLiteral("0B0C00000000");
    } else if (s.counterResetPending) {
        s.counterResetPending = false;
        // Keeps the shift in counterResetRequest valid; any other index drops the reset and
        // polling goes on.
        if (s.counterResetIndex >= 1 && s.counterResetIndex <= 32) {
            s.step = 51;
            d.request = counterResetRequest(s.counterResetIndex);
        } else {
            d.request = displayRequest(s);
        }
    } else {
        d.request = displayRequest(s);
    }
}

void SettingDialogue::display(const QString &reply, SettingDialogueState &s, const QList<int> &lcdChars,
                              SettingDecision &d)
{
    auto line = [&](int from, int length) {
        QString out;
        for (int i = 0; i < length; ++i) {
            const int c = byteAt(reply, from + 2 * i);
            // A code beyond the character table is shown as the character of that number.
            out += QChar(c < lcdChars.size() ? lcdChars.at(c) : c);
        }
        return out;
    };
    // Two texts follow each other, each behind its own length byte. With a first length of 16, the
    // second length is at position 42 and its text at 44.
    const int l = byteAt(reply, 8);
    const int m = byteAt(reply, 10 + 2 * l);
    d.showDisplay = true;
    d.line1 = line(10, l);
    d.line2 = line(12 + 2 * l, m);
    // Only a key or a USB return is served here; other pending work waits for the status reply
    // that follows.
    if (s.keyPending) {
        s.step = 20;
        s.keyInFlight = true;
        d.request = keyRequest(s.pendingKey);
    } else if (s.usbReturnPending) {
        s.step = 24;
        d.request = QStringLiteral("0B0400");
    } else {
        d.request = statusPoll(s);
    }
}

void SettingDialogue::parameter(const QString &reply, bool refused, SettingDialogueState &s, SettingDecision &d)
{
    WaterParams &p = s.params;
    if (p.paramIndex <= 62)
        p.storeRead(!refused && byteAt(reply, 8) == 0, longAt(reply, 10), longAt(reply, 18), longAt(reply, 26));
    // Replies for 0 to 62 are stored. Index 63 is still requested, but its reply is not stored: it
    // ends the loop and starts the counter read, which leads on to the logs and only then back to
    // status polling.
    if (p.paramIndex <= 62) {
        ++p.paramIndex;
        d.request = readTar(s);
        return;
    }
    d.paramsLoaded = true;
    s.step = 50;
    d.request = QStringLiteral("0B0C00000000");
}

void SettingDialogue::counters(const QString &reply, SettingDialogueState &s, SettingDecision &d)
{
    const int n = byteAt(reply, 8);
    s.counterWords.clear();
    s.counterLongs.clear();
    // counterBytes has nine entries, while the two lists take all n values. The three blocks lie
    // one after another: for n = 9 bytes start at 10, words at 28 and longs at 64.
    for (int i = 0; i < n && i < 9; ++i)
        s.counterBytes[i] = byteAt(reply, 10 + 2 * i);
    for (int i = 0; i < n; ++i)
        s.counterWords << wordAt(reply, 10 + 2 * n + 4 * i);
    for (int i = 0; i < n; ++i)
        s.counterLongs << longAt(reply, 10 + 6 * n + 8 * i);
    d.countersLoaded = true;
    d.request = readLog(s);
}

QStringList SettingDialogue::records(const QString &reply, int countPos, int firstPos)
{
    QStringList out;
    const int count = qMin(byteAt(reply, countPos), kMaxRecords);
    for (int k = 0; k < count; ++k) {
        const int o = firstPos + 10 * k;
        // Only records that lie inside the answer; a first byte of 0 ends the list.
        if (o + 10 >= reply.size() || byteAt(reply, o) == 0)
            break;
        out << logText(byteAt(reply, o), byteAt(reply, o + 2), byteAt(reply, o + 4), byteAt(reply, o + 6),
                       byteAt(reply, o + 8));
    }
    return out;
}

void SettingDialogue::logs(const QString &reply, SettingDialogueState &s, SettingDecision &d)
{
    // On a non-zero byte no log is handed over, but the form is still enabled and polling resumes.
    if (byteAt(reply, 6) == 0) {
        const int w = byteAt(reply, 8);
        d.washing = records(reply, 8, 10);
        // The second count lies right behind the washing records of ten characters each: with
        // three of them it is at 40 and its first record at 42.
        d.sanitising = records(reply, 10 + 10 * w, 12 + 10 * w);
        d.logsRead = true;
    }
    d.enableForm = true;
    d.request = statusPoll(s);
}

void SettingDialogue::master(const QString &reply, SettingDialogueState &s, SettingDecision &d)
{
    const int w = wordAt(reply, 14);
    d.masterRead = true;
    // Without a firmware code in the low 12 bits the slaves are not asked, and the versions count
    // as done at once.
    if ((w & 0x0FFF) != 0) {
        d.masterLine = boardLine(QStringLiteral("Master FW"), w, byteAt(reply, 18), byteAt(reply, 22),
                                 byteAt(reply, 24));
        s.step = 7;
        d.request = QStringLiteral("07");
        return;
    }
    d.versionsDone = true;
    d.request = displayRequest(s);
}

void SettingDialogue::slaves(const QString &reply, SettingDialogueState &s, SettingDecision &d)
{
    if (byteAt(reply, 6) == 0) {
        // The length field less 2, in records of 8 bytes: a length of 34 gives 4 slaves, at
        // positions 8, 24, 40 and 56. The upper bound limits the loop whatever length the reply
        // states.
        const int n = qBound(0, (wordAt(reply, 0) - 2) / 8, kMaxRecords);
        for (int k = 0; k < n; ++k) {
            const int o = 8 + 16 * k;
            d.slaveLines << boardLine(QStringLiteral("Slave ") + QString::number(k + 1) + QStringLiteral(" FW"),
                                      wordAt(reply, o), byteAt(reply, o + 4), byteAt(reply, o + 6),
                                      byteAt(reply, o + 8));
        }
        d.writeIdentity = n > 0;
    }
    d.versionsDone = true;
    d.request = displayRequest(s);
}
