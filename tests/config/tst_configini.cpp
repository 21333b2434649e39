/*
 * Checks how a settings file whose lines have meaning only by position is read into a settings
 * struct and how its language line is rewritten. Most tests take a full set of lines, change the
 * few they look at, then either write them to disk and read them back or hand them straight to the
 * parser. The disk tests share one file path below a test root that is renewed before each run, so
 * a test has to write its file before it reads. Line numbers in names and comments count from 0.
 */
#include "configini.h"
#include "locations.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// Path as the machine knows it. File access here goes through Locations::path first, while the
// reader is given this form, which is also the form its startup text shows.
const QString kPath = QStringLiteral("/home/pc/ZELVO/QMZ/Config/Config.ini");

// Creates the folder first, because the fresh root need not have one, and truncates, so a second
// call within a test replaces the earlier file. The line end also follows the last line.
void writeConfig(const QStringList &lines, const QByteArray &eol = "\n")
{
    const QString local = Locations::path(kPath);
    QDir().mkpath(QFileInfo(local).absolutePath());
    QFile f(local);
    // On failure this returns from the helper only; the calling test goes on, already marked as
    // failed.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString &line : lines)
        f.write(line.toLatin1() + eol);
}

// Opened without text translation, so a CR left in the file would show up in a comparison. A
// missing file and an empty one both give an empty array.
QByteArray readConfig()
{
    QFile f(Locations::path(kPath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 34 lines of a plausible file; tests change the lines they look at.
QStringList baseLines()
{
    QStringList lines;
    for (int i = 0; i < 34; ++i)
        lines << "False";
    lines[0] = "20";
    lines[4] = "True;True;True;True;True;True";
    lines[10] = "12";
    lines[11] = "3";
    return lines;
}

// Returns a path already mapped into the test root, so the reader can open it as its fallback.
// Being called as an argument, it has written the file before the read begins.
QString builtInStandIn()
{
    // The built-in copy, as it is embedded (CR LF, 24 lines).
    QStringList l{"30", "5", "False;False;False;False;False", "True", "True;True;True;True;True;True", "3",
                  "False", "False", "False", "False", "30", "5", "False"};
    QStringList sel;
    for (int i = 1; i <= 30; ++i)
        sel << QString::number(i);
    for (int i = 0; i < 70; ++i)
        sel << "OFF";
    l << sel.join(';') << "False" << "False" << "False" << "False" << "5" << "False;False;False;False;False;False";
    QStringList l20;
    for (int i = 1; i <= 54; ++i)
        l20 << QString::number(i);
    for (int i = 0; i < 46; ++i)
        l20 << "OFF";
    l << l20.join(';') << "False" << "False" << "True";
    const QString path = Locations::path("/builtin-config.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(l.join("\r\n").toLatin1() + "\r\n");
    return path;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data is not a test itself but
// supplies the rows for the slot of the same name.
class TestConfigIni : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row as well as each test, so no row sees a file left by the one
    // before.
    void init() { TestEnvironment::current().freshRoot(); }

    void missingFileUsesBuiltInCopy()
    {
        ConfigIni::Settings s;
        s.themeVexo = false;
        const QString line = ConfigIni::read(s, 6, kPath, builtInStandIn());
        QCOMPARE(line, QStringLiteral("\nFile /home/pc/ZELVO/QMZ/Config/Config.ini non trovato, uso risorsa interna"));
        QCOMPARE(s.homeTimeout, 30000);
        QCOMPARE(s.popupTime, 30000);
        QCOMPARE(s.popupTime2, 5000);
        QCOMPARE(s.languageKeyIds, (QList<int>{313, 314, 315, 316, 317, 318}));
        QCOMPARE(s.directSelections.size(), 100);
        QCOMPARE(s.directSelections.at(29), 30);
        QCOMPARE(s.directSelections.at(30), 255);
        QCOMPARE(s.directPageSelections, QList<int>() << 255 << 255 << 255 << 255 << 255 << 255 << 255 << 255
                                                      << 255 << 255 << 255 << 255 << 255 << 255 << 255);
        QCOMPARE(s.familyEnables, (QList<int>{0, 0, 0, 0, 0, 0}));
        QVERIFY(!s.qrPayEnabled);
        QVERIFY(!s.payPopupEnabled);
        QVERIFY(!s.themeVexo);
        QVERIFY(s.directSelection);
    }

    void selectionLists()
    {
        QStringList lines = baseLines();
        lines[13] = "1;OFF;off;x";
        lines.erase(lines.begin() + 14, lines.end());
        writeConfig(lines);
        ConfigIni::Settings s;
        QVERIFY(ConfigIni::read(s, 6).isEmpty());
        QCOMPARE(s.directSelections, (QList<int>{1, 255, 255, 0}));
        QVERIFY(s.directPageSelections.isEmpty()); // fewer than 99 entries: left as it was

        lines = baseLines();
        lines[24] = "home;3";
        writeConfig(lines);
        // The struct still holds four entries from the first read. A result of just 254 and 3
        // shows that the list is replaced, not appended to.
        ConfigIni::read(s, 6);
        QCOMPARE(s.directSelections, (QList<int>{254, 3}));
    }

    // Entry i holds i + 1, so a value tells its position: first 85 and last 99 mean entries 84 to
    // 98 are copied, and entry 99 with the value 100 is left out.
    void directPageCopy()
    {
        QStringList lines = baseLines();
        QStringList sel;
        for (int i = 0; i < 100; ++i)
            sel << QString::number(i + 1);
        lines[24] = sel.join(';');
        writeConfig(lines);
        ConfigIni::Settings s;
        ConfigIni::read(s, 6);
        QCOMPARE(s.directPageSelections.size(), 15);
        QCOMPARE(s.directPageSelections.first(), 85);
        QCOMPARE(s.directPageSelections.last(), 99);
    }

    void languageKeys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("one off") << "True;False;True;True;True;True" << 6 << QList<int>{313, 315, 316, 317, 318};
        QTest::newRow("five languages") << "True;True;True;True;True;True" << 5 << QList<int>{313, 314, 315, 316, 317};
        QTest::newRow("short line reads False") << "true;TRUE" << 6 << QList<int>{313, 314};
        QTest::newRow("empty line") << "" << 6 << QList<int>{};
    }
    void languageKeys()
    {
        QFETCH(QString, line);
        QFETCH(int, count);
        QFETCH(QList<int>, ids);
        QStringList lines = baseLines();
        lines[4] = line;
        writeConfig(lines);
        ConfigIni::Settings s;
        ConfigIni::read(s, count);
        QCOMPARE(s.languageKeyIds, ids);
    }

    void families()
    {
        QStringList lines = baseLines();
        lines[29] = "True;False";
        lines[30] = "2;3;1;9;9;9;7";
        lines[17] = "False";
        lines[19] = "True;True;True;True;True;True";
        writeConfig(lines);
        ConfigIni::Settings s;
        // All start as true, so finding them false afterwards proves that the read clears them and
        // does not merely leave them alone.
        for (bool &on : s.familyOn)
            on = true;
        ConfigIni::read(s, 6);
        QCOMPARE(s.familyEnables, (QList<int>{2, 0, 0, 0, 0, 0}));
        for (bool on : s.familyOn)
            QVERIFY(!on); // line 19 ignored while line 17 is false

        lines[17] = "True";
        lines[18] = "4";
        writeConfig(lines);
        ConfigIni::read(s, 6);
        QCOMPARE(s.familyNumber, 4);
        QVERIFY(s.familyOn[0] && s.familyOn[5]);
    }

    void scalarLines()
    {
        QStringList lines = baseLines();
        lines[0] = "abc";
        lines[6] = "TRUE";
        lines[16] = "true";
        lines[21] = "True";
        lines[22] = " true";
        lines[31] = "1;off;7";
        lines[32] = "2304";
        lines[33] = "True";
        lines << "True" << "True" << "True" << "True" << "True" << "True"; // 40 lines
        writeConfig(lines, "\r\n");
        ConfigIni::Settings s;
        ConfigIni::read(s, 6);
        QCOMPARE(s.homeTimeout, ConfigIni::DefaultHomeTimeout);
        QCOMPARE(s.popupTime, 12000);
        QCOMPARE(s.popupTime2, 3000);
        QVERIFY(s.confirmPageOn);
        QVERIFY(s.themeVexo);
        QVERIFY(s.qrPayEnabled);
        QVERIFY(s.payPopupEnabled);
        QCOMPARE(s.subFamilyEnables, (QList<int>{1, 255, 7}));
        QCOMPARE(s.machineOptions, 2304);
        QVERIFY(s.confFlagAcc);
    }

    // Lines 0, 10 and 11 start repeating timers: no value may give a 0 ms timer or overflow.
    void timerLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("home");
        QTest::addColumn<int>("popup");
        QTest::addColumn<int>("popup2");
        QTest::newRow("plain") << "7" << 7000 << 7000 << 7000;
        QTest::newRow("one second") << "1" << 1000 << 1000 << 1000;
        QTest::newRow("zero") << "0" << 30000 << 30000 << 5000;
        QTest::newRow("negative") << "-5" << 30000 << 30000 << 5000;
        QTest::newRow("not a number") << "abc" << 30000 << 30000 << 5000;
        QTest::newRow("empty") << "" << 30000 << 30000 << 5000;
        QTest::newRow("blanks around") << " 9 " << 9000 << 9000 << 9000;
        // 2147484 * 1000 is 2147484000, above the int limit of 2147483647. The result is held at
        // the largest whole second that fits, 2147483 * 1000.
        QTest::newRow("overflows int * 1000") << "2147484" << 2147483000 << 2147483000 << 2147483000;
        QTest::newRow("beyond int") << "99999999999" << 2147483000 << 2147483000 << 2147483000;
    }
    // Parses the list directly, without a file, so the blanks and empty values reach the parser
    // exactly as the rows give them.
    void timerLines()
    {
        QFETCH(QString, value);
        QFETCH(int, home);
        QFETCH(int, popup);
        QFETCH(int, popup2);
        QStringList lines = baseLines();
        lines[0] = value;
        lines[10] = value;
        lines[11] = value;
        ConfigIni::Settings s;
        ConfigIni::parse(s, lines, 6, true);
        QCOMPARE(s.homeTimeout, home);
        QCOMPARE(s.popupTime, popup);
        QCOMPARE(s.popupTime2, popup2);
    }

    // A file too short to hold the time lines leaves the defaults, not 0 ms.
    void missingTimerLinesUseDefaults()
    {
        ConfigIni::Settings s;
        ConfigIni::parse(s, {"12"}, 6, true);
        QCOMPARE(s.homeTimeout, 12000);
        QCOMPARE(s.popupTime, ConfigIni::DefaultPopupTime);
        QCOMPARE(s.popupTime2, ConfigIni::DefaultPopupTime2);
    }

    // Lines ending in CR CR LF (a file edited on two systems) read the same as clean ones.
    void flagsWithStrayLineEnds_data()
    {
        QTest::addColumn<QByteArray>("eol");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR CR LF") << QByteArray("\r\r\n");
        QTest::newRow("blank CR LF") << QByteArray(" \r\n");
    }
    void flagsWithStrayLineEnds()
    {
        QFETCH(QByteArray, eol);
        QStringList lines = baseLines();
        lines[6] = "True";
        lines[12] = "True";
        lines[19] = "True;False;True;False;False;True";
        lines[17] = "True";
        lines[32] = "2304";
        writeConfig(lines, eol);
        ConfigIni::Settings s;
        ConfigIni::read(s, 6);
        QVERIFY(s.confirmPageOn);
        QVERIFY(s.directSelMode);
        QVERIFY(s.fixedFamilies);
        QVERIFY(s.familyOn[0] && !s.familyOn[1] && s.familyOn[2] && s.familyOn[5]);
        QCOMPARE(s.machineOptions, 2304);
        QCOMPARE(s.homeTimeout, 20000);
        QCOMPARE(s.languageKeyIds.size(), 6);
    }

    // Config.ini read at every length from empty to past its last line: what a short file
    // lacks keeps its start value, the timers keep usable times, the family list has six
    // entries.
    void everyLength_data()
    {
        QTest::addColumn<int>("count");
        for (int n = 0; n <= 36; ++n)
            QTest::addRow("%d lines", n) << n;
    }
    void everyLength()
    {
        QFETCH(int, count);
        QStringList lines = baseLines();
        while (lines.size() < 36)
            lines << "True";
        lines = lines.mid(0, count);
        ConfigIni::Settings s;
        ConfigIni::parse(s, lines, 6, true);
        QCOMPARE(s.familyEnables.size(), 6);
        QCOMPARE(s.homeTimeout, count > 0 ? 20000 : ConfigIni::DefaultHomeTimeout);
        QCOMPARE(s.popupTime2, count > 11 ? 3000 : ConfigIni::DefaultPopupTime2);
        QCOMPARE(s.languageKeyIds.size(), count > 4 ? 6 : 0);
        // The length test has to come first, since at(33) is out of range on a shorter list.
        QCOMPARE(s.confFlagAcc, count > 33 && lines.at(33) == QLatin1String("True"));
    }

    // The same lines are parsed twice into the same struct, so the last argument alone makes the
    // difference.
    void builtInCopyNeverSetsVexo()
    {
        ConfigIni::Settings s;
        QStringList lines = baseLines();
        lines[16] = "True";
        ConfigIni::parse(s, lines, 6, false);
        QVERIFY(!s.themeVexo);
        ConfigIni::parse(s, lines, 6, true);
        QVERIFY(s.themeVexo);
    }

    // Positions at or past the language count become False, those below it keep their text, and
    // the line always ends up with six fields in these rows.
    void writeVZK_data()
    {
        QTest::addColumn<QString>("line4");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("written");
        QTest::newRow("five languages") << "True;True;True;True;True;True" << 5 << "True;True;True;True;True;False";
        QTest::newRow("six unchanged") << "True;False;True;True;True;True" << 6 << "True;False;True;True;True;True";
        QTest::newRow("three languages") << "True;True;True;True;True;True" << 3 << "True;True;True;False;False;False";
        QTest::newRow("short line padded") << "True;True" << 5 << "True;True;False;False;False;False";
        QTest::newRow("long line cut to six") << "True;True;True;True;True;True;True;True" << 5
                                              << "True;True;True;True;True;False";
        // An empty line splits into one empty field. It lies below the count, so it stays empty
        // and five False are added after it.
        QTest::newRow("empty line") << "" << 5 << ";False;False;False;False;False";
        QTest::newRow("no languages") << "True;True;True;True;True;True" << 0 << "False;False;False;False;False;False";
    }
    void writeVZK()
    {
        QFETCH(QString, line4);
        QFETCH(int, count);
        QFETCH(QString, written);
        QStringList lines = baseLines();
        lines[4] = line4;
        writeConfig(lines, "\r\n");
        QVERIFY(ConfigIni::writeVZK(count));
        QStringList expected = baseLines();
        expected[4] = written;
        QCOMPARE(readConfig(), (expected.join('\n') + '\n').toLatin1());

        // Read again: exactly the languages that line 4 still enables.
        ConfigIni::Settings s;
        ConfigIni::read(s, count);
        for (int id : s.languageKeyIds)
            QVERIFY(id - 313 < count);
    }

    void writeVZKWithoutFileCreatesNothing()
    {
        QVERIFY(!ConfigIni::writeVZK(5));
        QVERIFY(!QFileInfo::exists(Locations::path(kPath)));
    }

    void writeVZKShortFile()
    {
        writeConfig({"30", "5"});
        QVERIFY(ConfigIni::writeVZK(5));
        QCOMPARE(readConfig(), QByteArray("30\n5\n"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
VM_TEST_MAIN(TestConfigIni)
#include "tst_configini.moc"
