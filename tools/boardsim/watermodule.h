#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class BoardMachine;
class SimMachine;

// The board's water module as the settings form reaches it: a memory of 63 parameters (and the
// 64th entry that closes the form's read loop), each with its lowest, highest and current value;
// nine down-counters with their limits; a factory reset; the wash and sanitising records come
// from the machine (its `wash` and `sanitise` script lines).
//
// Requests (payloads; 16- and 32-bit fields low byte first):
//   20 03 number element              read:  answer 20 03 status min max value (32 bits each)
//   20 04 number element value        write: answer 20 04 status
//   0B 0B 00                          factory reset: answer 0B 00
//   0B 0C 00 00 00 00                 counters: answer 0B 00 n, n kinds, n limits (16), n values (32)
//   0B 0C mask (32 bits, not 0)       reset the counters of the mask: answer 0B 00
// Parameters 16 and 17 are signed 16-bit quantities: their fields carry the value in the low
// two bytes.
//
// Script lines (through the machine's script):
//   water param <index> <min> <max> <value>   water counter <n 1-9> <limit> <value>
//   water refuse <index>    the next read of that parameter answers with status 1
//   water silent <index>    no answer to the next read of that parameter
class WaterModule
{
public:
    static constexpr int kParams = 64;
    static constexpr int kCounters = 9;

    struct Param
    {
        int min = 0;
        int max = 0;
        int value = 0;
    };
    struct Counter
    {
        int kind = 0;
        int limit = 0;
        int value = 0;
    };

    // Adds the script lines to the machine, which must outlive it.
    explicit WaterModule(SimMachine &machine);
    // Answers the module's requests on the board's line from now on; the module must outlive
    // the board.
    void install(BoardMachine &board);

    QList<Param> params;     // 64 entries
    QList<Counter> counters; // 9 entries
    void factoryReset();

    // Parameter index of a board address; -1 when the address is none of the module's.
    static int indexOf(int number, int element);

    // What the module received, upper-case hex payloads, in order.
    QStringList requestLog() const { return m_log; }
    int reads() const;
    int writes() const;
    void clearLog() { m_log.clear(); }

    bool answer(const QByteArray &request, QByteArray &reply);
    bool command(const QStringList &words, bool apply, QString *error);

private:
    SimMachine &m_machine;
    QStringList m_log;
    QList<int> m_refuse;
    QList<int> m_silent;
};
