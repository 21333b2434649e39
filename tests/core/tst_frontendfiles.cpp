// The small files the front end owns: identity file, signal file and the safe writer.
#include "configini.h"
#include "configpaths.h"
#include "identityfile.h"
#include "locations.h"
#include "ownedfile.h"
#include "recordmerge.h"
#include "serialzelvo.h"
#include "signalfile.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

namespace {
// A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
// carries on. The file is flushed and closed when f goes out of scope, so the code under test sees
// the full content.
void writeRaw(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
// expected content fails with a readable reason.
QByteArray readRaw(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}
}

class TestFrontendFiles : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and again for each data row, so files, links
    // and permissions left by one case cannot reach the next. Tests that write straight into
    // Locations::zelvo() create no folder themselves and rely on this call.
    void init() { TestEnvironment::current().freshRoot(); }

    void btNameFromFirstLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The prefix is matched with its case and may stand anywhere in the line; what follows it
        // becomes the name. A prefix with nothing after it still yields the "BT NAME: " label,
        // while a line without the prefix yields an empty string.
        QTest::newRow("prefix and digits") << "PRETTY_HOSTNAME=MORVANE_0042" << "BT NAME: 0042";
        QTest::newRow("prefix alone") << "PRETTY_HOSTNAME=MORVANE_" << "BT NAME: ";
        QTest::newRow("text before the prefix") << "xx PRETTY_HOSTNAME=MORVANE_12" << "BT NAME: 12";
        QTest::newRow("no prefix") << "PRETTY_HOSTNAME=OTHER_12" << "";
        QTest::newRow("prefix in other case") << "pretty_hostname=morvane_12" << "";
        QTest::newRow("empty") << "" << "";
    }
    void btNameFromFirstLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(IdentityFile::btNameFromMachineInfoLine(line), expected);
    }

    void btNameReadsOnlyTheFirstLine()
    {
        const QString path = TestEnvironment::current().root() + "/machine-info";
        // The name is present, but on the second line, so it must not be found. A missing file
        // gives the same empty result as a file without a name.
        writeRaw(path, "FOO=1\nPRETTY_HOSTNAME=MORVANE_0042\n");
        QCOMPARE(IdentityFile::btNameFromMachineInfo(path), QString());
        writeRaw(path, "PRETTY_HOSTNAME=MORVANE_77\nPRETTY_HOSTNAME=MORVANE_88\n");
        QCOMPARE(IdentityFile::btNameFromMachineInfo(path), QStringLiteral("BT NAME: 77"));
        QCOMPARE(IdentityFile::btNameFromMachineInfo(path + ".missing"), QString());
    }

    void identityContent_data()
    {
        QTest::addColumn<QString>("bt");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QByteArray>("expected");
        // Empty parts add no line, and the content never ends with a line break: the separator
        // comes before each added part.
        QTest::newRow("code and version only") << "" << "" << QByteArray("JQV7104;0.1.2.8");
        QTest::newRow("with name") << "BT NAME: 0042" << "" << QByteArray("JQV7104;0.1.2.8\nBT NAME: 0042");
        QTest::newRow("name and firmware") << "BT NAME: 1" << "FW 1.2"
                                           << QByteArray("JQV7104;0.1.2.8\nBT NAME: 1\nFW 1.2");
    }
    void identityContent()
    {
        QFETCH(QString, bt);
        QFETCH(QString, firmware);
        QFETCH(QByteArray, expected);
        QCOMPARE(IdentityFile::content(bt, firmware), expected);
    }

    void identityWriteNeedsItsFolder()
    {
        // The parent folder does not exist, so write has to report false and leave no file behind.
        const QString missing = Locations::home() + "/nowhere/ZELVO/applicazione.txt";
        QVERIFY(!IdentityFile::write(missing, QString()));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void signalRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        // The whole first line must be a number that fits an int. Thus 12ab gives 0 rather than
        // 12, and the overflowing value gives 0 as well. A result of 0 therefore does not tell a
        // stored zero from bad content.
        QTest::newRow("code") << QByteArray("11") << 11;
        QTest::newRow("code with line end") << QByteArray("45\n") << 45;
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("letters") << QByteArray("abc") << 0;
        QTest::newRow("digits then letters") << QByteArray("12ab") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("only the first line") << QByteArray("13\n70") << 13;
        QTest::newRow("huge number") << QByteArray("99999999999999999999") << 0;
    }
    void signalRead()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        writeRaw(SignalFile::path(), content);
        QCOMPARE(SignalFile::read(), expected);
    }

    void signalMissingReadsZero()
    {
        QFile::remove(SignalFile::path());
        QCOMPARE(SignalFile::read(), 0);
        // Since read returns 0 here too, readable is what reveals that the file is missing.
        QVERIFY(!SignalFile::readable());
    }

    void signalWriteReplacesContent()
    {
        // The old content is longer than the new one on purpose: overwriting without truncation
        // would leave 22345.
        writeRaw(SignalFile::path(), "12345");
        QVERIFY(SignalFile::write(22));
        QCOMPARE(readRaw(SignalFile::path()), QByteArray("22"));
        QCOMPARE(SignalFile::read(), 22);
    }

    void ownedFilesAreNotWorldWritable()
    {
        const QString path = Locations::zelvo() + "/owned.txt";
        writeRaw(path, "old");
        // This grants every read, write and execute bit, so the check below proves that the write
        // sets its own permissions instead of keeping those of the old file.
        QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
        QVERIFY(OwnedFile::write(path, "new"));
        QCOMPARE(readRaw(path), QByteArray("new"));
        QCOMPARE(QFileInfo(path).permissions(), OwnedFile::kDataPermissions);
        QVERIFY(!(QFileInfo(path).permissions() & QFileDevice::WriteOther));
    }

    void ownedFileReplacesLinkWithoutFollowingIt()
    {
        const QString victim = TestEnvironment::current().root() + "/victim.conf";
        writeRaw(victim, "precious");
        const QString path = Locations::zelvo() + "/signal.txt";
        QVERIFY(QFile::link(victim, path));
        // The link's target does hold these bytes, so only the link itself can make this false.
        QVERIFY(!OwnedFile::hasContent(path, "precious")); // a link is never "the file"
        QVERIFY(SignalFile::write(50));
        QCOMPARE(readRaw(victim), QByteArray("precious"));
        // readRaw follows links, so this check is needed to show that the 50 is stored in a
        // regular file at the path.
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(readRaw(path), QByteArray("50"));
    }

    void ownedFileLeavesNoTemporaryFiles()
    {
        const QString path = Locations::zelvo() + "/x.txt";
        for (int i = 0; i < 3; ++i)
            QVERIFY(OwnedFile::write(path, QByteArray::number(i)));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // be caught. The exact match requires that nothing else lies in the folder.
        QCOMPARE(QDir(Locations::zelvo()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"x.txt"});
    }

    void ownedFileHasContent()
    {
        const QString path = Locations::zelvo() + "/tool";
        QVERIFY(!OwnedFile::hasContent(path, "abc"));
        writeRaw(path, "abc");
        QVERIFY(OwnedFile::hasContent(path, "abc"));
        // One probe differs at equal length and the other merely starts with the file's content,
        // so neither a size check nor a prefix check would pass both.
        QVERIFY(!OwnedFile::hasContent(path, "abd"));
        QVERIFY(!OwnedFile::hasContent(path, "abcd"));
    }
    // Every writer of the front end's files, with a link planted at its path and umask 0 (as
    // root under the launcher): the record merge replaces the link with a 0644 file of its own
    // records; the log append and the Config.ini rewrite leave the link alone. The link's
    // target is never read into our file nor touched.
    void writersNeverFollowLinks_data()
    {
        // The number selects the case in the switch of the test. An empty written value means that
        // the writer must refuse and leave the link in place.
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("machinePath");
        QTest::addColumn<QByteArray>("written"); // empty: the link stays
        QTest::newRow("serial log append") << 0 << "/home/pc/ZELVO/LOG/logSerial.csv" << QByteArray();
        QTest::newRow("Config.ini rewrite") << 1 << ConfigPaths::full(ConfigPaths::configPath()) << QByteArray();
        QTest::newRow("washing records") << 2 << "/home/pc/ZELVO/LOG/Lavaggi.csv" << QByteArray("01/02/24 10:00\n");
    }
    void writersNeverFollowLinks()
    {
        QFETCH(int, writer);
        QFETCH(QString, machinePath);
        QFETCH(QByteArray, written);
        const QString victim = TestEnvironment::current().root() + "/victim.conf";
        writeRaw(victim, "precious\n");
        // Owner-only access differs from the mode the writers give their own files, so a
        // permission change made through the link would show up.
        QFile::setPermissions(victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QString path = Locations::path(machinePath);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(QFile::link(victim, path));
        // With umask 0 the mode of a new file depends on the writer alone; a usual umask would
        // hide a mode that is too wide. The mask belongs to the whole process, so it is restored
        // before the checks, because a failing QCOMPARE returns at once.
        const mode_t saved = ::umask(0);
        switch (writer) {
        // The braces limit the object's scope: it is destroyed before the checks, and the later
        // case labels do not jump past its initialisation.
        case 0: {
            SerialZelvo link;
            link.saveLogFile(QStringLiteral("line"));
            break;
        }
        case 1:
            ConfigIni::writeVZK(3);
            break;
        case 2:
            RecordMerge::mergeIntoFile(path, {QStringLiteral("01/02/24 10:00")});
            break;
        }
        ::umask(saved);
        QCOMPARE(readRaw(victim), QByteArray("precious\n"));
        // Qt also reports the current user's own access, so the two owner bits set above read back
        // together with the matching user bits.
        QCOMPARE(QFileInfo(victim).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadUser | QFileDevice::WriteUser);
        if (!written.isEmpty()) {
            QVERIFY(!QFileInfo(path).isSymLink());
            // Exactly one record is expected; had the merge read its old records through the link,
            // "precious" could appear here.
            QCOMPARE(readRaw(path), written);
            QCOMPARE(QFileInfo(path).permissions(), OwnedFile::kDataPermissions);
        } else {
            QVERIFY(QFileInfo(path).isSymLink());
        }
    }

    // Files made under umask 0 are not world-writable: a log created by an append, a
    // rewritten Config.ini.
    void configRewriteIsNotWorldWritable()
    {
        const QString path = Locations::path(ConfigPaths::full(ConfigPaths::configPath()));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // Six flags stand on the fifth line. writeVZK(2) keeps the first two True and turns the
        // other four False, while the four lines before them stay as they were.
        writeRaw(path, "30\n0\n0\n0\nTrue;True;True;True;True;True\n");
        const mode_t saved = ::umask(0);
        QVERIFY(ConfigIni::writeVZK(2));
        ::umask(saved);
        QCOMPARE(readRaw(path), QByteArray("30\n0\n0\n0\nTrue;True;False;False;False;False\n"));
        QCOMPARE(QFileInfo(path).permissions(), OwnedFile::kDataPermissions);
    }

    void appendCreatesPrivateEnoughFile()
    {
        const QString path = Locations::path("/home/pc/ZELVO/LOG/logSerial.csv");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        const mode_t saved = ::umask(0);
        SerialZelvo link;
        link.saveLogFile(QStringLiteral("first"));
        // The first call creates the file and the second appends to it, each ending its line. The
        // mode is checked after both, so the append must not widen it either.
        link.saveLogFile(QStringLiteral("second"));
        ::umask(saved);
        QCOMPARE(readRaw(path), QByteArray("first\nsecond\n"));
        QCOMPARE(QFileInfo(path).permissions(), OwnedFile::kDataPermissions);
    }
};

VM_TEST_MAIN(TestFrontendFiles)
#include "tst_frontendfiles.moc"
