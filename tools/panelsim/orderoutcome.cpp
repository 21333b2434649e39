/*
 * Turns the texts the launcher logged for one order into a verdict. Reading walks the texts in
 * sequence, sorts each error into one that settles the order or one that only spoils a try, counts
 * the spoiled tries by session, and picks the kind at the end. The failure test and the printed
 * wording then work from the stored result alone.
 */
#include "orderoutcome.h"

namespace {
const QLatin1String kGivenUp("Operazione ignorata");
const QLatin1String kNameRefused("NAME REFUSED ");
const QLatin1String kSectionIgnored("SECTION IGNORED ");

// Matching is case-sensitive, so callers list a word in each spelling they need, such as "ERROR"
// and "Errore".
bool containsAny(const QString &text, std::initializer_list<const char *> parts)
{
    for (const char *part : parts)
        if (text.contains(QLatin1String(part)))
            return true;
    return false;
}

// Errors after which the launcher settles the order all the same: an install that failed, a
// file of no known kind, a refused upload, a single upload whose file is missing, a repetition
// it cannot read.
bool settlesWithError(const QString &text)
{
    // "UPLOAD a ERROR" settles the order, while "UPLOAD LOG a ERROR" falls through and counts as a
    // failed try.
    if (text.startsWith(QLatin1String("UPLOAD ")) && !text.startsWith(QLatin1String("UPLOAD LOG "))
        && text.endsWith(QLatin1String(" ERROR")))
        return true;
    // The first list names the job and the second says it went wrong, so "INSTALL a" alone is no
    // error. Words in both lists, such as "NULLO", are enough by themselves.
    return containsAny(text, {"Errore Extraction", "INSTALL ", "NOT CORRECT", "UPDATE ", "NON GESTITO", "non gestito",
                              "non consentita", "COPY VIDEO", "COPY FILE CFG", "NULLO", "ORDER REMOVED"})
           && containsAny(text, {"ERROR", "Errore", "NOT CORRECT", "NON GESTITO", "non gestito", "non consentita",
                                 "NULLO", "ORDER REMOVED"});
}

// Errors of a try that the launcher counts and tries again: the transfer or the connection
// failed, a session hung, a board job failed.
bool failsTry(const QString &text)
{
    // Settling errors often contain "ERROR" too, so they must be ruled out before the wider match
    // below.
    if (text.startsWith(kNameRefused) || settlesWithError(text))
        return false;
    return containsAny(text, {"ERROR", "Error", "Errore", "TIMEOUT", "BLOCCATA", "NO FILE "});
}

// "[COPY]a=b" gives "a". Without a bracket the search yields -1 and the body starts at 0; without
// "=" the whole body is returned.
QString targetOf(const QString &orderLine)
{
    const int bracket = orderLine.indexOf(QLatin1Char(']'));
    const QString body = orderLine.mid(bracket + 1);
    return body.left(body.indexOf(QLatin1Char('=')));
}

// Keeps both brackets and upper-cases the tag, so "[copy]" equals "[COPY]". A line without a
// closing bracket gives an empty tag.
QString tagOf(const QString &orderLine)
{
    return orderLine.left(orderLine.indexOf(QLatin1Char(']')) + 1).toUpper();
}

QString times(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" time") : QStringLiteral(" times"));
}
} // namespace

OrderOutcome OrderOutcome::read(const QString &orderLine, const QStringList &texts, bool settled)
{
    OrderOutcome o;
    // The launcher refuses at most the first 200 characters of a long name.
    const QString refused = kNameRefused + targetOf(orderLine).left(200);
    bool tryFailed = false;
    bool givenUp = false;
    for (const QString &text : texts) {
        // The space keeps a refusal of "abc" from matching the order for "ab".
        if (text == refused || text.startsWith(refused + QLatin1Char(' '))) {
            o.kind = Kind::NameRefused;
            return o;
        }
        if (text == kGivenUp)
            givenUp = true;
        if (failsTry(text)) {
            tryFailed = true;
            o.errorText = text;
        } else if (settlesWithError(text)) {
            o.errorText = text;
            o.kind = Kind::Failed;
        }
        // Several errors in one session make one failed try. This comes after the error check
        // because "FTP TIMEOUT CONNECTION" is both an error and a session end, and so counts by
        // itself.
        if (endsSession(text) && tryFailed) {
            ++o.failedTries;
            tryFailed = false;
        }
    }
    // The last session may have logged an error but no closing text.
    if (tryFailed)
        ++o.failedTries;
    // Giving up outranks everything, and an unsettled order is pending even if a settling error
    // was seen.
    if (givenUp)
        o.kind = Kind::GivenUp;
    else if (!settled)
        o.kind = Kind::Pending;
    else if (o.kind != Kind::Failed)
        o.kind = Kind::Done;
    return o;
}

OrderOutcome OrderOutcome::droppedWithOrder(const QString &order)
{
    OrderOutcome o;
    o.kind = Kind::NotRun;
    o.droppedWith = tagOf(order) == QLatin1String("[DOWNLOAD]") ? QStringLiteral("download") : QStringLiteral("upload");
    return o;
}

bool OrderOutcome::endsSession(const QString &text)
{
    return containsAny(text, {"END CONNECTION", "CLOSE CONNECTION FTP", "FTP TIMEOUT CONNECTION", "ripeto operazione"});
}

bool OrderOutcome::isPartnerOf(const QString &partner, const QString &order)
{
    const QString tag = tagOf(order);
    const QString wanted = tag == QLatin1String("[DOWNLOAD]") ? QStringLiteral("[COPY]")
                           : tag == QLatin1String("[UPLOAD]") ? QStringLiteral("[SAVE]")
                                                              : QString();
    // Without the empty check, a partner line with no tag would match an order that has no partner
    // kind. The text after the tag must be identical, case included.
    return !wanted.isEmpty() && tagOf(partner) == wanted
           && partner.mid(partner.indexOf(QLatin1Char(']')) + 1) == order.mid(order.indexOf(QLatin1Char(']')) + 1);
}

QString OrderOutcome::ignoredSection(const QString &text)
{
    return text.startsWith(kSectionIgnored) ? text.mid(kSectionIgnored.size()) : QString();
}

bool OrderOutcome::failed() const
{
    // An order still due counts as failed, but one dropped with its partner does not.
    return kind == Kind::Failed || kind == Kind::GivenUp || kind == Kind::NameRefused || kind == Kind::Pending;
}

QString OrderOutcome::text() const
{
    switch (kind) {
    case Kind::Done:
        return failedTries ? QStringLiteral("done, after failing ") + times(failedTries) : QStringLiteral("done");
    case Kind::Failed:
        return QStringLiteral("failed, settled by the launcher: ") + errorText;
    case Kind::GivenUp:
        return failedTries ? QStringLiteral("failed ") + times(failedTries) + QStringLiteral(", given up")
                           : QStringLiteral("given up");
    case Kind::NameRefused:
        return QStringLiteral("name refused");
    case Kind::NotRun:
        return QStringLiteral("not run, dropped with its ") + droppedWith;
    case Kind::Pending:
        return failedTries ? QStringLiteral("failed ") + times(failedTries) + QStringLiteral(", still due")
                           : QStringLiteral("not done, still due");
    }
    return QString();
}
