// The two embedded page-layout tables against every rule the front end relies on: shape of
// the file, page headers, ids, key numbers, the quoted rows, the numbers the drawing code reads
// and the differences of the Vexo variant.
#include "layoutrow.h"
#include "layouttable.h"
#include "pagecatalogue.h"
#include "pagerules.h"
#include "testenvironment.h"

#include <QFile>
#include <QMap>
#include <QtTest>

namespace {

// One page of the expected layout. Pages follow each other without gaps: 26 + 27 = 53 is the first
// row of page 3, and the last page ends at 1588 + 29 = 1617, the total of rows. A row added to one
// page moves the first of every later page.
struct PageEntry
{
    int page;
    // Second field of the page header, compared letter by letter, trailing blanks included. It is
    // null for page 1, whose header has column captions instead of a name; null skips the
    // comparison.
    const char *name;
    int first;
    int count;
};

// The page catalogue: name in the standard table, first id and number of rows.
const PageEntry kCatalogue[] = {
    {1, nullptr, 0, 26}, {2, "Home 4 famiglie", 26, 27}, {3, "Home 5 Famiglie", 53, 28},
    {4, "Famiglia 1", 81, 31}, {5, "Famiglia 2", 112, 31}, {6, "Famiglia 3", 143, 31},
    {7, "Famiglia 4", 174, 31}, {8, "Famiglia 5", 205, 31}, {9, "Spirali", 236, 31},
    {10, "Menu ", 267, 31}, {11, "Zucchero Si/No", 298, 15}, {12, "Selezione Lingua", 313, 6},
    {13, "Info Bevanda da tasto", 319, 4}, {14, "Conferma Caldo", 323, 13},
    {15, "Famiglia 1 Tooping", 336, 22}, {16, "Menu 3 Famiglie disabili", 358, 26},
    {17, "Menu 4 Famiglie disabili", 384, 27}, {18, "Menu 5 Famiglie disabili", 411, 28},
    {19, "Famiglia 1 Disabili", 439, 31}, {20, "Famiglia 2 Disabili", 470, 31},
    {21, "Famiglia 3 Disabili", 501, 31}, {22, "Famiglia 4 Disabili", 532, 31},
    {23, "Famiglia 5 Disabili", 563, 31}, {24, "Famiglia 1 Topping Dis", 594, 22},
    {25, "Zucchero Si/No Dis", 616, 16}, {26, "Conferma caldo Dis", 632, 14},
    {27, "Info Bevanda da tasto Dis", 646, 4}, {28, "Spirali Disabili", 650, 31},
    {29, "Menu Disabili", 681, 31}, {30, "Erogazione", 712, 10}, {31, "Erogazione con Snack", 722, 35},
    {32, "Multitopping", 757, 25}, {33, "Info Multitopping", 782, 4}, {34, "Multitopping Dis", 786, 24},
    {35, "Standby", 810, 4}, {36, "Erogazione Snack", 814, 8}, {37, "Info Multitopping Dis", 822, 4},
    {38, "Bottoni aggiuntivi", 826, 20}, {39, "PopUp Errore Touch", 846, 4},
    {40, "Area Immagine erogazione", 850, 1}, {41, "Conferma Snack", 851, 13},
    {42, "Conferma Snack Disabili", 864, 14}, {43, "Altri componenti grafici", 878, 2},
    {44, "Popup credito insufficiente", 880, 1}, {45, "Multitopping Personalizzato", 881, 42},
    {46, "Sesta Famiglia normale", 923, 31}, {47, "Sesta famiglia disabili", 954, 31},
    {48, "Home a 6 famiglie", 985, 29}, {49, "Home 6 Famiglie Disabili", 1014, 29},
    {50, "Famiglia 1 9 selezioni", 1043, 37}, {51, "Famiglia 2 9Selezioni", 1080, 37},
    {52, "Famiglia 3 9Selezioni", 1117, 37}, {53, "Famiglia 4 9Selezioni", 1154, 37},
    {54, "Famiglia 5 9Selezioni", 1191, 37}, {55, "Famiglia 6 9Selezioni", 1228, 37},
    {56, "Elementi aggiuntivi pagina personalizzazione normale", 1265, 28},
    {57, "PopUp Alipay", 1293, 21}, {58, "Scelta sistema pagamento", 1314, 17},
    {59, "Pagina scelte dirette", 1331, 51}, {60, "Pagina selezioni dirette Disabili", 1382, 30},
    {61, "Erogazione modulo acqua", 1412, 1}, {62, "Componenti aggiuntivi Selezioni dirette", 1413, 31},
    {63, "Pagina 2 famiglie strutturate", 1444, 32}, {64, "Pagina 3 famiglie strutturate", 1476, 33},
    {65, "Pagina 2 famiglie strutturate disabili", 1509, 32},
    {66, "Pagina 3 famiglie strutturate disabili", 1541, 33}, {67, "Popup Stato 4 e 5", 1574, 1},
    {68, "Popup stato 2", 1575, 1}, {69, "Popup stato 3", 1576, 2},
    {70, "Preselezioni per pagina famiglie", 1578, 8}, {71, "Tasti aggiuntivi P69 per popup stile 1", 1586, 2},
    {72, "Pagina selezioni disabili scorrevole Famiglia 1", 1588, 29},
};

// One table file, raw and parsed. rows, pageOfRow and parsed share one index, the row position, so
// load() has to append to them together; headers and headerPages pair up in the same way. The
// tests address rows by this position, which equals the id field except at position 650.
struct Table
{
    QByteArray bytes;
    QStringList lines;
    QStringList headers;
    QVector<int> headerPages;
    QStringList rows;           // item rows in file order
    QVector<int> pageOfRow;
    QVector<LayoutRow> parsed;
    // With two headers for one page the later line would win here, while headers keeps both.
    QMap<int, QString> headerOfPage;

    const LayoutRow &row(int position) const { return parsed.at(position); }
    // A missing or empty field comes back as 0, so 0 does not tell an absent value from a written
    // one. The position has to exist, since at() does not extend the list.
    int v(int position, int column) const { return parsed.at(position).value(column); }
};

// Splits the file itself instead of using LayoutTable::read, which skips blank lines: here a blank
// line stays in as a row and upsets the counts. A file that cannot be opened gives an empty Table,
// which initTestCase turns into a failure.
Table load(const QString &path)
{
    Table t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    t.bytes = f.readAll();
    t.lines = QString::fromLatin1(t.bytes).split(QLatin1Char('\n'));
    // The line end after the last row leaves an empty piece behind it; kept, it would count as one
    // more line and one more row.
    if (!t.lines.isEmpty() && t.lines.last().isEmpty())
        t.lines.removeLast();
    // A row belongs to the header last seen; 0 stands for rows in front of the first header.
    int page = 0;
    for (const QString &line : qAsConst(t.lines)) {
        if (LayoutTable::isHeader(line)) {
            page = LayoutTable::headerPage(line);
            t.headers << line;
            t.headerPages << page;
            t.headerOfPage.insert(page, line);
        } else {
            t.rows << line;
            t.pageOfRow << page;
            t.parsed << LayoutRow(line);
        }
    }
    return t;
}

// Key numbers that the press handlers expect, by layout id. Every other row carries no key.
QMap<int, int> expectedKeys(bool vexo)
{
    // Key numbers start again from page to page and repeat inside some pages, so the map leads
    // from row to key and cannot be turned round.
    QMap<int, int> k;
    // Both ends are included: range(301, 304, 1) gives rows 301 to 304 the keys 1 to 4.
    auto range = [&k](int firstId, int lastId, int firstKey) {
        for (int id = firstId; id <= lastId; ++id)
            k[id] = firstKey + (id - firstId);
    };
    // Home pages: family keys 1..N, then N+1..N+18 in row order, 12 code keys included.
    struct Home { int bg; int n; };
    // bg is the first row of the page and n its number of families. For bg 0 and n 3 the range is
    // rows 1 to 3 + 17 + 1 = 21 with keys 1 to 21; rows 22 to 25 behind it carry none.
    for (const Home &h : {Home{0, 3}, Home{26, 4}, Home{53, 5}, Home{358, 3}, Home{384, 4}, Home{411, 5},
                          Home{985, 6}, Home{1014, 6}})
        range(h.bg + 1, h.bg + h.n + 17 + 1, 1);
    // Family product pages with six products.
    for (int f : {81, 112, 143, 174, 205, 923, 439, 470, 501, 532, 563, 954})
        range(f + 1, f + 25, 1);
    // Nine-product pages.
    for (int f : {1043, 1080, 1117, 1154, 1191, 1228})
        range(f + 1, f + 31, 1);
    // Spirals and menus.
    range(237, 261, 1);
    range(651, 675, 1);
    range(268, 292, 1);
    range(682, 706, 1);
    // Sugar question, language, info popups, confirmations.
    range(301, 304, 1);
    range(619, 622, 1);
    // The language keys start at 101, outside the numbers used elsewhere in this map: 313 is 101
    // and 318 is 106.
    range(313, 318, 101);
    // These four are the last rows of the four-row information pages 13, 27, 33 and 37.
    k[322] = 1;
    k[649] = 1;
    k[785] = 1;
    k[825] = 1;
    k[326] = 1; k[334] = 2; k[335] = 3;
    // The same places as on page 14, counted from the first row of the page: 323 and 632 plus 3,
    // 11 and 12.
    k[635] = 1; k[643] = 2; k[644] = 3;
    // Topping pages.
    for (int base : {336, 594}) {
        // Rows base + 4 and base + 5 share key 2, and base + 6 has none.
        k[base + 3] = 1; k[base + 4] = 2; k[base + 5] = 2; k[base + 7] = 3; k[base + 8] = 4;
        range(base + 9, base + 14, 5);
    }
    // Dispensing with snack offers.
    range(726, 737, 1);
    // Carries on from the twelve keys above: 745 is 13 and 756 is 24.
    range(745, 756, 13);
    // Multitopping pages.
    range(760, 770, 1);
    k[762] = 3; k[763] = 4;
    k[789] = 1; k[790] = 2; k[791] = 3; k[792] = 4;
    range(793, 798, 5);
    // Page 45 counts on across rows without a key: 1 to 5, 6 to 11, 12 to 23, then 24 and 25.
    k[884] = 1; k[885] = 2; k[886] = 3; k[887] = 4; k[888] = 5;
    range(889, 894, 6);
    range(906, 917, 12);
    k[919] = 24; k[920] = 25;
    // Page 56 goes on after the 25 of page 45. Its two blocks use the same numbers 26 to 32 (1266
    // and 1279 are both 26), so on this page a key number does not name a single row.
    k[1266] = 26; range(1269, 1271, 27); range(1273, 1275, 30);
    k[1279] = 26; range(1282, 1284, 27); range(1286, 1288, 30);
    // Standby, extra keys of page 38, popups.
    k[813] = 1;
    // Page 38 repeats numbers as well: 829, 831, 836 and 843 are all 12. A gap such as 830 is a
    // row without a key.
    k[826] = 4; k[827] = 5; k[828] = 11; k[829] = 12; k[831] = 12; k[832] = 13;
    k[833] = 4; k[834] = 5; k[835] = 11; k[836] = 12; k[842] = 11; k[843] = 12;
    range(847, 849, 1);
    k[854] = 1; k[861] = 2; k[862] = 3; k[863] = 4;
    // Not in row order as on page 41, because the number goes with the text: rows with text 120
    // are key 2 on both pages (861 and 875), rows with text 121 are key 3 (862 and 876), which
    // leaves 4 for 874.
    k[867] = 1; k[874] = 4; k[875] = 2; k[876] = 3;
    k[880] = 1;
    // On page 57 six rows lead to three keys: 1294 and 1300 are 1, 1295 and 1301 are 2, 1308 and
    // 1312 are 3.
    k[1294] = 1; k[1295] = 2; k[1300] = 1; k[1301] = 2; k[1308] = 3; k[1312] = 3;
    k[1315] = 1; k[1316] = 2; k[1321] = 1; k[1322] = 2; k[1330] = 3;
    // Direct selection.
    range(1332, 1374, 1);
    k[1380] = 44; k[1381] = 45;
    range(1383, 1404, 1);
    k[1410] = 23; k[1411] = 24;
    // The numbers of page 62 begin after the 45 of page 59. Its blocks of three, four, five and
    // six rows each start again at 46, and the short ones leave numbers out: three rows are 46,
    // 49, 50 and four rows are 46, 47, 49, 50.
    for (int id : {1413, 1414, 1415})
        k[id] = QVector<int>{46, 49, 50}.at(id - 1413);
    for (int id = 1416; id <= 1419; ++id)
        k[id] = QVector<int>{46, 47, 49, 50}.at(id - 1416);
    range(1420, 1424, 46);
    range(1425, 1430, 46);
    // 52 follows 51, the last number of the six-row block above.
    range(1431, 1442, 52);
    // Structured families.
    range(1445, 1471, 1);
    // The pages with three families have one key more than those with two, 28 against 27.
    range(1477, 1504, 1);
    range(1510, 1536, 1);
    range(1542, 1569, 1);
    // State popups, pre-selection keys, scrolling page.
    if (vexo)
        k[1575] = 1;
    // 1586 is 2 and 1587 is 1, against row order. The expected texts agree: 121 goes with key 2,
    // and 120 with key 1 as on 1577.
    k[1577] = 1; k[1586] = 2; k[1587] = 1;
    // The rows come in pairs, even ids with 25 and odd ids with 26: 1578 is 25 and 1579 is 26.
    for (int id = 1578; id <= 1585; ++id)
        k[id] = (id % 2 == 0) ? 25 : 26;
    range(1589, 1611, 1);
    return k;
}

} // namespace

class TestLayoutTables : public QObject
{
    Q_OBJECT

private:
    Table m_std;
    Table m_vexo;

    const Table &table(bool vexo) const { return vexo ? m_vexo : m_std; }

private slots:
    // Qt Test runs this before the other functions and skips them if it fails. That matters
    // because they index the lists with at() and would run past the end of an empty table.
    void initTestCase()
    {
        m_std = load(LayoutTable::resourcePath(false));
        m_vexo = load(LayoutTable::resourcePath(true));
        QVERIFY2(!m_std.bytes.isEmpty(), "the standard table is not embedded");
        QVERIFY2(!m_vexo.bytes.isEmpty(), "the Vexo table is not embedded");
    }

    void embeddedTablesAreTheCommittedFiles()
    {
        // Bytes are compared, not parsed values, so an embedded copy of an older file shows up
        // even where the numbers agree.
        for (const char *name : {"temaRQ.csv", "temaRQ_Vexo.csv"}) {
            QFile f(TestEnvironment::sourceDir() + "/frontend/resources/layout/" + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), table(QByteArray(name).contains("Vexo")).bytes);
        }
    }

    // The other tests that run on both tables call this function for their data.
    void shape_data()
    {
        QTest::addColumn<bool>("vexo");
        QTest::newRow("standard") << false;
        QTest::newRow("vexo") << true;
    }
    void shape()
    {
        QFETCH(bool, vexo);
        const Table &t = table(vexo);
        QCOMPARE(t.lines.size(), 1689);
        QCOMPARE(t.headers.size(), 72);
        QCOMPARE(t.rows.size(), 1617);
        QVERIFY2(!t.bytes.contains('\r'), "lines must end in LF");
        QVERIFY2(t.bytes.endsWith('\n'), "the last line ends in LF");
        // char can be signed; without the cast a byte above 127 would be negative and pass the
        // comparison.
        for (char c : t.bytes)
            QVERIFY2(static_cast<unsigned char>(c) < 128, "the table is plain ASCII");
        // Header lines are held to the same 37 fields. A semicolon inside a note would add a field
        // and fail here.
        for (int i = 0; i < t.lines.size(); ++i)
            QVERIFY2(t.lines.at(i).split(';').size() == LayoutRow::FieldCount,
                     qPrintable(QString("line %1 has %2 fields").arg(i + 1).arg(t.lines.at(i).split(';').size())));
    }

    void headers_data() { shape_data(); }
    void headers()
    {
        QFETCH(bool, vexo);
        const Table &t = table(vexo);
        // Page p stands at place p - 1; with the 72 headers counted in shape() this means that
        // each page occurs once and in rising order.
        for (int p = 1; p <= 72; ++p)
            QCOMPARE(t.headerPages.at(p - 1), p);
        QCOMPARE(t.headerOfPage.value(72).section(';', 0, 0), QString("/P72 "));
        QVERIFY(t.headerOfPage.value(1).startsWith("/P1;x;y;w;h;rif sfondo;img1 x;"));
        // Fields 15 and 20 carry the same caption, so a column has to be found by its number and
        // not by its caption.
        const QStringList captions = t.headerOfPage.value(1).split(';');
        QCOMPARE(captions.at(15), QString("rif img2"));
        QCOMPARE(captions.at(20), QString("rif img2"));
        QCOMPARE(captions.at(35), QString("bottone"));
        QCOMPARE(captions.at(36), QString("note"));
        if (vexo)
            return;
        for (const PageEntry &e : kCatalogue) {
            if (!e.name)
                continue;
            QCOMPARE(t.headerOfPage.value(e.page).section(';', 1, 1), QString::fromLatin1(e.name));
        }
    }

    void idsAndPages_data() { shape_data(); }
    void idsAndPages()
    {
        QFETCH(bool, vexo);
        const Table &t = table(vexo);
        // The id repeats the position with one exception: position 650, the first row of page 28,
        // holds 65. A search by id would find 65 twice and 650 not at all, so rows are looked up
        // by position.
        for (int pos = 0; pos < t.rows.size(); ++pos) {
            const int id = t.v(pos, LayoutRow::Id);
            QCOMPARE(id, pos == 650 ? 65 : pos);
        }
        for (const PageEntry &e : kCatalogue)
            for (int pos = e.first; pos < e.first + e.count; ++pos)
                QVERIFY2(t.pageOfRow.at(pos) == e.page, qPrintable(QString("row %1 page %2").arg(pos).arg(t.pageOfRow.at(pos))));
    }

    void quotedRowsVerbatim()
    {
        // Whole lines are compared, notes and empty fields included. Row 22 has a written 0 as its
        // key where row 0 leaves the field empty; both read as 0.
        QCOMPARE(m_std.rows.at(0), QString("0;0;0;1080;1920;201;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;sfondo"));
        QCOMPARE(m_std.rows.at(1),
                 QString("1;249;356;262;218;305;249;438;262;136;1;;;;;;;;;;;255;360;250;80;1;;9;;;;;;;;1;Area Tasto 1 F1"));
        QCOMPARE(m_std.rows.at(22), QString("22;0;1353;1080;567;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;Area Video"));
        QCOMPARE(m_std.rows.at(25),
                 QString("25;374;1183;675;104;329;;;;;;;;;;;;;;;;477;1183;574;104;116;328;8;;;;;;;;0;Tastierina"));
    }

    void keyNumbers_data() { shape_data(); }
    void keyNumbers()
    {
        QFETCH(bool, vexo);
        const Table &t = table(vexo);
        // Rows missing from the map are expected to have key 0, so a key that turns up on any
        // other row fails too.
        const QMap<int, int> keys = expectedKeys(vexo);
        for (int pos = 0; pos < t.rows.size(); ++pos) {
            const int key = t.v(pos, LayoutRow::Key);
            QVERIFY2(key == keys.value(pos, 0),
                     qPrintable(QString("row %1: key %2, expected %3").arg(pos).arg(key).arg(keys.value(pos, 0))));
        }
    }

    void variantsDifferOnlyWhereDocumented()
    {
        QCOMPARE(m_std.rows.size(), m_vexo.rows.size());
        for (int pos = 0; pos < m_std.rows.size(); ++pos) {
            QCOMPARE(m_vexo.v(pos, LayoutRow::Id), m_std.v(pos, LayoutRow::Id));
            QCOMPARE(m_vexo.pageOfRow.at(pos), m_std.pageOfRow.at(pos));
            // 1575, the one row of page 68, is a key in the Vexo table and none in the standard
            // one, matching the vexo branch of expectedKeys.
            if (pos != 1575)
                QCOMPARE(m_vexo.v(pos, LayoutRow::Key), m_std.v(pos, LayoutRow::Key));
        }
        QCOMPARE(m_std.v(1575, LayoutRow::Key), 0);
        QCOMPARE(m_vexo.v(1575, LayoutRow::Key), 1);

        // The bottom key bar of the home pages: keypad bar, code keys, language and accessible keys.
        struct Home { int bg; int n; };
        for (const Home &h : {Home{0, 3}, Home{26, 4}, Home{53, 5}, Home{358, 3}, Home{384, 4}, Home{411, 5},
                              Home{985, 6}, Home{1014, 6}}) {
            // For bg 0 and n 3 this is row 25, and the code keys below are rows 9 to 20. The Vexo
            // bar sits 613 lower, and both lines of six code keys move with it: 1183 to 1796 and
            // 1237 to 1850.
            const int keypad = h.bg + h.n + 22;
            QCOMPARE(m_std.v(keypad, LayoutRow::Y), 1183);
            QCOMPARE(m_vexo.v(keypad, LayoutRow::Y), 1796);
            for (int i = 0; i < 12; ++i) {
                const int code = h.bg + h.n + 6 + i;
                QCOMPARE(m_std.v(code, LayoutRow::Y), i < 6 ? 1183 : 1237);
                QCOMPARE(m_vexo.v(code, LayoutRow::Y), i < 6 ? 1796 : 1850);
            }
        }

        // Other arrangements of the accessible family pages, 65, 66 and 72; the normal family
        // pages keep their geometry.
        auto geometry = [](const Table &t, int pos) {
            return QRect(t.v(pos, 1), t.v(pos, 2), t.v(pos, 3), t.v(pos, 4));
        };
        // One row stands for its page: 440 is the second row of page 19, 1512 lies on page 65,
        // 1545 on 66 and 1589 on 72.
        for (int first : {440, 471, 502, 533, 564, 955, 1512, 1545, 1589})
            QVERIFY2(geometry(m_std, first) != geometry(m_vexo, first), qPrintable(QString::number(first)));
        for (int first : {82, 113, 144, 175, 206, 924, 1044})
            QCOMPARE(geometry(m_std, first), geometry(m_vexo, first));

        // A few text styles and pictures, and some page names.
        int styleOrPicture = 0;
        int names = 0;
        // Each difference adds 1, so this counts differing fields; the check below asks for at
        // least one and leaves the exact number open.
        for (int pos = 0; pos < m_std.rows.size(); ++pos)
            for (int c : {LayoutRow::Background, LayoutRow::Font1, LayoutRow::Font2})
                styleOrPicture += m_std.v(pos, c) != m_vexo.v(pos, c);
        for (int p = 2; p <= 72; ++p)
            names += m_std.headerOfPage.value(p) != m_vexo.headerOfPage.value(p);
        QVERIFY(styleOrPicture > 0);
        QVERIFY(names > 0 && names < 10);
    }

    // Numbers the front end reads from the rows, as the drawing and popup code expects them.
    void numbersTheWindowReads_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("value");
        // The id is used as a row position: row(650, ...) reads the row whose id field holds 65.
        // addRow builds the name from both numbers, so a failure shows which row and column are
        // meant.
        auto row = [](int id, int column, int value) {
            QTest::addRow("row %d col %d", id, column) << id << column << value;
        };
        row(846, LayoutRow::Background, 1081);
        row(846, LayoutRow::Text1, 131);
        row(846, LayoutRow::Font1, 2812);
        row(1412, LayoutRow::Pic1, 3052);
        row(1412, LayoutRow::Text1, 2711);
        row(1412, LayoutRow::Font1, 2851);
        row(319, LayoutRow::Background, 326);
        row(236, LayoutRow::Background, 209);
        row(650, LayoutRow::Background, 220);
        row(267, LayoutRow::Background, 210);
        row(681, LayoutRow::Background, 221);
        row(1331, LayoutRow::Background, 1121);
        row(1382, LayoutRow::Background, 1133);
        row(1588, LayoutRow::Background, 215);
        row(1383, LayoutRow::Text1, 924);
        row(719, LayoutRow::Text1, 13);
        row(82, LayoutRow::Text1, 13);
        row(82, LayoutRow::Pic1, 14);
        row(82, LayoutRow::Pic2, 13);
        row(265, LayoutRow::Background, 329);
        row(679, LayoutRow::Background, 329);
        // The keypad bars of the eight home pages, at bg + n + 22 (26 + 4 + 22 = 52), and the last
        // row of page 62.
        for (int bar : {25, 52, 80, 383, 410, 438, 1013, 1042, 1443}) {
            row(bar, LayoutRow::Background, 329);
            row(bar, LayoutRow::Text1, 116);
            row(bar, LayoutRow::Label1Background, 328);
        }
        // f is the first row of a family page with six products. For 81 the rows read are 88 to
        // 93, 108, 110 and 111, the last of the page.
        for (int f : {81, 112, 143, 174, 205, 923, 439, 470, 501, 532, 563, 954}) {
            for (int i = 7; i <= 12; ++i)
                row(f + i, LayoutRow::Pic1, 331);
            row(f + 27, LayoutRow::Text2, 110);
            row(f + 29, LayoutRow::Background, 280);
            row(f + 30, LayoutRow::Text1, 126);
        }
        // Picture and key run in step: 313 has picture 270 and key 101, 318 has 275 and 106.
        for (int i = 0; i < 6; ++i) {
            row(313 + i, LayoutRow::Background, 270 + i);
            row(313 + i, LayoutRow::Key, 101 + i);
        }
        // Two rows each on pages 63 and 65, three each on pages 64 and 66, following their number
        // of families.
        for (int id : {1445, 1446, 1477, 1478, 1479, 1510, 1511, 1542, 1543, 1544})
            row(id, LayoutRow::Pic2, 3080);
        // Own texts of the option and confirmation pages.
        const int texts[][2] = {
            {901, 119}, {902, 130}, {903, 128}, {922, 138}, {904, 129}, {888, 121}, {884, 120}, {899, 109},
            {921, 126}, {1267, 139}, {764, 121}, {775, 109}, {792, 121}, {803, 109}, {805, 119}, {806, 130},
            {807, 128}, {808, 129}, {1291, 118}, {302, 120}, {303, 123}, {304, 124}, {305, 125}, {306, 118},
            {309, 119}, {327, 118}, {330, 119}, {334, 120}, {335, 121}, {620, 120}, {621, 123}, {622, 124},
            {623, 125}, {643, 120}, {644, 121}, {353, 118}, {354, 119}, {355, 122}, {611, 118}, {612, 119},
            {613, 122}, {837, 126}, {838, 126}, {839, 126}, {840, 126}, {841, 126}, {855, 118}, {858, 119},
            {861, 120}, {862, 121}, {868, 118}, {871, 119}, {875, 120}, {876, 121}, {717, 119}, {718, 111},
            {741, 119}, {742, 111}, {819, 119}, {820, 111}, {320, 118}, {647, 118}, {783, 118}, {823, 118},
            {880, 137}, {1577, 120}, {1586, 121}, {1587, 120}, {1296, 147}, {1297, 148}, {1298, 149},
            {1306, 150}, {1313, 155}, {1317, 159}, {1318, 160}, {1319, 161}, {1330, 167},
        };
        for (const auto &t : texts)
            row(t[0], LayoutRow::Text1, t[1]);
        for (int id : PageCatalogue::creditCaptionItems())
            row(id, LayoutRow::Text2, 110);
        // Pre-selection keys: the two keypad keys of page 9 in the set have no background.
        row(260, LayoutRow::Background, 0);
        row(261, LayoutRow::Background, 0);
    }
    void numbersTheWindowReads()
    {
        QFETCH(int, id);
        QFETCH(int, column);
        QFETCH(int, value);
        QCOMPARE(m_std.v(id, column), value);
    }

    // Checked both ways: the note of a listed row must say credit, and creditItem() of its page
    // must lead back to the same row. Two listed rows on one page would fail the second check.
    void creditItemsAreNamedCredito()
    {
        for (int id : PageCatalogue::creditCaptionItems()) {
            const QString note = m_std.row(id).note();
            QVERIFY2(note == "Credito" || note == "credito", qPrintable(QString::number(id)));
            QCOMPARE(PageCatalogue::creditItem(m_std.pageOfRow.at(id)), id);
        }
    }

    void preselectionKeysHavePictures()
    {
        // 260 and 261 are left out because their background is 0, as the number test above
        // expects.
        for (int id : PageRules::preselectionKeys()) {
            if (id == 260 || id == 261)
                continue;
            QVERIFY2(m_std.v(id, LayoutRow::Background) == 294 || m_std.v(id, LayoutRow::Background) == 296,
                     qPrintable(QString::number(id)));
        }
    }

    // Every row of both tables lies on a page that builds it: no row is dropped.
    void everyRowBuilds_data() { shape_data(); }
    void everyRowBuilds()
    {
        QFETCH(bool, vexo);
        const Table &t = table(vexo);
        // The plan is asked with the id field and not the position, so row 650 is asked as page 28
        // with id 65, and the rules have to build that id as well.
        for (int pos = 0; pos < t.rows.size(); ++pos)
            QVERIFY2(PageRules::plan(t.pageOfRow.at(pos), t.v(pos, LayoutRow::Id)).builds(),
                     qPrintable(QString::number(pos)));
    }

    // Every row fits on the 1080 x 1920 screen (panel rows of page 45 in their panel).
    void geometryInsideTheScreen_data() { shape_data(); }
    void geometryInsideTheScreen()
    {
        QFETCH(bool, vexo);
        const Table &t = table(vexo);
        const QRect screen(0, 0, 1080, 1920);
        // contains() includes the edges: a row of 0, 0, 1080, 1920 passes, while x 600 with width
        // 481 would not. A rectangle with zero width and zero height is not contained either, so a
        // row without a size fails.
        for (int pos = 0; pos < t.rows.size(); ++pos) {
            const QRect r(t.v(pos, 1), t.v(pos, 2), t.v(pos, 3), t.v(pos, 4));
            QVERIFY2(screen.contains(r), qPrintable(QString("row %1").arg(pos)));
        }
    }
};

// The Q_OBJECT class is defined in this .cpp and not in a header, so its moc output has to be
// included below for the test to link.
VM_TEST_MAIN(TestLayoutTables)
#include "tst_layouttables.moc"
