// Whole sales on the real main window against the simulated board on a pseudo-terminal, with
// the fixture live theme: each scenario is a machine set-up, a board script and a customer's
// touch script, mostly from the first press to the return home; the pages shown at each
// picture and the requests on the line are checked, the pictures of a scenario are put
// together on one contact sheet and its requests are written beside it.
#include "boardsim.h"
#include "directconfig.h"
#include "fakemediaplayer.h"
#include "itemform.h"
#include "livethemefixture.h"
#include "locations.h"
#include "mainwindow.h"
#include "pageframe.h"
#include "serialzelvo.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "panelshot.h"
#include "touchscript.h"

#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextStream>
#include <QtTest>
#include <memory>

namespace {
constexpr int kWait = 20000;

// The machine's set-up by name:
//   families             six families; family 1 is split into two sub-families (drinks 1-6
//                        and 7-12), the others open their product pages; refusals are
//                        explained on page 68
//   families accessible  the same, the accessible layout first
//   families credit      the same, with the insufficient-credit popup on
//   direct               the direct-selection page 59 as the home page
//   direct list          page 59, the accessible layout after it, accessible families on the
//                        list page 72
bool installTheme(const QString &setup)
{
    QString error;
    if (!LiveThemeFixture::install(&error))
        return false;
    if (setup.startsWith(QLatin1String("direct"))) {
        DirectConfig::Options o;
        o.confFlagAcc = setup == QLatin1String("direct list");
        o.accessibleDefault = o.confFlagAcc;
        return DirectConfig::install(o);
    }
    const QString path = Locations::zelvo() + QStringLiteral("/QMZ/Config/Config.ini");
    QStringList lines = QString::fromLatin1(TestFiles::read(path)).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 24)
        return false;
    lines[9] = setup == QLatin1String("families accessible") ? QStringLiteral("True") : QStringLiteral("False");
    lines[14] = setup == QLatin1String("families credit") ? QStringLiteral("True") : QStringLiteral("False");
    QStringList familySlots;
    for (int i = 1; i <= 36; ++i)
        familySlots << QString::number(i);
    lines[13] = familySlots.join(QLatin1Char(';'));                              // six families of six
    QStringList slotTable;
    for (int i = 0; i < 108; ++i)
        slotTable << (i < 12 ? QString::number(i + 1) : QStringLiteral("off"));
    lines << lines.at(13) << "False" << "False" << "False" << "False"
          << "True;False;False;False;False;False" << "2;0;0;0;0;0" << slotTable.join(QLatin1Char(';'))
          << "32" << "False";
    TestFiles::write(path, lines.join(QLatin1Char('\n')).toLatin1() + '\n');
    return true;
}

struct Sale
{
    // `before`: board script lines that set the machine up before the panel starts.
    explicit Sale(const QString &before)
    {
        prepared = machine.loadScript(before, &error);
        machine.install(board.machine());
        started = board.start();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        window = std::make_unique<MainWindow>();
        window->timerCheckSerialPort->stop();
        // The board answers on the panel's thread: no resend while the pages are built.
        sZelvo->setReplyTimeout(kWait);
    }
    // The layout id of the item with key number `key` on page `page`, -1 for none.
    int keyItem(int page, int key) const
    {
        QWidget *container = window->pageContainer(page);
        for (ItemForm *item : *window->pages.pageItems)
            if (item->getNpul() == key && container && container->isAncestorOf(item->itemFrame))
                return item->getId();
        return -1;
    }
    // "{home N}" becomes the item of key N on the home page, "{key P N}" the item of key N on
    // page P, "{code C}" the home keypad's key of the character C.
    QString resolve(QString script) const
    {
        static const QRegularExpression token(QStringLiteral("\\{(home|key|code) ([^}]+)\\}"));
        QRegularExpressionMatch m;
        while ((m = token.match(script)).hasMatch()) {
            const QStringList args = m.captured(2).split(QLatin1Char(' '));
            int id = -1;
            if (m.captured(1) == QLatin1String("home"))
                id = keyItem(window->pages.homePage, args.at(0).toInt());
            else if (m.captured(1) == QLatin1String("key") && args.size() == 2)
                id = keyItem(args.at(0).toInt(), args.at(1).toInt());
            else if (const PageFrame::HomeItems *home = PageFrame::homeItems(window->pages.homePage))
                id = home->firstCodeKey + QStringLiteral("A12345B67890").indexOf(args.at(0));
            script.replace(m.capturedStart(), m.capturedLength(), QString::number(id));
        }
        return script;
    }
    // The items shown on the page on top: what a failing script was looking at.
    QString describeTop(int page) const
    {
        QWidget *container = window->pageContainer(page);
        QStringList out;
        for (ItemForm *item : *window->pages.pageItems) {
            if (!container || item->itemFrame->parentWidget() != container || item->itemFrame->isHidden())
                continue;
            QTextDocument doc;
            doc.setHtml(item->itemText1->text());
            out << QStringLiteral("%1 key %2 \"%3\"").arg(item->getId()).arg(item->getNpul())
                       .arg(doc.toPlainText().simplified().left(24));
        }
        return QStringLiteral("page %1: ").arg(page) + out.join(QStringLiteral("; "));
    }
    QStringList onTheLine(int from) const
    {
        QStringList out;
        const QList<BoardRequest> all = board.requests();
        for (int i = from; i < all.size(); ++i)
            out << QString::fromLatin1(all.at(i).payload.toHex().toUpper());
        return out;
    }

    SimMachine machine;
    BoardSim board;
    bool prepared = false;
    QString error;
    bool started = false;
    std::unique_ptr<MainWindow> window;
};

// Whether `wanted` appears in `line` in this order (other requests may come between).
bool inOrder(const QStringList &line, const QStringList &wanted, QString *missing)
{
    int at = 0;
    for (const QString &w : wanted) {
        at = line.indexOf(w, at);
        if (at < 0) {
            *missing = w;
            return false;
        }
        ++at;
    }
    return true;
}

// The pictures side by side, each with its name above it: the panel's pictures four to a row,
// each page 360 pixels wide (a third of the panel), large enough to read its texts; a small
// machine screen's pictures three to a row at their own size, pixel for pixel as the screen
// shows them.
bool contactSheet(const QStringList &files, const QString &target, const QSize &cell = QSize(360, 640))
{
    const int w = cell.width(), h = cell.height(), caption = 28, perRow = w > h ? 3 : 4;
    const int rows = (int(files.size()) + perRow - 1) / perRow;
    QImage sheet(perRow * w, qMax(1, rows) * (h + caption), QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter p(&sheet);
    for (int i = 0; i < files.size(); ++i) {
        const QPoint at((i % perRow) * w, (i / perRow) * (h + caption));
        p.setPen(Qt::white);
        p.drawText(QRect(at, QSize(w, caption)), Qt::AlignCenter, QFileInfo(files.at(i)).fileName());
        const QImage shot(files.at(i));
        p.drawImage(QRect(at + QPoint(0, caption), QSize(w, h)),
                    shot.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    p.end();
    return sheet.save(target);
}
} // namespace

class TestSaleSuite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FakeMediaPlayer::install();
        // Every picture twice: the panel's pages, and what the smallest machine screen shows.
        PanelShot::setScreen(QSize(800, 480));
    }
    void cleanupTestCase() { FakeMediaPlayer::uninstall(); }
    void init()
    {
        TestEnvironment::current().freshRoot();
        QDir().mkpath(Locations::zelvo());
    }

    void sale_data()
    {
        QTest::addColumn<QString>("setup");          // see installTheme
        QTest::addColumn<QString>("before");         // board script before the panel starts
        QTest::addColumn<QString>("boardScript");    // board script once the panel is at home
        QTest::addColumn<QString>("touchScript");
        QTest::addColumn<QList<int>>("pages");       // the page at each picture (a popup on top counts)
        QTest::addColumn<QStringList>("requests");   // on the line in this order
        QTest::addColumn<double>("creditAfter");     // what the sale leaves: the board charged the price shown
        // The board's answer to the drink's check (request 37) opens the drink's option pages;
        // the choice goes out as request 21, and the status answers carry the sale to its end.
        QTest::newRow("plain drink on a six-family home page")
            << "families" << "" << "credit 2.00\n"
            << "shot 1-home\npress {home 2}\nwaitpage 5\nshot 2-family\npress 113\nwaitpage 11\nshot 3-options\n"
               "press 304\nwaitpage 30\nshot 4-dispensing\nwaitpage 48\nshot 5-home\n"
            << QList<int>{48, 5, 11, 30, 48} << QStringList{"0A1106", "0B0107040000000000000000000000"} << 1.2;
        QTest::newRow("sub-family sale on page 63")
            << "families" << "" << "credit 2.00\n"
            << QString("shot 1-home\npress {home 1}\nwaitpage 63\nshot 2-keys\npress 1446\nwaititem 1448\nshot 3-panel\n"
                       "press 1448\nwaitpage 15\nshot 4-options\npress 347\nwaitpage 11\npress 303\nwaitpage 30\n"
                       "shot 5-dispensing\nwaitpage 48\nshot 6-home\n")
            << QList<int>{48, 63, 63, 15, 30, 48} << QStringList{"0A1107", "0B0108000002000000000000000000"} << 0.9;
        QTest::newRow("sub-family sale on page 65")
            << "families accessible" << "" << "credit 2.00\n"
            << QString("shot 1-home\npress {home 1}\nwaitpage 65\nshot 2-keys\npress 1510\nwaititem 1512\nshot 3-panel\n"
                       "press 1512\nwaitpage 34\nshot 4-options\npress {key 34 4}\nwaitpage 30\nshot 5-dispensing\n"
                       "waitpage 49\nshot 6-home\n")
            << QList<int>{49, 65, 65, 34, 30, 49} << QStringList{"0A1100", "0B010100000A000200000000000000"} << 1.5;
        // The board reports the drink sold out while the customer chooses: the panel greys it
        // and its press is explained on page 68 instead of reaching the board.
        QTest::newRow("a drink that becomes unavailable during the choice")
            << "families" << "" << QString("avail 8 4\n")
            << QString("press {home 1}\nwaitpage 63\npress 1446\nwaititem 1448\nshot 1-panel\npress 1448\n"
                       "waitpage 68\nshot 2-refused\n")
            << QList<int>{63, 68} << QStringList{} << 0.0;
        // Topping 2 on page 15, then "with sugar": request 21 carries sugar level 4 and topping
        // state 2.
        QTest::newRow("a drink with topping and sugar")
            << "families" << "optionflags 8 0x01\ntoppingflags 8 0x3F\n" << "credit 2.00\n"
            << "press {home 2}\nwaitpage 5\npress 114\nwaitpage 15\nshot 1-toppings\npress 347\nwaitpage 11\n"
               "shot 2-sugar\npress 304\nwaitpage 30\nshot 3-dispensing\nwaitpage 48\nshot 4-home\n"
            << QList<int>{15, 11, 30, 48} << QStringList{"0A1107", "0B0108040002000000000000000000"} << 0.9;
        // Page 45 with personalisation, syrups, toppings and two extras on free spirals: syrup 1,
        // topping 2 and the second extra, confirmed.
        QTest::newRow("a multitopping drink with extras")
            << "families" << "optionflags 13 0x52\ntoppingflags 13 0x3F\nextras 0.50:1 0.80:2\n"
            << "credit 9.00\n"
            << "press {home 3}\nwaitpage 6\npress {key 6 1}\nwaitpage 45\nshot 1-multitopping\npress 889\npress 891\n"
               "press 907\nshot 2-chosen\npress {key 45 5}\nwaitpage 30\nshot 3-dispensing\nwaitpage 48\n"
               "shot 4-home\n"
            << QList<int>{45, 45, 30, 48} << QStringList{"0A110C", "0B010D000011000200000002000000"} << 7.0;
        QTest::newRow("a direct-selection sale on page 59")
            << "direct" << "" << "credit 2.00\n"
            << "shot 1-home\npress {key 59 4}\nwaitpage 11\nshot 2-sugar\npress 304\nwaitpage 30\nshot 3-dispensing\n"
               "waitpage 59\nshot 4-home\n"
            << QList<int>{59, 11, 30, 59} << QStringList{"0A1103", "0B0104040000000000000000000000"} << 1.2;
        // From page 59 to the accessible family menus; an accessible family opens the list page
        // 72, and the sale ends on the accessible direct page 60.
        QTest::newRow("a direct-selection sale on page 72")
            << "direct list" << "" << "credit 2.00\n"
            << "shot 1-home\npress {key 59 44}\nwaitpage 49\nshot 2-families\npress {key 49 2}\nwaitpage 72\n"
               "shot 3-list\npress {key 72 1}\nwaitpage 25\nshot 4-sugar\npress 621\nwaitpage 30\n"
               "shot 5-dispensing\nwaitpage 60\nshot 6-home\n"
            << QList<int>{59, 49, 72, 25, 30, 60} << QStringList{"0A1106", "0B0107000000000000000000000000"} << 1.2;
        // A1 2 on the home keypad: request 22 with the code's characters; the board dispenses
        // from the spiral (page 36) long enough to be seen.
        QTest::newRow("a typed code")
            << "families" << "keypad AB\n" << "credit 2.00\nsteps 20\n"
            << "shot 1-home\npress {code A}\npress {code 1}\npress {code 2}\nshot 2-typed\nwaitpage 36\n"
               "shot 3-dispensing\nwaitpage 48\nshot 4-home\n"
            << QList<int>{48, 48, 36, 48} << QStringList{"0B0241313200"} << 1.0;
        // The board refuses the drink for want of credit, as long as it does by default; the
        // credit comes once the popup over page 11 is up (100 polls at the line's pace take more
        // than 2.6 s), which closes it, and the same choice sells.
        QTest::newRow("insufficient credit, then credit added")
            << "families credit" << "" << "credit 0.20\nwaitselection\nwait 100\ncredit 2.00\n"
            << "press {home 2}\nwaitpage 5\npress 113\nwaitpage 11\npress 304\nwaitshown 44\nshot 1-no-credit\n"
               "waitpage 11\nshot 2-after\npress 304\nwaitpage 30\nshot 3-dispensing\nwaitpage 48\nshot 4-home\n"
            << QList<int>{44, 11, 30, 48}
            << QStringList{"0A1106", "0B0107040000000000000000000000", "0B0107040000000000000000000000"} << 1.2;
        // The link gives up after its resends: the panel goes home and says so; once the board
        // answers the identity probe the start-up chain runs again and the display is the
        // board's own.
        QTest::newRow("a board that goes silent during dispensing and comes back")
            << "families" << "" << "credit 2.00\nsteps 60\nwaitdispensing\nwait 10\nsilent 4\n"
            << "press {home 2}\nwaitpage 5\npress 113\nwaitpage 11\npress 304\nwaitpage 30\nlinktime 1000\n"
               "shot 1-dispensing\nwaitpage 48\nwaitdisplay SERIAL ERROR\nshot 2-silent\n"
               "waitdisplay BOARD SIMULATOR\nlinktime 20000\nshot 3-back\n"
            << QList<int>{30, 48, 48}
            << QStringList{"0B0107040000000000000000000000", "08", "07", "2005", "0A01", "0A05"} << 1.2;
    }
    void sale()
    {
        QFETCH(QString, setup);
        QFETCH(QString, before);
        QFETCH(QString, boardScript);
        QFETCH(QString, touchScript);
        QFETCH(QList<int>, pages);
        QFETCH(QStringList, requests);
        QFETCH(double, creditAfter);
        QVERIFY(installTheme(setup));
        Sale s(before);
        QVERIFY2(s.prepared, qPrintable(s.error));
        QVERIFY(s.started);
        s.window->checkSerialPort();
        QTRY_VERIFY_WITH_TIMEOUT(s.window->startup.initDone && s.window->pages.currentPage == s.window->pages.homePage
                                     && s.window->pages.homePage > 0,
                                 kWait);
        // From here replies leave at the line's own rate, so the status polls come as often as a
        // real board's answers allow and a board script's steps last as long as on a machine.
        s.board.setPacing(true);
        QString error;
        QVERIFY2(s.machine.loadScript(boardScript, &error), qPrintable(error));
        // What the board script changes must have reached the panel before the first press;
        // the touch script's pauses alone do not promise that on a busy machine.
        static const QRegularExpression availLine(QStringLiteral("^avail (\\d+) (\\d+)$"),
                                                  QRegularExpression::MultilineOption);
        for (auto it = availLine.globalMatch(boardScript); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int index = m.captured(1).toInt() - 1;
            const int value = m.captured(2).toInt();
            const BoardData &board = s.window->board;
            QTRY_VERIFY_WITH_TIMEOUT(board.drinkAvail && index < board.drinkAvail->size()
                                         && board.drinkAvail->at(index) == value,
                                     kWait);
        }
        static const QRegularExpression creditLine(QStringLiteral("^credit ([0-9.]+)\\n"));
        if (const QRegularExpressionMatch m = creditLine.match(boardScript); m.hasMatch())
            QTRY_COMPARE_WITH_TIMEOUT(s.window->board.credit, m.captured(1).toDouble(), kWait);
        const int firstRequest = int(s.board.requests().size());

        static const QRegularExpression notWord(QStringLiteral("[^A-Za-z0-9]+"));
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(notWord, QStringLiteral("-"));
        const QString folder = TestEnvironment::artifactPath(QStringLiteral("sale-") + name);
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QString log;
        QTextStream out(&log);
        TouchScript touch(*s.window, folder, out);
        QVERIFY2(touch.load(s.resolve(touchScript), &error), qPrintable(error));
        QSignalSpy done(&touch, &TouchScript::finished);
        touch.start();
        QVERIFY(done.wait(60000));
        out.flush();
        // The requests and the touch script's log beside the pictures, for whoever looks at a
        // failing scenario.
        const QStringList line = s.onTheLine(firstRequest);
        TestFiles::write(folder + QStringLiteral("-requests.txt"), line.join(QLatin1Char('\n')).toLatin1() + '\n');
        TestFiles::write(folder + QStringLiteral("-touch.txt"), log.toUtf8());
        QVERIFY2(!touch.failed(), qPrintable(log + s.describeTop(s.window->pages.currentPage)));

        QList<int> shown;
        QStringList files;
        static const QRegularExpression screen(QStringLiteral("^screen: (.*) \\(page (\\d+)(, on top (\\d+))?\\)$"),
                                               QRegularExpression::MultilineOption);
        for (auto it = screen.globalMatch(log); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            files << m.captured(1);
            shown << (m.captured(4).isEmpty() ? m.captured(2) : m.captured(4)).toInt();
        }
        QVERIFY(contactSheet(files, folder + QStringLiteral("-sheet.png")));
        QStringList small;
        for (const QString &file : qAsConst(files))
            small << PanelShot::screenFile(file, PanelShot::screen());
        QVERIFY(contactSheet(small, folder + QStringLiteral("-sheet-800x480.png"), PanelShot::screen()));
        QCOMPARE(shown, pages);
        QString missing;
        // The status polls and display requests between them are left out of the message.
        static const QRegularExpression polling(QStringLiteral("^0A(00|04)"));
        QStringList asked;
        for (const QString &r : line)
            if (!polling.match(r).hasMatch())
                asked << r;
        QVERIFY2(inOrder(line, requests, &missing),
                 qPrintable(missing + QStringLiteral(" not among ") + asked.join(QLatin1Char(' '))));
        if (requests.isEmpty())   // a refusal asks the board nothing
            QVERIFY(!line.contains(QStringLiteral("0A1107")));
        // Every sale adds up: the board took the final price of the choice, and the panel shows
        // the credit that is left.
        QCOMPARE(qRound(s.machine.credit() * 100), qRound(creditAfter * 100));
        QTRY_COMPARE_WITH_TIMEOUT(qRound(s.window->board.credit * 100), qRound(creditAfter * 100), kWait);
        TestEnvironment::current().ports().setPorts({});
    }
};

VM_TEST_MAIN(TestSaleSuite)
#include "tst_salesuite.moc"
