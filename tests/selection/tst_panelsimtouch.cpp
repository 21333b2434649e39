// The panel simulator plays its shipped touch scripts headless, one picture per step: home, a
// family key, back home on inactivity; and a selection code typed on the keypad.
#include "testenvironment.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestPanelsimTouch : public QObject
{
    Q_OBJECT
private slots:
    void shippedScript_data()
    {
        QTest::addColumn<QString>("touch");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("home, a family, home again")
            << QStringLiteral(TOUCH_SCRIPT) << QString()
            << QStringList{"touch-01-home.png (page 3)", "touch-02-family-1.png (page 4)",
                           "touch-03-home-again.png (page 3)"};
        QTest::newRow("a selection code typed on the keypad")
            << QStringLiteral(CODE_TOUCH_SCRIPT) << QStringLiteral(KEYPAD_MACHINE_SCRIPT)
            << QStringList{"code-01-half-typed.png (page 3)", "code-02-snack-released.png (page 36)"};
    }
    void shippedScript()
    {
        QFETCH(QString, touch);
        QFETCH(QString, machine);
        QFETCH(QStringList, steps);
        QTemporaryDir shots;
        QTemporaryDir sandbox;
        QVERIFY(shots.isValid() && sandbox.isValid());
        QStringList arguments{QStringLiteral("--once"), QStringLiteral("--seconds"), QStringLiteral("60"),
                              QStringLiteral("--root"), sandbox.path(), QStringLiteral("--shots"), shots.path(),
                              QStringLiteral("--touch"), touch};
        if (!machine.isEmpty())
            arguments << QStringLiteral("--script") << machine;
        QProcess panelsim;
        panelsim.setProcessChannelMode(QProcess::MergedChannels);
        panelsim.start(QStringLiteral(PANELSIM_BINARY), arguments);
        QVERIFY(panelsim.waitForFinished(120000));
        const QString out = QString::fromUtf8(panelsim.readAll());
        QVERIFY2(panelsim.exitCode() == 0, qPrintable(out));
        for (const QString &step : steps) {
            QVERIFY2(out.contains(step), qPrintable(out));
            const QString png = step.left(step.indexOf(QLatin1Char(' ')));
            QVERIFY(QFileInfo(shots.filePath(png)).size() > 1000);
        }
    }

    void badScriptIsRefused()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("bad.txt"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("press 54\nshot ../outside\n");
        f.close();
        QProcess panelsim;
        panelsim.setProcessChannelMode(QProcess::MergedChannels);
        panelsim.start(QStringLiteral(PANELSIM_BINARY),
                       {QStringLiteral("--once"), QStringLiteral("--root"), dir.path(), QStringLiteral("--shots"),
                        dir.path(), QStringLiteral("--touch"), script});
        QVERIFY(panelsim.waitForFinished(60000));
        QCOMPARE(panelsim.exitCode(), 2);
        QVERIFY(QString::fromUtf8(panelsim.readAll()).contains(QLatin1String("line 2")));
    }
};

VM_TEST_MAIN(TestPanelsimTouch)
#include "tst_panelsimtouch.moc"
