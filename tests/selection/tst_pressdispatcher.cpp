// The press dispatcher's decisions: refusal flags, the phone guard, the dispatch gate and the
// lock time by the page current after the handler. Each row fills the state structs the way the
// window holds them.
#include "linkstate.h"
#include "pagestate.h"
#include "paymentstate.h"
#include "phonelinkstate.h"
#include "pressdispatcher.h"
#include "salestate.h"
#include "startupstate.h"
#include "testenvironment.h"
#include "touchstate.h"

#include <QtTest>

// Checks three static decisions of PressDispatcher as tables, with no window behind them. Each
// _data slot lists the rows, and Qt Test then runs the slot of the same name once per row. That
// slot builds new state structs on its own stack, sets what the row names and compares the answer,
// so rows share nothing and their order is free. The first table covers accepting or refusing a
// press or answering it with the phone popup, the second whether a press may be dispatched, the
// third how many milliseconds the lock lasts.
class TestPressDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void gate_data()
    {
        // The row text is a blank-separated list of tokens that gate() looks up by exact spelling;
        // a new field needs both a token here and a line there. The expected gate travels as int,
        // which needs no metatype declaration for the enum.
        QTest::addColumn<QString>("set");   // state fields set, by name
        QTest::addColumn<int>("gate");
        using G = PressDispatcher::Gate;
        QTest::newRow("nothing set") << "" << int(G::Accept);
        // Six flags make twelve rows: each flag alone, then the same flag with a phone connected
        // and no remote touch, a state that by itself would give PhonePopup.
        for (const char *flag : {"touch.touchError", "touch.touchLock", "pay.payConnError", "screenHeld",
                                 "sale.languagePending", "sale.dispenseEndFlag"}) {
            QTest::newRow(flag) << QString::fromLatin1(flag) << int(G::Refuse);
            // A refusal flag wins over the phone guard: the phone picture is not shown either.
            QTest::newRow(QByteArray(flag) + " with phone") << QString::fromLatin1(flag) + " phone.phoneConnected"
                                                           << int(G::Refuse);
        }
        // These three rows separate the two phone fields: only a connected phone without
        // remoteTouch gives the popup, and remoteTouch without a connected phone changes nothing.
        QTest::newRow("local touch, phone connected") << "phone.phoneConnected" << int(G::PhonePopup);
        QTest::newRow("phone press") << "phone.phoneConnected phone.remoteTouch" << int(G::Accept);
        QTest::newRow("stale remote flag, no phone") << "phone.remoteTouch" << int(G::Accept);
        // What the window keeps beside the refusal flags does not refuse a press.
        QTest::newRow("touch seen, dispensing, pay server down")
            << "touch.touchSeen sale.dispensing pay.payServerOk=false" << int(G::Accept);
    }
    void gate()
    {
        QFETCH(QString, set);
        QFETCH(int, gate);
        // Skipping empty parts turns the empty set of the first row into an empty list, so each
        // lookup below finds nothing.
        const QStringList names = set.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        TouchState touch;
        PaymentState pay;
        SaleState sale;
        PhoneLinkState phone;
        touch.touchError = names.contains("touch.touchError");
        touch.touchLock = names.contains("touch.touchLock");
        touch.touchSeen = names.contains("touch.touchSeen");
        pay.payConnError = names.contains("pay.payConnError");
        // The one inverted token: the pay server counts as up unless the row says otherwise, so
        // the other rows run with a working server.
        pay.payServerOk = !names.contains("pay.payServerOk=false");
        sale.languagePending = names.contains("sale.languagePending");
        sale.dispenseEndFlag = names.contains("sale.dispenseEndFlag");
        sale.dispensing = names.contains("sale.dispensing");
        phone.phoneConnected = names.contains("phone.phoneConnected");
        phone.remoteTouch = names.contains("phone.remoteTouch");
        // This one is a plain argument of the gate, not a field of one of the four structs.
        const bool screenHeld = names.contains("screenHeld");
        QCOMPARE(int(PressDispatcher::gate(touch, pay, sale, phone, screenHeld)), gate);
    }

    void mayDispatch_data()
    {
        QTest::addColumn<bool>("initDone");
        QTest::addColumn<bool>("serialError");
        QTest::addColumn<bool>("standby");
        QTest::addColumn<bool>("usbKey");
        QTest::addColumn<bool>("dispatch");
        // Taken together the rows fit (standby or (initDone and no serialError)) and no usbKey:
        // the standby page lifts the first two obstacles but not the USB key.
        QTest::newRow("running") << true << false << false << false << true;
        QTest::newRow("start-up not done") << false << false << false << false << false;
        QTest::newRow("serial error") << true << true << false << false << false;
        QTest::newRow("serial error, standby shown") << true << true << true << false << true;
        QTest::newRow("start-up not done, standby shown") << false << false << true << false << true;
        QTest::newRow("USB key in") << true << false << false << true << false;
        QTest::newRow("USB key in, standby shown") << true << false << true << true << false;
    }
    void mayDispatch()
    {
        QFETCH(bool, initDone);
        QFETCH(bool, serialError);
        QFETCH(bool, standby);
        QFETCH(bool, usbKey);
        QFETCH(bool, dispatch);
        StartupState startup;
        startup.initDone = initDone;
        LinkState link;
        link.serialError = serialError;
        TouchState touch;
        touch.usbKeyIn = usbKey;
        QCOMPARE(PressDispatcher::mayDispatch(startup, link, touch, standby), dispatch);
    }

    void lockMs_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("ms");
        // Each of these pages gets two rows, which shows that the longer 800 ms needs both the
        // page and accessible mode; the same page in normal mode stays at 500.
        for (int page : {12, 16, 17, 18, 49, 59}) {
            QTest::newRow(qPrintable(QStringLiteral("page %1 accessible").arg(page))) << page << true << 800;
            QTest::newRow(qPrintable(QStringLiteral("page %1 normal").arg(page))) << page << false << 500;
        }
        // Accessible mode alone is not enough. 19 and 60 sit directly after the listed 18 and 59,
        // so a range check that is one too wide would show up here.
        for (int page : {1, 19, 60, 4, 72, 0})
            QTest::newRow(qPrintable(QStringLiteral("page %1 accessible").arg(page))) << page << true << 500;
    }
    void lockMs()
    {
        QFETCH(int, page);
        QFETCH(bool, accessible);
        QFETCH(int, ms);
        PageState pages;
        pages.currentPage = page;
        pages.accessibleMode = accessible;
        // The menu page remembered for "back" plays no part: only the page now current counts.
        pages.lastMenuPage = 59;
        // Page 1 in accessible mode expects 500; had lockMs read the remembered 59 instead, the
        // answer would be 800 and the row would fail.
        QCOMPARE(PressDispatcher::lockMs(pages), ms);
    }
};

VM_TEST_MAIN(TestPressDispatcher)
#include "tst_pressdispatcher.moc"
