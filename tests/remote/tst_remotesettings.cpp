// Remote.cfg as the remote forms read and write it, the fields' input filter, the rolling
// logs and the payment settings file: plain classes, no window.
#include "atomicfile.h"
#include "clock.h"
#include "locations.h"
#include "paymentsettings.h"
#include "remoteinputfilter.h"
#include "remotesettings.h"
#include "rollinglog.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QtTest>

// Checks the classes behind the remote forms by running them on real files below a test root and
// comparing the resulting members, bytes or flags. Qt Test runs each private slot as a test, and
// one whose name has a partner ending in _data runs once per row of that partner's table. The
// tests share no members. What they have in common is the file tree that paths are resolved
// against, and it is renewed before each run. Most file tests write an input, call the class under
// test, then look at the result on disk or in memory.
class TestRemoteSettings : public QObject
{
    Q_OBJECT

    QString cfg() const { return Locations::path("/home/pc/ZELVO/Remote.cfg"); }

private slots:
    // Qt Test calls init before every test function and again before every data row, so a row
    // never meets the files of the one before. The missing-file test depends on this, because
    // other tests write the same Remote.cfg.
    void init() { TestEnvironment::current().freshRoot(); }

    void readsByPosition_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("defaultPort");
        QTest::addColumn<QStringList>("expected"); // host, subPath, user, password, path, machine, interval, protocol, port
        // A value ends at the second semicolon, so "p w;x" gives "p w". The interval is minutes in
        // the file and milliseconds in the member: 10 * 60 * 1000 = 600000.
        QTest::newRow("eight lines, no final line end")
            << QByteArray("Server;srv.example\nUser;u1\nPassword;p w;x\nPath;orders\nMachine;M1\nUpdateTime;10\n"
                          "Protocol;sftp\nPortNumber;2222")
            << 22 << QStringList{"srv.example", "", "u1", "p w", "orders", "M1", "600000", "sftp", "2222"};
        // Only the first folder after the host is kept, so "deeper" is dropped. "Password;" has a
        // separator and therefore sets an empty password instead of keeping the old one. The
        // interval "x" becomes 0, and port 0 falls back to the default, 21.
        QTest::newRow("host, folder and sub-folder; CRLF")
            << QByteArray("Server;h/up/deeper\r\nUser;u\r\nPassword;\r\nPath;p\r\nMachine;M 2\r\nUpdateTime;x\r\n"
                          "Protocol;FTP\r\nPortNumber;0\r\n")
            << 21 << QStringList{"h", "up", "u", "", "p", "M 2", "0", "FTP", "21"};
        // Lines that are absent leave their members alone. That includes the port, which stays 99
        // and does not take the default 22.
        QTest::newRow("only a server line") << QByteArray("Server;only\n") << 22
                                           << QStringList{"only", "", "keep", "keep", "keep", "keep", "7", "keep", "99"};
        // The labels differ from the usual ones and the values still land, since the position of a
        // line decides its member. The port "abc" is no number, so the default 22 is used.
        QTest::newRow("ninth and later lines ignored")
            << QByteArray("S;a\nU;b\nP;c\nD;d\nM;e\nT;1\nPr;p\nPo;abc\nZone;Europe/Rome\nX;y") << 22
            << QStringList{"a", "", "b", "c", "d", "e", "60000", "p", "22"};
        // Without a semicolon the member keeps its value, with one exception: a port line that is
        // present but has no value gives the default 22, not the earlier 99.
        QTest::newRow("lines without a value keep the members")
            << QByteArray("Server;h\nUser\nPassword\nPath\nMachine\nUpdateTime\nProtocol\nPortNumber") << 22
            << QStringList{"h", "", "keep", "keep", "keep", "keep", "7", "keep", "22"};
        // Refusing the machine name does not undo the rest: host, user, password and path from the
        // same file are still taken.
        QTest::newRow("machine name with a path is refused")
            << QByteArray("Server;h\nU;u\nP;p\nD;d\nMachine;../../etc/x\n") << 22
            << QStringList{"h", "", "u", "p", "d", "keep", "7", "keep", "99"};
    }
    void readsByPosition()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, defaultPort);
        QFETCH(QStringList, expected);
        TestFiles::write(cfg(), file);
        RemoteSettings s;
        // Marker values that differ from what the files hold, so a member that was left alone can
        // be told from one that was set.
        s.userName = s.password = s.remotePath = s.machineName = s.protocol = "keep";
        s.updateInterval = 7;
        s.portNumber = 99;
        const RemoteSettings::Seen seen = s.read(cfg(), defaultPort);
        QVERIFY(seen.read);
        // The order must match the expected column. Numbers are turned into text so that one list
        // comparison covers all nine members.
        const QStringList got{s.serverHost, s.serverSubPath, s.userName, s.password, s.remotePath, s.machineName,
                              QString::number(s.updateInterval), s.protocol, QString::number(s.portNumber)};
        QCOMPARE(got, expected);
        // The expected flag is derived from the input: the file holding "../" is the one with the
        // refused name. A new row with another kind of refused name would need its own column
        // here.
        QCOMPARE(seen.machineRefused, file.contains("../"));
    }

    void missingFileKeepsEverything()
    {
        RemoteSettings s;
        s.serverHost = "old";
        QVERIFY(!s.read(cfg(), 22).read);
        QCOMPARE(s.serverHost, QStringLiteral("old"));
    }

    void saveWritesEightLines_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("sftp") << "sftp";
        QTest::newRow("FTP") << "FTP";
    }
    // Reads a file and saves it again with a new machine name and protocol. The result shows what
    // a round trip loses: the folder below "up", the Zone line and the final line end. The
    // interval goes back to minutes, 10 and not 600000.
    void saveWritesEightLines()
    {
        QFETCH(QString, word);
        TestFiles::write(cfg(), "Server;h/up/deep\nUser;u\nPassword;secret\nPath;p\nMachine;M1\nUpdateTime;10\n"
                                "Protocol;x\nPortNumber;2121\nZone;Europe/Rome\n");
        RemoteSettings s;
        s.read(cfg(), 22);
        QVERIFY(s.save(cfg(), "M2", word));
        QCOMPARE(TestFiles::read(cfg()),
                 QByteArray("Server;h/up\nUser;u\nPassword;secret\nPath;p\nMachine;M2\nUpdateTime;10\nProtocol;")
                     + word.toLatin1() + "\nPortNumber;2121");
        // The password is in it: root alone reads it.
        QCOMPARE(QFileInfo(cfg()).permissions(), AtomicFile::kSecretPermissions);
    }

    void saveReplacesALinkInsteadOfFollowingIt()
    {
        const QString target = Locations::path("/elsewhere.txt");
        TestFiles::write(target, "keep");
        // QFile::link does not create missing folders, so the parent has to exist first.
        QDir().mkpath(QFileInfo(cfg()).absolutePath());
        QVERIFY(QFile::link(target, cfg()));
        RemoteSettings s;
        QVERIFY(s.save(cfg(), "M", "sftp"));
        QCOMPARE(TestFiles::read(target), QByteArray("keep"));
        QVERIFY(!QFileInfo(cfg()).isSymLink());
    }

    void inputFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("unchanged");
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<QString>("text");
        QTest::newRow("same text re-entered") << "abc" << "abc" << true << false << "abc";
        QTest::newRow("letter") << "abcD" << "abc" << false << false << "abcD";
        QTest::newRow("blank, dash, underscore, digit") << "a -_9" << "a -_" << false << false << "a -_9";
        QTest::newRow("number sign removed") << "M1#" << "M1" << false << true << "M1";
        // The refused last character is removed throughout the text, so the earlier # goes too,
        // although it was already in the last accepted text.
        QTest::newRow("every occurrence of the refused character") << "a#b#" << "a#b" << false << true << "ab";
        QTest::newRow("accented letter") << QString("caf") + QChar(0xe9) << "caf" << false << true << "caf";
        QTest::newRow("Enter") << "M1\n" << "M1" << false << true << "M1";
        // The text ends in an allowed letter, and the slash in the middle is expected to stay. The
        // machine name check refuses the same "a/b".
        QTest::newRow("pasted text with a bad middle") << "a/b" << "" << false << false << "a/b";
        QTest::newRow("emptied") << "" << "x" << false << false << "";
        QTest::newRow("beyond Latin-1") << QString("a") + QChar(0x4e2d) << "a" << false << true << "a";
    }
    void inputFilter()
    {
        QFETCH(QString, field);
        QFETCH(QString, last);
        QFETCH(bool, unchanged);
        QFETCH(bool, rewrite);
        QFETCH(QString, text);
        const RemoteInputFilter::Result r = RemoteInputFilter::apply(field, last);
        QCOMPARE(r.unchanged, unchanged);
        QCOMPARE(r.rewrite, rewrite);
        QCOMPARE(r.text, text);
    }

    void machineNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "M1 north-2_b" << true;
        // An empty name counts as valid, so a caller that needs a name must test for that itself.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("control") << "a\tb" << false;
        QTest::newRow("too long") << QString(65, 'a') << false;
    }
    void machineNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(RemoteSettings::isValidMachineName(name), valid);
    }

    // Dates are day first, so 4 March gives 04/03/2026. The three formats differ in their
    // separators, and the text is added as it is: its semicolon is not escaped and its trailing
    // blank is not trimmed.
    void lineFormats()
    {
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(RollingLog::sessionLine(when, "A; b"), QStringLiteral("04/03/2026 05:06:07;A; b"));
        QCOMPARE(RollingLog::debugLine(when, "x"), QStringLiteral("04/03/2026 - 05:06:07: x"));
        QCOMPARE(RollingLog::paymentLine(when, "Save "), QStringLiteral("04/03/2026 - 05:06:07;Save "));
    }

    void rollsAtAThousandLines_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("firstDropped");
        QTest::newRow("empty") << 0 << 1 << false;
        QTest::newRow("999 grows to 1000") << 999 << 1000 << false;
        QTest::newRow("1000 stays") << 1000 << 1000 << true;
        // One line goes out for the one that comes in. A file already above the limit is not cut
        // down to 1000.
        QTest::newRow("longer file keeps its length") << 1200 << 1200 << true;
    }
    void rollsAtAThousandLines()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, firstDropped);
        const QString path = Locations::path("/home/pc/ZELVO/LOG/M1.csv");
        QStringList old;
        for (int i = 0; i < before; ++i)
            old << QStringLiteral("line %1").arg(i);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // With no earlier lines no file is written, so the "empty" row also covers an append that
        // has to create the log.
        if (before > 0)
            QVERIFY(RollingLog::writeLines(path, old));
        // Both behaviours: reading the file each time, and holding the lines in memory.
        const QString copy = path + ".mem";
        if (before > 0)
            QVERIFY(RollingLog::writeLines(copy, old));
        QVERIFY(RollingLog::appendReadingFile(path, "new"));
        QStringList memory = old;
        QVERIFY(RollingLog::appendInMemory(copy, memory, "new"));
        for (const QString &p : {path, copy}) {
            const QByteArray bytes = TestFiles::read(p);
            // The last line carries no line end. With one, the split below would yield an extra
            // empty item and the count would be one too high.
            QVERIFY(!bytes.endsWith('\n'));
            const QList<QByteArray> lines = bytes.split('\n');
            QCOMPARE(lines.size(), after);
            QCOMPARE(lines.last(), QByteArray("new"));
            if (before > 0)
                QCOMPARE(lines.first() == "line 0", !firstDropped);
        }
    }

    void unreadableLogIsLeftAsItIs()
    {
        // A folder where the log should be: the line is dropped, nothing is replaced.
        const QString path = Locations::path("/home/pc/ZELVO/LOG/M1.csv");
        QVERIFY(QDir().mkpath(path));
        QVERIFY(!RollingLog::appendReadingFile(path, "x"));
        QVERIFY(QFileInfo(path).isDir());
    }

    // Unlike the log files, this text ends every entry with a line end, the last one included. An
    // empty list gives an empty text.
    void newestFirst()
    {
        QCOMPARE(RollingLog::newestFirst({"a", "b", "c"}), QStringLiteral("c\nb\na\n"));
        QCOMPARE(RollingLog::newestFirst({}), QString());
    }

    void webpayKeepsTheServiceAddress_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no file") << QByteArray() << QByteArray("T1\nK1");
        QTest::newRow("two lines") << QByteArray("t\nk") << QByteArray("T1\nK1");
        QTest::newRow("address kept") << QByteArray("t\nk\nhttps://pay.example/api\n")
                                      << QByteArray("T1\nK1\nhttps://pay.example/api");
        QTest::newRow("CRLF and more lines") << QByteArray("t\r\nk\r\naddr\r\nmore")
                                             << QByteArray("T1\nK1\naddr\nmore");
    }
    // The two new values replace the first two old lines, and everything from the third line on is
    // carried over. Line ends become plain \n and the final one is dropped.
    void webpayKeepsTheServiceAddress()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, expected);
        QCOMPARE(PaymentSettings::compose({"T1", "K1"}, old), expected);
    }

    void qrSwitchIsLine21_data()
    {
        QTest::addColumn<QByteArray>("line21");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("on");
        QTest::newRow("true") << QByteArray("true") << 30 << true;
        QTest::newRow("TRUE") << QByteArray("TRUE") << 22 << true;
        QTest::newRow("True") << QByteArray("True") << 22 << true;
        QTest::newRow("false") << QByteArray("false") << 22 << false;
        // 21 lines have the indexes 0 to 20, so the switch line is never written and the missing
        // line counts as off.
        QTest::newRow("too short") << QByteArray("true") << 21 << false;
        // The value is compared without trimming, though upper and lower case are treated alike.
        QTest::newRow("padded") << QByteArray(" true") << 22 << false;
    }
    void qrSwitchIsLine21()
    {
        QFETCH(QByteArray, line21);
        QFETCH(int, lines);
        QFETCH(bool, on);
        QByteArray file;
        // The 21 counts from zero, so the switch is the twenty-second line of the file. The other
        // lines are filler.
        for (int i = 0; i < lines; ++i)
            file += (i == 21 ? line21 : QByteArray("x")) + "\n";
        TestFiles::write(PaymentSettings::configIniPath(), file);
        QCOMPARE(PaymentSettings::qrPaymentOn(), on);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated moc code has to be included
// after the class. Without that include the meta-object would be missing at link time.
VM_TEST_MAIN(TestRemoteSettings)
#include "tst_remotesettings.moc"
