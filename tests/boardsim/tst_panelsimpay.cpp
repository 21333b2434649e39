// The panel simulator's QR sale (--pay) end to end: the payment service of tools/paysim, the
// real front end and the simulated board. The run succeeds only when the paid selection is
// dispensed; a board that does not dispense it makes the run fail with a message, and no
// picture of a dispensing that did not happen is written.
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

class TestPanelSimPay : public QObject
{
    Q_OBJECT
private slots:
    void init() { TestEnvironment::current().freshRoot(); }

    void paidSale_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("dispensingShot");
        // No credit on the machine: the payment indicator alone pays the drink.
        QTest::newRow("paid, no credit") << QString() << 0 << QByteArray("pay: the board dispenses drink 1") << true;
        QTest::newRow("drink not available") << QStringLiteral("avail 1 3\n") << 1
                                             << QByteArray("pay: the board did not start dispensing") << false;
    }
    void paidSale()
    {
        QFETCH(QString, script);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, line);
        QFETCH(bool, dispensingShot);
        const QString root = TestEnvironment::current().root();
        const QString shots = TestEnvironment::artifactPath(QStringLiteral("panelsim-pay/") + QTest::currentDataTag());
        QDir(shots).removeRecursively();
        QStringList args{"--once", "--pay", "--seconds", "30", "--root", root + "/sandbox", "--shots", shots};
        if (!script.isEmpty()) {
            QFile file(root + "/machine.txt");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(script.toUtf8());
            file.close();
            args << "--script" << file.fileName();
        }
        QProcess panel;
        panel.setProcessChannelMode(QProcess::MergedChannels);
        panel.start(QStringLiteral(PANELSIM_BINARY), args);
        QVERIFY(panel.waitForFinished(90000));
        const QByteArray output = panel.readAll();
        QCOMPARE(panel.exitStatus(), QProcess::NormalExit);
        QVERIFY2(panel.exitCode() == exitCode, output.constData());
        QVERIFY2(output.contains(line), output.constData());
        QVERIFY2(output.contains("pay: paid; the board got request 21 "), output.constData());
        QCOMPARE(QFile::exists(shots + "/07-pay-dispensing.png"), dispensingShot);
    }
};

VM_TEST_MAIN(TestPanelSimPay)
#include "tst_panelsimpay.moc"
