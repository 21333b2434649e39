#include "ordertimeline.h"

#include "orderoutcome.h"
#include "sandboxcommandrunner.h"

#include <algorithm>
#include <tuple>

namespace {
const QLatin1String kSessionStamp("dd/MM/yyyy hh:mm:ss");
const QLatin1String kLauncherStamp("dd/MM/yyyy - hh:mm:ss.zzz");
// The commands the launcher asked for; the front end's own are no order's doing.
const QLatin1String kLauncherCommand("LaunchGuardian: ");

// The order of time: the second, then the look that read the line, then within one look the
// session log's lines first (it is read last, so its lines may be the older ones only to the
// second), then the finer stamp and the reading.
bool earlier(const OrderTimeline::Line &a, const OrderTimeline::Line &b)
{
    const bool aOther = a.source != OrderTimeline::Source::Session;
    const bool bOther = b.source != OrderTimeline::Source::Session;
    const qint64 aMs = a.when.isValid() ? a.when.toMSecsSinceEpoch() : 0;
    const qint64 bMs = b.when.isValid() ? b.when.toMSecsSinceEpoch() : 0;
    return std::tie(a.second, a.look, aOther, aMs, a.sequence) < std::tie(b.second, b.look, bOther, bMs, b.sequence);
}
} // namespace

QString OrderTimeline::Line::shown() const
{
    const char *tag = source == Source::Session ? "session" : source == Source::Launcher ? "launcher" : "command";
    const QString time = when.isValid() ? when.toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("--:--:--");
    return QString::fromLatin1(tag).leftJustified(9, QLatin1Char(' ')) + time + QLatin1Char(' ') + text;
}

QStringList OrderTimeline::Group::sessionTexts() const
{
    QStringList texts;
    for (const Line &line : lines)
        if (line.source == Source::Session)
            texts << line.text;
    return texts;
}

void OrderTimeline::beginLook(qint64 ms)
{
    ++m_look;
    m_nowMs = ms;
    m_sessionAtLook = m_sessionTexts.size();
}

QList<OrderTimeline::Line> OrderTimeline::read(Source source, const QStringList &rawLines)
{
    QList<Line> taken;
    for (const QString &raw : rawLines) {
        Line line;
        line.source = source;
        line.look = m_look;
        line.sequence = m_sequence++;
        if (source == Source::Command) {
            const SandboxCommandRunner::Entry entry = SandboxCommandRunner::readLine(raw);
            if (!entry.command.startsWith(kLauncherCommand))
                continue;
            line.when = entry.when;
            line.text = entry.command.mid(kLauncherCommand.size());
        } else {
            const int semicolon = raw.indexOf(QLatin1Char(';'));
            line.text = raw.mid(semicolon + 1);
            if (semicolon >= 0)
                line.when = QDateTime::fromString(raw.left(semicolon),
                                                  source == Source::Session ? kSessionStamp : kLauncherStamp);
        }
        // A line without a readable stamp stands with the record's line before it.
        QDateTime &last = m_lastWhen[int(source)];
        if (line.when.isValid())
            last = line.when;
        else
            line.when = last;
        line.second = line.when.isValid() ? line.when.toSecsSinceEpoch() : m_lastSecond;
        if (source == Source::Session) {
            // The session log is written in the order of its lines: a clock set back does not
            // reorder them.
            line.second = qMax(line.second, m_lastSessionSecond);
            m_lastSessionSecond = line.second;
            line.sessionIndex = m_sessionTexts.size();
            m_sessionTexts << line.text;
        }
        m_lastSecond = qMax(m_lastSecond, line.second);
        insert(line);
        taken << line;
    }
    return taken;
}

void OrderTimeline::insert(Line line)
{
    m_lines.insert(std::upper_bound(m_lines.begin(), m_lines.end(), line, earlier), line);
}

void OrderTimeline::settle(const QList<int> &orders)
{
    Cut cut;
    cut.orders = orders;
    cut.from = m_sessionAtLook;
    cut.upTo = m_sessionTexts.size();
    cut.seenMs = m_nowMs;
    m_cuts << cut;
}

void OrderTimeline::fixEnds(bool atEnd)
{
    // An order's session lines end with the session that closes after its settling (the log
    // upload that ends most orders); orders start at the executor's ticks, well apart, so a
    // session closing soon after belongs to the order. Without one in time, they end with
    // what was read when the settling was seen.
    int before = m_sessionTaken;
    for (Cut &cut : m_cuts) {
        if (cut.end < 0) {
            for (int i = qMax(cut.from, before); i < m_sessionTexts.size() && cut.end < 0; ++i)
                if (OrderOutcome::endsSession(m_sessionTexts.at(i)))
                    cut.end = i + 1;
            if (cut.end < 0 && (atEnd || m_nowMs - cut.seenMs > kClosingMs))
                cut.end = qMax(cut.upTo, before);
            if (cut.end < 0)
                return;
            m_lastClosingMs = m_nowMs;
        }
        before = cut.end;
    }
}

int OrderTimeline::boundary(int sessionIndex) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).sessionIndex == sessionIndex)
            return i;
    return m_lines.size();
}

OrderTimeline::Group OrderTimeline::takeGroup(int upTo)
{
    Group group;
    group.orders = m_cuts.first().orders;
    group.lines = m_lines.mid(0, upTo);
    m_lines.erase(m_lines.begin(), m_lines.begin() + upTo);
    m_sessionTaken = m_cuts.first().end;
    m_cuts.removeFirst();
    return group;
}

QList<OrderTimeline::Group> OrderTimeline::takeReady()
{
    fixEnds(false);
    QList<Group> ready;
    while (!m_cuts.isEmpty() && m_cuts.first().end >= 0) {
        // The next group's first line is read; whatever was written before it is read by the
        // look after the one that read it.
        const int next = boundary(m_cuts.first().end);
        if (next == m_lines.size() || m_lines.at(next).look >= m_look)
            break;
        ready << takeGroup(next);
    }
    return ready;
}

QList<OrderTimeline::Group> OrderTimeline::takeAll(QList<Line> *rest)
{
    fixEnds(true);
    QList<Group> groups;
    while (!m_cuts.isEmpty())
        groups << takeGroup(boundary(m_cuts.first().end));
    *rest = m_lines;
    m_lines.clear();
    m_sessionTaken = m_sessionTexts.size();
    return groups;
}

bool OrderTimeline::quiet() const
{
    for (const Cut &cut : m_cuts)
        if (cut.end < 0)
            return false;
    return m_lastClosingMs < 0 || m_nowMs - m_lastClosingMs >= kClosingMs;
}
