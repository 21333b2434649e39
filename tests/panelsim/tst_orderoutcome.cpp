// The outcome of each order of a remote run, read from the session log as the launcher writes
// it over FTP and SFTP, and the lines of the session log, the launcher's log and the recorded
// commands placed under the order that caused them: the rows are the texts of real runs.
#include "orderoutcome.h"
#include "ordertimeline.h"

#include <QtTest>

// Qt Test keeps column values by their metatype, so the enum is declared before addColumn and
// QFETCH use it. The macro has to stand at global scope, outside the class and the namespaces
// below.
Q_DECLARE_METATYPE(OrderOutcome::Kind)

class TstOrderOutcome : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row.
    // Renaming one without the other would leave QFETCH with no data. ignoredSection() has no such
    // partner and runs once.
    void read_data();
    void read();
    void partners_data();
    void partners();
    void ignoredSection();
    void timeline_data();
    void timeline();
};

namespace {
// The opening line of an FTP session, connecting and logging in written as one text. It holds OK
// twice, yet must not count as the success of an order: the row "failed once, time over" contains
// it and stays pending.
const QString kConnect = QStringLiteral("CONNECTING TO SERVER... CONNECTION FTP OK, LOGIN FTP... LOGING FTP OK");
const QString kClose = QStringLiteral("CLOSE CONNECTION FTP");
// The SFTP opening still says LOGIN FTP in its middle, so that part does not tell the transports
// apart.
const QString kSftpConnect = QStringLiteral("CONNECTING TO SERVER... CONNECTION SFTP OK, LOGIN FTP... LOGING SFTP OK");
const QString kEnd = QStringLiteral("END CONNECTION");
} // namespace

// Each row gives the order's line, the session texts read for it and whether it has left the
// orders file. Texts and flag decide together: failures ended by "Operazione ignorata" are
// GivenUp, an error that settles the order at once is Failed, a refusal of the order's own name is
// NameRefused, and an order that is not settled is Pending, with its failures counted.
void TstOrderOutcome::read_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("texts");
    // False stands for a run whose time ended with the order still due. The two rows with false
    // are also the two that expect Pending.
    QTest::addColumn<bool>("settled");
    QTest::addColumn<OrderOutcome::Kind>("kind");
    // Counts tries that failed while the order stayed due. An error that settles the order at
    // once, and a refused name, leave it at 0.
    QTest::addColumn<int>("failedTries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("failed");

    using K = OrderOutcome::Kind;
    // The success line names the file by its full path, /r/Download/Thema.vzk, while the order has
    // only Thema.vzk. The OK of SEND LOG is about the log, not about the order.
    QTest::newRow("ftp download done")
        << "[DOWNLOAD]Thema.vzk=01/01/2025 08:00"
        << QStringList{kConnect, "START DOWNLOAD File Thema.vzk", "DOWNLOAD file /r/Download/Thema.vzk OK",
                       "SEND LOG FTP OK", kClose}
        << true << K::Done << 0 << "done" << false;
    // The install needs no connection; the session after it only sends the log. It adds no try, so
    // the count stays 0 and the kind stays Done.
    QTest::newRow("install done, then the log session")
        << "[COPY]Thema.vzk=01/01/2025 08:00"
        << QStringList{"START IMPORT Thema.vzk", "QMZ Thema.vzk OK", "INSTALL Thema.vzk OK", kConnect, "SEND LOG FTP OK",
                       kClose}
        << true << K::Done << 0 << "done" << false;
    // A missing file leaves its line in the file after the first try: only the second try's
    // "Operazione ignorata" takes it (and its install) out.
    QTest::newRow("ftp missing download given up")
        << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
        << QStringList{kConnect, "START DOWNLOAD File Missing.vzk", " ERROR The file does not exist", kClose, kConnect,
                       "START DOWNLOAD File Missing.vzk", " ERROR The file does not exist", "Operazione ignorata", kClose}
        << true << K::GivenUp << 2 << "failed 2 times, given up" << true;
    // SFTP reports a failure by repeating the start line with Error at its end, so one beginning
    // serves for a start and for a failure. The four START lines here are two starts and two
    // failures, hence 2 failed tries and not 4.
    QTest::newRow("sftp missing download given up")
        << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
        << QStringList{kSftpConnect, "START DOWNLOAD File Missing.vzk", "START DOWNLOAD File Missing.vzk Error", kEnd,
                       kSftpConnect, "START DOWNLOAD File Missing.vzk", "START DOWNLOAD File Missing.vzk Error",
                       "Operazione ignorata", kEnd}
        << true << K::GivenUp << 2 << "failed 2 times, given up" << true;
    // The FTP ERROR line and the announcement of a repeat are two lines of one failed try and
    // count as 1. The OK for PANELSIM.prm then fulfils an order written with the pattern *.prm.
    // The earlier failure stays in the shown text but does not make the order failed.
    QTest::newRow("failed once, then done")
        << "[SAVE]*.prm=01/01/2025 08:01"
        << QStringList{kConnect, "START UPLOAD LOG PANELSIM.prm", "FTP ERROR 8 Connection closed",
                       "ripeto operazione fra 1 minuto", kClose, kConnect, "START UPLOAD LOG PANELSIM.prm",
                       "UPLOAD LOG PANELSIM.prm OK", "SEND LOG FTP OK", kClose}
        << true << K::Done << 1 << "done, after failing 1 time" << false;
    // This is the first try of the given-up FTP download with nothing after it. One failure is
    // counted, but without "Operazione ignorata" and with settled false the order is Pending, not
    // GivenUp.
    QTest::newRow("failed once, time over")
        << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
        << QStringList{kConnect, "START DOWNLOAD File Missing.vzk", " ERROR The file does not exist", kClose}
        << false << K::Pending << 1 << "failed 1 time, still due" << true;
    // Waiting for another operation is no try: the count is 0, and the text says "not done" where
    // one failure would give "failed 1 time".
    QTest::newRow("never started, time over")
        << "[COPY]Missing.vzk=01/01/2025 08:01" << QStringList{"ATTENDO - operazione in corso"} << false << K::Pending
        << 0 << "not done, still due" << true;
    // The launcher refuses the name and gives the order up at once, whatever the transport.
    QTest::newRow("name refused")
        << "[DOWNLOAD]../Thema.vzk=01/01/2025 08:02" << QStringList{"NAME REFUSED ../Thema.vzk", "SEND LOG FTP OK", kClose}
        << true << K::NameRefused << 0 << "name refused" << true;
    // The error and the timeout after the refusal add no failed try and do not change the kind.
    // The result is the same as for a refusal that stands alone.
    QTest::newRow("name refused in the session, then given up")
        << "[DOWNLOAD]sub/../Thema.vzk=01/01/2025 08:02"
        << QStringList{kConnect, "NAME REFUSED sub/../Thema.vzk", "START DOWNLOAD File sub/../Thema.vzk Error",
                       "FTP TIMEOUT CONNECTION"}
        << true << K::NameRefused << 0 << "name refused" << true;
    // A listing of the server may refuse one of its names; the order goes on with the others.
    QTest::newRow("another name refused in a listing")
        << "[DOWNLOAD]*.mp4=01/01/2025 08:03"
        << QStringList{kConnect, "NAME REFUSED ..", "START DOWNLOAD File a.mp4", "DOWNLOAD File a.mp4 OK",
                       "SEND LOG FTP OK", kClose}
        << true << K::Done << 0 << "done" << false;
    // Errors the launcher does not try again: the order leaves the file all the same.
    QTest::newRow("damaged archive")
        << "[COPY]Thema.vzk=01/01/2025 08:00"
        << QStringList{"START IMPORT Thema.vzk", "Errore Extraction Thema.vzk", kConnect, "SEND LOG FTP OK", kClose}
        << true << K::Failed << 0 << "failed, settled by the launcher: Errore Extraction Thema.vzk" << true;
    // The log line that settled the order is quoted in full at the end of the shown text, so the
    // reason reaches the reader of the run.
    QTest::newRow("file of no known kind")
        << "[COPY]Clip.MP4=01/01/2025 08:00" << QStringList{"Elimino file Clip.MP4 NON GESTITO"} << true << K::Failed
        << 0 << "failed, settled by the launcher: Elimino file Clip.MP4 NON GESTITO" << true;
    // This refusal is the order's whole log. No connection and no start line are needed for a
    // Failed result.
    QTest::newRow("upload of everything refused")
        << "[UPLOAD]*.*=01/01/2025 08:00" << QStringList{"Operazione UPLOAD *.* non consentita"} << true << K::Failed
        << 0 << "failed, settled by the launcher: Operazione UPLOAD *.* non consentita" << true;
    // The file is named singly here, not by a pattern. Its ERROR settles the order with no repeat
    // and no "Operazione ignorata", so it is Failed with 0 failed tries rather than GivenUp. The
    // later OK belongs to the log and must not turn the result into Done.
    QTest::newRow("single upload whose file is missing")
        << "[SAVE]PANELSIM.prm=01/01/2025 08:00"
        << QStringList{kSftpConnect, "UPLOAD PANELSIM.prm ERROR", "Send Log to Server OK ", kEnd} << true << K::Failed
        << 0 << "failed, settled by the launcher: UPLOAD PANELSIM.prm ERROR" << true;
    // The line about the operation blocked for five minutes ends the first try and counts as its
    // failure; ATTENDO before it counts nothing. The second START EXPORT and its READ OK then give
    // Done with 1 failure.
    QTest::newRow("board job hung, freed by the executor")
        << "[UPLOAD]*.prm=01/01/2025 08:01"
        << QStringList{"START EXPORT FILE PANELSIM.prm", "ATTENDO - operazione in corso",
                       "OPERAZIONE BLOCCATA DA 5 MINUTI - RIPRENDO", "START EXPORT FILE PANELSIM.prm",
                       "READ /r/PANELSIM.prm OK", kConnect, "SEND LOG FTP OK", kClose}
        << true << K::Done << 1 << "done, after failing 1 time" << false;
}

void TstOrderOutcome::read()
{
    QFETCH(QString, order);
    QFETCH(QStringList, texts);
    QFETCH(bool, settled);
    QFETCH(OrderOutcome::Kind, kind);
    QFETCH(int, failedTries);
    QFETCH(QString, shown);
    QFETCH(bool, failed);

    // The texts go in oldest first, because a later line settles what an earlier one meant: a
    // failure followed by an OK ends as Done, and one followed by "Operazione ignorata" as
    // GivenUp.
    const OrderOutcome o = OrderOutcome::read(order, texts, settled);
    QCOMPARE(o.kind, kind);
    QCOMPARE(o.failedTries, failedTries);
    // The wording depends on the kind and on the count: 1 gives "time" and 2 gives "times".
    QCOMPARE(o.text(), shown);
    // This cannot be derived from the count: a Done order with 1 failed try is not failed, while a
    // Pending one with 0 is.
    QCOMPARE(o.failed(), failed);
}

// A partner is the order that carries on another's work: [COPY] installs what [DOWNLOAD] brought,
// and [SAVE] sends what belongs to [UPLOAD]. The pair of sections, the target and the date must
// all agree; the rows with false break one of these at a time.
void TstOrderOutcome::partners_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("isPartner");
    QTest::addColumn<QString>("shown");

    // The partner stands first and the order it depends on second, as in the call to
    // isPartnerOf().
    QTest::newRow("install of a download") << "[COPY]Missing.vzk=01/01/2025 08:01" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
                                           << true << "not run, dropped with its download";
    QTest::newRow("sending of an upload") << "[SAVE]*.prm=01/01/2025 08:01" << "[UPLOAD]*.prm=01/01/2025 08:01" << true
                                          << "not run, dropped with its upload";
    // The shown text is empty in the rows with false because partners() does not look at it there.
    QTest::newRow("another target") << "[COPY]Thema.vzk=01/01/2025 08:01" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
                                    << false << "";
    // One minute is enough to make it another order: the install of 08:02 does not go with the
    // download of 08:01.
    QTest::newRow("another date") << "[COPY]Missing.vzk=01/01/2025 08:02" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
                                  << false << "";
    // Target and date agree, so the section alone decides: [SAVE] goes with [UPLOAD], not with
    // [DOWNLOAD].
    QTest::newRow("a download has no partner of its kind")
        << "[SAVE]Missing.vzk=01/01/2025 08:01" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01" << false << "";
    // A [DELETE] has no second half, so an install of the same name and date is still an order of
    // its own.
    QTest::newRow("a delete has none") << "[COPY]a.mp4=01/01/2025 08:01" << "[DELETE]a.mp4=01/01/2025 08:01" << false
                                       << "";
}

void TstOrderOutcome::partners()
{
    QFETCH(QString, partner);
    QFETCH(QString, order);
    QFETCH(bool, isPartner);
    QFETCH(QString, shown);

    QCOMPARE(OrderOutcome::isPartnerOf(partner, order), isPartner);
    if (isPartner) {
        // Built from the order that was given up, not from the partner: its section chooses the
        // word "download" or "upload" in the text.
        const OrderOutcome o = OrderOutcome::droppedWithOrder(order);
        QCOMPARE(o.text(), shown);
        // A dropped partner did not run, so it is not reported as a second failure beside that of
        // its order.
        QVERIFY(!o.failed());
    }
}

void TstOrderOutcome::ignoredSection()
{
    // The section comes back with its brackets, just as it stands after the fixed words of the log
    // line.
    QCOMPARE(OrderOutcome::ignoredSection(QStringLiteral("SECTION IGNORED [COPY]")), QStringLiteral("[COPY]"));
    // A trailing space comes back as well. The text is not trimmed, so whoever compares it with a
    // section name has to allow for that.
    QCOMPARE(OrderOutcome::ignoredSection(QStringLiteral("SECTION IGNORED [DOWNLOAD] ")), QStringLiteral("[DOWNLOAD] "));
    // An empty result marks a line of another kind, even one that ends in OK.
    QVERIFY(OrderOutcome::ignoredSection(QStringLiteral("DOWNLOAD file common.ini OK")).isEmpty());
}

namespace {
// The remote run's looks at the records, as a script: "look MS" begins a look MS after the run
// began (the one before is then over: its ready groups are taken); "launcher RAW", "command RAW"
// and "session RAW" are lines of the records, read in that order at a look; "settled I J"
// (orders that left the executed-orders file at this look) and "fetched" (the order file);
// "quiet" notes whether the run may end; "end" ends the run. What comes out: each group's
// orders ("fetch" for the order file) and its lines as the run prints them, then "rest" and
// the lines of the order still in hand.
QStringList play(const QStringList &script)
{
    // One timeline lives through the whole script, because the order a line belongs to depends on
    // the looks and settlings before it.
    OrderTimeline timeline;
    QStringList out;
    // A block is a heading and its lines, indented by four spaces. Groups and the rest share this,
    // so they print alike.
    auto print = [&out](const QString &head, const QList<OrderTimeline::Line> &lines) {
        out << head;
        for (const OrderTimeline::Line &line : lines)
            out << QStringLiteral("    ") + line.shown();
    };
    auto printGroups = [&print](const QList<OrderTimeline::Group> &groups) {
        for (const OrderTimeline::Group &group : groups) {
            QStringList head;
            for (int order : group.orders)
                head << QString::number(order);
            // Orders 2 and 3 settled together give the single heading "order 2 3".
            print(head.isEmpty() ? QStringLiteral("fetch") : QStringLiteral("order ") + head.join(QLatin1Char(' ')),
                  group.lines);
        }
    };
    // Keeps the first look from asking for groups, since no look has ended before it.
    bool looking = false;
    for (const QString &event : script) {
        const QString word = event.section(QLatin1Char(' '), 0, 0);
        // Takes everything after the first space, later ones included, so a log text keeps its
        // inner and trailing spaces. The expected "OPEN SERIAL FTP " relies on this.
        const QString rest = event.section(QLatin1Char(' '), 1);
        if (word == QLatin1String("look")) {
            // Taking comes before beginLook(), so groups are judged by the look just finished,
            // with its lines read. Swapped, the timeline would already stand at the new look while
            // that look's lines were still to come.
            if (looking)
                printGroups(timeline.takeReady());
            // The look's time is counted from the start of the run and is separate from the clock
            // times written in the log lines.
            timeline.beginLook(rest.toLongLong());
            looking = true;
        } else if (word == QLatin1String("session")) {
            // Lines go in one per call, so a look with five lines makes five calls. Lines count as
            // read together because they share a look, not because they share a call.
            timeline.read(OrderTimeline::Source::Session, {rest});
        } else if (word == QLatin1String("launcher")) {
            // The launcher's log writes a dash between date and time and adds milliseconds, unlike
            // the session log, which has a space and whole seconds.
            timeline.read(OrderTimeline::Source::Launcher, {rest});
        } else if (word == QLatin1String("command")) {
            // A recorded command has an ISO time and the name of its program before a colon. The
            // shown line drops both the name and the milliseconds: "LaunchGuardian: killall
            // JQVMORVANE" becomes "killall JQVMORVANE".
            timeline.read(OrderTimeline::Source::Command, {rest});
        } else if (word == QLatin1String("settled")) {
            // "settled 2 3" becomes one list, so the two orders end in one group and share its
            // lines. A separate call for each would describe two settlings.
            QList<int> orders;
            for (const QString &n : rest.split(QLatin1Char(' ')))
                orders << n.toInt();
            // Settling does not close the group at once: lines read later, such as those of the
            // session that sends the log, can still join it.
            timeline.settle(orders);
        } else if (word == QLatin1String("fetched")) {
            // With an empty list, the lines in hand become a group without order numbers, which
            // prints as "fetch".
            timeline.settle({});
        } else if (word == QLatin1String("quiet")) {
            // Ready groups are printed before quiet() is asked, so their blocks stand above the
            // answer in the output.
            printGroups(timeline.takeReady());
            // Quiet does not mean that nothing is held. In the row of the last order's restart the
            // answer at look 23000 is "quiet", although the block of order 1 is printed only
            // afterwards, by "end".
            out << (timeline.quiet() ? QStringLiteral("quiet") : QStringLiteral("not quiet"));
        } else if (word == QLatin1String("end")) {
            // The end works in two steps: first the groups that are ready, then the settled ones
            // that were still open for more lines.
            printGroups(timeline.takeReady());
            QList<OrderTimeline::Line> inHand;
            // takeAll() returns the settled groups and puts the lines of an order that has not
            // been settled into inHand, since there is no order number yet to head them.
            printGroups(timeline.takeAll(&inHand));
            // Rows that expect no "rest" block also check that nothing is left over: one stray
            // line would add the block and fail the comparison.
            if (!inHand.isEmpty())
                print(QStringLiteral("rest"), inHand);
        } else {
            // A misspelt event lands in the output, where no row expects it, so the row fails
            // instead of passing with a step left out.
            out << QStringLiteral("bad script line: ") + event;
        }
    }
    return out;
}

// These repeat the texts of kConnect and kSftpConnect. The unnamed namespaces of one source file
// are the same namespace, so the names have to differ from those above.
const QString kFtpLogin = QStringLiteral("CONNECTING TO SERVER... CONNECTION FTP OK, LOGIN FTP... LOGING FTP OK");
const QString kSftpLogin = QStringLiteral("CONNECTING TO SERVER... CONNECTION SFTP OK, LOGIN FTP... LOGING SFTP OK");
} // namespace

// The session log has whole seconds while the other two records have milliseconds, and they arrive
// at different looks, so clock times alone cannot place a line. The rows fix the rule: a launcher
// line or command belongs to the order in hand or just settled until a look brings the next
// order's first session line. What is read at that look or later goes to the next order.
void TstOrderOutcome::timeline_data()
{
    // "settled" stands at the look where the order was found gone from the file, often before its
    // closing session. In the FTP install "settled 1" comes at look 1000 and the session that
    // sends the log at 1250, and those lines still go to order 1.
    QTest::addColumn<QStringList>("script");
    // Among lines read at one look in the same second, session lines come first; from look to look
    // the reading order holds. In the FTP install the killall is read at look 1000 before QMZ and
    // INSTALL, but is shown after them and before the login of look 1250. The totem command that
    // JQVMORVANE itself gives at 10:22:39 is expected in no block.
    QTest::addColumn<QStringList>("shown");

    // The theme's install over SFTP as a run logged it, and how the run shows it.
    const QStringList sftpInstall{"look 0",
                                  "session 18/12/2026 10:31:58;START IMPORT Thema.vzk",
                                  "session 18/12/2026 10:31:58;QMZ Thema.vzk OK",
                                  "look 250",
                                  "command 2026-12-18T10:31:58.477 LaunchGuardian: killall JQVMORVANE",
                                  "session 18/12/2026 10:31:58;INSTALL Thema.vzk OK",
                                  "session 18/12/2026 10:31:58;" + kSftpLogin,
                                  "settled 1",
                                  "look 500",
                                  "launcher 18/12/2026 - 10:31:58.578;Chiuso JQVMORVANE",
                                  "launcher 18/12/2026 - 10:31:58.602;Avvio JQVMORVANE",
                                  "session 18/12/2026 10:31:58;Send Log to Server OK ",
                                  "session 18/12/2026 10:31:58;END CONNECTION"};
    // Traced by looks: look 0 gives START IMPORT and QMZ. Look 250 gives INSTALL and the login,
    // then the killall, though that was read first. Look 500 gives the two closing lines, then the
    // two restart lines, also read first. Two rows share this block and append the lines of their
    // second order, so a change here affects both.
    const QStringList sftpInstallShown{"order 1",
                                       "    session  10:31:58 START IMPORT Thema.vzk",
                                       "    session  10:31:58 QMZ Thema.vzk OK",
                                       "    session  10:31:58 INSTALL Thema.vzk OK",
                                       "    session  10:31:58 " + kSftpLogin,
                                       "    command  10:31:58 killall JQVMORVANE",
                                       "    session  10:31:58 Send Log to Server OK ",
                                       "    session  10:31:58 END CONNECTION",
                                       "    launcher 10:31:58 Chiuso JQVMORVANE",
                                       "    launcher 10:31:58 Avvio JQVMORVANE"};

    // The theme's install stops the front end (killall) and the launcher starts it again; its
    // log says so only after the install's closing session has been read, in the same second.
    // Those lines are the install's, not the download's that fails at the next tick.
    QTest::newRow("ftp: restart after the install's session, then a download fails")
        << QStringList{"look 0",
                       "session 18/12/2026 10:22:35;START IMPORT Thema.vzk",
                       "look 1000",
                       "command 2026-12-18T10:22:36.412 LaunchGuardian: killall JQVMORVANE",
                       "session 18/12/2026 10:22:36;QMZ Thema.vzk OK",
                       "session 18/12/2026 10:22:36;INSTALL Thema.vzk OK",
                       "settled 1",
                       "look 1250",
                       "session 18/12/2026 10:22:36;" + kFtpLogin,
                       "session 18/12/2026 10:22:36;SEND LOG FTP OK",
                       "session 18/12/2026 10:22:36;CLOSE CONNECTION FTP",
                       "look 1500",
                       "launcher 18/12/2026 - 10:22:36.473;Chiuso JQVMORVANE",
                       "launcher 18/12/2026 - 10:22:36.554;Avvio JQVMORVANE",
                       "command 2026-12-18T10:22:39.101 JQVMORVANE: totem --play",
                       "look 10000",
                       "session 18/12/2026 10:22:45;" + kFtpLogin,
                       "session 18/12/2026 10:22:45;START DOWNLOAD File Missing.vzk",
                       "look 10250",
                       "session 18/12/2026 10:22:46; ERROR The file does not exist",
                       "session 18/12/2026 10:22:46;CLOSE CONNECTION FTP",
                       "look 21000",
                       "session 18/12/2026 10:22:56;" + kFtpLogin,
                       "session 18/12/2026 10:22:57;START DOWNLOAD File Missing.vzk",
                       "session 18/12/2026 10:22:57; ERROR The file does not exist",
                       "session 18/12/2026 10:22:57;Operazione ignorata",
                       "settled 2 3",
                       "session 18/12/2026 10:22:57;CLOSE CONNECTION FTP",
                       "look 21250",
                       "end"}
        << QStringList{"order 1",
                       "    session  10:22:35 START IMPORT Thema.vzk",
                       "    session  10:22:36 QMZ Thema.vzk OK",
                       "    session  10:22:36 INSTALL Thema.vzk OK",
                       "    command  10:22:36 killall JQVMORVANE",
                       "    session  10:22:36 " + kFtpLogin,
                       "    session  10:22:36 SEND LOG FTP OK",
                       "    session  10:22:36 CLOSE CONNECTION FTP",
                       "    launcher 10:22:36 Chiuso JQVMORVANE",
                       "    launcher 10:22:36 Avvio JQVMORVANE",
                       "order 2 3",
                       "    session  10:22:45 " + kFtpLogin,
                       "    session  10:22:45 START DOWNLOAD File Missing.vzk",
                       "    session  10:22:46  ERROR The file does not exist",
                       "    session  10:22:46 CLOSE CONNECTION FTP",
                       "    session  10:22:56 " + kFtpLogin,
                       "    session  10:22:57 START DOWNLOAD File Missing.vzk",
                       "    session  10:22:57  ERROR The file does not exist",
                       "    session  10:22:57 Operazione ignorata",
                       "    session  10:22:57 CLOSE CONNECTION FTP"};
    // Over SFTP the restart comes while the install's log session runs.
    QTest::newRow("sftp: restart during the install's session, then a download fails")
        << sftpInstall + QStringList{"look 10000",
                                     "session 18/12/2026 10:32:08;" + kSftpLogin,
                                     "session 18/12/2026 10:32:08;START DOWNLOAD File Missing.vzk",
                                     "session 18/12/2026 10:32:08;START DOWNLOAD File Missing.vzk Error",
                                     "session 18/12/2026 10:32:08;END CONNECTION",
                                     "look 20000",
                                     "session 18/12/2026 10:32:18;" + kSftpLogin,
                                     "session 18/12/2026 10:32:18;START DOWNLOAD File Missing.vzk",
                                     "session 18/12/2026 10:32:18;START DOWNLOAD File Missing.vzk Error",
                                     "session 18/12/2026 10:32:18;Operazione ignorata",
                                     "session 18/12/2026 10:32:18;END CONNECTION",
                                     "settled 2 3",
                                     "look 20250",
                                     "end"}
        << sftpInstallShown + QStringList{"order 2 3",
                                          "    session  10:32:08 " + kSftpLogin,
                                          "    session  10:32:08 START DOWNLOAD File Missing.vzk",
                                          "    session  10:32:08 START DOWNLOAD File Missing.vzk Error",
                                          "    session  10:32:08 END CONNECTION",
                                          "    session  10:32:18 " + kSftpLogin,
                                          "    session  10:32:18 START DOWNLOAD File Missing.vzk",
                                          "    session  10:32:18 START DOWNLOAD File Missing.vzk Error",
                                          "    session  10:32:18 Operazione ignorata",
                                          "    session  10:32:18 END CONNECTION"};
    // The next tick comes in the second the install closed in: the restart, read before the
    // board job's first line was there, is the install's; the job's port request, read at the
    // same look as that line or later, is the job's, though all share the second.
    QTest::newRow("ftp: two orders in one second")
        << QStringList{"look 0",
                       "session 18/12/2026 10:24:35;START IMPORT Thema.vzk",
                       "look 1000",
                       "command 2026-12-18T10:24:36.120 LaunchGuardian: killall JQVMORVANE",
                       "session 18/12/2026 10:24:36;QMZ Thema.vzk OK",
                       "session 18/12/2026 10:24:36;INSTALL Thema.vzk OK",
                       "session 18/12/2026 10:24:36;" + kFtpLogin,
                       "settled 1",
                       "look 1250",
                       "launcher 18/12/2026 - 10:24:36.473;Chiuso JQVMORVANE",
                       "launcher 18/12/2026 - 10:24:36.554;Avvio JQVMORVANE",
                       "session 18/12/2026 10:24:36;SEND LOG FTP OK",
                       "session 18/12/2026 10:24:36;CLOSE CONNECTION FTP",
                       "look 1500",
                       "launcher 18/12/2026 - 10:24:36.801;REQUEST SERIAL PORT",
                       "session 18/12/2026 10:24:36;START EXPORT FILE PANELSIM.prm",
                       "session 18/12/2026 10:24:36;CLOSE SERIAL PORT UI",
                       "look 1750",
                       "session 18/12/2026 10:24:36;OPEN SERIAL FTP ",
                       "look 4000",
                       "session 18/12/2026 10:24:38;READ /r/home/pc/ZELVO/RemoteFTP/PANELSIM.prm OK",
                       "settled 2",
                       "session 18/12/2026 10:24:38;" + kFtpLogin,
                       "look 4250",
                       "session 18/12/2026 10:24:39;SEND LOG FTP OK",
                       "session 18/12/2026 10:24:39;CLOSE CONNECTION FTP",
                       "look 7500",
                       "end"}
        << QStringList{"order 1",
                       "    session  10:24:35 START IMPORT Thema.vzk",
                       "    session  10:24:36 QMZ Thema.vzk OK",
                       "    session  10:24:36 INSTALL Thema.vzk OK",
                       "    session  10:24:36 " + kFtpLogin,
                       "    command  10:24:36 killall JQVMORVANE",
                       "    session  10:24:36 SEND LOG FTP OK",
                       "    session  10:24:36 CLOSE CONNECTION FTP",
                       "    launcher 10:24:36 Chiuso JQVMORVANE",
                       "    launcher 10:24:36 Avvio JQVMORVANE",
                       "order 2",
                       "    session  10:24:36 START EXPORT FILE PANELSIM.prm",
                       "    session  10:24:36 CLOSE SERIAL PORT UI",
                       "    launcher 10:24:36 REQUEST SERIAL PORT",
                       "    session  10:24:36 OPEN SERIAL FTP ",
                       "    session  10:24:38 READ /r/home/pc/ZELVO/RemoteFTP/PANELSIM.prm OK",
                       "    session  10:24:38 " + kFtpLogin,
                       "    session  10:24:39 SEND LOG FTP OK",
                       "    session  10:24:39 CLOSE CONNECTION FTP"};
    // The same over SFTP, the job's port request read at the very look of its first line.
    QTest::newRow("sftp: two orders in one second")
        << sftpInstall + QStringList{"look 750",
                                     "launcher 18/12/2026 - 10:31:58.820;REQUEST SERIAL PORT",
                                     "session 18/12/2026 10:31:58;START EXPORT FILE PANELSIM.prm",
                                     "session 18/12/2026 10:31:58;CLOSE SERIAL PORT UI",
                                     "session 18/12/2026 10:31:58;OPEN SERIAL FTP ",
                                     "look 3000",
                                     "session 18/12/2026 10:32:00;READ /r/home/pc/ZELVO/RemoteFTP/PANELSIM.prm OK",
                                     "session 18/12/2026 10:32:00;" + kSftpLogin,
                                     "settled 2",
                                     "look 3250",
                                     "session 18/12/2026 10:32:00;Send Log to Server OK ",
                                     "session 18/12/2026 10:32:00;END CONNECTION",
                                     "look 6500",
                                     "end"}
        << sftpInstallShown + QStringList{"order 2",
                                          "    session  10:31:58 START EXPORT FILE PANELSIM.prm",
                                          "    session  10:31:58 CLOSE SERIAL PORT UI",
                                          "    session  10:31:58 OPEN SERIAL FTP ",
                                          "    launcher 10:31:58 REQUEST SERIAL PORT",
                                          "    session  10:32:00 READ /r/home/pc/ZELVO/RemoteFTP/PANELSIM.prm OK",
                                          "    session  10:32:00 " + kSftpLogin,
                                          "    session  10:32:00 Send Log to Server OK ",
                                          "    session  10:32:00 END CONNECTION"};
    // The install is the last order: the run waits after its closing session for the restart
    // it set off, and the restart stands under it.
    QTest::newRow("the last order's restart after its closing")
        << QStringList{"look 0",
                       "session 18/12/2026 10:22:15;" + kFtpLogin,
                       "session 18/12/2026 10:22:15;DOWNLOAD file common.ini OK",
                       "session 18/12/2026 10:22:15;CLOSE CONNECTION FTP",
                       "fetched",
                       "look 20000",
                       "session 18/12/2026 10:22:35;START IMPORT Thema.vzk",
                       "command 2026-12-18T10:22:35.412 LaunchGuardian: killall JQVMORVANE",
                       "session 18/12/2026 10:22:35;INSTALL Thema.vzk OK",
                       "settled 1",
                       "session 18/12/2026 10:22:35;" + kFtpLogin,
                       "session 18/12/2026 10:22:35;SEND LOG FTP OK",
                       "session 18/12/2026 10:22:35;CLOSE CONNECTION FTP",
                       "look 21000",
                       "quiet",
                       "look 22000",
                       "launcher 18/12/2026 - 10:22:37.201;Chiuso JQVMORVANE",
                       "launcher 18/12/2026 - 10:22:37.260;Avvio JQVMORVANE",
                       "quiet",
                       "look 23000",
                       "quiet",
                       "end"}
        << QStringList{"fetch",
                       "    session  10:22:15 " + kFtpLogin,
                       "    session  10:22:15 DOWNLOAD file common.ini OK",
                       "    session  10:22:15 CLOSE CONNECTION FTP",
                       "not quiet",
                       "not quiet",
                       "quiet",
                       "order 1",
                       "    session  10:22:35 START IMPORT Thema.vzk",
                       "    session  10:22:35 INSTALL Thema.vzk OK",
                       "    session  10:22:35 " + kFtpLogin,
                       "    session  10:22:35 SEND LOG FTP OK",
                       "    session  10:22:35 CLOSE CONNECTION FTP",
                       "    command  10:22:35 killall JQVMORVANE",
                       "    launcher 10:22:37 Chiuso JQVMORVANE",
                       "    launcher 10:22:37 Avvio JQVMORVANE"};
    // An order settled without a session after it ends with what was read at its settling;
    // what the next tick does is the next order's. The run's time ends with an order in hand.
    QTest::newRow("no closing session; time over with an order in hand")
        << QStringList{"look 0",
                       "session 18/12/2026 10:40:00;Elimino file Clip.MP4 NON GESTITO",
                       "settled 1",
                       "look 3000",
                       "quiet",
                       "look 3250",
                       "quiet",
                       "look 10000",
                       "session 18/12/2026 10:40:10;" + kSftpLogin,
                       "session 18/12/2026 10:40:10;START DOWNLOAD File Missing.vzk",
                       "look 10250",
                       "launcher 18/12/2026 - 10:40:10.300;REQUEST SERIAL PORT",
                       "session 18/12/2026 10:40:10;START DOWNLOAD File Missing.vzk Error",
                       "session 18/12/2026 10:40:10;END CONNECTION",
                       "end"}
        << QStringList{"not quiet",
                       "not quiet",
                       "order 1",
                       "    session  10:40:00 Elimino file Clip.MP4 NON GESTITO",
                       "rest",
                       "    session  10:40:10 " + kSftpLogin,
                       "    session  10:40:10 START DOWNLOAD File Missing.vzk",
                       "    session  10:40:10 START DOWNLOAD File Missing.vzk Error",
                       "    session  10:40:10 END CONNECTION",
                       "    launcher 10:40:10 REQUEST SERIAL PORT"};
}

// The FTP row with two orders in one second shows the rule at work. Order 1 is settled at look
// 1000, and its restart and closing session come at 1250. At 1500 REQUEST SERIAL PORT is read
// together with START EXPORT, the first session line of order 2, and so goes to order 2. The
// session lines of both orders say only 10:24:36, so the clock could not have drawn that border.
void TstOrderOutcome::timeline()
{
    // A failing download keeps its tries together. Over FTP the first session closes at look 10250
    // with nothing settled, the second try comes at 21000, and "settled 2 3" at that look takes
    // the lines of both tries into one block.
    QFETCH(QStringList, script);
    // In the row of the last order's restart, the killall read at look 20000 means a restart is
    // still to come. The answer at 21000 is therefore "not quiet"; the restart is read at 22000,
    // where the answer is still "not quiet", and at 23000 the run may end.
    QFETCH(QStringList, shown);
    // The whole output is compared in order, so a line under the wrong order, a missing block and
    // two blocks exchanged each fail the row.
    QCOMPARE(play(script), shown);
}

// Everything here is text and numbers, so a QCoreApplication is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TstOrderOutcome)
#include "tst_orderoutcome.moc"
