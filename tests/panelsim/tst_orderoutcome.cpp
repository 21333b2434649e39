// The outcome of each order of a remote run, read from the session log as the launcher writes
// it over FTP and SFTP: the rows are the texts of real runs.
#include "orderoutcome.h"

#include <QtTest>

Q_DECLARE_METATYPE(OrderOutcome::Kind)

class TstOrderOutcome : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void partners_data();
    void partners();
    void ignoredSection();
};

namespace {
const QString kConnect = QStringLiteral("CONNECTING TO SERVER... CONNECTION FTP OK, LOGIN FTP... LOGING FTP OK");
const QString kClose = QStringLiteral("CLOSE CONNECTION FTP");
const QString kSftpConnect = QStringLiteral("CONNECTING TO SERVER... CONNECTION SFTP OK, LOGIN FTP... LOGING SFTP OK");
const QString kEnd = QStringLiteral("END CONNECTION");
} // namespace

void TstOrderOutcome::read_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<OrderOutcome::Kind>("kind");
    QTest::addColumn<int>("failedTries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("failed");

    using K = OrderOutcome::Kind;
    QTest::newRow("ftp download done")
        << "[DOWNLOAD]Thema.vzk=01/01/2025 08:00"
        << QStringList{kConnect, "START DOWNLOAD File Thema.vzk", "DOWNLOAD file /r/Download/Thema.vzk OK",
                       "SEND LOG FTP OK", kClose}
        << true << K::Done << 0 << "done" << false;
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
    QTest::newRow("sftp missing download given up")
        << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
        << QStringList{kSftpConnect, "START DOWNLOAD File Missing.vzk", "START DOWNLOAD File Missing.vzk Error", kEnd,
                       kSftpConnect, "START DOWNLOAD File Missing.vzk", "START DOWNLOAD File Missing.vzk Error",
                       "Operazione ignorata", kEnd}
        << true << K::GivenUp << 2 << "failed 2 times, given up" << true;
    QTest::newRow("failed once, then done")
        << "[SAVE]*.prm=01/01/2025 08:01"
        << QStringList{kConnect, "START UPLOAD LOG PANELSIM.prm", "FTP ERROR 8 Connection closed",
                       "ripeto operazione fra 1 minuto", kClose, kConnect, "START UPLOAD LOG PANELSIM.prm",
                       "UPLOAD LOG PANELSIM.prm OK", "SEND LOG FTP OK", kClose}
        << true << K::Done << 1 << "done, after failing 1 time" << false;
    QTest::newRow("failed once, time over")
        << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
        << QStringList{kConnect, "START DOWNLOAD File Missing.vzk", " ERROR The file does not exist", kClose}
        << false << K::Pending << 1 << "failed 1 time, still due" << true;
    QTest::newRow("never started, time over")
        << "[COPY]Missing.vzk=01/01/2025 08:01" << QStringList{"ATTENDO - operazione in corso"} << false << K::Pending
        << 0 << "not done, still due" << true;
    // The launcher refuses the name and gives the order up at once, whatever the transport.
    QTest::newRow("name refused")
        << "[DOWNLOAD]../Thema.vzk=01/01/2025 08:02" << QStringList{"NAME REFUSED ../Thema.vzk", "SEND LOG FTP OK", kClose}
        << true << K::NameRefused << 0 << "name refused" << true;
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
    QTest::newRow("file of no known kind")
        << "[COPY]Clip.MP4=01/01/2025 08:00" << QStringList{"Elimino file Clip.MP4 NON GESTITO"} << true << K::Failed
        << 0 << "failed, settled by the launcher: Elimino file Clip.MP4 NON GESTITO" << true;
    QTest::newRow("upload of everything refused")
        << "[UPLOAD]*.*=01/01/2025 08:00" << QStringList{"Operazione UPLOAD *.* non consentita"} << true << K::Failed
        << 0 << "failed, settled by the launcher: Operazione UPLOAD *.* non consentita" << true;
    QTest::newRow("single upload whose file is missing")
        << "[SAVE]PANELSIM.prm=01/01/2025 08:00"
        << QStringList{kSftpConnect, "UPLOAD PANELSIM.prm ERROR", "Send Log to Server OK ", kEnd} << true << K::Failed
        << 0 << "failed, settled by the launcher: UPLOAD PANELSIM.prm ERROR" << true;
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

    const OrderOutcome o = OrderOutcome::read(order, texts, settled);
    QCOMPARE(o.kind, kind);
    QCOMPARE(o.failedTries, failedTries);
    QCOMPARE(o.text(), shown);
    QCOMPARE(o.failed(), failed);
}

void TstOrderOutcome::partners_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("isPartner");
    QTest::addColumn<QString>("shown");

    QTest::newRow("install of a download") << "[COPY]Missing.vzk=01/01/2025 08:01" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
                                           << true << "not run, dropped with its download";
    QTest::newRow("sending of an upload") << "[SAVE]*.prm=01/01/2025 08:01" << "[UPLOAD]*.prm=01/01/2025 08:01" << true
                                          << "not run, dropped with its upload";
    QTest::newRow("another target") << "[COPY]Thema.vzk=01/01/2025 08:01" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
                                    << false << "";
    QTest::newRow("another date") << "[COPY]Missing.vzk=01/01/2025 08:02" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01"
                                  << false << "";
    QTest::newRow("a download has no partner of its kind")
        << "[SAVE]Missing.vzk=01/01/2025 08:01" << "[DOWNLOAD]Missing.vzk=01/01/2025 08:01" << false << "";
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
        const OrderOutcome o = OrderOutcome::droppedWithOrder(order);
        QCOMPARE(o.text(), shown);
        QVERIFY(!o.failed());
    }
}

void TstOrderOutcome::ignoredSection()
{
    QCOMPARE(OrderOutcome::ignoredSection(QStringLiteral("SECTION IGNORED [COPY]")), QStringLiteral("[COPY]"));
    QCOMPARE(OrderOutcome::ignoredSection(QStringLiteral("SECTION IGNORED [DOWNLOAD] ")), QStringLiteral("[DOWNLOAD] "));
    QVERIFY(OrderOutcome::ignoredSection(QStringLiteral("DOWNLOAD file common.ini OK")).isEmpty());
}

QTEST_GUILESS_MAIN(TstOrderOutcome)
#include "tst_orderoutcome.moc"
