// The panel simulator plays its shipped touch script headless: home, a family key, back home
// on inactivity, one picture per step.
#include "testenvironment.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestPanelsimTouch : public QObject
{
    Q_OBJECT
private slots:
    void shippedScript()
    {
        QTemporaryDir shots;
        QTemporaryDir sandbox;
        QVERIFY(shots.isValid() && sandbox.isValid());
        QProcess panelsim;
        panelsim.setProcessChannelMode(QProcess::MergedChannels);
        panelsim.start(QStringLiteral(PANELSIM_BINARY),
                       {QStringLiteral("--once"), QStringLiteral("--seconds"), QStringLiteral("60"),
                        QStringLiteral("--root"), sandbox.path(), QStringLiteral("--shots"), shots.path(),
                        QStringLiteral("--touch"), QStringLiteral(TOUCH_SCRIPT)});
        QVERIFY(panelsim.waitForFinished(120000));
        const QString out = QString::fromUtf8(panelsim.readAll());
        QVERIFY2(panelsim.exitCode() == 0, qPrintable(out));
        for (const char *step : {"touch-01-home.png (page 3)", "touch-02-family-1.png (page 4)",
                                 "touch-03-home-again.png (page 3)"})
            QVERIFY2(out.contains(QLatin1String(step)), qPrintable(out));
        for (const char *png : {"touch-01-home.png", "touch-02-family-1.png", "touch-03-home-again.png"})
            QVERIFY(QFileInfo(shots.filePath(QLatin1String(png))).size() > 1000);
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
