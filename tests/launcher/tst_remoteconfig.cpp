// The remote-management settings as the launcher reads them, and their install from a key:
// the mode by line, the time zone (applied only when asked and only when it is a zone name),
// file modes and what the install clears or keeps.
#include "locations.h"
#include "knownhosts.h"
#include "remoteconfig.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Builds one configuration file, a line to a setting, for the launcher's parser to read. Six lines
// are fixed, so a protocol line becomes the seventh, its port the eighth and a zone line the
// ninth. The position matters as much as the text, because the mode is read by line.
QByteArray cfg(const QString &server, const QString &protocolLine, const QString &zoneLine = QString())
{
    QStringList lines{"Server;" + server, "User;pc", "Password;s3cr3t-pw", "Path;/orders", "Machine;M1",
                      "Time;10"};
    // A null protocol leaves out both lines and ends the file after six. The test is isNull and
    // not isEmpty, so an empty but non-null string would still add a line.
    if (!protocolLine.isNull())
        lines << protocolLine << "Port;21";
    if (!zoneLine.isNull())
        lines << zoneLine;
    return lines.join('\n').toUtf8() + '\n';
}

struct Recorded
{
    QStringList log, status;
    // The callbacks capture this object, so a Recorded must outlive the report made from it. The
    // tests hold it as a local for the whole call.
    KeyJobReport report()
    {
        KeyJobReport r;
        r.log = [this](const QString &t) { log << t; };
        r.status = [this](const QString &t) { status << t; };
        return r;
    }
};

} // namespace

class TestRemoteConfig : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before each test and before each row of a data-driven one, so a
    // configuration written by one row is gone for the next.
    void init()
    {
        TestEnvironment::current().freshRoot();
        TestEnvironment::current().runner().clear();
    }

    void mode_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("mode");
        QTest::newRow("empty server") << cfg("", "Protocol;SFTP") << 0;
        QTest::newRow("server without separator") << QByteArray("Server\nx\n") << 0;
        QTest::newRow("SFTP") << cfg("ftp.example", "Protocol;SFTP") << 2;
        QTest::newRow("sftp") << cfg("ftp.example", "Protocol;sftp") << 2;
        QTest::newRow("ftp") << cfg("ftp.example", "Protocol;ftp") << 1;
        // A named protocol other than sftp gives 1, the same as ftp. Only sftp, in either case,
        // gives 2 in these rows.
        QTest::newRow("none") << cfg("ftp.example", "Protocol;none") << 1;
        // The seventh line is there but has no value after a semicolon, so the mode passed in
        // comes back.
        QTest::newRow("no separator keeps") << cfg("ftp.example", "Protocol") << 7;
        QTest::newRow("fewer than 7 lines") << cfg("ftp.example", QString()) << 7;
        // A carriage return left on the value would make it "sftp\r", which is not the name that
        // gives 2.
        QTest::newRow("crlf lines") << cfg("ftp.example", "Protocol;sftp").replace("\n", "\r\n") << 2;
    }
    void mode()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, mode);
        TestFiles::write(RemoteConfig::path(), content);
        // 7 stands for "whatever the launcher held": an unchanged mode shows as 7.
        QCOMPARE(RemoteConfig::parse(RemoteConfig::path(), 7).remoteMode, mode);
    }

    // With nothing to read, the mode passed in is the answer. Two different values, 1 and then 2,
    // show that it is handed back and is not a fixed default.
    void missingFileKeepsMode()
    {
        QCOMPARE(RemoteConfig::parse(RemoteConfig::path(), 1).remoteMode, 1);
        QDir().mkpath(RemoteConfig::path()); // a folder in its place
        QCOMPARE(RemoteConfig::parse(RemoteConfig::path(), 2).remoteMode, 2);
    }

    void timeZone_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<bool>("applied");
        QTest::newRow("applied") << "Europe/Rome" << true << true;
        QTest::newRow("not asked") << "Europe/Rome" << false << false;
        QTest::newRow("offset zone") << "Etc/GMT+1" << true << true;
        QTest::newRow("option") << "-r" << true << false;
        QTest::newRow("blank") << "Europe/ Rome" << true << false;
        QTest::newRow("dots") << "../../etc/x" << true << false;
        QTest::newRow("shell") << "x$(reboot)" << true << false;
        // The string is empty but not null, so cfg() still writes the line, as "TimeZone;" with no
        // value.
        QTest::newRow("empty") << "" << true << false;
    }
    void timeZone()
    {
        QFETCH(QString, zone);
        QFETCH(bool, apply);
        QFETCH(bool, applied);
        TestFiles::write(RemoteConfig::path(), cfg("ftp.example", "Protocol;ftp", "TimeZone;" + zone));
        Recorded rec;
        QCOMPARE(RemoteConfig::parserCFG(apply, 1, rec.report()), 1);
        // The zone is set before the hardware clock command runs. A refused zone must leave the
        // list empty, so the second command may not run alone either.
        const QStringList expected = applied ? QStringList{"sudo timedatectl set-timezone " + zone, "sudo hwclock"}
                                             : QStringList{};
        QCOMPARE(TestEnvironment::current().runner().lines(), expected);
        // There are three outcomes for the log: an applied zone is named, a refused one is
        // reported without its text, and an empty or unrequested one is passed over in silence.
        if (applied)
            QCOMPARE(rec.log, QStringList{"New TimeZone " + zone});
        else if (apply && !zone.isEmpty())
            QCOMPARE(rec.log, QStringList{"TimeZone ignored: not a valid zone name"});
        else
            QVERIFY(rec.log.isEmpty());
    }

    // Both keys hold the same file name and are installed in list order, so the second overwrites
    // the first. The result 2 is the mode of the second key's SFTP line, although 1 was passed in.
    void installFromKey()
    {
        const QString a = Locations::path("/media/pc/A/Remote.cfg");
        const QString b = Locations::path("/media/pc/B/Remote.cfg");
        TestFiles::write(a, cfg("first.example", "Protocol;ftp"));
        TestFiles::write(b, cfg("second.example", "Protocol;SFTP"));
        TestFiles::write(RemoteConfig::workFolder() + "/iniEseguito.ini", "done orders");
        Recorded rec;
        QCOMPARE(RemoteConfig::installTapped("Remote.cfg", {a, b}, 1, rec.report()), 2);
        QCOMPARE(TestFiles::read(RemoteConfig::path()), cfg("second.example", "Protocol;SFTP"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(RemoteConfig::path()).constData(), &st), 0);
        // The file holds a password, so group and others get no rights at all.
        QCOMPARE(st.st_mode & 0777, 0600u);
        QVERIFY(QFileInfo(RemoteConfig::workFolder()).isDir());
        // The work folder stays but loses the record of done orders. The configuration was read
        // back just above, so it must lie outside this folder.
        QVERIFY(QDir(RemoteConfig::workFolder()).isEmpty());
        // One opening message is followed by a pair for each key. The file name is joined to the
        // text without a space.
        QCOMPARE(rec.status, QStringList({"UPDATE Remote Configure...", "UPDATE Remote ConfigureRemote.cfg",
                                          "UPDATE Remote Configure OK", "UPDATE Remote ConfigureRemote.cfg",
                                          "UPDATE Remote Configure OK"}));
        for (const QString &line : rec.log)
            QVERIFY(!line.contains("s3cr3t"));
    }

    void knownHostsBesideTheConfigurationAreAdded()
    {
        const QString a = Locations::path("/media/pc/RemoteFTP/Remote.cfg");
        TestFiles::write(a, cfg("srv.example", "Protocol;sftp"));
        // Of the four lines, only the new host may be added: one is a remark, one is already known
        // and one starts with a control byte. The literal is split after \x01 because the letters
        // of "bad" are hex digits and would be read as part of the escape.
        TestFiles::write(Locations::path("/media/pc/RemoteFTP/known_hosts"),
                         "# recorded by the technician\n[srv.example]:2222 ssh-ed25519 AAAAnew\n"
                         "old.example ssh-ed25519 AAAAold\n\x01" "bad\n");
        TestFiles::write(KnownHosts::path(), "old.example ssh-ed25519 AAAAold\n");
        Recorded rec;
        QCOMPARE(RemoteConfig::installTapped("Remote.cfg", {a}, 1, rec.report()), 2);
        QCOMPARE(TestFiles::read(KnownHosts::path()),
                 QByteArray("old.example ssh-ed25519 AAAAold\n[srv.example]:2222 ssh-ed25519 AAAAnew\n"));
        // Outside the folder that the install empties.
        QVERIFY(!KnownHosts::path().startsWith(RemoteConfig::workFolder()));
        QVERIFY(rec.log.contains("UPDATE known_hosts From USB"));
    }

    void failedCopyKeepsEverything()
    {
        TestFiles::write(RemoteConfig::path(), cfg("old.example", "Protocol;ftp"));
        TestFiles::write(RemoteConfig::workFolder() + "/iniEseguito.ini", "done orders");
        // This path is not written, so the copy has no source. The old configuration, the record
        // of done orders and the mode 1 must all survive, which means nothing may be cleared
        // before the copy has succeeded.
        const QString gone = Locations::path("/media/pc/A/Remote.cfg");
        Recorded rec;
        QCOMPARE(RemoteConfig::installTapped("Remote.cfg", {gone}, 1, rec.report()), 1);
        QCOMPARE(rec.status.last(), QStringLiteral("UPDATE Remote Configure ERROR"));
        QCOMPARE(TestFiles::read(RemoteConfig::path()), cfg("old.example", "Protocol;ftp"));
        QCOMPARE(TestFiles::read(RemoteConfig::workFolder() + "/iniEseguito.ini"), QByteArray("done orders"));
        QVERIFY(TestEnvironment::current().runner().lines().isEmpty());
    }
};

VM_TEST_MAIN(TestRemoteConfig)
#include "tst_remoteconfig.moc"
