// The panel simulator's script lines: a wait for a text reads every word as the text, a number at
// its end too, and only a last ms=<ms> as the time-out; a line either script cannot read is
// refused with its number and the reason, and every shipped script reads.
#include "launchertouch.h"
#include "scriptlines.h"
#include "testenvironment.h"
#include "touchscript.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Checks how script text becomes steps, driven by data tables: each slot ending in _data fills
// rows, and Qt Test runs the slot of the same name once per row. The tests call
// ScriptLines::readTextWait on one split line, ScriptLines::read on a whole script with the step
// check of either reader, and TouchScript::validStep directly. The last pair runs the script files
// of the source tree through the same read, so a change to the accepted syntax shows up there too.
// The rows share no state, since each run builds its own steps, wait and error string.
class TestScriptLines : public QObject
{
    Q_OBJECT
private slots:
    void textWait_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        // The 500 in the ms column is the default that textWait() passes in, so it shows that no
        // time-out was taken from the line.
        QTest::newRow("a text that ends in a number") << "waittext PARAMETRI BANCO 1" << true << "PARAMETRI BANCO 1" << 500;
        QTest::newRow("a number alone") << "waittext 71" << true << "71" << 500;
        QTest::newRow("a bare number after the text is text") << "waittext UPDATE OK 120000" << true
                                                              << "UPDATE OK 120000" << 500;
        QTest::newRow("the time-out") << "waittext UPDATE OK ms=120000" << true << "UPDATE OK" << 120000;
        QTest::newRow("a number, then the time-out") << "waittext PARAMETRI BANCO 1 ms=3000" << true
                                                     << "PARAMETRI BANCO 1" << 3000;
        // Here ms=5 is not the last word, so it stays in the text and the default of 500 holds.
        QTest::newRow("ms= inside the text is text") << "waitlog ms=5 sent" << true << "ms=5 sent" << 500;
        // The last word goes to the time-out even when it is the sole word after the command,
        // which leaves no text and refuses the line.
        QTest::newRow("a time-out and no text") << "waittext ms=5" << false << QString() << 0;
        QTest::newRow("no text") << "waitgone" << false << QString() << 0;
        // A last word that starts with ms= but has a bad value refuses the line; it does not fall
        // back to being text. The text and ms columns of refused rows are fillers that textWait()
        // does not compare.
        QTest::newRow("a time-out that is no number") << "waittext OK ms=soon" << false << QString() << 0;
        QTest::newRow("a time-out of 0") << "waittext OK ms=0" << false << QString() << 0;
        QTest::newRow("a negative time-out") << "waittext OK ms=-20" << false << QString() << 0;
        // 99999999999 is above 2147483647, the largest 32-bit int, and must be refused rather than
        // wrapped or cut.
        QTest::newRow("a time-out past an int") << "waittext OK ms=99999999999" << false << QString() << 0;
        QTest::newRow("an empty time-out") << "waittext OK ms=" << false << QString() << 0;
    }
    void textWait()
    {
        QFETCH(QString, line);
        QFETCH(bool, accepted);
        ScriptLines::TextWait wait;
        QString why;
        QCOMPARE(ScriptLines::readTextWait(line.split(QLatin1Char(' ')), 500, &wait, &why), accepted);
        // A reason must be given exactly when the line is refused: an accepted line leaves why
        // empty.
        QCOMPARE(why.isEmpty(), accepted);
        if (accepted) {
            QTEST(wait.text, "text");
            QTEST(wait.ms, "ms");
        }
    }

    // Both readers take the same text waits and say why they refuse a line, with its number.
    void refusedLine_data()
    {
        QTest::addColumn<bool>("launcher");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        // The same four rows run against both step checks, with the reader's name in front to keep
        // the row names distinct.
        for (const bool launcher : {false, true}) {
            const QByteArray reader = launcher ? "launcher: " : "touch: ";
            QTest::newRow(reader + "a time-out and no text")
                << launcher << "shot a\nwaittext ms=100"
                << "line 2: cannot read \"waittext ms=100\": waittext needs a text: waittext <text> [ms=<milliseconds>]";
            QTest::newRow(reader + "a time-out that is no number")
                << launcher << "# a comment\n\nwaittext OK ms=1s"
                << "line 3: cannot read \"waittext OK ms=1s\": the time-out is ms=<milliseconds>, a whole number from 1";
            QTest::newRow(reader + "no such step") << launcher << "waitfor OK"
                                                   << "line 1: cannot read \"waitfor OK\": no such step";
            // This refusal carries no reason, so the message ends after the quoted line, without a
            // colon.
            QTest::newRow(reader + "a shot outside the folder") << launcher << "shot ../x"
                                                                << "line 1: cannot read \"shot ../x\"";
        }
        QTest::newRow("launcher: waitgone without a text")
            << true << "waitgone ms=100"
            << "line 1: cannot read \"waitgone ms=100\": waitgone needs a text: waitgone <text> [ms=<milliseconds>]";
    }
    void refusedLine()
    {
        QFETCH(bool, launcher);
        QFETCH(QString, script);
        // The list starts with one step so that the last check can tell an untouched list from one
        // cleared or added to.
        QList<QStringList> steps{{QStringLiteral("kept")}};
        QString error;
        QVERIFY(!ScriptLines::read(script, launcher ? &LauncherTouch::validStep : &TouchScript::validStep, steps,
                                   &error));
        QTEST(error, "error");
        // A refused script must leave the caller's list as it was. In the row with "shot a" before
        // the bad wait, the good first line must not be added either.
        QCOMPARE(steps, QList<QStringList>{{QStringLiteral("kept")}});
    }

    // The settings form's waits: open, ready (its first status answer from the board), closed.
    void settingsWait_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("open") << "waitsettings open" << true;
        QTest::newRow("ready") << "waitsettings ready" << true;
        QTest::newRow("closed") << "waitsettings closed" << true;
        QTest::newRow("no state") << "waitsettings" << false;
        QTest::newRow("another state") << "waitsettings shown" << false;
        QTest::newRow("two states") << "waitsettings open ready" << false;
    }
    void settingsWait()
    {
        QFETCH(QString, line);
        QString why;
        QTEST(TouchScript::validStep(line.split(QLatin1Char(' ')), &why), "accepted");
    }

    void shippedScriptsRead_data()
    {
        QTest::addColumn<QString>("file");
        const QDir folder(TestEnvironment::sourceDir() + QStringLiteral("/tools/panelsim"));
        for (const QString &name : folder.entryList({QStringLiteral("touch-*.txt"), QStringLiteral("launcher-*.txt")}))
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }
    void shippedScriptsRead()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        // The file name's prefix picks the step check; the name filters let in just touch- and
        // launcher- files, so anything else here is a touch script.
        const bool launcher = QFileInfo(file).fileName().startsWith(QLatin1String("launcher-"));
        QList<QStringList> steps;
        QString error;
        QVERIFY2(ScriptLines::read(QString::fromUtf8(f.readAll()),
                                   launcher ? &LauncherTouch::validStep : &TouchScript::validStep, steps, &error),
                 qPrintable(error));
        QVERIFY(!steps.isEmpty());
        // No text wait gives up at once (a time-out of a few ms fails on a busy machine).
        for (const QStringList &step : qAsConst(steps)) {
            ScriptLines::TextWait wait;
            static const QStringList textWaits{QStringLiteral("waittext"), QStringLiteral("waitgone"),
                                               QStringLiteral("waitlog")};
            // The default of 20000 passes the check below, so a wait without ms= cannot fail it,
            // while one ending in ms=500 does. Other steps are skipped by their first word.
            if (textWaits.contains(step.first()) && ScriptLines::readTextWait(step, 20000, &wait))
                QVERIFY2(wait.ms >= 1000, qPrintable(step.join(QLatin1Char(' '))));
        }
    }
};

// The .moc include that follows has to stay, because a Q_OBJECT class declared in a .cpp file gets
// its meta-object code from there.
VM_TEST_MAIN(TestScriptLines)
#include "tst_scriptlines.moc"
