#include "orderbook.h"

#include <QVector>
#include <algorithm>

namespace {
enum class Section { Dropped, Delete, Download, Upload, Reset };

QString dateText(const QString &body)
{
    QString t = body.mid(body.indexOf(QLatin1Char('=')) + 1);
    const int eq = t.indexOf(QLatin1Char('='));
    const int paren = t.indexOf(QLatin1Char('('));
    int cut = -1;
    if (eq >= 0)
        cut = eq;
    if (paren >= 0 && (cut < 0 || paren < cut))
        cut = paren;
    if (cut >= 0)
        t = t.left(cut);
    t.remove(QLatin1Char('"'));
    return t;
}

// A line repeats when it holds "(" and its last ")" stands after the first character.
bool isOneShot(const QString &line)
{
    const int close = line.lastIndexOf(QLatin1Char(')'));
    return !line.contains(QLatin1Char('(')) || close <= 0;
}

QString afterLastParen(const QString &line)
{
    return line.mid(line.lastIndexOf(QLatin1Char('(')) + 1);
}

QString targetOf(const QString &body)
{
    return body.left(body.indexOf(QLatin1Char('=')));
}

QString orderText(const QString &line)
{
    return line.mid(line.indexOf(QLatin1Char(']')) + 1);
}

bool opensIgnoredSection(const QString &line)
{
    for (QChar c : line) {
        if (c == QLatin1Char('['))
            return true;
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return false;
}

// A date and time of day as written, before the local clock has a say.
struct Written
{
    QDate date;
    QTime time;
};

// The written date and time of day of a date text read with format ("dd/MM/yyyy hh:mm" or
// "dd/MM/yy hh:mm"). A text the date library reads gives its own fields; one it refuses only
// because the local clock skips that time is read field by field, and taken only when it
// writes back to exactly the same text.
// The written form "dd/MM/yyyy hh:mm" read field by field (the order file's own form and the
// one every rewritten line has): the same fields the date library reads from it, at a fraction
// of the cost, for a file of thirty thousand lines. Anything else goes to the library.
bool readCanonical(const QString &text, QDate *date, QTime *time)
{
    static const char kShape[] = "99/99/9999 99:99";
    if (text.size() != 16)
        return false;
    int digits[12];
    int d = 0;
    for (int i = 0; i < 16; ++i) {
        const ushort c = text.at(i).unicode();
        if (kShape[i] == '9') {
            if (c < '0' || c > '9')
                return false;
            digits[d++] = c - '0';
        } else if (c != ushort(kShape[i])) {
            return false;
        }
    }
    *date = QDate(digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7], digits[2] * 10 + digits[3],
                  digits[0] * 10 + digits[1]);
    *time = QTime(digits[8] * 10 + digits[9], digits[10] * 10 + digits[11]);
    return true;
}

bool readWritten(const QString &text, const QString &format, Written *w)
{
    QDate date;
    QTime time;
    if (format.size() == 16 && readCanonical(text, &date, &time)) {
        if (!date.isValid() || !time.isValid())
            return false;
        *w = {date, time};
        return true;
    }
    const QDateTime when = QDateTime::fromString(text, format);
    if (when.isValid()) {
        *w = {when.date(), when.time()};
        return true;
    }
    const QStringList formats = format.split(QLatin1Char(' '));
    const QStringList parts = text.split(QLatin1Char(' '));
    if (formats.size() != 2 || parts.size() != 2)
        return false;
    date = QDate::fromString(parts.at(0), formats.at(0));
    time = QTime::fromString(parts.at(1), formats.at(1));
    if (!date.isValid() || !time.isValid() || QDateTime(date, time).isValid()
        || date.toString(formats.at(0)) + QLatin1Char(' ') + time.toString(formats.at(1)) != text)
        return false;
    *w = {date, time};
    return true;
}

bool writtenOf(const QString &body, bool twoDigitYears, Written *w)
{
    const QString text = dateText(body);
    if (readWritten(text, QStringLiteral("dd/MM/yyyy hh:mm"), w))
        return true;
    return twoDigitYears && readWritten(text, QStringLiteral("dd/MM/yy hh:mm"), w); // 19yy
}

// What the sort knows of a line, read once.
struct SortKey
{
    enum Pair { Other, Download, Copy, Upload, Save };
    bool readable = false; // a "]" and a body with "="; the comparison leaves other lines unordered
    bool dated = false;
    qint64 msecs = 0;
    Pair pair = Other;
};

SortKey sortKeyOf(const QString &line)
{
    SortKey k;
    QString body;
    if (!OrderBook::bodyOf(line, &body))
        return k;
    k.readable = true;
    const QDateTime when = OrderBook::dateOf(body, false);
    k.dated = when.isValid();
    k.msecs = k.dated ? when.toMSecsSinceEpoch() : 0;
    const QString tag = OrderBook::tagOf(line);
    if (tag == QLatin1String("[DOWNLOAD"))
        k.pair = SortKey::Download;
    else if (tag == QLatin1String("[COPY"))
        k.pair = SortKey::Copy;
    else if (tag == QLatin1String("[UPLOAD"))
        k.pair = SortKey::Upload;
    else if (tag == QLatin1String("[SAVE"))
        k.pair = SortKey::Save;
    return k;
}

bool sameMoment(const SortKey &a, const SortKey &b)
{
    return a.dated == b.dated && (!a.dated || a.msecs == b.msecs);
}

// One run of lines of the same moment, in their file order, as the insertion sort leaves it:
// a DOWNLOAD (UPLOAD) moves in front of the COPY (SAVE) lines directly before it and no
// further; every other line stays. The COPY or SAVE lines at the end are held back in `tail`,
// so a DOWNLOAD that passes them is simply appended before them.
void arrangeMoment(const QVector<int> &run, const QVector<SortKey> &keys, QVector<int> &out)
{
    QVector<int> tail;
    SortKey::Pair tailKind = SortKey::Other;
    auto flush = [&] {
        out += tail;
        tail.clear();
        tailKind = SortKey::Other;
    };
    for (int i : run) {
        const SortKey::Pair p = keys.at(i).pair;
        switch (p) {
        case SortKey::Copy:
        case SortKey::Save:
            if (tailKind != p)
                flush();
            tailKind = p;
            tail << i;
            break;
        case SortKey::Download:
        case SortKey::Upload:
            if (tailKind != (p == SortKey::Download ? SortKey::Copy : SortKey::Save))
                flush();
            out << i;
            break;
        case SortKey::Other:
            flush();
            out << i;
            break;
        }
    }
    flush();
}
} // namespace

QStringList OrderBook::parse(const QStringList &orderFileLines, QStringList *logLines)
{
    QStringList out;
    Section section = Section::Dropped;
    for (QString line : orderFileLines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char(';')))
            continue;
        const QString upper = line.toUpper();
        if (upper == QLatin1String("[DELETE]")) {
            section = Section::Delete;
            continue;
        }
        if (upper == QLatin1String("[DOWNLOAD]")) {
            section = Section::Download;
            continue;
        }
        if (upper == QLatin1String("[UPLOAD]")) {
            section = Section::Upload;
            continue;
        }
        if (upper == QLatin1String("[RESET]")) {
            section = Section::Reset;
            continue;
        }
        // Any other header, also one written after blanks: an indented "[UPLOAD]" read as an
        // order line would turn the orders under it into orders of the section above (an
        // audit upload into an audit reset). Its lines are dropped and the server is told.
        if (opensIgnoredSection(line)) {
            section = Section::Dropped;
            if (logLines)
                *logLines << QStringLiteral("SECTION IGNORED ") + line.left(80);
            continue;
        }
        switch (section) {
        case Section::Delete:
            out << QStringLiteral("[DELETE]") + line;
            break;
        case Section::Download:
            out << QStringLiteral("[DOWNLOAD]") + line << QStringLiteral("[COPY]") + line;
            break;
        case Section::Upload:
            out << QStringLiteral("[UPLOAD]") + line << QStringLiteral("[SAVE]") + line;
            break;
        case Section::Reset:
            out << QStringLiteral("[RESET]") + line;
            break;
        case Section::Dropped:
            break;
        }
    }
    return out;
}

QString OrderBook::tagOf(const QString &line)
{
    const int close = line.indexOf(QLatin1Char(']'));
    return close < 0 ? line : line.left(close);
}

bool OrderBook::bodyOf(const QString &line, QString *body)
{
    const int close = line.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    QString rest = line.mid(close + 1);
    const int next = rest.indexOf(QLatin1Char(']'));
    if (next >= 0)
        rest = rest.left(next);
    if (!rest.contains(QLatin1Char('=')))
        return false;
    *body = rest;
    return true;
}

QDateTime OrderBook::dateOf(const QString &body, bool twoDigitYears)
{
    Written w;
    return writtenOf(body, twoDigitYears, &w) ? instantOf(w.date, w.time) : QDateTime();
}

QDateTime OrderBook::instantOf(const QDate &date, const QTime &time)
{
    const QDateTime exact(date, time);
    if (exact.isValid() || !date.isValid() || !time.isValid())
        return exact;
    // The clock skips this time: the first wall-clock minute after it that exists.
    const QDateTime wall(date, time, Qt::UTC);
    for (int minute = 1; minute <= 24 * 60; ++minute) {
        const QDateTime later = wall.addSecs(60 * minute);
        const QDateTime local(later.date(), later.time());
        if (local.isValid())
            return local;
    }
    return QDateTime();
}

bool OrderBook::orderPair(const QString &a, const QString &b)
{
    QString bodyA, bodyB;
    if (!bodyOf(a, &bodyA) || !bodyOf(b, &bodyB))
        return false;
    const QDateTime da = dateOf(bodyA, false);
    const QDateTime db = dateOf(bodyB, false);
    if (da.isValid() != db.isValid())
        return !da.isValid(); // a date that does not read comes first
    if (da.isValid() && da != db)
        return da < db;
    const QString ta = tagOf(a), tb = tagOf(b);
    return (ta == QLatin1String("[DOWNLOAD") && tb == QLatin1String("[COPY"))
           || (ta == QLatin1String("[UPLOAD") && tb == QLatin1String("[SAVE"));
}

void OrderBook::sortLines(QStringList &lines)
{
    // A line the comparison cannot read stops every line after it from moving past it, so the
    // lines between two such lines are sorted on their own: by moment (dates that do not read
    // first), stably, then each moment's lines as the partners' rule arranges them.
    const int n = lines.size();
    QVector<SortKey> keys;
    keys.reserve(n);
    for (const QString &line : qAsConst(lines))
        keys << sortKeyOf(line);
    QVector<int> order;
    order.reserve(n);
    QVector<int> segment, run;
    auto sortSegment = [&] {
        std::stable_sort(segment.begin(), segment.end(), [&keys](int a, int b) {
            const SortKey &ka = keys.at(a), &kb = keys.at(b);
            if (ka.dated != kb.dated)
                return !ka.dated;
            return ka.dated && ka.msecs < kb.msecs;
        });
        for (int i = 0; i < segment.size();) {
            run.clear();
            int j = i;
            while (j < segment.size() && sameMoment(keys.at(segment.at(i)), keys.at(segment.at(j))))
                run << segment.at(j++);
            arrangeMoment(run, keys, order);
            i = j;
        }
        segment.clear();
    };
    for (int i = 0; i < n; ++i) {
        if (keys.at(i).readable) {
            segment << i;
            continue;
        }
        sortSegment();
        order << i;
    }
    sortSegment();
    QStringList sorted;
    sorted.reserve(n);
    for (int i : qAsConst(order))
        sorted << lines.at(i);
    lines = sorted;
}

OrderBook::Settled OrderBook::settle(const QStringList &lines, int index, int attempts, bool withAudit,
                                     const QDateTime &now)
{
    Settled r;
    r.lines = lines;
    if (index < 0 || index >= lines.size())
        return r;
    const QString current = lines.at(index);
    const QString tag = tagOf(current);
    const bool partnerRule = !withAudit && attempts >= 2
                             && (tag.startsWith(QLatin1String("[DOWNLOAD")) || tag.startsWith(QLatin1String("[UPLOAD")));
    // The partner is the COPY (SAVE) line written with this order, found by its order text.
    int partner = -1;
    if (partnerRule) {
        const QString wanted = tag.startsWith(QLatin1String("[DOWNLOAD")) ? QStringLiteral("[COPY") : QStringLiteral("[SAVE");
        for (int i = 0; i < lines.size(); ++i) {
            if (i != index && tagOf(lines.at(i)) == wanted && orderText(lines.at(i)) == orderText(current)) {
                partner = i;
                break;
            }
        }
    }
    auto removal = [&] {
        if (partner > index)
            r.lines.removeAt(partner);
        r.lines.removeAt(index);
        if (partner >= 0 && partner < index)
            r.lines.removeAt(partner);
    };
    if (isOneShot(current)) {
        removal();
        return r;
    }
    QString rep = current.mid(current.indexOf(QLatin1Char('(')) + 1);
    const int nextParen = rep.indexOf(QLatin1Char('('));
    if (nextParen >= 0)
        rep = rep.left(nextParen);
    const int close = rep.lastIndexOf(QLatin1Char(')'));
    rep = close >= 0 ? rep.left(close) : rep;
    bool numberOk = false;
    const int n = rep.left(rep.size() - 1).toInt(&numberOk, 10);
    const QChar unit = rep.isEmpty() ? QChar() : rep.back().toUpper();
    QString body;
    if (!bodyOf(current, &body)) {
        removal();
        return r;
    }
    const bool knownUnit = unit == QLatin1Char('H') || unit == QLatin1Char('D') || unit == QLatin1Char('M')
                           || unit == QLatin1Char('Y');
    // A repetition that cannot move the date forward would run the order at every tick (a
    // "[RESET] ... (1W)" would restart the machine for ever): the line is unreadable.
    if (!numberOk || n <= 0 || !knownUnit) {
        r.logLine = QStringLiteral("ORDER REMOVED, REPETITION NOT READABLE ") + current;
        removal();
        return r;
    }
    Written written;
    const QDateTime start = writtenOf(body, true, &written) ? instantOf(written.date, written.time) : QDateTime();
    if (!start.isValid()) {
        removal();
        return r;
    }
    // A date not yet passed is written back as it was written.
    QString dateTextOut = written.date.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                          + written.time.toString(QStringLiteral("hh:mm"));
    const qint64 nowSecs = now.toSecsSinceEpoch();
    if (nowSecs > start.toSecsSinceEpoch()) {
        if (unit == QLatin1Char('H') || unit == QLatin1Char('D')) {
            const qint64 period = qint64(n) * (unit == QLatin1Char('H') ? 3600 : 86400);
            const qint64 behind = nowSecs - start.toSecsSinceEpoch();
            const qint64 steps = (behind + period - 1) / period;
            dateTextOut = start.addSecs(steps * period).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        } else {
            // Calendar steps on the written day; the written time of day stays, and a day on
            // which the clock skips it is due at the first instant after the gap.
            QDate day = written.date;
            QDateTime at = start;
            while (at.isValid() && nowSecs > at.toSecsSinceEpoch()) {
                day = unit == QLatin1Char('M') ? day.addMonths(n) : day.addYears(n);
                at = instantOf(day, written.time);
            }
            if (!at.isValid()) {
                removal();
                return r;
            }
            dateTextOut = day.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                          + written.time.toString(QStringLiteral("hh:mm"));
        }
    }
    const QString newDate = QStringLiteral("\"") + dateTextOut + QLatin1Char('(');
    const QString target = targetOf(body);
    r.lines[index] = tag + QLatin1Char(']') + target + QLatin1Char('=') + newDate + afterLastParen(current);
    if (partner >= 0) {
        const QString p = lines.at(partner);
        r.lines[partner] = tagOf(p) + QLatin1Char(']') + target + QLatin1Char('=') + newDate + afterLastParen(p);
    }
    return r;
}

QString OrderBook::alarmTarget(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("[UPLOAD]")))
            continue;
        QString body = line.mid(line.indexOf(QLatin1Char(']')) + 1);
        const int next = body.indexOf(QLatin1Char(']'));
        if (next >= 0)
            body = body.left(next);
        const QString target = body.left(body.indexOf(QLatin1Char('=')));
        return target.endsWith(QLatin1String(".txt")) ? target : QString();
    }
    return QString();
}
