// Benchmark: building all 1,617 items of the standard layout table, at 1080 x 1920 and at
// 800 x 480, with a theme whose pictures have the sizes the layout shows them at. Reports the
// time of the build and the peak resident memory of the process. Run one size per process
// (bench_pagebuild buildAllPages:1080x1920) so that the peak belongs to that size.
#include "itemform.h"
#include "layoutrow.h"
#include "layouttable.h"
#include "pageitembuilder.h"
#include "pagerules.h"
#include "picturecache.h"
#include "testenvironment.h"
#include "textstyler.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <sys/resource.h>

namespace {

long peakRssKb()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One picture file per picture number of the table, as large as the largest place it is
// shown at, with a gradient so that it does not compress to nothing.
QList<QString> makeTheme(const QString &dir)
{
    QHash<int, QSize> sizes;
    QFile f(LayoutTable::resourcePath(false));
    f.open(QIODevice::ReadOnly | QIODevice::Text);
    LayoutTable::read(f, [&sizes](const QString &line, int) {
        const LayoutRow r(line);
        auto note = [&sizes](int number, int w, int h) {
            if (number <= 0 || w <= 0 || h <= 0)
                return;
            QSize &s = sizes[number];
            s = s.expandedTo(QSize(w, h));
        };
        note(r.value(LayoutRow::Background), r.value(LayoutRow::W), r.value(LayoutRow::H));
        note(r.value(LayoutRow::Pic1), r.value(LayoutRow::Pic1W), r.value(LayoutRow::Pic1H));
        note(r.value(LayoutRow::Pic2), r.value(LayoutRow::Pic2W), r.value(LayoutRow::Pic2H));
        note(r.value(LayoutRow::Pic3), r.value(LayoutRow::Pic3W), r.value(LayoutRow::Pic3H));
        note(r.value(LayoutRow::Label2Background), r.value(LayoutRow::Label2W), r.value(LayoutRow::Label2H));
        note(r.value(LayoutRow::Label1Background), r.value(LayoutRow::Label1W), r.value(LayoutRow::Label1H));
    });
    QList<QString> paths;
    for (int i = 0; i < 3500; ++i)
        paths << QStringLiteral(":/QMZ/Image/img900.png");
    for (auto it = sizes.constBegin(); it != sizes.constEnd(); ++it) {
        QImage image(it.value(), QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, image.width(), image.height());
        g.setColorAt(0, QColor::fromHsv((it.key() * 37) % 360, 160, 200));
        g.setColorAt(1, QColor::fromHsv((it.key() * 91) % 360, 120, 90));
        p.fillRect(image.rect(), g);
        p.end();
        const QString path = dir + QStringLiteral("/pic%1.png").arg(it.key());
        image.save(path);
        paths[it.key()] = path;
    }
    return paths;
}

} // namespace

class BenchPageBuild : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QList<QString> m_images;
    QList<QString> m_messages;
    QList<QString> m_styles;

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet("NOPIC"))
            m_images = makeTheme(m_dir.path());
        for (int i = 0; i < 3000; ++i) {
            m_messages << QStringLiteral("Message %1").arg(i);
            m_styles << QStringLiteral("%1;Source Sans Pro,20,0;-16777216;MiddleCenter;0").arg(i);
        }
        qInfo("theme ready; peak resident memory before building: %ld kB", peakRssKb());
    }

    void buildAllPages_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1080x1920") << QSize(1080, 1920);
        QTest::newRow("800x480") << QSize(800, 480);
    }
    void buildAllPages()
    {
        QFETCH(QSize, screen);
        // The wall-time measurer runs the function once as a warm-up before the measured run;
        // build only in the measured run, so that the process holds one set of pages and the
        // pictures are read cold.
        static QSet<QString> warmedUp;
        if (!warmedUp.contains(QTest::currentDataTag())) {
            warmedUp.insert(QTest::currentDataTag());
            QBENCHMARK_ONCE {
            }
            return;
        }
        QWidget root;
        root.resize(screen);
        // The main window carries a style sheet, so every item part is styled by sheet.
        root.setStyleSheet(QStringLiteral("background-color: black;"));
        QHash<QString, QWidget *> containers;
        for (int p = 1; p <= 72; ++p) {
            if (!PageRules::hasContainer(p))
                continue;
            auto *w = new QWidget(&root);
            w->setObjectName(PageRules::containerName(p));
            containers.insert(w->objectName(), w);
        }
        for (const char *name : {"wdgPer", "wdgScp", "wdgTop", "wdgSnack"}) {
            auto *w = new QWidget(containers.value("page_45"));
            w->setObjectName(name);
            containers.insert(name, w);
        }
        TextStyler styler(&m_styles, QStringLiteral("DejaVu Sans"));
        PictureCache pictures;
        PageItemBuilder::Services s;
        s.messages = &m_messages;
        static QList<QString> none; s.imagePaths = qEnvironmentVariableIsSet("NOPIC") ? &none : &m_images;
        s.styler = &styler;
        s.pictures = &pictures;
        s.scale = LayoutScale{float(screen.width()) / 1080.0f, float(screen.height()) / 1920.0f};
        s.container = [&containers](const QString &n) { return containers.value(n); };
        s.wireKey = [&root](ItemForm *item) {
            QObject::connect(item->itemButton, &QPushButton::clicked, &root, [] {});
        };
        s.watchContainer = [&root](QWidget *w) { w->installEventFilter(&root); };
        PageItemBuilder builder(s);

        int items = 0;
        QBENCHMARK_ONCE {
            QFile f(LayoutTable::resourcePath(false));
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            LayoutTable::read(f, [&](const QString &line, int page) {
                if (builder.build(line, page))
                    ++items;
            });
            pictures.releaseOriginals();
        }
        QCOMPARE(items, 1617);
        qInfo("%dx%d: %d items, %d picture files, %d decodes; peak resident memory %ld kB",
              screen.width(), screen.height(), items, pictures.fileCount(), pictures.decodeCount(), peakRssKb());
        // Dropping the posted events first keeps the teardown of 25,000 widgets linear.
        QCoreApplication::removePostedEvents(nullptr);
    }
};

VM_TEST_MAIN(BenchPageBuild)
#include "bench_pagebuild.moc"
