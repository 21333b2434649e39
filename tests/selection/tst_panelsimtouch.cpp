// The panel simulator plays its shipped touch scripts headless, one picture per step: home, a
// family key, back home on inactivity; and a selection code typed on the keypad.
#include "testenvironment.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the simulator as a separate process and judges it from outside, by its exit code, its
// printed text and the pictures it writes. Each test gives it temporary directories that vanish
// with the test, so runs share no files. The output is read after the process has ended and is
// handed to most of the checks as their failure text. The paths of the program and of the shipped
// scripts come from macros set by the build.
class TestPanelsimTouch : public QObject
{
    Q_OBJECT
private slots:
    // A step is the picture's file name followed by the page expected at that moment, exactly as
    // the simulator prints it. An empty machine column means that the run gets no machine script.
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
        // The root and the pictures have separate directories, so files the program keeps under
        // its root cannot be mistaken for pictures.
        QTemporaryDir sandbox;
        QVERIFY(shots.isValid() && sandbox.isValid());
        QStringList arguments{QStringLiteral("--once"), QStringLiteral("--seconds"), QStringLiteral("60"),
                              QStringLiteral("--root"), sandbox.path(), QStringLiteral("--shots"), shots.path(),
                              QStringLiteral("--touch"), touch};
        if (!machine.isEmpty())
            arguments << QStringLiteral("--script") << machine;
        QProcess panelsim;
        // Error output joins standard output, so one read catches both, and a failed check prints
        // everything the program said.
        panelsim.setProcessChannelMode(QProcess::MergedChannels);
        panelsim.start(QStringLiteral(PANELSIM_BINARY), arguments);
        // This is also false when the program could not be started. The limit of two minutes
        // leaves room beyond the 60 seconds given to the program itself.
        QVERIFY(panelsim.waitForFinished(120000));
        const QString out = QString::fromUtf8(panelsim.readAll());
        QVERIFY2(panelsim.exitCode() == 0, qPrintable(out));
        for (const QString &step : steps) {
            QVERIFY2(out.contains(step), qPrintable(out));
            // Cuts the step at its first blank: "touch-01-home.png (page 3)" becomes
            // "touch-01-home.png".
            const QString png = step.left(step.indexOf(QLatin1Char(' ')));
            // A missing file has size 0, so this one check covers both an absent picture and one
            // that is nearly empty.
            QVERIFY(QFileInfo(shots.filePath(png)).size() > 1000);
        }
    }

    // A headless run's view, after start, is what the run says it set up: the panel's
    // 1080x1920 at scale 1 (Qt's 800x600 offscreen screen does not win), or the machine
    // screen --screen names; the pages hold their pictures at that scale.
    void headlessView_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("view");
        QTest::newRow("the panel") << QStringList() << QStringLiteral("1080x1920, scale 1");
        // The scale is the smaller of the two ratios to the panel: 480 / 1920 = 0.25 is below 800
        // / 1080, so the height decides.
        QTest::newRow("800x480") << QStringList{QStringLiteral("--screen"), QStringLiteral("800x480")}
                                 << QStringLiteral("800x480, scale 0.25");
    }
    void headlessView()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, view);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess panelsim;
        panelsim.setProcessChannelMode(QProcess::MergedChannels);
        // The extra arguments come last and are empty for the first row, which therefore tests the
        // defaults.
        panelsim.start(QStringLiteral(PANELSIM_BINARY),
                       QStringList{QStringLiteral("--once"), QStringLiteral("--seconds"), QStringLiteral("60"),
                                   QStringLiteral("--root"), dir.path(), QStringLiteral("--shots"), dir.path()}
                           + extra);
        QVERIFY(panelsim.waitForFinished(120000));
        const QString out = QString::fromUtf8(panelsim.readAll());
        QVERIFY2(panelsim.exitCode() == 0, qPrintable(out));
        // The line breaks on both sides make this a match of a whole line, so a longer line that
        // merely begins with the same view does not pass.
        QVERIFY2(out.contains(QStringLiteral("\npanel view: ") + view + QLatin1Char('\n')), qPrintable(out));
        // The part from "scale" onwards is cut out of the expected view, so the pages must report
        // the same scale as the view, for example "scale 0.25".
        QVERIFY2(out.contains(QStringLiteral("\npanel view after start: ") + view + QStringLiteral(", page pictures at ")
                              + view.mid(view.indexOf(QLatin1String("scale"))) + QLatin1Char('\n')),
                 qPrintable(out));
        // Only what was asked for: no recorded commands without --commands, no trace lines.
        QVERIFY2(!out.contains(QLatin1String("command (not run)")), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("media not found")), qPrintable(out));
    }

    void badScriptIsRefused()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("bad.txt"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("press 54\nshot ../outside\n");
        // Closing writes the buffered text to disk; the other process could otherwise read an
        // empty or partial script.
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
