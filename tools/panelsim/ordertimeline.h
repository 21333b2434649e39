#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The lines a remote run shows under each order, from three records the launcher keeps apart:
// the session log (stamped to the second), the launcher's own log and the commands it asked
// for (both to the millisecond). They are set in one order of time and cut into the orders
// that caused them: an order's lines run from its first session-log line up to the next
// order's first one, so what an order set off after its session closed (the front end that a
// theme install stops and the launcher starts again) stays under it, and what comes before
// the next order's first line stays out of that order.
//
// The session log alone tells where one order's lines end and the next one's begin (the
// settling of an order, seen in the executed-orders file, and the session that closes it).
// Within a second that holds both, the looks at the records decide: each look reads the
// launcher's log and the commands before the session log, so a line read at an earlier look
// than the next order's first session-log line was written before it; one read at the same
// look or later is set after it.
class OrderTimeline
{
public:
    enum class Source { Session, Launcher, Command };
    struct Line
    {
        Source source = Source::Session;
        QDateTime when;
        QString text;
        int look = 0;
        int sessionIndex = -1; // its place among the session-log lines; -1 for the other records
        qint64 second = 0;     // the second it is ordered by (a session-log line never before the one above it)
        int sequence = 0;      // the order it was read in

        // "session  hh:mm:ss text", as the run prints it.
        QString shown() const;
    };
    struct Group
    {
        QList<int> orders; // the orders that left the file together, the order in hand first; empty: the fetch of the order file
        QList<Line> lines;
        QStringList sessionTexts() const;
    };

    // How long after an order's settling its closing session may come; also how long the run
    // waits after the last closing for what that order set off.
    static constexpr qint64 kClosingMs = 3000;

    // A look at the records, ms after the run began: then read() the launcher's log and the
    // commands, then the session log.
    void beginLook(qint64 ms);
    // New lines of one record as its file holds them ("dd/MM/yyyy hh:mm:ss;text" in the session
    // log, "dd/MM/yyyy - hh:mm:ss.zzz;text" in the launcher's, the sandbox runner's lines for
    // the commands); returns the lines taken. The front end's own commands are left out.
    QList<Line> read(Source source, const QStringList &rawLines);
    // These orders (indexes in the executed-orders file) left it at this look, after the session
    // log was read; none: the order file was fetched.
    void settle(const QList<int> &orders);
    // The groups whose lines are all in, oldest first.
    QList<Group> takeReady();
    // The end of the run: every settled group with the lines come so far; rest: the lines
    // after the last group (those of an order still in hand).
    QList<Group> takeAll(QList<Line> *rest);
    // Every settling has its closing, and the last one is kClosingMs old.
    bool quiet() const;

private:
    struct Cut
    {
        QList<int> orders;
        int from = 0;  // the closing session is not among the session lines read before the settling's look
        int upTo = 0;  // the session lines read when the settling was seen
        qint64 seenMs = 0;
        int end = -1;  // the session lines of this group and those before it; -1 until known
    };

    void fixEnds(bool atEnd);
    // Where the group after the lines taken so far begins in m_lines: at session line
    // sessionIndex, or the end of what is read.
    int boundary(int sessionIndex) const;
    Group takeGroup(int upTo);
    void insert(Line line);

    QList<Line> m_lines; // read and not taken, in order of time
    QStringList m_sessionTexts;
    QList<Cut> m_cuts;   // not taken yet
    int m_sessionTaken = 0;
    int m_sessionAtLook = 0;
    int m_look = 0;
    int m_sequence = 0;
    qint64 m_nowMs = 0;
    qint64 m_lastClosingMs = -1;
    qint64 m_lastSecond = 0;        // the latest second read of any record
    qint64 m_lastSessionSecond = 0; // of the session log
    QDateTime m_lastWhen[3];        // each record's last stamp, for a line that has none
};
