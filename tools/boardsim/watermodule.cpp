/*
 * Keeps a table of parameters and a set of counters, and serves them to the panel through four
 * request prefixes. Script lines starting with "water" change the same tables and can make a later
 * read fail or go unanswered. Construction fills the tables and registers the script command;
 * install() then connects answer() to a board. Requests are logged before they are decoded, and
 * the read and write counts come from that log.
 */
#include "watermodule.h"

#include "boardmachine.h"
#include "simmachine.h"

namespace {
void put8(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
}

// Low byte first: 0x1234 goes out as 34 12.
void put16(QByteArray &b, int v)
{
    put8(b, v);
    put8(b, v >> 8);
}

void put32(QByteArray &b, int v)
{
    put16(b, v);
    put16(b, v >> 16);
}

// A position past the end reads as 0, so a short request can be decoded before its size is
// checked.
int at8(const QByteArray &b, int i)
{
    return i < b.size() ? quint8(b.at(i)) : 0;
}

int at16(const QByteArray &b, int i)
{
    return at8(b, i) | (at8(b, i + 1) << 8);
}

int at32(const QByteArray &b, int i)
{
    // Joined as unsigned, so that a high half with its top bit set is not shifted into the sign of
    // an int.
    return int(quint32(at16(b, i)) | (quint32(at16(b, i + 2)) << 16));
}

bool isSigned16(int index)
{
    return index == 16 || index == 17;
}

// A field as the board sends it: the signed parameters in their low two bytes.
int field(int index, int v)
{
    // -10 becomes 0x0000FFF6 and is sent as F6 FF 00 00, without sign extension into the upper
    // half.
    return isSigned16(index) ? (v & 0xFFFF) : v;
}
} // namespace

WaterModule::WaterModule(SimMachine &machine)
    : m_machine(machine)
{
    factoryReset();
    for (int i = 0; i < kCounters; ++i)
        counters << Counter{i + 1, 100 * (i + 1), 10 * (i + 1)};
    // The machine keeps this callback, which holds a bare pointer to the module, so the module
    // must still exist whenever the machine runs or checks a script line.
    m_machine.addCommands([this](const QStringList &words, bool apply, QString *error) {
        return command(words, apply, error);
    });
}

// Counters keep their values here; only the parameters are rebuilt.
void WaterModule::factoryReset()
{
    // Values the form can tell apart: each parameter its own range and value.
    params.clear();
    for (int i = 0; i < kParams; ++i) {
        if (isSigned16(i))
            params << Param{-500, 500, -10 * (i - 15)};
        else if (i == 0)
            params << Param{0, 1, 1};
        else
            params << Param{0, 100 + i, i};
    }
}

void WaterModule::install(BoardMachine &board)
{
    const auto handler = BoardMachine::frameHandler(
        [this](const QByteArray &request, QByteArray &reply) { return answer(request, reply); });
    for (const char *prefix : {"2003", "2004", "0B0B", "0B0C"})
        board.setPrefixHandler(BoardProtocol::GPP, QByteArray::fromHex(prefix), handler);
}

// Flattens number and element into one index: 0x77-0x8D give 0-22, the elements of 0x8E give 23-42
// and those of 0x8F 43-63. Number 0x8E with element 3 is index 26; a pair outside these ranges
// gives -1.
int WaterModule::indexOf(int number, int element)
{
    if (number >= 0x77 && number <= 0x8D && element == 0)
        return number - 0x77;
    if (number == 0x8E && element >= 0 && element < 20)
        return 23 + element;
    if (number == 0x8F && element >= 0 && element <= 20)
        return 43 + element;
    return -1;
}

int WaterModule::reads() const
{
    int n = 0;
    // Counts requests received, so refused and unanswered ones are included.
    for (const QString &r : m_log)
        n += r.startsWith(QLatin1String("2003"));
    return n;
}

int WaterModule::writes() const
{
    int n = 0;
    for (const QString &r : m_log)
        n += r.startsWith(QLatin1String("2004"));
    return n;
}

bool WaterModule::answer(const QByteArray &request, QByteArray &reply)
{
    m_log << QString::fromLatin1(request.toHex().toUpper());
    const int group = at8(request, 0);
    const int code = at8(request, 1);
    reply.clear();
    if (group == 0x20) {
        const int index = indexOf(at16(request, 2), at16(request, 4));
        if (code == 0x03 && request.size() == 6) {
            // removeOne uses up a single entry, so each silent command costs one read. It is
            // tested before the refusals: with both queued for an index, the first read gets no
            // answer and the second is refused.
            if (index >= 0 && m_silent.removeOne(index))
                return false;
            const bool refused = index < 0 || m_refuse.removeOne(index);
            put8(reply, 0x20);
            put8(reply, 0x03);
            put8(reply, refused ? 1 : 0);
            // A refusal still carries three values, from a default Param, so the answer keeps its
            // 15 bytes and at() is not called with -1.
            const Param p = refused ? Param{} : params.at(index);
            put32(reply, field(index, p.min));
            put32(reply, field(index, p.max));
            put32(reply, field(index, p.value));
            return true;
        }
        if (code == 0x04 && request.size() == 10) {
            const bool stored = index >= 0 && index < kParams;
            // A signed parameter is taken from the low 16 bits and sign-extended, so 0x0000FFF6 is
            // stored as -10. The refuse and silent lists act on reads alone.
            if (stored)
                params[index].value = isSigned16(index) ? int(qint16(at32(request, 6) & 0xFFFF)) : at32(request, 6);
            put8(reply, 0x20);
            put8(reply, 0x04);
            put8(reply, stored ? 0 : 1);
            return true;
        }
        return false;
    }
    if (group != 0x0B)
        return false;
    if (code == 0x0B) {
        factoryReset();
        put8(reply, 0x0B);
        put8(reply, 0);
        return true;
    }
    if (code == 0x0C && request.size() == 6) {
        const quint32 mask = quint32(at32(request, 2));
        put8(reply, 0x0B);
        put8(reply, 0);
        // A non-zero mask clears values and leaves the limits: 0x05 zeroes the first and third
        // counters. A zero mask asks for the counters instead.
        if (mask != 0) {
            for (int i = 0; i < kCounters; ++i)
                if (mask & (1u << i))
                    counters[i].value = 0;
            return true;
        }
        // Sent column by column: the count, then every kind, every limit and every value.
        put8(reply, counters.size());
        for (const Counter &c : counters)
            put8(reply, c.kind);
        for (const Counter &c : counters)
            put16(reply, c.limit);
        for (const Counter &c : counters)
            put32(reply, c.value);
        return true;
    }
    return false;
}

bool WaterModule::command(const QStringList &words, bool apply, QString *error)
{
    // False with the error untouched means the line belongs to another part; a bad water line also
    // gives false, but with a message.
    if (words.isEmpty() || words.first().toLower() != QLatin1String("water"))
        return false;
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QList<int> n;
    for (int i = 2; i < words.size(); ++i) {
        bool ok = false;
        // Base 0 accepts 0x10 as 16, and also reads a leading zero as octal, so 010 is 8.
        n << words.at(i).toInt(&ok, 0);
        if (!ok)
            return fail(QStringLiteral("water needs numbers"));
    }
    const QString what = words.value(1);
    if (what == QLatin1String("param") && n.size() == 4 && n.at(0) >= 0 && n.at(0) < kParams) {
        if (apply)
            params[n.at(0)] = Param{n.at(1), n.at(2), n.at(3)};
        return true;
    }
    if (what == QLatin1String("counter") && n.size() == 3 && n.at(0) >= 1 && n.at(0) <= kCounters) {
        if (apply) {
            counters[n.at(0) - 1].limit = n.at(1);
            counters[n.at(0) - 1].value = n.at(2);
        }
        return true;
    }
    if ((what == QLatin1String("refuse") || what == QLatin1String("silent")) && n.size() == 1 && n.at(0) >= 0
        && n.at(0) < kParams) {
        // Entries add up: the same index given twice covers its next two reads.
        if (apply)
            (what == QLatin1String("refuse") ? m_refuse : m_silent) << n.at(0);
        return true;
    }
    return fail(QStringLiteral("water needs param <i> <min> <max> <value>, counter <n> <limit> <value>, "
                               "refuse <i> or silent <i>"));
}
