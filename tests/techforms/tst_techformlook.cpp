// What a technician sees on the default theme: the settings form (keypad page, key panel,
// water-module menu, parameter pages A and B, counters page) and the maintenance form
// (function pages, group page, selection map, help panel) are drawn offscreen as the panel
// draws them, and on each page every control that can be used shows a face of its own
// against what lies around it, every text is shown whole, and no name reads a table's
// fill-up text. Each page's picture is kept under the build tree's test artifacts.
#include "configpaths.h"
#include "frontendglobals.h"
#include "locations.h"
#include "lookcheck.h"
#include "manutenzioneform.h"
#include "manutenzioneformui.h"
#include "screenview.h"
#include "settingform.h"
#include "settingformui.h"
#include "settingframes.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
QString configFile(const QString &name)
{
    return Locations::path(ConfigPaths::basePath() + QStringLiteral("/QMZ/Config/") + name);
}

QString imageFile(const QString &name)
{
    return Locations::path(ConfigPaths::basePath() + QStringLiteral("/QMZ/Image/") + name);
}

// The built-in Config.ini with further lines (index -> text): the default theme as a
// technician's machine configures it.
void writeConfig(const QMap<int, QString> &extra)
{
    TestFiles::writeBuiltInConfig(configFile(QStringLiteral("Config.ini")), extra);
}

// Config.ini line 26 of the settings form: the water module with all three views.
void enableWaterModule()
{
    writeConfig({{25, QStringLiteral("true;true;true;true")}});
}

QString hexText(const QByteArray &text)
{
    return QStringLiteral("%1").arg(text.size(), 2, 16, QLatin1Char('0')).toUpper()
           + QString::fromLatin1(text.toHex()).toUpper();
}

// The maintenance board's answers, as the link hands them on.
QString functionMask(const QList<int> &functions)
{
    QByteArray mask(16, '\0'); // bytes 0-5, the skipped byte, bytes 6-14
    for (int n : functions) {
        const int k = (n - 1) / 8;
        mask[k < 6 ? k : k + 1] = char(mask.at(k < 6 ? k : k + 1) | (1 << ((n - 1) % 8)));
    }
    return QStringLiteral("000000000000") + QString::fromLatin1(mask.toHex()).toUpper();
}

// The board in its maintenance menu, in a language (0 Italian .. 5 Portuguese).
QString maintenanceStatus(int language)
{
    return QStringLiteral("0000000000") + QStringLiteral("01") + QString(16, QLatin1Char('0'))
           + QStringLiteral("%1").arg(language, 2, 16, QLatin1Char('0')) + QStringLiteral("00") + QStringLiteral("0000");
}

// The language the board reports while a page is looked at.
int g_language = 0;

QString maintenanceDisplay(const QByteArray &line1, const QByteArray &line2)
{
    return QStringLiteral("00000000") + hexText(line1) + hexText(line2);
}

// A theme whose picture tables and folder hold nothing: every picture the forms name is
// missing, as on a machine whose theme lacks the technician pictures.
void writeBareTheme()
{
    QByteArray header("\xff\xfe", 2);
    for (QChar c : QStringLiteral("0;Immagine;Note\r\n"))
        header += char(c.unicode()) + QByteArray(1, '\0');
    for (const char *table : {"immZBQ8147.csv", "backZBQ8147.csv", "back2ZBQ8147.csv"})
        TestFiles::write(configFile(QLatin1String(table)), header);
    QDir().mkpath(imageFile(QString()));
}

QList<int> range(int from, int to)
{
    QList<int> out;
    for (int n = from; n <= to; ++n)
        out << n;
    return out;
}

// A page on the screen: the form that draws it and the parts of it a technician uses.
struct Shown
{
    std::unique_ptr<QWidget> owner;
    QWidget *root = nullptr;
    QList<QWidget *> pages;
    ScreenView *view = nullptr; // the form's full-screen view
};

const QSize kForm(1080, 1920);
} // namespace

class TestTechFormLook : public QObject
{
    Q_OBJECT
private:
    using Opener = std::function<bool(Shown &)>;
    QMap<QString, Opener> m_openers;

    // ---- the settings form ---------------------------------------------------------------

    static SettingForm *settingForm(Shown &s)
    {
        auto *form = new SettingForm;
        s.owner.reset(form);
        s.root = form;
        s.view = form->view;
        if (g_language != 0)
            form->changeLingua(g_language);
        // The board's display lines, as a board in its programming menu sends them.
        form->dlg.step = 4;
        form->parserRx(settingFrame(QStringLiteral("0A00") + hexText("PROGRAMMAZIONE") + hexText("1 PREZZI")));
        return form;
    }

    // The parameters as a board reports them: the module on, every value read and inside its
    // range, so that every row takes presses and shows its step keys.
    static void loadParameters(SettingForm *form)
    {
        WaterParams &p = form->dlg.params;
        for (int k = 0; k < WaterParams::kCount; ++k) {
            p.paramMin[k] = 0;
            p.paramMax[k] = 100;
            p.paramValue[k] = 40 + k % 20;
            p.paramRead[k] = true;
        }
        p.paramValue[0] = 1;
    }

    // A button that starts a board transfer leaves the form disabled until the board has
    // answered; the page is looked at once it has.
    static void transferDone(SettingForm *form) { form->setEnabled(true); }

    static SettingForm *waterMenu(Shown &s)
    {
        enableWaterModule();
        SettingForm *form = settingForm(s);
        form->ui->pushButton_12->click();
        transferDone(form);
        loadParameters(form);
        return form;
    }

    static bool pageA(Shown &s, bool complete, bool moduleOff)
    {
        SettingForm *form = waterMenu(s);
        (complete ? form->ui->pushButton_14 : form->ui->pushButton_13)->click();
        form->ui->button(19)->click();  // the factory reset's cancel and confirm
        form->ui->button(24)->click();  // a value changed: cancel and save
        if (moduleOff)
            form->ui->button(16)->click();
        s.pages = {form->ui->widget_3};
        return form->ui->widget_3->isVisibleTo(form);
    }

    static bool pageB(Shown &s, int bank)
    {
        SettingForm *form = waterMenu(s);
        (bank == 1 ? form->ui->pushButton_98 : form->ui->pushButton_99)->click();
        form->ui->button(101)->click(); // a value changed: cancel and save
        s.pages = {form->ui->widget_5};
        return form->ui->widget_5->isVisibleTo(form);
    }

    static bool counters(Shown &s)
    {
        SettingForm *form = waterMenu(s);
        const int limits[9] = {1000, 500, 0, 2000, 3000, 800, 900, 100, 50};
        const int values[9] = {250, 500, 0, 3600 * 700, 3600 * 100, 10, 899, 3, 0};
        for (int i = 0; i < 9; ++i) {
            form->dlg.counterWords << limits[i];
            form->dlg.counterLongs << values[i];
        }
        TestFiles::write(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/Sanificazione.csv")),
                         "01/03/26 08:15\n02/03/26 08:20\n");
        TestFiles::write(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/Lavaggi.csv")), "03/03/26 22:00\n");
        form->ui->pushButton_15->click();
        form->ui->button(71)->click(); // counter 2's reset asks for confirmation
        s.pages = {form->ui->widget_4};
        return form->ui->widget_4->isVisibleTo(form);
    }

    static bool keyPanel(Shown &s)
    {
        const QString key = Locations::path(QStringLiteral("/media/pc/KEY"));
        TestFiles::write(key + QStringLiteral("/Tema bar.qmz"), "archive");
        TestFiles::write(key + QStringLiteral("/Tema hotel.qmz"), "archive");
        TestFiles::write(key + QStringLiteral("/Video/spot.mp4"), "video");
        auto *form = new SettingForm;
        s.owner.reset(form);
        s.root = form;
        s.view = form->view;
        // The launcher has handed the screen back.
        form->show();
        form->showProg();
        form->ui->pushButton->click(); // two archives: the list to choose from
        s.pages = {form};
        return form->ui->listWidget->isVisibleTo(form) && form->ui->pushButton_7->isVisibleTo(form);
    }

    // ---- the maintenance form ------------------------------------------------------------

    static ManutenzioneForm *maintenanceForm(Shown &s, const QList<int> &functions)
    {
        auto *form = new ManutenzioneForm;
        s.owner.reset(form);
        s.root = form;
        s.view = form->view;
        form->parserRx(functionMask(functions));
        form->parserRx(maintenanceStatus(g_language));
        form->parserRx(maintenanceDisplay("MANUTENZIONE", "SCEGLI FUNZIONE"));
        s.pages = {form};
        return form;
    }

    static void writeGroups()
    {
        writeConfig({{26, QStringLiteral("true;true;true;true")}});
        TestFiles::write(configFile(QStringLiteral("GruopMan.ini")), "1;2;3;4;5;6\r\n7;8;9;120\r\n10;11;12\r\n");
    }

    static void writeSubFamilies()
    {
        QStringList slotList;
        for (int n = 1; n <= 108; ++n)
            slotList << QString::number(n);
        writeConfig({{29, QStringLiteral("true;true;false;false;false;false")},
                     {30, QStringLiteral("3;2;0;0;0;0")},
                     {31, slotList.join(QLatin1Char(';'))}});
    }

    static bool map(Shown &s, bool subFamilies)
    {
        if (subFamilies)
            writeSubFamilies();
        ManutenzioneForm *form = maintenanceForm(s, range(1, 30));
        form->ui->buttMap->click();
        s.pages = {form->ui->popupMap, form->ui->buttMap};
        return form->mapOpen;
    }

    static bool help(Shown &s)
    {
        const QStringList pictures = {QStringLiteral("fondo.jpg"), QStringLiteral("fondo snack.jpg"),
                                      QStringLiteral("sfondo2.png"), QStringLiteral("fondo dirette.jpg")};
        QStringList lines;
        for (const QString &name : pictures) {
            QFile::copy(ConfigPaths::builtInImageFolder() + name, imageFile(name));
            lines << QStringLiteral("x;") + name;
        }
        TestFiles::write(configFile(QStringLiteral("immMan.csv")), lines.join(QStringLiteral("\r\n")).toLatin1());
        ManutenzioneForm *form = maintenanceForm(s, range(1, 30));
        form->ui->bPic->click();
        s.pages = {form->ui->wMan2};
        return form->ui->wMan2->isVisibleTo(form);
    }

private slots:
    void initTestCase()
    {
        m_openers = {
            {"settings keypad",
             [](Shown &s) {
                 enableWaterModule();
                 settingForm(s);
                 s.pages = {s.root};
                 return true;
             }},
            {"settings key panel", keyPanel},
            {"settings water menu",
             [](Shown &s) {
                 SettingForm *form = waterMenu(s);
                 s.pages = {form->ui->widget_2};
                 return form->ui->widget_2->isVisibleTo(form);
             }},
            {"settings page A basic", [](Shown &s) { return pageA(s, false, false); }},
            {"settings page A complete", [](Shown &s) { return pageA(s, true, false); }},
            {"settings page A module off", [](Shown &s) { return pageA(s, true, true); }},
            {"settings page B bank 1", [](Shown &s) { return pageB(s, 1); }},
            {"settings page B bank 2", [](Shown &s) { return pageB(s, 2); }},
            {"settings counters", counters},
            {"maintenance functions page 1",
             [](Shown &s) { return maintenanceForm(s, range(1, 41) << 120)->ui->bDx->isVisibleTo(s.root); }},
            {"maintenance functions page 2",
             [](Shown &s) {
                 ManutenzioneForm *form = maintenanceForm(s, range(1, 41) << 120);
                 form->ui->bDx->click();
                 return form->ui->bSx->isVisibleTo(form) && form->ui->functions[120]->isVisibleTo(form);
             }},
            {"maintenance groups",
             [](Shown &s) {
                 writeGroups();
                 ManutenzioneForm *form = maintenanceForm(s, range(1, 41));
                 form->ui->groupButtons[2]->click();
                 return form->ui->functions[120]->isVisibleTo(form);
             }},
            {"maintenance map", [](Shown &s) { return map(s, false); }},
            {"maintenance map with sub-families", [](Shown &s) { return map(s, true); }},
            {"maintenance help", help},
            // A theme that lacks the pictures: every key still shows, with a caption.
            {"bare theme: settings keypad",
             [](Shown &s) {
                 writeBareTheme();
                 enableWaterModule();
                 settingForm(s);
                 s.pages = {s.root};
                 return true;
             }},
            {"bare theme: settings page A",
             [](Shown &s) {
                 writeBareTheme();
                 return pageA(s, true, false);
             }},
            {"bare theme: settings counters",
             [](Shown &s) {
                 writeBareTheme();
                 return counters(s);
             }},
            {"bare theme: maintenance functions page 2",
             [](Shown &s) {
                 writeBareTheme();
                 ManutenzioneForm *form = maintenanceForm(s, range(1, 41) << 120);
                 form->ui->bDx->click();
                 return form->ui->bSx->isVisibleTo(form);
             }},
        };
    }

    void init()
    {
        TestEnvironment::current().freshRoot();
        sZelvo = nullptr;
        // The style rows the main window reads from the built-in text styles.
        fontMan = QStringLiteral("354;Courier New,30,1;-16777216;MiddleLeft;1");
        fontSet = QStringLiteral("356;Source Sans Pro,15,0;-16777215;MiddleLeft;27");
        fontGrpNS = QStringLiteral("2850;;0;;0");
        fontGrpSEL = QStringLiteral("2849;;0;;0");
    }

    void cleanup() { isSetMan = false; }

    void everyControlShowsAndEveryTextFits_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("language");
        QTest::addColumn<QSize>("screen");
        static const char *const kLanguages[] = {"it", "en", "de", "fr", "es", "pt"};
        // The panel's own screen, and the smallest machine screen, which shows the form scaled.
        for (const QSize &screen : {kForm, QSize(800, 480)})
            for (auto it = m_openers.constBegin(); it != m_openers.constEnd(); ++it)
                for (int language = 0; language < 6; ++language)
                    QTest::addRow("%s, %s, %dx%d", qPrintable(it.key()), kLanguages[language], screen.width(),
                                  screen.height())
                        << it.key() << language << screen;
    }
    void everyControlShowsAndEveryTextFits()
    {
        QFETCH(QString, page);
        QFETCH(int, language);
        QFETCH(QSize, screen);
        g_language = language;
        Shown shown;
        QVERIFY2(m_openers.value(page)(shown), "the page did not open");
        LookCheck::Pictures pictures;
        if (screen == kForm) {
            pictures = LookCheck::take(shown.root, shown.pages, [&] { return shown.root->grab().toImage(); });
        } else {
            // The form as the smaller screen shows it: scaled evenly and centred.
            QVERIFY(shown.view);
            const QRect fitted = ScreenView::fitRect(screen, kForm);
            const qreal s = ScreenView::fitScale(screen, kForm);
            pictures = LookCheck::take(
                shown.root, shown.pages, [&] { return shown.view->screenAt(screen); },
                QTransform(s, 0, 0, s, fitted.x(), fitted.y()));
        }
        QCOMPARE(pictures.shot.size(), screen);
        // The Italian pages are kept for a person to look at, the English ones too.
        if (language <= 1) {
            QString file = QStringLiteral("techlook-") + page.toLower() + (language ? QStringLiteral("-en") : QString())
                           + (screen == kForm ? QString() : QStringLiteral("-%1x%2").arg(screen.width()).arg(screen.height()))
                           + QStringLiteral(".png");
            file.replace(QRegularExpression(QStringLiteral("[^a-z0-9.]+")), QStringLiteral("-"));
            QVERIFY(pictures.shot.save(TestEnvironment::artifactPath(file)));
        }
        int controls = 0;
        for (QWidget *p : shown.pages)
            controls += LookCheck::usableControls(shown.root, p).size();
        QVERIFY2(controls > 0, "no control to look at");
        const QStringList faults = LookCheck::faults(shown.root, shown.pages, pictures);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n  ") + faults.join(QStringLiteral("\n  "))));
    }

    // With a theme that has every picture, the forms look as written: the keypad keys are
    // bare (the page's picture draws them), the keys show their pictures, the arrows theirs.
    void completeThemeKeepsTheWrittenLooks()
    {
        Shown shown;
        QVERIFY(pageB(shown, 1));
        auto *form = static_cast<SettingForm *>(shown.root);
        for (int n : {2, 3, 4, 5, 6, 8, 9, 10, 11}) {
            QCOMPARE(form->ui->button(n)->styleSheet(), QStringLiteral("QPushButton {border:0px}"));
            QCOMPARE(form->ui->button(n)->text(), QString());
        }
        QCOMPARE(form->ui->button(140)->styleSheet(),
                 QStringLiteral("QPushButton{border-image:url(") + form->image(3066) + QStringLiteral(");border: 0px}"));
        QCOMPARE(form->ui->button(140)->text(), QString());
        QCOMPARE(form->ui->labelAt(80)->styleSheet(),
                 QStringLiteral("QLabel{border-image:url(") + form->image(3057) + QStringLiteral(");border: 0px}"));

        Shown maintenance;
        ManutenzioneForm *m = maintenanceForm(maintenance, range(1, 41));
        QCOMPARE(m->ui->bDx->styleSheet(), QStringLiteral("QPushButton{ border-image:url(") + m->images.value(321)
                                               + QStringLiteral(")}"));
        QCOMPARE(m->ui->bDx->text(), QStringLiteral("\u2192"));
        QCOMPARE(m->ui->bSx->text(), QStringLiteral("\u2190"));
    }

    // The page arrows share one picture and tell their way by their own captions: the picture
    // points nowhere (it is its own mirror image), so no key shows two arrows that disagree.
    void pageArrowPicturePointsNowhere()
    {
        Shown shown;
        ManutenzioneForm *form = maintenanceForm(shown, range(1, 41));
        const QImage picture = QImage(form->images.value(321)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!picture.isNull());
        const QImage mirrored = picture.mirrored(true, false);
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                differing += qAbs(qGray(picture.pixel(x, y)) - qGray(mirrored.pixel(x, y))) > 40;
        QVERIFY2(differing < picture.width() * picture.height() / 100, qPrintable(QString::number(differing)));
    }

    // The map key says what it does: it opens the map, and while the map is open it closes it.
    void mapKeyOpensAndCloses()
    {
        Shown shown;
        ManutenzioneForm *form = maintenanceForm(shown, range(1, 30));
        const QString closed = form->ui->buttMap->text();
        QVERIFY(!closed.isEmpty());
        form->ui->buttMap->click();
        QVERIFY(form->mapOpen);
        const QString open = form->ui->buttMap->text();
        QVERIFY(!open.isEmpty() && open != closed);
        QVERIFY(form->ui->buttMap->isVisibleTo(form));
        form->ui->buttMap->click();
        QVERIFY(!form->mapOpen);
        QCOMPARE(form->ui->buttMap->text(), closed);
    }

    // The judge itself: a bare key over a plain page has no face, one with a picture or a
    // coloured face has; a key drawn by the page's picture under it has one too.
    void faceAgainstSurroundings_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("visible");
        QTest::newRow("transparent key") << "" << false;
        QTest::newRow("caption only, small") << "caption" << false;
        QTest::newRow("coloured face") << "face" << true;
        QTest::newRow("drawn by the page") << "page" << true;
    }
    void faceAgainstSurroundings()
    {
        QFETCH(QString, look);
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(QColor(250, 244, 234));
        const QRect key(100, 100, 200, 100);
        QPainter painter(&page);
        if (look == QLatin1String("face") || look == QLatin1String("page"))
            painter.fillRect(key, QColor(28, 112, 196));
        if (look == QLatin1String("caption")) {
            painter.setPen(Qt::black);
            painter.drawText(key, Qt::AlignCenter, QStringLiteral("."));
        }
        painter.end();
        QTEST(LookCheck::face(page, key).visible(), "visible");
    }

    // The judge of captions: a key drawn as the menu keys are (a rim round a light face) with a
    // caption that lies on the face, one that runs onto the rim, one wider than the key, and a
    // caption on a key without a rim (the page's card is its face), which may use the key's width.
    void captionOnItsKeysFace_data()
    {
        QTest::addColumn<bool>("rim");
        QTest::addColumn<int>("from"); // the caption's first and last columns
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("off");
        QTest::newRow("on the face") << true << 130 << 370 << 1.0 << false;
        QTest::newRow("onto the rim") << true << 103 << 370 << 1.0 << true;
        QTest::newRow("up to the rim, no clearance") << true << 107 << 370 << 1.0 << true;
        QTest::newRow("wider than the key") << true << 90 << 410 << 1.0 << true;
        QTest::newRow("no rim, to the key's edge") << false << 100 << 399 << 1.0 << false;
        QTest::newRow("on the face, screen a quarter") << true << 130 << 370 << 0.25 << false;
        QTest::newRow("onto the rim, screen a quarter") << true << 102 << 370 << 0.25 << true;
    }
    void captionOnItsKeysFace()
    {
        QFETCH(bool, rim);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, scale);
        // A 300 x 100 key at (100, 100) with a rim 6 pixels wide, as the form shows it; on the
        // smaller screen everything is a quarter of it (the rim 1.5 pixels).
        auto at = [scale](int v) { return int(v * scale); };
        QImage bare(at(500), at(300), QImage::Format_RGB32);
        bare.fill(QColor(248, 246, 240));
        const QRect key(at(100), at(100), at(300), at(100));
        QPainter painter(&bare);
        if (rim) {
            painter.fillRect(key, QColor(28, 112, 196));
            painter.fillRect(key.adjusted(at(6), at(6), -at(6), -at(6)), QColor(219, 234, 250));
        }
        painter.end();
        QImage shot = bare.copy();
        QPainter text(&shot);
        text.fillRect(QRect(QPoint(at(from), at(135)), QPoint(at(to), at(165))), QColor(45, 38, 34));
        text.end();
        QTEST(!LookCheck::captionOffFace(shot, bare, key, scale).isEmpty(), "off");
    }

    // The judge of keys and cards: a page with a title band, a card and a foot band as the
    // technician pages draw them, and a key wholly on the card, wholly on the band, across the
    // card's lower edge (the parameter pages' cancel and save keys on the old picture), across
    // the band's lower edge (the factory reset on the old picture), a key whose card lies a few
    // pixels round it, and the same on a screen that shows the page at a quarter of its size.
    void keyOnOneCard_data()
    {
        QTest::addColumn<QRect>("key");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("across");
        QTest::newRow("on the card") << QRect(390, 1600, 100, 100) << 1.0 << false;
        QTest::newRow("on the band") << QRect(900, 50, 100, 100) << 1.0 << false;
        QTest::newRow("across the card's lower edge") << QRect(390, 1770, 100, 100) << 1.0 << true;
        QTest::newRow("across the band's edge") << QRect(550, 120, 100, 50) << 1.0 << true;
        QTest::newRow("card 5 pixels round it") << QRect(171, 600, 100, 100) << 1.0 << false;
        QTest::newRow("on the card, screen a quarter") << QRect(390, 1600, 100, 100) << 0.25 << false;
        QTest::newRow("across the card's lower edge, screen a quarter") << QRect(390, 1770, 100, 100) << 0.25 << true;
        QTest::newRow("across the band's edge, screen a quarter") << QRect(550, 120, 100, 50) << 0.25 << true;
        QTest::newRow("card 5 pixels round it, screen a quarter") << QRect(171, 600, 100, 100) << 0.25 << false;
    }
    void keyOnOneCard()
    {
        QFETCH(QRect, key);
        QFETCH(double, scale);
        // The page at the form's size: band to 160, card from 166 to 1834 with its outline, foot
        // band from 1840, and a small card of its own (a box of the map) from 166 to 500 wide.
        QImage page(kForm, QImage::Format_RGB32);
        page.fill(QColor(150, 148, 145));
        QPainter painter(&page);
        painter.setPen(QPen(QColor(150, 148, 145), 2));
        painter.setBrush(QColor(248, 247, 243));
        painter.drawRoundedRect(QRect(12, 166, 1056, 1668), 28, 28);
        painter.fillRect(QRect(166, 500, 400, 300), QColor(0, 128, 0));
        painter.end();
        const QImage under = scale == 1.0 ? page
                                          : page.scaled(kForm * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QTEST(!LookCheck::acrossEdge(under, key, QTransform::fromScale(scale, scale)).isEmpty(), "across");
    }

    void textThatDoesNotFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits") << "RESET" << false << QSize(200, 50) << false;
        QTest::newRow("too wide") << "VISUALIZZAZIONE DECONTATORI" << false << QSize(100, 50) << true;
        QTest::newRow("wraps into two lines") << "TEMPO DI ATTESA" << true << QSize(150, 80) << false;
        QTest::newRow("wraps into too many lines") << "TEMPO DI ATTESA MASSIMO DEL PRODOTTO" << true << QSize(150, 40) << true;
        QTest::newRow("one word wider than the label") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << true << QSize(80, 200) << true;
    }
    void textThatDoesNotFit()
    {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(QSize, size);
        QLabel label(text);
        label.setWordWrap(wrap);
        QFont font = label.font();
        font.setPointSize(14);
        label.setFont(font);
        label.resize(size);
        QTEST(!LookCheck::cutText(&label).isEmpty(), "cut");
    }
};

VM_TEST_MAIN(TestTechFormLook)
#include "tst_techformlook.moc"
