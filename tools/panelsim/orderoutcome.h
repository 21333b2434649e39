#pragma once

#include <QString>
#include <QStringList>

// What became of one order of the executed-orders file, read from the texts of the session log
// (without their time stamps) that the launcher wrote while the order was in hand: from the
// settling of the order before it to its own. The file itself keeps no outcome: a line leaves
// it when the order was carried out, when it was settled after an error the launcher does not
// retry (a damaged archive, a file of no known kind), when it was given up after its failed
// tries ("Operazione ignorata") or refused for its name ("NAME REFUSED <target>"); the [COPY]
// or [SAVE] partner of a download or upload given up leaves with it, never run.
class OrderOutcome
{
public:
    enum class Kind {
        Done,        // carried out, maybe after failed tries
        Failed,      // settled by the launcher after an error it does not try again
        GivenUp,     // failed to the launcher's limit of tries
        NameRefused, // its name was refused
        NotRun,      // the partner of an order given up or refused, gone with it
        Pending,     // still in the executed-orders file when the run ended
    };

    Kind kind = Kind::Pending;
    int failedTries = 0; // tries that ended in an error the launcher tries again
    QString errorText;   // the error that settled a Failed order, or the last one of a Pending order
    QString droppedWith; // NotRun: "download" or "upload"

    // orderLine: the executed-orders line; texts: what the session log said meanwhile; settled:
    // the line has left the file.
    static OrderOutcome read(const QString &orderLine, const QStringList &texts, bool settled);
    // A session ends with one of these texts: closed after its work, timed out, or failed (the
    // failure's last line says when it is tried again). Each try of an order ends so.
    static bool endsSession(const QString &text);
    // The outcome of the partner that left the file with this order, given up or refused.
    static OrderOutcome droppedWithOrder(const QString &order);
    // The [COPY] or [SAVE] line written with this [DOWNLOAD] or [UPLOAD] line.
    static bool isPartnerOf(const QString &partner, const QString &order);
    // The header of "SECTION IGNORED <header>", else empty.
    static QString ignoredSection(const QString &text);

    // The order was not carried out: it counts against the run.
    bool failed() const;
    QString text() const;
};
