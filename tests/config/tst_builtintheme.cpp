/*
 * Reads each table through its reader with no theme files supplied and compares the result with
 * fixed expectations: entry counts, single entries, filler past a table's end and the startup
 * notice. A list of numbers in use, loaded once at the start, is then walked by the message,
 * picture and style tests, so a number that gets listed without content behind it fails here.
 * Other tests load pictures and fonts by path, and the last one draws the pictures onto a single
 * sheet saved for viewing by eye.
 */
#include "configini.h"
#include "configpaths.h"
#include "imagetable.h"
#include "languagetable.h"
#include "lcdcharmap.h"
#include "locations.h"
#include "testenvironment.h"
#include "textstyletable.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QtTest>

// The embedded theme as the readers see it when the theme folder is empty: the built-in copies,
// the numbers every front-end part names, the pictures and the panel font.
class TestBuiltInTheme : public QObject
{
    Q_OBJECT

    struct Named
    {
        // Compared with "message", "picture" and "style"; it decides which table the number
        // indexes.
        QString kind;
        // Index into the table for this kind. Text that is not a number becomes 0 through toInt(),
        // and the message, picture and style loops all skip 0.
        int number;
        // Used just in failure texts, to tell which use of the number lacks content.
        QString role;
    };
    QList<Named> m_named; // from the generator's number list, built-in numbers only

private slots:
    // Qt Test runs this once before the test functions, and skips them all if it fails, so the
    // loops over m_named can rely on a filled list.
    void initTestCase()
    {
        QFile list(TestEnvironment::sourceDir() + "/frontend/resources/theme/numbers.csv");
        QVERIFY2(list.open(QIODevice::ReadOnly), qPrintable(list.fileName()));
        // The first line is dropped unparsed.
        list.readLine();
        while (!list.atEnd()) {
            // readLine() keeps the line break, so it ends up in the last field. The comparison
            // with "yes" is unaffected, because a row needs a fourth field after it to be
            // accepted.
            const QStringList f = QString::fromUtf8(list.readLine()).split(';');
            if (f.size() >= 4 && f.at(2) == QLatin1String("yes"))
                m_named.append({f.at(0), f.at(1).toInt(), f.at(3)});
        }
        // A nearly empty list would let the loops over it pass with little or nothing checked.
        QVERIFY(m_named.size() > 1000);
    }

    void messagesFromBuiltInCopy()
    {
        // Columns count from 1, and entry 0 of each holds the language's own name: "Italiano" for
        // 1, "English" for 2.
        const LanguageTable::Result it = LanguageTable::read(1);
        QCOMPARE(it.startupText, QStringLiteral("\nFile /home/pc/ZELVO/QMZ/Config/MessZBQ8147.csv non trovato, uso risorsa interna"));
        QVERIFY(it.fromBuiltIn);
        QCOMPARE(it.messages.size(), 3000);
        QCOMPARE(it.messages.at(0), QStringLiteral("Italiano"));
        QCOMPARE(it.messages.at(1), QStringLiteral("ESPRESSO"));
        QCOMPARE(it.messages.at(13), QString::fromUtf8("CAFFÈ CORTO"));
        QCOMPARE(it.messages.at(137), QStringLiteral("CREDITO INSERITO<br>INSUFFICIENTE"));
        // An empty text inside the table stays empty; the "Message n" filler starts past the
        // table's last number.
        QCOMPARE(it.messages.at(2742), QString());
        // The table reaches the technician forms' last name (2840); the fill-up follows it.
        QCOMPARE(it.messages.at(2743), QString());
        QCOMPARE(it.messages.at(2840), QStringLiteral("Tabella 2 - valore 20"));
        QCOMPARE(it.messages.at(2841), QStringLiteral("Message 2841"));
        QCOMPARE(it.messages.at(2999), QStringLiteral("Message 2999"));
        QCOMPARE(LanguageTable::read(2).messages.at(0), QStringLiteral("English"));
        QCOMPARE(LanguageTable::read(2).messages.at(136), QStringLiteral("Please clean the touch area"));
    }

    void everyNamedMessageHasSixTexts()
    {
        // The list counts from 0 while the reader's columns count from 1, so columns[0] holds
        // column 1. Failure texts add the 1 back.
        QList<QStringList> columns;
        for (int c = 1; c <= 6; ++c)
            columns << LanguageTable::read(c).messages;
        int checked = 0;
        for (const Named &n : m_named) {
            if (n.kind != QLatin1String("message") || n.number == 0)
                continue;
            // Trimming makes a text of blanks alone count as missing.
            for (int c = 0; c < 6; ++c)
                QVERIFY2(!columns[c].at(n.number).trimmed().isEmpty(),
                         qPrintable(QStringLiteral("message %1 (%2), column %3").arg(n.number).arg(n.role).arg(c + 1)));
            // Reached once all six columns have passed, since QVERIFY2 leaves the function on
            // failure.
            ++checked;
        }
        // Guards against a kind that matches no row, which would leave the loop with nothing to
        // check.
        QVERIFY(checked > 1000);
    }

    void serviceFunctionsFromBuiltInCopy()
    {
        for (int c = 1; c <= 6; ++c) {
            // The same reader as for messages, given another pair: the file to look for and the
            // built-in copy to fall back on.
            const LanguageTable::Result r = LanguageTable::read(c, ConfigPaths::full(ConfigPaths::servPath()),
                                                                ConfigPaths::builtInServices());
            // A caption for every function the board can enable, 1 to 120.
            for (int n = 1; n <= 120; ++n)
                QVERIFY2(!r.messages.at(n).isEmpty() && !r.messages.at(n).startsWith(QLatin1String("Message ")),
                         qPrintable(QString::number(n)));
            // 121 is the first filler number, which pins the end of the table at 120.
            QCOMPARE(r.messages.at(121), QStringLiteral("Message 121"));
        }
        const LanguageTable::Result en = LanguageTable::read(2, ConfigPaths::full(ConfigPaths::servPath()),
                                                             ConfigPaths::builtInServices());
        QCOMPARE(en.messages.at(1), QStringLiteral("Alarm scroll"));
        QCOMPARE(en.messages.at(5), QStringLiteral("Grinder Test<br>( And brewer Rotation )"));
        QCOMPARE(en.messages.at(80), QStringLiteral("Empty"));
    }

    void imagesFromBuiltInCopies()
    {
        const ImageTable::Result r = ImageTable::read();
        QCOMPARE(r.imagePaths.size(), 3500);
        // Each missing table file adds its own notice, so three notices mean that three tables
        // came from built-in copies.
        QCOMPARE(r.startupText.count(QStringLiteral(" non trovato, uso risorsa interna")), 3);
        QCOMPARE(r.imagePaths.at(0), QStringLiteral("://QMZ/Image/Immagine"));
        QCOMPARE(r.imagePaths.at(201), QStringLiteral("://QMZ/Image/fondo famiglie.jpg"));
        QCOMPARE(r.imagePaths.at(339), QStringLiteral("://QMZ/Image/erogazione_s.png"));
        QCOMPARE(r.imagePaths.at(3026), QStringLiteral("://QMZ/Image/disable.png"));
        // The tables reach the settings form's back key and counters page (3066, 3068).
        QCOMPARE(r.imagePaths.at(3066), QStringLiteral("://QMZ/Image/indietro.png"));
        // A number without a picture gets the placeholder's path, not an empty string. The prefix
        // check below covers 3067 as well, so the placeholder has to lie in the same folder.
        QCOMPARE(r.imagePaths.at(3067), ConfigPaths::placeholderImage());
        QCOMPARE(r.imagePaths.at(3068), QStringLiteral("://QMZ/Image/sfondo contatori.png"));
        QCOMPARE(r.imagePaths.at(3069), ConfigPaths::placeholderImage());
        for (int n = 1; n < 3500; ++n) {
            const QString &path = r.imagePaths.at(n);
            QVERIFY2(path.startsWith(QStringLiteral("://QMZ/Image/")), qPrintable(path));
        }
    }

    void everyNamedPictureLoads()
    {
        const QStringList paths = ImageTable::read().imagePaths;
        int checked = 0;
        for (const Named &n : m_named) {
            if (n.kind != QLatin1String("picture") || n.number == 0)
                continue;
            const QString path = paths.at(n.number);
            // Checked apart from loading because the placeholder is itself a valid picture: QImage
            // would load it and hide the gap.
            QVERIFY2(path != ConfigPaths::placeholderImage(), qPrintable(QString::number(n.number) + " " + n.role));
            if (path.endsWith(QLatin1String(".avi")))
                continue; // the water popup's video: played by the media player, not a picture
            // Decoding the picture, not just looking for the path, also catches a damaged file or
            // an image format Qt cannot read.
            QVERIFY2(!QImage(path).isNull(), qPrintable(QString::number(n.number) + " " + path));
            ++checked;
        }
        QVERIFY(checked > 1000);
    }

    void picturesNamedDirectly_data()
    {
        QTest::addColumn<QString>("path");
        // Both spellings, "://" and ":/", are kept as they are. The path doubles as the row's tag,
        // so a failure names the picture.
        for (const char *p : {"://QMZ/Image/img900.png", "://QMZ/Image/disable.png", "://QMZ/Image/pouperroretouch.png",
                              "://QMZ/Image/Macchina connessa.png", "://QMZ/Image/cursore.png", ":/QMZ/Image/icona BT.png",
                              ":/QMZ/Image/usb.png", ":/QMZ/Image/icona telemetria.png", ":/QMZ/Image/pay.png",
                              ":/QMZ/Image/chiudi.png", ":/QMZ/Image/Tastiera3.png", ":/QMZ/Image/pagina zucchero.jpg",
                              ":/QMZ/Image/manutenzione.jpg", ":/QMZ/Image/handle.jpg", ":/QMZ/Image/up-row.png",
                              ":/QMZ/Image/down-row.png", ":/usb.png", ":/restore.png", ":/insert.png",
                              "://QMZ/Image/gif442.gif"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void picturesNamedDirectly()
    {
        QFETCH(QString, path);
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }

    void specialPictures()
    {
        const QImage placeholder(ConfigPaths::placeholderImage());
        QCOMPARE(placeholder.size(), QSize(45, 48));
        // Alpha 0 means fully transparent at this point.
        QCOMPARE(qAlpha(placeholder.pixel(20, 20)), 0);
        const QImage disabled(ConfigPaths::disabledImage());
        QCOMPARE(disabled.size(), QSize(345, 68));
        // Half transparent, with one step of tolerance: 127 to 129 pass.
        QVERIFY(qAbs(qAlpha(disabled.pixel(100, 30)) - 128) <= 1);
        // QColor built from a pixel value ignores its alpha and reports it as opaque, so the top
        // byte is masked off before comparing with plain white.
        QCOMPARE(QColor(disabled.pixel(100, 30)).rgb() & 0xffffff, 0xffffffu);
        // QImage reads just the first frame, so the loading test would accept a still picture;
        // counting frames shows that it is an animation.
        QImageReader gif(QStringLiteral("://QMZ/Image/gif442.gif"));
        QVERIFY(gif.imageCount() >= 2);
    }

    void stylesFromBuiltInCopy()
    {
        const TextStyleTable::Result r = TextStyleTable::read();
        QVERIFY(!r.startupText.isEmpty());
        QCOMPARE(r.textStyles.size(), 3000);
        // The empty style still has four separators, so splitting it gives five fields like a
        // filled one.
        QCOMPARE(r.textStyles.at(0), QStringLiteral(";;;;"));
        QCOMPARE(r.textStyles.at(2851), QStringLiteral("2851;Source Sans Pro,28,0;-16777215;MiddleCenter;0"));
        QCOMPARE(r.textStyles.at(2900), QStringLiteral("2900;Source Sans Pro,10,0;-16777215;MiddleCenter;291"));
        QVERIFY(r.hasFormFonts);
        QCOMPARE(r.fontMan, QStringLiteral("354;Courier New,30,1;-16777216;MiddleLeft;1"));
        QCOMPARE(r.fontSet, QStringLiteral("356;Source Sans Pro,15,0;-16777215;MiddleLeft;27"));
        // The font field is empty here. Splitting an empty string gives one part, short of the
        // three asked for below, where 2849 is among the numbers left out.
        QCOMPARE(r.fontGrpSEL, QStringLiteral("2849;;0;;0"));
        for (const Named &n : m_named) {
            if (n.kind != QLatin1String("style") || n.number <= 2 || n.number == 2849 || n.number == 2850)
                continue;
            // Style 2851 shows the shape: five fields split at semicolons, the second being
            // "Source Sans Pro,28,0" with three parts. More than three font parts are accepted.
            const QStringList f = r.textStyles.at(n.number).split(';');
            QVERIFY2(f.size() == 5 && f.at(1).split(',').size() >= 3, qPrintable(r.textStyles.at(n.number)));
        }
    }

    void configFromBuiltInCopy()
    {
        ConfigIni::Settings s;
        // The settings come back through s, while the return value is the startup notice.
        const QString line = ConfigIni::read(s, 6);
        QCOMPARE(line, QStringLiteral("\nFile /home/pc/ZELVO/QMZ/Config/Config.ini non trovato, uso risorsa interna"));
        QCOMPARE(s.homeTimeout, 30000);
        QCOMPARE(s.popupTime2, 5000);
        QCOMPARE(s.languageKeyIds, (QList<int>{313, 314, 315, 316, 317, 318}));
        QCOMPARE(s.directSelections.size(), 100);
        QCOMPARE(s.directPageSelections.size(), 15);
        QCOMPARE(s.familyEnables, (QList<int>{0, 0, 0, 0, 0, 0}));
    }

    void displayMap()
    {
        const QList<int> map = LcdCharMap::load();
        QCOMPARE(map.size(), 256);
        // The map is indexed by character code and departs from ASCII in places: 92, a backslash
        // there, shows the cent sign, while 65 remains "A".
        QCOMPARE(LcdCharMap::character(map, 92), QString(QChar(0xA2)));
        QCOMPARE(LcdCharMap::character(map, 65), QStringLiteral("A"));
        QCOMPARE(LcdCharMap::character(map, 255), QString(QChar(0x2588)));
        // Compares the stored value itself, without going through character().
        QCOMPARE(map.at(209), 61489);
    }

    void panelFont()
    {
        const int id = QFontDatabase::addApplicationFont(ConfigPaths::embeddedFont());
        // Qt returns -1 when a font cannot be loaded.
        QVERIFY(id >= 0);
        QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
        QVERIFY(QFontDatabase::addApplicationFont(ConfigPaths::embeddedFontBold()) >= 0);
        // The licence text has to stay embedded along with the fonts.
        QVERIFY(QFile::exists(QStringLiteral(":/fonts/LICENSE-PanelSans.txt")));
    }

    // A contact sheet of every embedded picture with the numbers that show it.
    void contactSheet()
    {
        const QStringList paths = ImageTable::read().imagePaths;
        // Groups the numbers by picture, so one shared by several numbers is drawn once. QMap
        // sorts by key, which keeps the order of the sheet the same between runs.
        QMap<QString, QList<int>> numbers;
        for (int n = 1; n < paths.size(); ++n) {
            if (paths.at(n) != ConfigPaths::placeholderImage() && !paths.at(n).endsWith(QLatin1String(".avi")))
                numbers[paths.at(n)].append(n);
        }
        // Indexing the map adds an empty list for a new path and leaves an existing one alone. The
        // paths here use "://" throughout to match the table's keys; with ":/" a picture already
        // in the table would get a second cell.
        for (const char *p : {"://QMZ/Image/img900.png", "://QMZ/Image/Macchina connessa.png", "://QMZ/Image/cursore.png",
                              "://QMZ/Image/icona BT.png", "://QMZ/Image/usb.png", "://QMZ/Image/icona telemetria.png",
                              "://QMZ/Image/pay.png", "://QMZ/Image/chiudi.png", "://QMZ/Image/Tastiera3.png",
                              "://QMZ/Image/pagina zucchero.jpg", "://QMZ/Image/handle.jpg", "://QMZ/Image/up-row.png",
                              "://QMZ/Image/down-row.png", "://usb.png", "://restore.png", "://insert.png"})
            numbers[QString::fromLatin1(p)];
        const int id = QFontDatabase::addApplicationFont(ConfigPaths::embeddedFont());
        const QString family = QFontDatabase::applicationFontFamilies(id).value(0);

        const int cell = 200, caption = 64, columns = 12;
        // Rounds up so that a partly filled last row has space: 12 pictures give 23 / 12 = 1 row,
        // 13 give 24 / 12 = 2.
        const int rows = (numbers.size() + columns - 1) / columns;
        QImage sheet(columns * cell, rows * (cell + caption), QImage::Format_ARGB32);
        // A new QImage has undefined contents until it is filled.
        sheet.fill(QColor(90, 90, 90));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font(family);
        font.setPixelSize(12);
        painter.setFont(font);
        int i = 0;
        for (auto it = numbers.cbegin(); it != numbers.cend(); ++it, ++i) {
            // Cells run left to right, then down. For i = 13 the column and row are both 1, so the
            // box starts at x = 200, y = 264.
            const QRect box((i % columns) * cell, (i / columns) * (cell + caption), cell, cell + caption);
            painter.fillRect(box.adjusted(3, 3, -3, -3), QColor(200, 200, 200));
            const QImage picture(it.key());
            QVERIFY2(!picture.isNull(), qPrintable(it.key()));
            // Fits the picture into 184 by 184, enlarging small ones too. One of 345 by 68 becomes
            // 184 by 36 and is drawn 8 from the left and 82 from the top of its cell.
            const QImage scaled = picture.scaled(cell - 16, cell - 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(box.x() + (cell - scaled.width()) / 2, box.y() + (cell - scaled.height()) / 2, scaled);
            QStringList shown;
            for (int n : it.value()) {
                // Keeps the caption short: nine numbers show as the first six and "... (9)", while
                // exactly six show without a suffix.
                if (shown.size() == 6) {
                    shown << QStringLiteral("... (%1)").arg(it.value().size());
                    break;
                }
                shown << QString::number(n);
            }
            QString name = it.key().mid(it.key().lastIndexOf('/') + 1);
            painter.setPen(Qt::black);
            painter.drawText(QRect(box.x() + 6, box.y() + cell - 2, cell - 12, caption - 4),
                             Qt::AlignLeft | Qt::TextWordWrap,
                             name + "\n" + (shown.isEmpty() ? QStringLiteral("(by name)") : shown.join(' ')));
        }
        // Ends painting before the image is saved, so the file holds the finished drawing.
        painter.end();
        const QString out = TestEnvironment::artifactPath(QStringLiteral("theme-contact-sheet.png"));
        // The .png suffix selects the format. A sheet that cannot be written fails the test.
        QVERIFY(sheet.save(out));
        qInfo("contact sheet: %s", qPrintable(out));
    }
};

VM_TEST_MAIN(TestBuiltInTheme)
#include "tst_builtintheme.moc"
