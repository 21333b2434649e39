// EVA-DTS event files: the byte layout against a fixture made outside this code, the CRC,
// and the counter that names the files.
#include "clock.h"
#include "evadtswriter.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

// Checks the event writer against a stored file, known checksums and its saved counter. For each
// test and data row, init provides a fresh sandbox and a fixed clock, so written bytes can be
// compared exactly; cleanup lets the clock go again. The counter tests follow one number from the
// counter file, through the name of the event file, to the successor saved back. Messages of the
// writer land in m_log, which shows whether a bad counter was reported.
class TestEvaDts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void crc_data();
    void crc();
    void fixture();
    void lowerCaseCodeUpperCased();
    void failureState();
    void firstEventAfterFreshInstall();
    void counter_data();
    void counter();
    void unwritableEventsFolderStillAdvances();

private:
    QString eventPath(const QString &number) const
    {
        return EvaDtsWriter::eventsFolder() + QLatin1Char('/') + number + QStringLiteral(".evadts");
    }
    QStringList m_log;
};

void TestEvaDts::init()
{
    TestEnvironment::current().freshRoot();
    QDir().mkpath(EvaDtsWriter::eventsFolder());
    QDir().mkpath(QFileInfo(EvaDtsWriter::counterFile()).absolutePath());
    // This moment has to agree with the fixture eiv_1-ok-260314-092653, that is 26-03-14 at
    // 09:26:53; another time breaks the byte comparison.
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    m_log.clear();
}

void TestEvaDts::cleanup()
{
    Clock::reset();
}

// BB3D is the well-known check value of CRC-16/ARC, which starts from 0, hence 0000 for no text.
// In the last row the euro sign does not fit one byte and enters the sum as 0: the bytes are 41 00
// 42.
void TestEvaDts::crc_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("crc");
    QTest::newRow("check value") << QStringLiteral("123456789") << QStringLiteral("BB3D");
    QTest::newRow("empty") << QString() << QStringLiteral("0000");
    QTest::newRow("one byte") << QStringLiteral("A") << QStringLiteral("30C0");
    QTest::newRow("beyond one byte counts as 0") << QStringLiteral("A\u20ACB") << QStringLiteral("25D0");
}

void TestEvaDts::crc()
{
    QFETCH(QString, text);
    QFETCH(QString, crc);
    QCOMPARE(EvaDtsWriter::getCRC16(text), crc);
}

// A writer that has not loaded a number starts at 000000, so that is the file to read.
void TestEvaDts::fixture()
{
    EvaDtsWriter writer;
    writer.writeEVA(QStringLiteral("EIV_1"), true);
    const QString fixture = TestEnvironment::sourceDir()
                            + QStringLiteral("/tests/launcher/data/eiv_1-ok-260314-092653.evadts");
    QCOMPARE(TestFiles::read(eventPath(QStringLiteral("000000"))), TestFiles::read(fixture));
}

void TestEvaDts::lowerCaseCodeUpperCased()
{
    EvaDtsWriter writer;
    writer.writeEVA(QStringLiteral("eiv_1"), true);
    const QString fixture = TestEnvironment::sourceDir()
                            + QStringLiteral("/tests/launcher/data/eiv_1-ok-260314-092653.evadts");
    QCOMPARE(TestFiles::read(eventPath(QStringLiteral("000000"))), TestFiles::read(fixture));
}

void TestEvaDts::failureState()
{
    const QByteArray file = EvaDtsWriter::eventFile(QStringLiteral("EIV_2"), false, Clock::now());
    QVERIFY(file.contains("\r\nEA2*EIV_2****1\r\nGE85*"));
    QVERIFY(file.endsWith("\r\nDXE*1*1"));
    // The checksum covers the bytes from ST* up to, but not including, the GE85 tag. Its four hex
    // digits follow the five characters of that tag, hence tag + 5. Latin-1 turns each byte into
    // one character, so the same bytes are summed again.
    const int body = file.indexOf("ST*");
    const int tag = file.indexOf("GE85*");
    QCOMPARE(file.mid(tag + 5, 4),
             EvaDtsWriter::getCRC16(QString::fromLatin1(file.mid(body, tag - body))).toLatin1());
}

void TestEvaDts::firstEventAfterFreshInstall()
{
    EvaDtsWriter writer;
    // There is no counter file yet, and loading must settle on zero.
    writer.loadNumber();
    QCOMPARE(writer.evaNumber(), QStringLiteral("000000"));
    writer.writeEVA(QStringLiteral("EIV_2"), true);
    QVERIFY(QFileInfo::exists(eventPath(QStringLiteral("000000"))));
    QCOMPARE(TestFiles::read(EvaDtsWriter::counterFile()), QByteArray("000001"));
}

// The saved text names the next event as it stands, without its line end: 7 gives 7.evadts, while
// the successor 7 + 1 is padded to 000008. Padding never cuts, so 999999 is followed by 1000000.
// Unusable content restarts at 000000 and is logged once.
void TestEvaDts::counter_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<bool>("logged");
    QTest::newRow("plain") << QByteArray("000041") << QStringLiteral("000041") << QByteArray("000042") << false;
    QTest::newRow("width is a minimum") << QByteArray("999999") << QStringLiteral("999999")
                                        << QByteArray("1000000") << false;
    QTest::newRow("short") << QByteArray("7\n") << QStringLiteral("7") << QByteArray("000008") << false;
    // Only digits may name an event file.
    QTest::newRow("not a number") << QByteArray("abc") << QStringLiteral("000000") << QByteArray("000001") << true;
    QTest::newRow("path in counter") << QByteArray("../../x") << QStringLiteral("000000")
                                     << QByteArray("000001") << true;
    QTest::newRow("signed") << QByteArray("-5") << QStringLiteral("000000") << QByteArray("000001") << true;
    QTest::newRow("empty") << QByteArray("") << QStringLiteral("000000") << QByteArray("000001") << true;
}

void TestEvaDts::counter()
{
    QFETCH(QByteArray, saved);
    QFETCH(QString, first);
    QFETCH(QByteArray, next);
    QFETCH(bool, logged);
    TestFiles::write(EvaDtsWriter::counterFile(), saved);
    EvaDtsWriter writer({[this](const QString &t) { m_log << t; }});
    writer.loadNumber();
    QCOMPARE(writer.evaNumber(), first);
    QCOMPARE(m_log.size(), logged ? 1 : 0);
    writer.writeEVA(QStringLiteral("EIV_1"), true);
    QVERIFY(QFileInfo::exists(eventPath(first)));
    QCOMPARE(TestFiles::read(EvaDtsWriter::counterFile()), next);
    // Hidden files are counted too, so a temporary file left beside the event would show.
    QCOMPARE(QDir(EvaDtsWriter::eventsFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestEvaDts::unwritableEventsFolderStillAdvances()
{
    // A file where the folder should be: nothing can be written there, not even by root.
    QDir(EvaDtsWriter::eventsFolder()).removeRecursively();
    TestFiles::write(EvaDtsWriter::eventsFolder(), "not a folder");
    EvaDtsWriter writer;
    writer.writeEVA(QStringLiteral("EIV_1"), false);
    // The number moves on although no event file was written, so a failed event uses up its
    // number.
    QCOMPARE(writer.evaNumber(), QStringLiteral("000001"));
    QCOMPARE(TestFiles::read(EvaDtsWriter::counterFile()), QByteArray("000001"));
    writer.writeEVA(QStringLiteral("EIV_1"), false);
    QCOMPARE(TestFiles::read(EvaDtsWriter::counterFile()), QByteArray("000002"));
}

VM_TEST_MAIN(TestEvaDts)
#include "tst_evadts.moc"
