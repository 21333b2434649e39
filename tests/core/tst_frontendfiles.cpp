// The small files the front end owns: identity file, signal file and the safe writer.
#include "identityfile.h"
#include "locations.h"
#include "ownedfile.h"
#include "signalfile.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {
void writeRaw(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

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
    void init() { TestEnvironment::current().freshRoot(); }

    void btNameFromFirstLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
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
        const QString missing = Locations::home() + "/nowhere/ZELVO/applicazione.txt";
        QVERIFY(!IdentityFile::write(missing, QString()));
        QVERIFY(!QFileInfo::exists(missing));
    }

    void signalRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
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
        QVERIFY(!SignalFile::readable());
    }

    void signalWriteReplacesContent()
    {
        writeRaw(SignalFile::path(), "12345");
        QVERIFY(SignalFile::write(22));
        QCOMPARE(readRaw(SignalFile::path()), QByteArray("22"));
        QCOMPARE(SignalFile::read(), 22);
    }

    void ownedFilesAreNotWorldWritable()
    {
        const QString path = Locations::zelvo() + "/owned.txt";
        writeRaw(path, "old");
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
        QVERIFY(!OwnedFile::hasContent(path, "precious")); // a link is never "the file"
        QVERIFY(SignalFile::write(50));
        QCOMPARE(readRaw(victim), QByteArray("precious"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(readRaw(path), QByteArray("50"));
    }

    void ownedFileLeavesNoTemporaryFiles()
    {
        const QString path = Locations::zelvo() + "/x.txt";
        for (int i = 0; i < 3; ++i)
            QVERIFY(OwnedFile::write(path, QByteArray::number(i)));
        QCOMPARE(QDir(Locations::zelvo()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"x.txt"});
    }

    void ownedFileHasContent()
    {
        const QString path = Locations::zelvo() + "/tool";
        QVERIFY(!OwnedFile::hasContent(path, "abc"));
        writeRaw(path, "abc");
        QVERIFY(OwnedFile::hasContent(path, "abc"));
        QVERIFY(!OwnedFile::hasContent(path, "abd"));
        QVERIFY(!OwnedFile::hasContent(path, "abcd"));
    }
};

VM_TEST_MAIN(TestFrontendFiles)
#include "tst_frontendfiles.moc"
