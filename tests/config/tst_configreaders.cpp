/*
 * Checks the readers of the machine's tables and small settings files: messages, pictures, text
 * styles, products, display characters, toppings, machine type and payment settings. A typical
 * test writes raw bytes or UTF-16 rows below a fresh test root, calls one reader, and compares the
 * entries, the padding after them and the startup text that reports a fallback. Entries are looked
 * up by position in the resulting list, not by the number written in the row, so much of the
 * checking is about which rows take a position and which are passed over. Several tests walk
 * through file lengths just around a fixed row number, where an index could run past the end.
 */
#include "configpaths.h"
#include "configtablereader.h"
#include "imagetable.h"
#include "languagetable.h"
#include "lcdcharmap.h"
#include "locations.h"
#include "machinetype.h"
#include "paymentsettings.h"
#include "productstable.h"
#include "testenvironment.h"
#include "textstyletable.h"
#include "toppingtables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The final slash matters in both folders, since file names are appended directly.
const QString kConfig = QStringLiteral("/home/pc/ZELVO/QMZ/Config/");
const QString kImages = QStringLiteral("/home/pc/ZELVO/QMZ/Image/");

// Takes bytes, not text, so each test decides the encoding, the byte order mark and the line ends
// itself. An earlier file at the same path is replaced.
void writeRaw(const QString &machinePath, const QByteArray &bytes)
{
    const QString local = Locations::path(machinePath);
    QDir().mkpath(QFileInfo(local).absolutePath());
    QFile f(local);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// FF FE marks little-endian UTF-16. The code units are copied in the host's own order, so mark and
// content agree on a little-endian host.
QByteArray utf16(const QStringList &lines, const QString &eol = QStringLiteral("\n"))
{
    QByteArray out("\xff\xfe", 2);
    for (const QString &line : lines) {
        // Kept in a named variable because utf16() returns a pointer into the string, which must
        // still exist while the bytes are copied. Each code unit takes two bytes, hence size * 2.
        const QString text = line + eol;
        out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    return out;
}

// One byte is enough, because the tests compare picture paths and not picture content.
void touchImage(const QString &name)
{
    writeRaw(kImages + name, "x");
}

// A resource path with nothing behind it. With file and fallback both absent, a result shows just
// what the reader fills in by itself.
QString noBuiltIn()
{
    return QStringLiteral("://QMZ/not-embedded.csv");
}

} // namespace

class TestConfigReaders : public QObject
{
    Q_OBJECT
private slots:
    // The tables are absent at the start of each test and data row, so a read before any write
    // exercises the fallback.
    void init() { TestEnvironment::current().freshRoot(); }

    // ---- decoding --------------------------------------------------------------------------
    void decodeLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("codec");
        QTest::addColumn<QStringList>("lines");
        const int iso = int(ConfigTableReader::NoMarkCodec::Iso885916);
        QTest::newRow("utf16 le with mark, CR LF") << utf16({"a;b", "c"}, "\r\n") << iso << QStringList{"a;b", "c"};
        // The literal is split after the mark because c, a and f are hex digits and would
        // otherwise be taken into the \xbf escape.
        QTest::newRow("utf8 with mark") << QByteArray("\xef\xbb\xbf" "caf\xc3\xa8\nx") << iso
                                        << QStringList{QStringLiteral("caf\u00e8"), "x"};
        // Byte A4 is the euro sign in ISO 8859-16 but the general currency sign in Latin-1, so
        // this row tells the two apart.
        QTest::newRow("no mark, ISO 8859-16 euro") << QByteArray("\xa4 1\n") << iso << QStringList{QStringLiteral("\u20ac 1")};
        QTest::newRow("empty file") << QByteArray() << iso << QStringList();
        // A mark without text gives no lines at all, not one empty line. Likewise a final line end
        // adds no empty line after it, as the first row shows.
        QTest::newRow("mark only") << QByteArray("\xff\xfe", 2) << iso << QStringList();
        // Empty lines have to be kept, since a dropped one would shift the position of whatever
        // follows.
        QTest::newRow("empty lines count") << QByteArray("a\n\n\nb") << iso << QStringList{"a", "", "", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << iso << QStringList{"a", "b"};
    }
    void decodeLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, codec);
        QFETCH(QStringList, lines);
        QCOMPARE(ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec(codec)), lines);
    }

    void truncatedUtf16KeepsWholeLines()
    {
        QByteArray bytes = utf16({"1;UNO;ONE", "2;DUE;TWO"});
        // The last line end is two bytes, so this leaves half of it behind. What that half decodes
        // to is left open, which is why the second line is compared by its start only.
        bytes.chop(1); // half a code unit missing at the end
        const QStringList lines = ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::Iso885916);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("1;UNO;ONE"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("2;DUE;TWO")));
    }

    // The file holds 70000 bytes of fixed nonsense. Since 7919 is odd, the low byte runs through
    // all 256 values, and the first two, 0D and FC, form no mark. A readable file counts as found
    // whatever it contains, so the startup text stays empty.
    void anyBytesAreRead()
    {
        QByteArray garbage;
        for (int i = 0; i < 70000; ++i)
            garbage.append(char((i * 7919 + 13) & 0xff));
        writeRaw(kConfig + "MessZBQ8147.csv", garbage);
        const LanguageTable::Result r = LanguageTable::read(3);
        QVERIFY(r.messages.size() >= LanguageTable::MinimumMessages);
        QVERIFY(r.startupText.isEmpty());
    }

    // About a million characters, or 2 MiB as UTF-16, must come through uncut. The header takes
    // position 0, so the long text is message 1.
    void veryLongLine()
    {
        const QString longText(1 << 20, QLatin1Char('x'));
        writeRaw(kConfig + "MessZBQ8147.csv", utf16({"0;Italiano", "1;" + longText}));
        const LanguageTable::Result r = LanguageTable::read(1, ConfigPaths::full(ConfigPaths::messPath()), noBuiltIn());
        QCOMPARE(r.messages.at(1).size(), longText.size());
    }

    // The name exists but belongs to a folder, so a check for existence alone would not be enough
    // to choose the fallback.
    void directoryInPlaceOfFileFallsBack()
    {
        QDir().mkpath(Locations::path(kConfig + "TextSet.csv"));
        const TextStyleTable::Result r = TextStyleTable::read(ConfigPaths::full(ConfigPaths::textSetPath()), noBuiltIn());
        QCOMPARE(r.startupText, QStringLiteral("\nFile /home/pc/ZELVO/QMZ/Config/TextSet.csv non trovato, uso risorsa interna"));
        QCOMPARE(r.textStyles.size(), TextStyleTable::MinimumStyles);
    }

    // Opening a pipe for reading normally blocks until something opens it for writing. A reader
    // that tried would hang here instead of failing.
    void pipeInPlaceOfFileIsNotOpened()
    {
        const QString local = Locations::path(kConfig + "MessZBQ8147.csv");
        QDir().mkpath(QFileInfo(local).absolutePath());
        QCOMPARE(::mkfifo(QFile::encodeName(local).constData(), 0600), 0);
        const LanguageTable::Result r = LanguageTable::read(1, ConfigPaths::full(ConfigPaths::messPath()), noBuiltIn());
        QVERIFY(r.startupText.endsWith(QStringLiteral(" non trovato, uso risorsa interna")));
        QCOMPARE(r.messages.size(), 3000);
    }

    // ---- language table ---------------------------------------------------------------------
    void languageTableFromFile()
    {
        writeRaw(kConfig + "MessZBQ8147.csv",
                 utf16({QStringLiteral("0;Italiano;English;Deutsch;Français;Español;Português"),
                        "1;ESPRESSO;ESPRESSO;ESPRESSO;EXPRESSO;ESPRESSO;EXPRESSO", "2;A;B;C;D;E;F"}));
        const LanguageTable::Result r = LanguageTable::read(1);
        QVERIFY(r.startupText.isEmpty());
        QVERIFY(!r.fromBuiltIn);
        QCOMPARE(r.messages.size(), 3000);
        // The header row takes position 0 but leaves it empty. With no table at all, position 0
        // holds "Message 0" instead.
        QCOMPARE(r.messages.at(0), QString());
        QCOMPARE(r.messages.at(1), QStringLiteral("ESPRESSO"));
        QCOMPARE(r.messages.at(2), QStringLiteral("A"));
        QCOMPARE(r.messages.at(3), QStringLiteral("Message 3"));
        QCOMPARE(r.messages.at(2999), QStringLiteral("Message 2999"));
        QCOMPARE(LanguageTable::read(6).messages.at(2), QStringLiteral("F"));
    }

    // Rows are numbered by position, not by their first field. The comment and the one-field row
    // "100" take no number, so the row marked 101 becomes message 100 and the one marked 103
    // becomes message 102.
    void languageTableRows()
    {
        QStringList rows{QStringLiteral("0;Italiano")};
        for (int i = 1; i < 100; ++i)
            rows << QString::number(i) + ";T" + QString::number(i) + ";E" + QString::number(i);
        rows.insert(11, "/ comment between 10 and 11");
        // Character 0x15 stands for a line break inside a text and is turned into <br>, also at
        // the very start of the text.
        rows << "100" << "101;" + QString(QChar(0x15)) + "a" + QChar(0x15) + "b" << "102;x;y" << "103;A" + QString(QChar(0x15)) + "B;z";
        writeRaw(kConfig + "MessZBQ8147.csv", utf16(rows));
        const LanguageTable::Result r = LanguageTable::read(1);
        QCOMPARE(r.messages.at(11), QStringLiteral("T11"));          // comment row takes no number
        QCOMPARE(r.messages.at(100), QStringLiteral("<br>a<br>b"));  // one-field row skipped
        QCOMPARE(r.messages.at(102), QStringLiteral("A<br>B"));
        QCOMPARE(r.messages.at(103), QStringLiteral("Message 103"));
        const LanguageTable::Result six = LanguageTable::read(6);
        QCOMPARE(six.messages.at(5), QStringLiteral("5"));           // short row gives its index
        QCOMPARE(LanguageTable::read(2).messages.at(5), QStringLiteral("E5"));
    }

    void languageTableMissing()
    {
        const LanguageTable::Result r = LanguageTable::read(1, ConfigPaths::full(ConfigPaths::messPath()), noBuiltIn());
        QCOMPARE(r.startupText, QStringLiteral("\nFile /home/pc/ZELVO/QMZ/Config/MessZBQ8147.csv non trovato, uso risorsa interna"));
        QCOMPARE(r.messages.size(), 3000);
        QCOMPARE(r.messages.at(0), QStringLiteral("Message 0"));
    }

    // Bad positions, negative ones included, give an empty string, so callers need no range check
    // of their own. In the last case the row exists but has too few columns.
    void lookupsOutOfRange()
    {
        const QStringList list{"a", "b"};
        QCOMPARE(LanguageTable::message(list, 1), QStringLiteral("b"));
        QCOMPARE(LanguageTable::message(list, 2), QString());
        QCOMPARE(LanguageTable::message(list, -1), QString());
        QCOMPARE(ImageTable::image(list, 5), QString());
        QCOMPARE(TextStyleTable::style(list, -3), QString());
        QCOMPARE(ProductsTable::field(list, 7, 1), QString());
        QCOMPARE(ProductsTable::name(list, 0, 9), QString());
    }

    // ---- image tables -------------------------------------------------------------------------
    void imageFolderMatch()
    {
        writeRaw(kConfig + "immZBQ8147.csv", utf16({"0;Immagine;Note", "1;a;", "2;;"}, "\r\n"));
        writeRaw(kConfig + "backZBQ8147.csv",
                 utf16({"0;Immagine;Note", "0123;skipped.png;", "/ comment", "201;Fondo Famiglie.JPG;Selezione 3 famiglie (Pag 1)",
                        "202;missing.png;"}, "\r\n"));
        writeRaw(kConfig + "back2ZBQ8147.csv", utf16({"0;Immagine;Note"}));
        touchImage("fondo famiglie.jpg");
        touchImage("a");
        QDir().mkpath(Locations::path(kImages + "sub.png"));
        const ImageTable::Result r = ImageTable::read();
        const QString folder = Locations::path(kImages);
        QCOMPARE(r.imagePaths.size(), 3500);
        QCOMPARE(r.imagePaths.at(0), ConfigPaths::placeholderImage());          // header "Immagine"
        QCOMPARE(r.imagePaths.at(1), folder + "a");                              // one-letter name searched
        QCOMPARE(r.imagePaths.at(2), ConfigPaths::placeholderImage());          // empty name
        // The path carries the name as it is spelled on disk, not as in the table; on a
        // case-sensitive file system the table's spelling would not open.
        QCOMPARE(r.imagePaths.at(3), folder + "fondo famiglie.jpg");            // row 201, case ignored
        QCOMPARE(r.imagePaths.at(4), ConfigPaths::placeholderImage());
        QCOMPARE(r.imagePaths.at(3026), ConfigPaths::disabledImage());
        QCOMPARE(r.imagePaths.at(3499), ConfigPaths::placeholderImage());
        QVERIFY(r.startupText.isEmpty());
    }

    // Here numbers and positions agree: the first table fills 0 to 200, the second 201 to 1085 and
    // the third 1086 to 3065. A picture that cannot be found at 3026 gives the disabled image,
    // while an empty name at 3027 gives the ordinary placeholder.
    void imageThirdTableDisabledEntry()
    {
        QStringList t1{"0;Immagine;Note"}, t2{"0;Immagine;Note"}, t3{"0;Immagine;Note"};
        for (int n = 1; n <= 200; ++n)
            t1 << QString::number(n) + ";;";
        for (int n = 201; n <= 1085; ++n)
            t2 << QString::number(n) + ";x.png;";
        for (int n = 1086; n <= 3065; ++n)
            t3 << QString::number(n) + (n == 3026 ? ";absent.png;" : (n == 3027 ? ";;" : ";x.png;"));
        writeRaw(kConfig + "immZBQ8147.csv", utf16(t1));
        writeRaw(kConfig + "backZBQ8147.csv", utf16(t2));
        writeRaw(kConfig + "back2ZBQ8147.csv", utf16(t3));
        touchImage("X.PNG");
        const ImageTable::Result r = ImageTable::read();
        QCOMPARE(r.imagePaths.at(3026), ConfigPaths::disabledImage());
        QCOMPARE(r.imagePaths.at(3027), ConfigPaths::placeholderImage());
        QCOMPARE(r.imagePaths.at(3065), Locations::path(kImages) + "X.PNG");
        QCOMPARE(r.imagePaths.at(3066), ConfigPaths::placeholderImage());
    }

    void imageTablesMissingUseBuiltInRule()
    {
        // A stand-in for the built-in copy: names are taken unchecked, short ones are placeholders.
        const QString builtIn = Locations::path("/builtin-imm.csv");
        // No picture is created here. The header word still becomes a resource path because names
        // from the built-in table are not looked up, while the single letter a is too short and
        // gives the placeholder.
        writeRaw("/builtin-imm.csv", utf16({"0;Immagine;Note", "1;a;", "2;logo.png;", "/x;y;", "3"}));
        ImageTable::Paths paths;
        paths.builtInImm = builtIn;
        paths.builtInBack = noBuiltIn();
        paths.builtInBack2 = noBuiltIn();
        const ImageTable::Result r = ImageTable::read(paths);
        QCOMPARE(r.imagePaths.at(0), QStringLiteral("://QMZ/Image/Immagine"));
        QCOMPARE(r.imagePaths.at(1), ConfigPaths::placeholderImage());
        QCOMPARE(r.imagePaths.at(2), QStringLiteral("://QMZ/Image/logo.png"));
        QCOMPARE(r.imagePaths.at(3), ConfigPaths::placeholderImage());
        QCOMPARE(r.imagePaths.at(3026), ConfigPaths::disabledImage());
        // Each of the three tables reports its own absence, starting with the first, even though
        // just one of them has a fallback that can be read.
        QCOMPARE(r.startupText.count(QStringLiteral("non trovato, uso risorsa interna")), 3);
        QVERIFY(r.startupText.startsWith(QStringLiteral("\nFile /home/pc/ZELVO/QMZ/Config/immZBQ8147.csv non trovato")));
    }

    // Folders are left out of the list and an unknown folder gives an empty one. With true as
    // second argument the path ends in an x that was never created, yet the pictures of the image
    // folder are listed.
    void listFileImg()
    {
        touchImage("b.png");
        touchImage("A.png");
        touchImage("c.PNG");
        QDir().mkpath(Locations::path(kImages + "dir"));
        QCOMPARE(ImageTable::getListFileImg(ConfigPaths::imageFolder(), false), (QStringList{"A.png", "b.png", "c.PNG"}));
        QCOMPARE(ImageTable::getListFileImg("/home/pc/ZELVO/QMZ/x", true), (QStringList{"A.png", "b.png", "c.PNG"}));
        QCOMPARE(ImageTable::getListFileImg("/nowhere/at/all/", false), QStringList());
    }

    // ---- text styles --------------------------------------------------------------------------
    void textStylesShortFile()
    {
        QByteArray bytes;
        for (int i = 0; i < 300; ++i)
            bytes += (i == 5 ? QByteArray("/ comment") : QByteArray::number(i) + ";Source Sans Pro,20,0;-1;TopLeft;0") + "\n";
        writeRaw(kConfig + "TextSet.csv", bytes);
        const TextStyleTable::Result r = TextStyleTable::read();
        QCOMPARE(r.textStyles.size(), 3000);
        QCOMPARE(r.textStyles.at(5), QStringLiteral("/ comment"));
        QVERIFY(!r.hasFormFonts);
        QVERIFY(r.fontMan.isEmpty());
        QCOMPARE(r.textStyles.at(2900), QStringLiteral("2900;Source Sans Pro,10,0;-16777215;MiddleCenter;291"));
        QCOMPARE(r.fontGrpSEL, TextStyleTable::defaultRow(2849));
        QCOMPARE(r.fontGrpNS, TextStyleTable::defaultRow(2850));
    }

    // 3000 is a minimum and not a limit: all 4000 rows are kept, and the fixed rows come from the
    // file without their CR.
    void textStylesLongFile()
    {
        QByteArray bytes;
        for (int i = 0; i < 4000; ++i)
            bytes += QByteArray::number(i) + ";F,1,0;0;;0\r\n";
        writeRaw(kConfig + "TextSet.csv", bytes);
        const TextStyleTable::Result r = TextStyleTable::read();
        QCOMPARE(r.textStyles.size(), 4000);
        QVERIFY(r.hasFormFonts);
        QCOMPARE(r.fontMan, QStringLiteral("354;F,1,0;0;;0"));
        QCOMPARE(r.fontSet, QStringLiteral("356;F,1,0;0;;0"));
        QCOMPARE(r.fontGrpNS, QStringLiteral("2850;F,1,0;0;;0"));
    }

    // Every fixed row the text-style reader takes (354, 356, 2849, 2850), at the table lengths
    // just below, at and above each, plus empty. A table of exactly 356 rows once crashed every
    // start (row 356 read when the table ends at 355).
    void textStylesAtEveryFixedRowLength_data()
    {
        QTest::addColumn<int>("rows");
        for (int rows : {0, 1, 353, 354, 355, 356, 357, 358, 2848, 2849, 2850, 2851, 2852, 2999, 3000, 3001})
            QTest::addRow("%d rows", rows) << rows;
    }
    void textStylesAtEveryFixedRowLength()
    {
        QFETCH(int, rows);
        QByteArray bytes;
        for (int i = 0; i < rows; ++i)
            bytes += QByteArray::number(i) + ";F,1,0;0;;0\n";
        if (rows == 0)
            writeRaw(kConfig + "TextSet.csv", QByteArray());
        else
            writeRaw(kConfig + "TextSet.csv", bytes);
        const TextStyleTable::Result r = TextStyleTable::read();
        // Gives the text expected at row n: the file's own row while n is inside it, otherwise the
        // default row that fills the table. For rows = 2850, row 2849 is from the file and row
        // 2850 is a default.
        auto row = [&](int n) {
            return n < rows ? QString::number(n) + ";F,1,0;0;;0" : TextStyleTable::defaultRow(n);
        };
        QCOMPARE(r.textStyles.size(), qMax(rows, int(TextStyleTable::MinimumStyles)));
        QCOMPARE(r.hasFormFonts, rows > 355);
        // With 355 rows, row 354 exists but is still not taken, because the form fonts need at
        // least 356. With exactly 356 rows this one is set while row 356, which needs 357, stays
        // empty.
        QCOMPARE(r.fontMan, rows > 355 ? row(354) : QString());
        QCOMPARE(r.fontSet, rows > 356 ? row(356) : QString());
        QCOMPARE(r.fontGrpSEL, row(2849));
        QCOMPARE(r.fontGrpNS, row(2850));
    }

    // The products table takes picture 339 as its default: picture lists just below, at and
    // above that number, plus empty.
    void productsAtEveryPictureListLength_data()
    {
        QTest::addColumn<int>("pictures");
        for (int n : {0, 1, 338, 339, 340, 341})
            QTest::addRow("%d pictures", n) << n;
    }
    void productsAtEveryPictureListLength()
    {
        QFETCH(int, pictures);
        QStringList images;
        for (int i = 0; i < pictures; ++i)
            images << "img" + QString::number(i);
        // Just the first row becomes a product; the lone separator, the empty line and the single
        // field are dropped. Its picture none.png does not exist, which forces the default
        // picture.
        writeRaw(kConfig + "Prodotti.csv", "x;C1;none.png\n;\n\nx\n");
        const ProductsTable::Result r = ProductsTable::read(images);
        // A list of 339 pictures ends at index 338, so picture 339 is there only from 340 on;
        // below that the placeholder is used.
        const QString picture = pictures > 339 ? QStringLiteral("img339") : ConfigPaths::placeholderImage();
        QCOMPARE(r.products, QStringList{picture + ";x;C1;none.png"});
    }

    // Image table 3 gives picture 3026 its own fallback: tables ending just below, at and
    // above that entry, plus empty tables.
    void imagesAroundTheDisabledEntry_data()
    {
        QTest::addColumn<int>("entries");
        for (int n : {0, 1, 3025, 3026, 3027, 3499, 3500, 3501})
            QTest::addRow("%d entries", n) << n;
    }
    void imagesAroundTheDisabledEntry()
    {
        QFETCH(int, entries);
        QStringList t1{"0;Immagine;Note"}, t3{"0;Immagine;Note"};
        // The first table's header supplies entry 0 and this loop the rest, so the list has
        // exactly the wanted number of entries before filling up. With 0, the first table is an
        // empty file and the third adds nothing, since its header takes no entry.
        for (int n = 1; n < entries; ++n)
            t3 << QString::number(n) + ";absent.png;";
        writeRaw(kConfig + "immZBQ8147.csv", entries > 0 ? utf16(t1) : QByteArray());
        writeRaw(kConfig + "backZBQ8147.csv", QByteArray());
        writeRaw(kConfig + "back2ZBQ8147.csv", utf16(t3));
        const ImageTable::Result r = ImageTable::read();
        QCOMPARE(r.imagePaths.size(), qMax(entries, int(ImageTable::MinimumImages)));
        // Holds at each length: entry 3026 is either a row whose picture is absent or part of the
        // filling, and both have to give the disabled image.
        QCOMPARE(r.imagePaths.at(ImageTable::DisabledImageNumber), ConfigPaths::disabledImage());
        QCOMPARE(r.imagePaths.last(), ConfigPaths::placeholderImage());
    }

    // The payment settings read lines 1 and 2: files of 0 to 3 lines.
    void paymentSettingsAtEveryLength_data()
    {
        QTest::addColumn<int>("lines");
        for (int n = 0; n <= 3; ++n)
            QTest::addRow("%d lines", n) << n;
    }
    void paymentSettingsAtEveryLength()
    {
        QFETCH(int, lines);
        QByteArray text;
        for (int i = 0; i < lines; ++i)
            text += "L" + QByteArray::number(i) + "\n";
        writeRaw(kConfig + "webpay.ini", text);
        const PaymentSettings::Result r = PaymentSettings::read();
        QCOMPARE(r.machineSn, lines > 1 ? QStringLiteral("L1") : PaymentSettings::defaultMachineSn());
        QCOMPARE(r.serverUrl, lines > 2 ? QStringLiteral("L2") : PaymentSettings::defaultServerUrl());
    }

    // A table is read into a buffer of its own size, not of the size cap (64 MiB once taken
    // for every table read): with the process's data limit a little above its use, reading
    // a small table still works.
    void smallTableNeedsNoBufferOfTheCap()
    {
        writeRaw(kConfig + "small.csv", "1;2;3\n");
        QFile status("/proc/self/status");
        QVERIFY(status.open(QIODevice::ReadOnly));
        // Stays at -1 if the status file has no such line, and the check after the loop then stops
        // the test before a limit is computed from it.
        qint64 dataKb = -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmData:"))
                dataKb = line.mid(7).trimmed().split(' ').first().toLongLong();
        QVERIFY(dataKb > 0);
        struct rlimit saved;
        QCOMPARE(::getrlimit(RLIMIT_DATA, &saved), 0);
        struct rlimit tight = saved;
        // VmData is in kB, so this is the present use plus 32 MiB, in bytes. That leaves room for
        // ordinary work but not for a 64 MiB buffer.
        tight.rlim_cur = rlim_t(dataKb + 32 * 1024) * 1024;
        // A soft limit above the hard one would be refused by setrlimit, so the test is skipped in
        // that case.
        if (saved.rlim_max != RLIM_INFINITY && tight.rlim_cur > saved.rlim_max)
            QSKIP("the data limit is already below what the check needs");
        QCOMPARE(::setrlimit(RLIMIT_DATA, &tight), 0);
        QByteArray bytes;
        // The result is only stored here and checked after the limit is restored. A failing check
        // returns at once and would leave the tight limit in force for the tests that follow.
        const bool read = ConfigTableReader::readBytes(Locations::path(kConfig + "small.csv"), &bytes);
        ::setrlimit(RLIMIT_DATA, &saved);
        QVERIFY(read);
        QCOMPARE(bytes, QByteArray("1;2;3\n"));
    }

    // ---- products -----------------------------------------------------------------------------
    void productsTable()
    {
        QStringList images;
        for (int i = 0; i < 3500; ++i)
            images << "img" + QString::number(i);
        QStringList cols;
        for (int c = 0; c < 21; ++c)
            cols << "c" + QString::number(c);
        cols[1] = "A12";
        cols[2] = "snack.png";
        cols[9] = "NOME";
        QByteArray file = "x;Selezione;Immagine\n"
                          "x;selezione;nothing.png\n"
                          "x;two\n"
                          "/x;C1;snack.png\n"
                          "x;;snack.png\n";
        file += cols.join(';').toLatin1() + "\n";
        writeRaw(kConfig + "Prodotti.csv", file);
        touchImage("SNACK.PNG");
        const ProductsTable::Result r = ProductsTable::read(images);
        QVERIFY(r.startupText.isEmpty());
        QCOMPARE(r.products.size(), 2);
        QCOMPARE(r.products.at(0), QStringLiteral("img339;x;selezione;nothing.png"));
        // The picture is put in front, so each column moves up by one: 21 columns give 22 fields,
        // and column 9 is found at field 10.
        const QStringList fields = r.products.at(1).split(';');
        QCOMPARE(fields.size(), 22);
        QCOMPARE(fields.at(0), Locations::path(kImages) + "SNACK.PNG");
        QCOMPARE(fields.at(10), QStringLiteral("NOME"));
        QCOMPARE(ProductsTable::findByCode(r.products, "A12"), 1);
        QCOMPARE(ProductsTable::findByCode(r.products, "B99"), -1);
        // Name 0 is field 10 and description 0 the field after it, which holds column 10. The
        // first product has just four fields, so its name comes back empty.
        QCOMPARE(ProductsTable::name(r.products, 1, 0), QStringLiteral("NOME"));
        QCOMPARE(ProductsTable::description(r.products, 1, 0), QStringLiteral("c10"));
        QCOMPARE(ProductsTable::name(r.products, 0, 3), QString());
    }

    // A missing table gives no products and a startup text. The second read shows that a picture
    // list too short to hold the default picture is no obstacle.
    void productsMissingFileAndShortImageList()
    {
        const ProductsTable::Result missing = ProductsTable::read(QStringList());
        QCOMPARE(missing.startupText, QStringLiteral("\nFile /home/pc/ZELVO/QMZ/Config/Prodotti.csv non trovato, uso risorsa interna"));
        QVERIFY(missing.products.isEmpty());
        writeRaw(kConfig + "Prodotti.csv", "x;C1;none.png\n");
        const ProductsTable::Result r = ProductsTable::read(QStringList{"only one"});
        QCOMPARE(r.products, QStringList{ConfigPaths::placeholderImage() + ";x;C1;none.png"});
    }

    // ---- display map, toppings, machine type, payment settings -------------------------------
    void lcdLookup()
    {
        QCOMPARE(LcdCharMap::character(QList<int>(), 232), QString(QChar(232)));
        const QList<int> map{65, 66};
        // The length is given because the data begins with a zero byte, which would otherwise end
        // the string at once.
        QCOMPARE(LcdCharMap::decode(map, QByteArray("\x00\x01\x02", 3)), QStringLiteral("AB\u0002"));
        QCOMPARE(LcdCharMap::character(QList<int>{-5}, 0), QString(QChar(0xFFFD)));
        writeRaw("/lcd.chr", "65\r\nzz\r\n66");
        // The unreadable line becomes 0 instead of being left out, so 66 keeps its index 2.
        QCOMPARE(LcdCharMap::load(Locations::path("/lcd.chr")), (QList<int>{65, 0, 66}));
        QVERIFY(LcdCharMap::load(Locations::path("/absent.chr")).isEmpty());
    }

    // Slots 0 to 3 are toppings 1 to 4, and slots 4 and 5 are syrups 1 and 2. Captions can be
    // shared: on key 97, toppings 1 and 3 have different images but the same caption 2266.
    void toppingTables_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("caption");
        QTest::newRow("key 1 syrup 1") << 1 << 4 << 719 << 674;
        QTest::newRow("key 6 topping 4") << 6 << 3 << 777 << 703;
        QTest::newRow("key 36 syrup 2") << 36 << 5 << 2241 << 1905;
        QTest::newRow("key 40 topping 1") << 40 << 0 << 2279 << 1924;
        QTest::newRow("key 54 topping 1") << 54 << 0 << 2447 << 2008;
        QTest::newRow("key 96 topping 3") << 96 << 2 << 2955 << 2262;
        QTest::newRow("key 97 topping 1") << 97 << 0 << 2963 << 2266;
        QTest::newRow("key 97 topping 3") << 97 << 2 << 2967 << 2266;
        QTest::newRow("key 99 syrup 2") << 99 << 5 << 2997 << 2283;
    }
    void toppingTables()
    {
        QFETCH(int, key);
        QFETCH(int, slot);
        QFETCH(int, image);
        QFETCH(int, caption);
        const ToppingTables::KeyOptions o = ToppingTables::forKey(key, false);
        QVERIFY(o.valid);
        QCOMPARE(o.images[slot], image);
        QCOMPARE(o.captions[slot], caption);
    }

    // Bad arguments are answered with -1 or an invalid result. Keys can also have gaps: 60 is
    // invalid although 54 and 96 are valid.
    void toppingTablesShape()
    {
        QCOMPARE(ToppingTables::toppingImageIds().size(), 840);
        QCOMPARE(ToppingTables::style(3, true), 678);
        QCOMPARE(ToppingTables::style(5, false), 1549);
        QCOMPARE(ToppingTables::style(6, false), -1);
        QVERIFY(!ToppingTables::forKey(60, false).valid);
        QVERIFY(!ToppingTables::forKey(0, false).valid);
        QCOMPARE(ToppingTables::cupImage(0, 0, 9), -1);
        QCOMPARE(ToppingTables::caption85(6, 0), -1);
    }

    // Only the first line counts. A number too large for an int gives 0, the same as a missing
    // file, and is not held at the largest value.
    void machineType_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("type");
        QTest::newRow("five and more lines") << QByteArray("5\n7\n") << 5;
        QTest::newRow("crlf") << QByteArray("8\r\n") << 8;
        QTest::newRow("not a number") << QByteArray("abc\n") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("too big") << QByteArray("99999999999999999999") << 0;
    }
    void machineType()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, type);
        // Must come before the write: it shows the value for a missing file, which relies on the
        // fresh root of this data row.
        QCOMPARE(MachineType::read(), 0);
        writeRaw("/home/pc/ZELVO/rotazione.txt", content);
        QCOMPARE(MachineType::read(), type);
    }

    void paymentSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("sn");
        QTest::addColumn<QString>("url");
        const QString dsn = PaymentSettings::defaultMachineSn();
        const QString durl = PaymentSettings::defaultServerUrl();
        QTest::newRow("one line") << QByteArray("first") << dsn << durl;
        QTest::newRow("two lines") << QByteArray("first\nSN1") << "SN1" << durl;
        // A line that is present but empty is taken as it is, so the serial becomes empty. The
        // default is used only when the line itself is missing.
        QTest::newRow("empty serial") << QByteArray("first\n\n") << "" << durl;
        QTest::newRow("three lines") << QByteArray("a\r\nSN2\r\nhttp://h:1\r\n") << "SN2" << "http://h:1";
        QTest::newRow("four lines") << QByteArray("a\nSN3\nhttp://h:2\nignored\n") << "SN3" << "http://h:2";
    }
    // The first read finds no file and shows the defaults along with fileRead being false; the
    // second, after the write, shows what the file overrides.
    void paymentSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, sn);
        QFETCH(QString, url);
        const PaymentSettings::Result none = PaymentSettings::read();
        QCOMPARE(none.machineSn, QStringLiteral("PVHN73920481526"));
        QVERIFY(none.serverUrl.startsWith(QStringLiteral("http://")) && none.serverUrl.endsWith(QStringLiteral(":8909")));
        QVERIFY(!none.fileRead);
        writeRaw(kConfig + "webpay.ini", content);
        const PaymentSettings::Result r = PaymentSettings::read();
        QCOMPARE(r.machineSn, sn);
        QCOMPARE(r.serverUrl, url);
    }
};

// The slots are found through the meta-object, whose code comes from the .moc file included after
// the class.
VM_TEST_MAIN(TestConfigReaders)
#include "tst_configreaders.moc"
