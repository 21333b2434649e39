// The press dispatcher's decisions: refusal flags, the phone guard, the dispatch gate and the
// lock time by the page current after the handler.
#include "pressdispatcher.h"
#include "testenvironment.h"

#include <QtTest>

class TestPressDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void gate_data()
    {
        QTest::addColumn<QString>("set");   // flags set, by name
        QTest::addColumn<int>("gate");
        using G = PressDispatcher::Gate;
        QTest::newRow("nothing set") << "" << int(G::Accept);
        for (const char *flag : {"touchError", "touchLock", "payConnError", "isSetMan", "languagePending",
                                 "dispenseEndFlag"}) {
            QTest::newRow(flag) << QString::fromLatin1(flag) << int(G::Refuse);
            // A refusal flag wins over the phone guard: the phone picture is not shown either.
            QTest::newRow(QByteArray(flag) + " with phone") << QString::fromLatin1(flag) + " phoneConnected"
                                                           << int(G::Refuse);
        }
        QTest::newRow("local touch, phone connected") << "phoneConnected" << int(G::PhonePopup);
        QTest::newRow("phone press") << "phoneConnected remoteTouch" << int(G::Accept);
        QTest::newRow("stale remote flag, no phone") << "remoteTouch" << int(G::Accept);
    }
    void gate()
    {
        QFETCH(QString, set);
        QFETCH(int, gate);
        const QStringList names = set.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        PressDispatcher::Flags f;
        f.touchError = names.contains("touchError");
        f.touchLock = names.contains("touchLock");
        f.payConnError = names.contains("payConnError");
        f.isSetMan = names.contains("isSetMan");
        f.languagePending = names.contains("languagePending");
        f.dispenseEndFlag = names.contains("dispenseEndFlag");
        f.phoneConnected = names.contains("phoneConnected");
        f.remoteTouch = names.contains("remoteTouch");
        QCOMPARE(int(PressDispatcher::gate(f)), gate);
    }

    void mayDispatch_data()
    {
        QTest::addColumn<bool>("initDone");
        QTest::addColumn<bool>("serialError");
        QTest::addColumn<bool>("standby");
        QTest::addColumn<bool>("usbKey");
        QTest::addColumn<bool>("dispatch");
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
        QCOMPARE(PressDispatcher::mayDispatch(initDone, serialError, standby, usbKey), dispatch);
    }

    void lockMs_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("accessible");
        QTest::addColumn<int>("ms");
        for (int page : {12, 16, 17, 18, 49, 59}) {
            QTest::newRow(qPrintable(QStringLiteral("page %1 accessible").arg(page))) << page << true << 800;
            QTest::newRow(qPrintable(QStringLiteral("page %1 normal").arg(page))) << page << false << 500;
        }
        for (int page : {1, 19, 60, 4, 72, 0})
            QTest::newRow(qPrintable(QStringLiteral("page %1 accessible").arg(page))) << page << true << 500;
    }
    void lockMs()
    {
        QFETCH(int, page);
        QFETCH(bool, accessible);
        QFETCH(int, ms);
        QCOMPARE(PressDispatcher::lockMs(page, accessible), ms);
    }
};

VM_TEST_MAIN(TestPressDispatcher)
#include "tst_pressdispatcher.moc"
