/*
 * Turns one text line into an order and answers questions about it. The tag picks the kind,
 * OrderBook supplies the body and the date, and two static helpers cut a target into file name and
 * extension without checking it.
 */
#include "remoteorder.h"

#include "orderbook.h"

namespace {
struct TagKind
{
    const char *tag;
    RemoteOrder::Kind kind;
};
const TagKind kTags[] = {
    {"[DELETE]", RemoteOrder::Kind::Delete}, {"[DOWNLOAD]", RemoteOrder::Kind::Download},
    {"[UPLOAD]", RemoteOrder::Kind::Upload}, {"[COPY]", RemoteOrder::Kind::Copy},
    {"[SAVE]", RemoteOrder::Kind::Save},     {"[RESET]", RemoteOrder::Kind::Reset},
};
} // namespace

RemoteOrder RemoteOrder::read(const QString &line)
{
    RemoteOrder order;
    const QString upper = line.toUpper();
    Kind kind = Kind::None;
    for (const TagKind &t : kTags) {
        if (upper.startsWith(QLatin1String(t.tag))) {
            kind = t.kind;
            break;
        }
    }
    QString body;
    if (kind == Kind::None || !OrderBook::bodyOf(line, &body))
        return order;
    const int equals = body.indexOf(QLatin1Char('='));
    // A known tag alone is not enough: order.kind is still None here.
    if (equals < 0)
        return order;
    order.kind = kind;
    order.target = body.left(equals);
    order.when = OrderBook::dateOf(body, true);
    return order;
}

bool RemoteOrder::isDue(const QDateTime &now) const
{
    if (!when.isValid())
        return false;
    // An earlier day is due whatever its hour: 23:50 yesterday is due at 00:10 today.
    if (when.date() != now.date())
        return when.date() < now.date();
    const QTime t = now.time();
    return when.time() <= QTime(t.hour(), t.minute());
}

QString RemoteOrder::fileNameOf(const QString &target)
{
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    // "SUB/a.txt" gives "a.txt"; "/a.txt", with its only slash at 0, stays whole.
    return slash > 0 ? target.mid(slash + 1) : target;
}

QString RemoteOrder::extensionOf(const QString &target)
{
    const int dot = target.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? target.mid(dot) : target;
}
