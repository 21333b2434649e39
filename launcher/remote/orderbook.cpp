#include "orderbook.h"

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
} // namespace

QStringList OrderBook::parse(const QStringList &orderFileLines)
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
        if (line.startsWith(QLatin1Char('['))) {
            section = Section::Dropped;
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
    const QString text = dateText(body);
    QDateTime when = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy hh:mm"));
    if (!when.isValid() && twoDigitYears)
        when = QDateTime::fromString(text, QStringLiteral("dd/MM/yy hh:mm")); // 19yy
    return when;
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
    for (int i = 1; i < lines.size(); ++i) {
        const QString v = lines.at(i);
        int j = i;
        while (j > 0 && orderPair(v, lines.at(j - 1))) {
            lines[j] = lines.at(j - 1);
            --j;
        }
        lines[j] = v;
    }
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
    QDateTime when = dateOf(body, true);
    if (!when.isValid()) {
        removal();
        return r;
    }
    const qint64 nowSecs = now.toSecsSinceEpoch();
    if (nowSecs > when.toSecsSinceEpoch()) {
        if (unit == QLatin1Char('H') || unit == QLatin1Char('D')) {
            const qint64 period = qint64(n) * (unit == QLatin1Char('H') ? 3600 : 86400);
            const qint64 behind = nowSecs - when.toSecsSinceEpoch();
            const qint64 steps = (behind + period - 1) / period;
            when = when.addSecs(steps * period);
        } else {
            while (nowSecs > when.toSecsSinceEpoch())
                when = unit == QLatin1Char('M') ? when.addMonths(n) : when.addYears(n);
        }
    }
    const QString newDate = QStringLiteral("\"") + when.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QLatin1Char('(');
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
