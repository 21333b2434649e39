// The settings form's readers: the display colour, the water-module flags of Config.ini, the
// message list by language column and the picture list, from installed files and built-in
// copies under a test root.
#include "configpaths.h"
#include "locations.h"
#include "settingtables.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QtTest>

namespace {
// Joins without adding a separator, so the argument has to start with a slash. Routing the result
// through Locations::path puts the test's files where the readers look for installed ones.
QString installed(const QString &relative)
{
    return Locations::path(ConfigPaths::basePath() + relative);
}

// Encodes text as little-endian UTF-16 behind the byte order mark FF FE. Each QChar is one 16-bit
// unit and goes out low byte first, so è (U+00E8) becomes E8 00.
QByteArray utf16WithMark(const QString &text)
{
    QByteArray out("\xFF\xFE");
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}
} // namespace

class TestSettingTables : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so files installed by one
    // case don't reach the next. builtInImages depends on it, because images has just installed
    // lists of its own.
    void init() { TestEnvironment::current().freshRoot(); }

    void colour_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("colour");
        // The third field is a signed 32-bit ARGB number: -16777216 is FF000000, black, and -26368
        // further down is FFFF9900, orange. The top byte has no effect on the result, as 255 has a
        // zero there and still gives #0000FF.
        QTest::newRow("built-in row") << "354;Courier New,30,1;-16777216;MiddleLeft;1" << "#000000";
        QTest::newRow("almost black") << "354;Courier New,30,1;-16777215;MiddleLeft;1" << "#000001";
        QTest::newRow("blue") << "354;Courier New,30,1;255;MiddleLeft;1" << "#0000FF";
        QTest::newRow("opaque orange") << "354;A,1,1;-26368;x;1" << "#FF9900";
        // This row and the next carry the valid colour 255, so black instead of #0000FF shows that
        // a font field without its three parts makes the whole row fall back.
        QTest::newRow("empty font field") << "354;;255;MiddleLeft;1" << "#000000";
        QTest::newRow("font with two parts") << "354;Courier,30;255;x;1" << "#000000";
        QTest::newRow("no colour number") << "354;A,1,1;blue;x;1" << "#000000";
        QTest::newRow("two fields") << "354;A,1,1" << "#000000";
        QTest::newRow("empty row") << "" << "#000000";
    }
    void colour()
    {
        QFETCH(QString, row);
        QTEST(SettingTables::colourFromStyleRow(row), "colour");
    }

    void moduleLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected"); // water, basic, full, counters as 0/1
        // The flags start as 0111 so that a line that keeps them shows it.
        QTest::newRow("mixed case") << "true;false;TRUE;true" << "1011";
        // The blank makes the first field differ from "true". Trimming it would give 1111.
        QTest::newRow("leading blank") << " true;true;true;true" << "0111";
        // Fewer than four fields leave the flags as they were, while a fifth field is ignored: the
        // next row takes true;false;false;false and yields 1000.
        QTest::newRow("three fields") << "true;true;true" << "0111";
        QTest::newRow("five fields") << "true;false;false;false;true" << "1000";
        QTest::newRow("empty") << "" << "0111";
    }
    void moduleLine()
    {
        QFETCH(QString, line);
        SettingTables::ModuleFlags f;
        f.showWaterMenu = false;
        f.showBasicParams = f.showFullParams = f.showCounters = true;
        SettingTables::applyModuleLine(line, f);
        const QString got = QString::number(f.showWaterMenu) + QString::number(f.showBasicParams)
                            + QString::number(f.showFullParams) + QString::number(f.showCounters);
        QTEST(got, "expected");
    }

    void moduleFlagsFromConfigIni_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("water");
        QTest::newRow("built-in copy (24 lines)") << 0 << false;
        QTest::newRow("installed, line 25 set") << 26 << true;
        QTest::newRow("installed, 25 lines") << 25 << false;
    }
    void moduleFlagsFromConfigIni()
    {
        QFETCH(int, lines);
        // Zero lines installs nothing, which sends readModuleFlags to the built-in copy.
        if (lines > 0) {
            QByteArray text;
            for (int i = 0; i < lines; ++i)
                text += (i == 25 ? "true;true;false;true" : "x") + QByteArray("\r\n");
            TestFiles::write(installed(QStringLiteral("/QMZ/Config/Config.ini")), text);
        }
        SettingTables::ModuleFlags f;
        SettingTables::readModuleFlags(f);
        QTEST(f.showWaterMenu, "water");
        // The counters flag is the last field before the CRLF, so it reads true only if the line
        // ending is removed first. The other two rows expect the default, false.
        QCOMPARE(f.showCounters, lines == 26);
    }

    void messages()
    {
        const QStringList lines = {
            QStringLiteral("0;Italiano;English;Deutsch;Français;Español;Português"),
            QStringLiteral("1;uno;one;eins;un;uno;um"),
            QStringLiteral("/ comment;skipped"),
            QStringLiteral("* star;skipped"),
            QStringLiteral("no separator"),
            QStringLiteral("2;due;two"),
            QStringLiteral("3;A\u0015B;three;drei;trois;tres;tres"),
        };
        const QStringList six = SettingTables::messagesFromLines(lines, 6);
        QCOMPARE(six.at(0), QStringLiteral("Português"));
        QCOMPARE(six.at(1), QStringLiteral("um"));
        // A short line keeps the column the previous line used; that column is past its end,
        // which reads as an empty text.
        QCOMPARE(six.at(2), QString());
        QCOMPARE(six.at(3), QStringLiteral("tres"));
        // Entries are stored by position, not by their leading number, so message 1 lands at index
        // 0. The column remembered by the call above must not carry over either: column 6 would
        // make both texts empty.
        const QStringList first = SettingTables::messagesFromLines({QStringLiteral("1;uno;one"), QStringLiteral("2;due")}, 6);
        QCOMPARE(first.at(0), QStringLiteral("uno")); // Italian before any line gave a column
        QCOMPARE(SettingTables::messagesFromLines(lines, 1).at(3), QStringLiteral("A<br>B"));
        // Filled up to cover every number the form reads.
        QCOMPARE(six.size(), SettingTables::kLastMessage + 1);
        QCOMPARE(six.at(2840), QStringLiteral("Message 2840"));
        // Only four of the seven lines count, since the two comment lines and the one without a
        // separator take no index. Index 4 is therefore the first filled-up entry.
        QCOMPARE(six.at(4), QStringLiteral("Message 4"));
        // Unlike QStringList::at, this accepts an index outside the list and returns an empty
        // text.
        QCOMPARE(SettingTables::at(six, 5000), QString());
        QCOMPARE(SettingTables::at(six, -1), QString());
    }

    void builtInMessages()
    {
        const QStringList m = SettingTables::readMessages(1);
        QCOMPARE(m.at(2713), QStringLiteral("MODULO ACQUA"));
        QCOMPARE(m.at(2716), QStringLiteral("VISUALIZZAZIONE DECONTATORI"));
        // The built-in table names the water module's counters and every parameter of page B.
        QCOMPARE(m.at(2745), QStringLiteral("Contatore 1"));
        QCOMPARE(m.at(2757), QStringLiteral("REGISTRO LAVAGGI"));
        QCOMPARE(m.at(2840), QStringLiteral("Tabella 2 - valore 20"));
        QCOMPARE(SettingTables::readMessages(2).at(2801), QStringLiteral("Table 1 - value 1"));
        QVERIFY(m.size() > SettingTables::kLastMessage);
    }

    void installedMessagesInUtf16()
    {
        // The accented è checks that the mark selects the decoding, and reading the same file for
        // both languages checks the column choice.
        TestFiles::write(installed(QStringLiteral("/QMZ/Config/MessZBQ8147.csv")),
                         utf16WithMark(QStringLiteral("0;Italiano;English\r\n1;caffè;coffee\r\n")));
        const QStringList m = SettingTables::readMessages(2);
        QCOMPARE(m.at(1), QStringLiteral("coffee"));
        QCOMPARE(SettingTables::readMessages(1).at(1), QStringLiteral("caffè"));
    }

    void images()
    {
        const QString folder = installed(QStringLiteral("/QMZ/Image/"));
        // Stored in lower case while the list says LOGO.PNG, so the lookup has to ignore case.
        TestFiles::write(folder + "logo.png", "png");
        TestFiles::write(folder + "back.png", "png");
        TestFiles::write(installed(QStringLiteral("/QMZ/Config/immZBQ8147.csv")),
                         "0;Immagine;Note\n1;LOGO.PNG\n2;missing.png\n/3;comment\n");
        QByteArray back = "0;header\n";
        // The three lists continue each other's numbering: 1 to 2, 3 to 225, then 226 to 3030.
        for (int i = 3; i <= 225; ++i)
            back += QByteArray::number(i) + ";back.png\n";
        back += "0123;skipped\n";
        TestFiles::write(installed(QStringLiteral("/QMZ/Config/backZBQ8147.csv")), back);
        QByteArray back2 = "0;header\n";
        for (int i = 226; i <= 3030; ++i)
            back2 += QByteArray::number(i) + (i == 3027 ? ";" : ";nothere.png") + "\n";
        TestFiles::write(installed(QStringLiteral("/QMZ/Config/back2ZBQ8147.csv")), back2);

        const QStringList p = SettingTables::readImages();
        QCOMPARE(p.size(), SettingTables::kImages);
        QCOMPARE(p.at(1), folder + "logo.png");      // the name as stored on disk
        QCOMPARE(p.at(2), folder + "missing.png");   // kept in the installed folder
        QCOMPARE(p.at(225), folder + "back.png");
        QCOMPARE(p.at(3026), ConfigPaths::disabledImage());
        // A picture missing from disk ends as the placeholder here, whereas entry 2 from the first
        // list keeps its installed path.
        QCOMPARE(p.at(3025), ConfigPaths::placeholderImage());
        QCOMPARE(p.at(3027), ConfigPaths::placeholderImage());
        // Beyond the last listed number, 3030, the list is filled with placeholders up to kImages.
        QCOMPARE(p.at(3499), ConfigPaths::placeholderImage());
    }

    void builtInImages()
    {
        const QStringList p = SettingTables::readImages();
        QCOMPARE(p.size(), SettingTables::kImages);
        QVERIFY2(p.at(225).startsWith(ConfigPaths::builtInImageFolder()), qPrintable(p.at(225)));
        QCOMPARE(p.at(3499), ConfigPaths::placeholderImage());
    }
};

VM_TEST_MAIN(TestSettingTables)
#include "tst_settingtables.moc"
