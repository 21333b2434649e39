// The panel simulator plays the shipped programming-menu scripts headless: the board enters
// its programming menu, the settings form mirrors it and passes keys, and key 10 hands the
// panel back to its home page.
#include "testenvironment.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsPanelsim : public QObject
{
    Q_OBJECT
private slots:
    void programmingMenuScript()
    {
        QTemporaryDir shots;
        QTemporaryDir sandbox;
        QVERIFY(shots.isValid() && sandbox.isValid());
        QProcess panelsim;
        panelsim.setProcessChannelMode(QProcess::MergedChannels);
        panelsim.start(QStringLiteral(PANELSIM_BINARY),
                       {QStringLiteral("--once"), QStringLiteral("--seconds"), QStringLiteral("60"),
                        QStringLiteral("--root"), sandbox.path(), QStringLiteral("--shots"), shots.path(),
                        QStringLiteral("--script"), QStringLiteral(PROGRAMMING_MACHINE_SCRIPT),
                        QStringLiteral("--touch"), QStringLiteral(PROGRAMMING_TOUCH_SCRIPT)});
        QVERIFY(panelsim.waitForFinished(120000));
        const QString out = QString::fromUtf8(panelsim.readAll());
        QVERIFY2(panelsim.exitCode() == 0, qPrintable(out));
        for (const char *png : {"programming-01-menu.png", "programming-02-entry.png", "programming-03-back-home.png"}) {
            QVERIFY2(out.contains(QLatin1String(png)), qPrintable(out));
            QVERIFY(QFileInfo(shots.filePath(QLatin1String(png))).size() > 1000);
        }
        // The form's own screen is 1080 x 1920 like the panel's.
        QCOMPARE(QImage(shots.filePath(QStringLiteral("programming-02-entry.png"))).size(), QSize(1080, 1920));
        QVERIFY(QFileInfo::exists(sandbox.filePath(QStringLiteral("home/pc/ZELVO/applicazione.txt"))));
    }
};

VM_TEST_MAIN(TestSettingsPanelsim)
#include "tst_settingspanelsim.moc"
