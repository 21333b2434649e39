// Building page items from layout rows on a form with every page container: the item parts,
// the treatments, the key wiring, the recorded geometry, shared pictures and bad rows.
#include "itemform.h"
#include "layoutrow.h"
#include "layouttable.h"
#include "pagecatalogue.h"
#include "pageitembuilder.h"
#include "pagerules.h"
#include "picturecache.h"
#include "testenvironment.h"
#include "textstyler.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QtTest>

namespace {

// The containers of the main form: page_1 .. page_72 (none for 40, 56, 62, 70, 71) and the
// four group panels inside page_45.
class FakeForm
{
public:
    // The pages are children of root and the hash holds plain pointers to them, so root deletes
    // the widgets. The hash must not outlive root or be used to delete a page without taking its
    // entry out.
    FakeForm()
    {
        root.resize(1080, 1920);
        for (int p = 1; p <= 72; ++p) {
            // Numbers without a container leave no entry in the hash, so find gives null for them,
            // just as it does for a misspelt name.
            if (!PageRules::hasContainer(p))
                continue;
            auto *page = new QWidget(&root);
            page->setObjectName(PageRules::containerName(p));
            page->setGeometry(0, 0, 1080, 1920);
            pages.insert(page->objectName(), page);
        }
        // The panels take page_45 as their parent, so the page loop has to run first. With no such
        // entry the parent would be null, and each panel would become an unowned top-level window.
        for (const char *name : {"wdgPer", "wdgScp", "wdgTop", "wdgSnack"}) {
            auto *group = new QWidget(pages.value("page_45"));
            group->setObjectName(name);
            // The starting size is deliberately unlike the rectangles that scaledBuild expects, so
            // a panel the builder did not place would fail there.
            group->setGeometry(0, 0, 16, 16);
            pages.insert(name, group);
        }
    }
    // A name that is not in the hash gives a null pointer. missingContainerKeepsPositions depends
    // on this after it takes page_2 away.
    QWidget *find(const QString &name) const { return pages.value(name); }

    QWidget root;
    QHash<QString, QWidget *> pages;
};

// The picture is one flat colour, so two calls with the same size and colour write the same bytes.
// The suffix of the name selects the file format.
QString writePicture(const QString &dir, const QString &name, const QSize &size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir + "/" + name;
    image.save(path);
    return path;
}

} // namespace

// The texts, picture paths and styles are filled once in initTestCase and then shared by the
// tests, while each test makes its own Run. Changing a shared list inside a test would therefore
// reach the tests that come after it.
class TestPageItemBuilder : public QObject
{
    Q_OBJECT

    QList<QString> m_messages;
    // The index is the picture number written in a layout row, so a row with 305 in a picture
    // column shows the file stored at m_images[305].
    QList<QString> m_images;
    QList<QString> m_styles;
    QTemporaryDir m_pictures;
    // The styler is given the address of m_styles, so it is declared after that list and is
    // destroyed before it.
    std::unique_ptr<TextStyler> m_styler;

    // Members go away in reverse order, so the builder is gone before the picture cache and the
    // form it was given as raw pointers. The items, wired and watched lists only refer to widgets
    // and are valid while the Run lives.
    struct Run
    {
        std::unique_ptr<FakeForm> form;
        std::unique_ptr<PictureCache> pictures;
        std::unique_ptr<PageItemBuilder> builder;
        QList<ItemForm *> items;
        QList<ItemForm *> wired;
        QSet<QWidget *> watched;
        QStringList warnings;
    };

    // Each call gives an empty form, an empty picture cache and a builder whose callbacks record
    // into the returned Run. The default scale leaves the layout sizes as they are in the rows.
    std::unique_ptr<Run> newRun(LayoutScale scale = LayoutScale())
    {
        auto run = std::make_unique<Run>();
        run->form = std::make_unique<FakeForm>();
        run->pictures = std::make_unique<PictureCache>();
        PageItemBuilder::Services s;
        s.messages = &m_messages;
        s.imagePaths = &m_images;
        s.styler = m_styler.get();
        s.pictures = run->pictures.get();
        s.scale = scale;
        // The callbacks capture this plain pointer and not the local unique_ptr, which is gone
        // once the function returns. The Run itself stays at the same heap address when its owner
        // is handed to the caller, so the pointer remains good.
        Run *r = run.get();
        s.container = [r](const QString &name) { return r->form->find(name); };
        s.wireKey = [r](ItemForm *item) { r->wired << item; };
        s.watchContainer = [r](QWidget *w) { r->watched.insert(w); };
        s.warn = [r](const QString &w) { r->warnings << w; };
        run->builder = std::make_unique<PageItemBuilder>(s);
        return run;
    }

    // A row that builds nothing is left out, so an index into items counts built rows and is not a
    // row id. Warnings from the reader and from the builder end up in the same list.
    void buildTable(Run &run, QIODevice &table)
    {
        LayoutTable::read(table, [&run](const QString &line, int page) {
            if (ItemForm *item = run.builder->build(line, page))
                run.items << item;
        }, [&run](const QString &w) { run.warnings << w; });
    }

    // QVERIFY returns from this helper only and not from the test that called it. If the table
    // cannot be opened, the items list stays empty and the caller goes on, so a size check should
    // come before indexing into items.
    void buildTable(Run &run, bool vexo)
    {
        QFile f(LayoutTable::resourcePath(vexo));
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        buildTable(run, f);
    }

    // Reads the same table without the builder, to give expected values. Position n here matches
    // items.at(n) only because every row of the resource tables builds; a row that built nothing
    // would shift the two lists against each other.
    static QList<LayoutRow> rowsOf(bool vexo)
    {
        QList<LayoutRow> rows;
        QFile f(LayoutTable::resourcePath(vexo));
        f.open(QIODevice::ReadOnly | QIODevice::Text);
        LayoutTable::read(f, [&rows](const QString &line, int) { rows << LayoutRow(line); });
        return rows;
    }

private slots:
    // QtTest calls this once before the first test. The lists must be complete by then because
    // newRun hands out their addresses.
    void initTestCase()
    {
        // Each text carries its own number, so a test can tell which message an item received:
        // M118 on a label means message 118 was looked up.
        for (int i = 0; i < 3000; ++i)
            m_messages << QString("M%1").arg(i);
        const QString dir = m_pictures.path();
        const QString missing = ":/no/such/picture.png";
        // Each number starts out pointing at a picture that does not exist. Only the entries
        // overwritten below can give pixels, so a filled label proves that the right number was
        // used.
        for (int i = 0; i < 3500; ++i)
            m_images << missing;
        m_images[305] = writePicture(dir, "family key.png", QSize(262, 218), Qt::darkGreen);
        m_images[306] = writePicture(dir, "family key copy.png", QSize(262, 218), Qt::darkGreen);  // same bytes
        // The home pages' family keys have a tile of their own shape.
        m_images[313] = writePicture(dir, "family key 280.png", QSize(280, 218), Qt::darkGreen);
        m_images[1] = writePicture(dir, "family 1.png", QSize(120, 60), Qt::yellow);
        // The shape of 300 by 200 differs from the items that show it, so a picture kept at its
        // own size can be told from one that was scaled.
        m_images[294] = writePicture(dir, "sugar.png", QSize(300, 200), Qt::white);
        m_images[288] = writePicture(dir, "price.png", QSize(100, 40), Qt::gray);
        m_images[326] = writePicture(dir, "popup.png", QSize(400, 450), Qt::blue);
        m_images[201] = writePicture(dir, "home.png", QSize(108, 192), Qt::black);
        for (int i = 0; i < 3000; ++i)
            m_styles << QString("%1;Source Sans Pro,20,0;-16777216;MiddleCenter;0").arg(i);
        m_styler = std::make_unique<TextStyler>(&m_styles, "DejaVu Sans");
    }

    void freshItem()
    {
        // The constructor arguments are all different, so two of them exchanged by mistake would
        // show up in the getters. After the parent come the id 7, then x, y, width, height, the
        // key number and the two fonts.
        QWidget page;
        ItemForm item(&page, 7, 1, 2, 3, 4, 5, 6, 8);
        QCOMPARE(item.getId(), 7);
        QCOMPARE(item.getX(), 1);
        QCOMPARE(item.getY(), 2);
        QCOMPARE(item.getW(), 3);
        QCOMPARE(item.getH(), 4);
        QCOMPARE(item.getNpul(), 5);
        QCOMPARE(item.getFont1(), 6);
        QCOMPARE(item.getFont2(), 8);
        QVERIFY(item.isEnable());
        for (int v : {item.getText1(), item.getText2(), item.getPix(), item.getPixB(), item.getPix1(),
                      item.getPix2(), item.getPix3(), item.getPixPrz()})
            QCOMPARE(v, 0);
        QCOMPARE(item.objectName(), QString("ItemForm"));
        QCOMPARE(item.windowTitle(), QString("Form"));
        QCOMPARE(item.itemFrame->parentWidget(), &page);
        QVERIFY(item.itemFrame->testAttribute(Qt::WA_DeleteOnClose));
        // No style sheets: the key is drawn as nothing, the text boxes have no line.
        QVERIFY(page.styleSheet().isEmpty());
        QVERIFY(item.itemFrame->styleSheet().isEmpty());
        QVERIFY(item.itemButton->styleSheet().isEmpty());
        // A widget without a style of its own reports the one it shares with its surroundings. A
        // different pointer here means the key was given its own style, which is how it can draw
        // nothing without a style sheet.
        QVERIFY(item.itemButton->style() != page.style());
        QCOMPARE(item.itemText1->lineWidth(), 0);
        QCOMPARE(item.itemText2->lineWidth(), 0);
        QCOMPARE(item.itemFrame->objectName(), QString("itemFrame"));
        QCOMPARE(item.itemButton->objectName(), QString("itemButton"));
        // The scroll area is made on first use. This check has to stay above the parts list,
        // because putting itemScroll into that list is what makes it.
        QVERIFY(!item.itemScroll.isMade());
        const QList<QWidget *> parts = {item.itemPic, item.itemPic2, item.itemPic3, item.itemPic4, item.itemScroll,
                                        item.itemText1, item.itemText2, item.itemButton};
        QVERIFY(item.itemScroll.isMade());
        QCOMPARE(item.itemScroll->objectName(), QString("itemScroll"));
        QCOMPARE(item.itemScroll->styleSheet(), QString("background-color:transparent"));
        // isHidden reads the widget's own flag and does not depend on its parents, so it gives a
        // useful answer although the page is never shown. isVisible would be false for every part
        // here.
        for (QWidget *w : parts) {
            QCOMPARE(w->parentWidget(), item.itemFrame);
            QVERIFY(w->isHidden());
        }
        QVERIFY(item.itemFrame->isHidden());
        for (QLabel *pic : {item.itemPic, item.itemPic2, item.itemPic3, item.itemPic4})
            QCOMPARE(pic->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        // Later siblings lie above earlier ones: pictures, scroll area, texts, key on top.
        const QObjectList order = item.itemFrame->children();
        // Qt stacks siblings in the order of the children list and puts a new child at the end.
        // The scroll area was made after the texts and the key, so it must have been moved below
        // them, or it would cover the key and take its clicks.
        QVERIFY(order.indexOf(item.itemPic4) < order.indexOf(item.itemScroll));
        QVERIFY(order.indexOf(item.itemScroll) < order.indexOf(item.itemText1));
        QVERIFY(order.indexOf(item.itemText2) < order.indexOf(item.itemButton));
        item.setEnable(false);
        QVERIFY(!item.isEnable());
        item.setEnable(true);
        QVERIFY(item.isEnable());
    }

    // An item key is invisible in every state, and a boxed text shows no box line.
    void keysAndTextsDrawNoFrame()
    {
        QWidget page;
        page.resize(200, 100);
        // The page fills itself with the white set below, so a pixel of another colour must come
        // from a child widget.
        page.setAutoFillBackground(true);
        QPalette pal = page.palette();
        pal.setColor(QPalette::Window, Qt::white);
        page.setPalette(pal);
        ItemForm item(&page, 1, 0, 0, 0, 0, 0, 0, 0);
        item.itemFrame->setGeometry(0, 0, 200, 100);
        item.itemFrame->show();
        item.itemButton->setGeometry(0, 0, 200, 100);
        item.itemButton->show();
        item.itemText1->setGeometry(10, 10, 180, 80);
        // Style 1 is the plain box shape of QFrame. It shows nothing as long as the line width
        // stays 0, which is the value freshItem checks.
        item.itemText1->setFrameStyle(1);
        item.itemText1->show();
        // Renders the page with its children into an image, which works without showing a window,
        // and stops at the first pixel that is not pure white. Even one faint border pixel fails
        // the test.
        auto allWhite = [&page]() {
            const QImage image = page.grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) != QColor(Qt::white))
                        return false;
            return true;
        };
        QVERIFY(allWhite());
        // The pressed state is drawn by a separate path in most styles, so it is checked as well
        // as the resting state.
        item.itemButton->setDown(true);
        QVERIFY(allWhite());
        item.itemButton->setDown(false);
    }

    void wholeTable_data()
    {
        // The same checks run on both tables, so an expectation in wholeTable either holds for
        // both or depends on the vexo flag, as the video area does.
        QTest::addColumn<bool>("vexo");
        QTest::newRow("standard") << false;
        QTest::newRow("vexo") << true;
    }
    void wholeTable()
    {
        QFETCH(bool, vexo);
        auto run = newRun();
        buildTable(*run, vexo);
        const QList<LayoutRow> rows = rowsOf(vexo);
        // The checks below index items by position up to 1610, so this count has to hold first.
        // QCOMPARE leaves the test when it fails.
        QCOMPARE(run->items.size(), 1617);
        QVERIFY2(run->warnings.isEmpty(), qPrintable(run->warnings.join('\n')));

        QSet<ItemForm *> wired(run->wired.begin(), run->wired.end());
        // The list keeps repeated entries and the set does not, so equal sizes mean that no key
        // was wired twice.
        QCOMPARE(wired.size(), run->wired.size());
        for (int pos = 0; pos < run->items.size(); ++pos) {
            ItemForm *item = run->items.at(pos);
            // Positions and ids agree except at position 650, whose row carries id 65. Code that
            // looks up an item must therefore use its position, not its id.
            QCOMPARE(item->getId(), pos == 650 ? 65 : pos);
            // The table's geometry goes to the item's frame and parts. The item's own x, y, width
            // and height fields stay 0, so they cannot be used to find where an item lies.
            QCOMPARE(item->getX() + item->getY() + item->getW() + item->getH(), 0);
            // Keys are wired exactly on the rows with a key number, except the credit popup.
            const int key = rows.at(pos).value(LayoutRow::Key);
            const bool expectWired = key > 0 && pos != 880;
            QVERIFY2(wired.contains(item) == expectWired, qPrintable(QString("row %1 key %2").arg(pos).arg(key)));
            // An item whose key is not wired keeps key number 0 even if its row has one, as at
            // position 880.
            QCOMPARE(item->getNpul(), expectWired ? key : 0);
            QCOMPARE(!item->itemButton->isHidden(), expectWired);
        }

        // Containers: the page's own, or the one the rules name.
        QCOMPARE(run->items.at(889)->itemFrame->parentWidget()->objectName(), QString("wdgScp"));
        QCOMPARE(run->items.at(890)->itemFrame->parentWidget()->objectName(), QString("wdgTop"));
        QCOMPARE(run->items.at(887)->itemFrame->parentWidget()->objectName(), QString("page_45"));
        // This row and the next four come from pages 62, 71, 40, 70 and 56, which have no
        // container of their own. Their items are placed on another page by the rules, so deleting
        // or hiding that other page affects them too.
        QCOMPARE(run->items.at(1413)->itemFrame->parentWidget()->objectName(), QString("page_59"));
        QCOMPARE(run->items.at(1586)->itemFrame->parentWidget()->objectName(), QString("page_69"));
        QCOMPARE(run->items.at(850)->itemFrame->parentWidget()->objectName(), QString("page_31"));
        QCOMPARE(run->items.at(1580)->itemFrame->parentWidget()->objectName(), QString("page_2"));
        QCOMPARE(run->items.at(1278)->itemFrame->parentWidget()->objectName(), QString("page_34"));

        // The window watches the 33 pages of the sugar bar.
        QSet<QString> watched;
        // The callback runs for many rows of the same page, and the set of widgets reduces that to
        // one entry for each container. Names are collected here so that they can be compared with
        // the rules by page number.
        for (QWidget *w : qAsConst(run->watched))
            watched.insert(w->objectName());
        QCOMPARE(watched.size(), 33);
        for (int p = 1; p <= 72; ++p)
            QCOMPARE(watched.contains(PageRules::containerName(p)), PageRules::installsEventFilter(p));

        // Stored rectangles: the frames of the extra keys as built.
        const PageBuildResults &res = run->builder->results();
        // Each group of three belongs to one home page and is listed in slot order, not in id
        // order. Group 3 with k 1 is item 363 and lands in slot 3 * 3 + 1 = 10.
        const int rects[8][3] = {{6, 5, 4}, {33, 32, 31}, {61, 60, 59}, {364, 363, 362},
                                 {391, 390, 389}, {419, 418, 417}, {994, 993, 992}, {1023, 1022, 1021}};
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k)
                QCOMPARE(res.itemRects[3 * i + k], run->items.at(rects[i][k])->itemFrame->geometry());
        QVERIFY(res.videoAreaSet && res.videoAccessibleSet);
        // Only the standard video area moves between the two tables, from y 1353 to 1204. The
        // accessible one is the same in both.
        QCOMPARE(res.videoArea, QRect(0, vexo ? 1204 : 1353, 1080, 567));
        QCOMPARE(res.videoAccessible, QRect(0, 225, 1080, 567));
        QVERIFY(res.dispPicSet);
        QCOMPARE(QSize(res.dispPicW, res.dispPicH), run->items.at(716)->itemFrame->size());
        QVERIFY(res.optionsCleared);

        // Rows the treatments hide, and rows that stay shown.
        for (int id : {4, 21, 31, 48, 59, 76, 362, 992, 1021, 266, 657, 662, 296, 297, 281, 710, 761, 885, 340, 598,
                       311, 629, 744, 850})
            QVERIFY2(run->items.at(id)->itemFrame->isHidden(), qPrintable(QString::number(id)));
        // Position 880 is in this list although its key is not wired, so a missing key does not
        // mean a hidden item.
        for (int id : {0, 1, 5, 6, 22, 243, 680, 1610, 880, 1574, 1412, 830, 844})
            QVERIFY2(!run->items.at(id)->itemFrame->isHidden(), qPrintable(QString::number(id)));

        // Fields recorded by the treatments.
        ItemForm *product = run->items.at(82);
        QCOMPARE(product->getText1(), 13);
        QCOMPARE(product->getPix1(), 14);
        QCOMPARE(product->getPix2(), 13);
        // Values read back from the row follow a change to the table. The literal numbers, such as
        // 13 and 14 above, have to be changed by hand when the table's picture or text numbers
        // change.
        QCOMPARE(product->getPixPrz(), rows.at(82).value(LayoutRow::Label2Background));
        QCOMPARE(product->getPixB(), rows.at(82).value(LayoutRow::Background));
        QVERIFY(product->itemText2->styleSheet().startsWith("QLabel {border-image: url("));
        QCOMPARE(run->items.at(846)->getPix(), 1081);
        QCOMPARE(run->items.at(846)->getText1(), 131);
        QCOMPARE(run->items.at(846)->getFont1(), 2812);
        QCOMPARE(run->items.at(1412)->getPix1(), 3052);
        QCOMPARE(run->items.at(1412)->getText1(), 2711);
        QCOMPARE(run->items.at(319)->getPix(), 326);
        QCOMPARE(run->items.at(646)->getPix(), 0);
        QCOMPARE(run->items.at(912)->getPix1(), rows.at(912).value(LayoutRow::Background));
        QCOMPARE(run->items.at(726)->getPix3(), rows.at(726).value(LayoutRow::Pic3));
        // The linked product records its third picture but leaves this field at 0, unlike the
        // product at position 82, which fills it from its row.
        QCOMPARE(run->items.at(726)->getPixPrz(), 0);
        QCOMPARE(run->items.at(1445)->getFont1(), rows.at(1445).value(LayoutRow::Font2));
        QCOMPARE(run->items.at(880)->getFont1(), rows.at(880).value(LayoutRow::Font1));
        QCOMPARE(run->items.at(1)->getPixB(), 0);   // home pages do not record the background
        QCOMPARE(run->items.at(313)->getFont1(), 0); // no font step on the language page
        QVERIFY(run->items.at(320)->itemText1->text().contains(">M118<"));
        QVERIFY(run->items.at(23)->itemText2->text().contains(">M110<"));
        // A text with no content still comes out wrapped in a font element, so an empty caption
        // cannot be recognised by testing the label's text for emptiness.
        QCOMPARE(run->items.at(23)->itemText1->text(), QString("<font color = #000000 ></font>"));
        QCOMPARE(run->items.at(1044)->itemPic2->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(run->items.at(333)->itemPic->alignment(), Qt::AlignCenter);
        QVERIFY(!run->items.at(1)->itemPic->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!run->items.at(319)->itemPic->pixmap(Qt::ReturnByValue).isNull());
    }

    // Group panels take their fixed rectangles whatever the scale.
    void scaledBuild()
    {
        // The factors are about 0.741 across and 0.25 down, so the two directions must not be
        // mixed up.
        auto run = newRun(LayoutScale{800.0f / 1080.0f, 480.0f / 1920.0f});
        buildTable(*run, false);
        QCOMPARE(run->items.size(), 1617);
        // A frame of 249, 356, 262, 218 gives 184.4, 89, 194.07 and 54.5, and the fractions are
        // dropped.
        QCOMPARE(run->items.at(1)->itemFrame->geometry(), QRect(184, 89, 194, 54));
        // Parts are placed relative to their frame. A text at 255, 360 in a frame at 249, 356 is 6
        // and 4 away, which scales to 4.4 and 1 and becomes 4 and 1.
        QCOMPARE(run->items.at(1)->itemText1->geometry(), QRect(4, 1, 185, 20));
        QCOMPARE(run->items.at(1)->itemPic2->geometry(), QRect(0, 20, 194, 34));
        QCOMPARE(run->items.at(1)->itemButton->geometry(), QRect(0, 0, 194, 54));
        // The panels keep full form coordinates, 1080 wide, while the items are scaled to a width
        // of 800. The top panel ends at 1198 + 276 = 1474, where the snack panel starts, and that
        // one ends at 1920.
        QCOMPARE(run->form->find("wdgPer")->geometry(), QRect(0, 786, 1080, 274));
        QCOMPARE(run->form->find("wdgScp")->geometry(), QRect(0, 1050, 1080, 138));
        QCOMPARE(run->form->find("wdgTop")->geometry(), QRect(0, 1198, 1080, 276));
        QCOMPARE(run->form->find("wdgSnack")->geometry(), QRect(0, 1474, 1080, 446));
        // The area comes from 0, 1353, 1080, 567. The height is 567 * 0.25 = 141.75 and becomes
        // 141, so values are cut and not rounded.
        QCOMPARE(run->builder->results().videoArea, QRect(0, 338, 800, 141));
    }

    // Pictures that many items show are decoded once and shared.
    void picturesAreShared()
    {
        auto run = newRun();
        buildTable(*run, false);
        // The family keys of the home pages (row 1, quoted as it stands, keeps its own tile).
        const qint64 key = run->items.at(2)->itemPic->pixmap(Qt::ReturnByValue).cacheKey();
        QVERIFY(!run->items.at(2)->itemPic->pixmap(Qt::ReturnByValue).isNull());
        for (int id : {3, 27, 28, 54})
            QCOMPARE(run->items.at(id)->itemPic->pixmap(Qt::ReturnByValue).cacheKey(), key);
        // Two names for the same bytes: one decode.
        PictureCache cache;
        const QPixmap a = cache.scaled(m_images[305], QSize(100, 100));
        const QPixmap b = cache.scaled(m_images[306], QSize(100, 100));
        QCOMPARE(a.cacheKey(), b.cacheKey());
        QCOMPARE(cache.decodeCount(), 1);
        cache.releaseOriginals();
        // This size was not asked for before the originals were released, so the cache has to be
        // able to make new sizes after that call too.
        QVERIFY(!cache.scaled(m_images[305], QSize(50, 50)).isNull());
        // A missing file and an empty target size both give a null pixmap, so a caller can pass
        // either without checking first.
        QVERIFY(cache.scaled(":/missing.png", QSize(50, 50)).isNull());
        QVERIFY(cache.scaled(m_images[305], QSize(0, 50)).isNull());
    }

    // Preloading decodes each file once on the workers; the items then find the pictures ready.
    void preloadedPicturesAreTheOnesBuilt()
    {
        PictureCache cache;
        // Seven requests lead to two decodes. Three entries share the bytes of picture 305, one is
        // picture 294 at its own size, and the missing file, the empty name and the zero width add
        // nothing to the count.
        cache.preload({{m_images[305], QSize(100, 100), false},
                       {m_images[305], QSize(50, 40), false},
                       {m_images[306], QSize(100, 100), false},   // same bytes, other name
                       {m_images[294], QSize(), true},
                       {":/missing.png", QSize(10, 10), false},
                       {QString(), QSize(10, 10), false},
                       {m_images[1], QSize(0, 10), false}});
        QCOMPARE(cache.decodeCount(), 2);   // the same bytes under another name are decoded once
        const QPixmap a = cache.scaled(m_images[305], QSize(100, 100));
        // The picture is fitted into the box with its shape kept: 262 by 218 at width 100 gives a
        // height of 83.2, cut to 83. For a box of 50 by 40 the height is the limit, and the width
        // becomes 48.
        QCOMPARE(a.size(), QSize(100, 83));
        QCOMPARE(cache.scaled(m_images[306], QSize(100, 100)).cacheKey(), a.cacheKey());
        QCOMPARE(cache.scaled(m_images[305], QSize(50, 40)).size(), QSize(48, 40));
        QCOMPARE(cache.original(m_images[294]).size(), QSize(300, 200));
        QVERIFY(cache.scaled(":/missing.png", QSize(10, 10)).isNull());
        QCOMPARE(cache.decodeCount(), 2);  // nothing decoded again
        // A size nobody asked for is still made on demand.
        QCOMPARE(cache.scaled(m_images[305], QSize(26, 26)).size(), QSize(26, 21));

        // The same pictures the builder would ask for.
        const LayoutScale scale;
        const auto requests = PageItemBuilder::pictureRequests(
            "1;249;356;262;218;305;249;438;262;136;1;;;;;;;;;;;255;360;250;80;1;;9;;;;;;;;1;x", 1, scale, &m_images);
        // The row names picture 305 for the 262 by 218 background and picture 1 for a second area
        // of 262 by 136. The numbers in the text columns must not turn into picture requests.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).size, QSize(262, 218));
        QCOMPARE(requests.at(1).size, QSize(262, 136));
        QVERIFY(PageItemBuilder::pictureRequests("1578;5;190;140;140;294;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;25;x", 70, scale,
                                                 &m_images).at(0).ownSize);
        // Page 73 builds nothing, so nothing may be loaded for its rows either.
        QVERIFY(PageItemBuilder::pictureRequests("900;5;190;140;140;294;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;25;x", 73, scale,
                                                 &m_images).isEmpty());
    }

    // A pre-selection key shows its picture at the picture's own size.
    void preselectionKeepsPictureSize()
    {
        auto run = newRun();
        // The row is read as one of page 70 but its item ends up on page_1, which is why the last
        // loop searches that page.
        QVERIFY(run->builder->build("1578;60;200;200;110;294;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;25;x", 70));
        QVERIFY(run->builder->build("105;60;200;200;110;294;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;24;x", 4));
        QVERIFY(run->builder->build("82;60;200;200;110;294;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;x", 4));
        const auto labels = run->form->find("page_4")->findChildren<QLabel *>();
        QList<QSize> sizes;
        // The search returns every label below the page, including the unused parts of each item,
        // so labels without a picture are skipped.
        for (QLabel *l : labels)
            if (!l->pixmap(Qt::ReturnByValue).isNull())
                sizes << l->pixmap(Qt::ReturnByValue).size();
        QVERIFY(sizes.contains(QSize(300, 200)));   // row 105: own size
        // The item is 200 by 110 and the picture 300 by 200. The height is the limit, which gives
        // a width of 300 * 110 / 200 = 165.
        QVERIFY(sizes.contains(QSize(165, 110)));   // row 82: scaled to the item
        for (QLabel *l : run->form->find("page_1")->findChildren<QLabel *>())
            if (!l->pixmap(Qt::ReturnByValue).isNull())
                QCOMPARE(l->pixmap(Qt::ReturnByValue).size(), QSize(300, 200));
    }

    // Row 22 of page 1 never receives its background; the same row elsewhere does.
    void row22OfPage1HasNoBackground()
    {
        auto run = newRun();
        // Picture 201 exists and both calls use the same text, so only the page number can explain
        // a difference between the two items.
        ItemForm *a = run->builder->build("22;0;1353;1080;567;201;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;Area Video", 1);
        ItemForm *b = run->builder->build("22;0;1353;1080;567;201;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;Area Video", 2);
        QVERIFY(a && b);
        QVERIFY(a->itemPic->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!b->itemPic->pixmap(Qt::ReturnByValue).isNull());
    }

    // Background with no size: nothing is loaded, the number is still recorded.
    void backgroundWithoutSizeIsRecorded()
    {
        auto run = newRun();
        // Picture 305 can be loaded, so the null pixmap below comes from the width of 0 and not
        // from a missing file.
        ItemForm *item = run->builder->build("82;60;200;0;110;305;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;x", 4);
        QVERIFY(item);
        QCOMPARE(item->getPixB(), 305);
        QVERIFY(item->itemPic->pixmap(Qt::ReturnByValue).isNull());
    }

    // Rows that break the rules build what the rules say, or nothing, and never crash.
    void badRows()
    {
        // Header lines starting with /P set the page for the rows after them, and the space in
        // "/P72 " does not matter. The rows cover missing columns, numbers beyond the lists,
        // negative values, pages out of range and a last line without a line end.
        QByteArray text =
            "5;1;1;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;before any header\n"
            "/P1;captions\n"
            "0;0;0;1080;1920;201;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;sfondo\n"
            "1;249;356;262;218;305;249;438;262;136;99999;;;;;;;;;;;255;360;250;80;99999;;-4;;;;;;;;1;numbers beyond the tables\n"
            "2;10;10\n"
            "\n"
            "abc\n"
            "/P73;no such page\n"
            "900;1;1;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;page 73\n"
            "/P0;\n"
            "901;1;1;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;page 0\n"
            "/P4;Famiglia 1\n"
            "82;-40;-50;-480;-240;-3;;;;;-7;;;;;-9;;;;;;;;;;-2;-11;-5;;;;;-6;-8;-1;-1;negative everything\n"
            "/P38;Bottoni aggiuntivi\n"
            "999;1;1;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;not placed by page 38\n"
            "/P44;popup\n"
            "881;1;1;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;not the credit popup\n"
            "/P45;Multitopping\n"
            "889;1;1;1;1;305;1;1;1;1;3400;1;1;1;1;5000;1;1;1;1;-1;;;;;5000;;5000;;;;;7000;7000;7000;6;x\n"
            "/P13;Info\n"
            "319;1;1;1;1;99999;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1;x\n"
            "/P72 ;scroll\n"
            "1589;1;1;1;1";
        // The buffer reads straight from text, so text has to be declared first and stay unchanged
        // until the table has been read.
        QBuffer buffer(&text);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        auto run = newRun();
        buildTable(*run, buffer);
        QStringList ids;
        for (ItemForm *item : qAsConst(run->items))
            ids << QString::number(item->getId());
        // Dropped: the row before any header, the rows on pages 73 and 0 and the rows the pool
        // pages do not place. "abc" reads as id 0 on page 1 and the short rows are padded.
        QCOMPARE(ids, QStringList({"0", "1", "2", "0", "82", "889", "319", "1589"}));
        QVERIFY(run->warnings.size() >= 4);
        // Index 4 is the row with id 82, since the line "abc" also produced an item and takes
        // index 3.
        ItemForm *negative = run->items.at(4);
        QCOMPARE(negative->getNpul(), 0);
        QVERIFY(negative->itemButton->isHidden());
        ItemForm *beyond = run->items.at(1);
        // The number from the row is recorded as it stands although there are only 3000 messages.
        // Only the lookup of the text comes out empty.
        QCOMPARE(beyond->getText1(), 99999);
        QCOMPARE(beyond->itemText1->text(), QString("<font color = #000000 ></font>"));
    }

    // A form without one of the containers still gets every item, so positions stay aligned.
    void missingContainerKeepsPositions()
    {
        auto run = newRun();
        // The entry is taken out together with the widget, so find gives null afterwards and not a
        // pointer to a deleted page. Deleting the widget also removes it from root, so it is not
        // deleted twice.
        delete run->form->pages.take("page_2");
        buildTable(*run, false);
        QCOMPARE(run->items.size(), 1617);
        QCOMPARE(run->items.at(30)->getId(), 30);
        QVERIFY(run->warnings.join(' ').contains("page_2"));
    }

    void displayTargets_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("lastMenu");
        QTest::addColumn<int>("page");
        QTest::newRow("own page") << 4 << 0 << 0 << 4;
        // The credit popup does not count as the page to show. With next page 14 the answer is 14,
        // but with next page 30 it falls back to the last menu page, 5.
        QTest::newRow("credit popup over confirmation") << 44 << 14 << 5 << 14;
        QTest::newRow("credit popup over dispensing") << 44 << 30 << 5 << 5;
        QTest::newRow("language page") << 12 << 0 << 9 << 9;
        // The value -1 passes through unchanged, and only 0 is replaced by the home page. The two
        // must not be treated alike.
        QTest::newRow("no page yet") << -1 << 0 << 0 << -1;
        QTest::newRow("page 0 means home") << 0 << 0 << 0 << 3;
    }
    void displayTargets()
    {
        QFETCH(int, current);
        QFETCH(int, next);
        QFETCH(int, lastMenu);
        QFETCH(int, page);
        PageCatalogue::PageState s;
        s.currentPage = current;
        s.nextPage = next;
        s.lastMenuPage = lastMenu;
        // The home page is 3 in all cases and no row uses 3 as an input, so a result of 3 can only
        // come from this field.
        s.homePage = 3;
        QCOMPARE(PageCatalogue::displayPage(s), page);
    }

    void displayItems()
    {
        QCOMPARE(PageCatalogue::displayItem(14), 325);
        QCOMPARE(PageCatalogue::creditItem(14), 324);
        // Pages 38 and 1 and the out-of-range number 73 all give 24, so a caller gets a usable
        // item number for a page that does not exist.
        QCOMPARE(PageCatalogue::displayItem(38), 24);
        QCOMPARE(PageCatalogue::displayItem(1), 24);
        QCOMPARE(PageCatalogue::displayItem(73), 24);
        QCOMPARE(PageCatalogue::displayItem(72), 1614);
        QCOMPARE(PageCatalogue::creditCaptionItems().size(), 45);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included at the end, after the class is complete.
VM_TEST_MAIN(TestPageItemBuilder)
#include "tst_pageitembuilder.moc"
