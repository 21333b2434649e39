// The development runs' pace of the launcher's remote form: only inside a sandbox, only from a
// whole and bounded "dev-remote-pace" file; anything else leaves the machine's waits.
#include "devsandbox.h"
#include "locations.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// QtTest runs the slots in the order they are declared, and that order matters here: the first
// slot needs the sandbox not yet entered and enters it as its last step, and the slots after it
// rely on that.
class TestDevRemotePace : public QObject
{
    Q_OBJECT

    static bool writePace(const QByteArray &text)
    {
        // Truncate drops what an earlier row wrote, so a short text never ends in the tail of a
        // longer one. The file closes on return, which flushes it before remotePace() looks.
        QFile f(Locations::path(QStringLiteral("/dev-remote-pace")));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
    }

private slots:
    // Before the sandbox is entered (a production start): no pace, whatever lies at the root.
    void outsideASandboxNothingIsRead()
    {
        QVERIFY(!DevSandbox::active());
        QVERIFY(writePace("first 5000\ntick 8000\n"));
        // The zeros also check that a refused read leaves both outputs untouched.
        int first = 0, tick = 0;
        QVERIFY(!DevSandbox::remotePace(&first, &tick));
        QCOMPARE(first, 0);
        QVERIFY(DevSandbox::enter(TestEnvironment::current().root()));
    }

    void paceFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("tick");
        QTest::newRow("both") << QByteArray("first 5000\ntick 8000\n") << true << 5000 << 8000;
        QTest::newRow("any order, no last line end") << QByteArray("tick 8000\nfirst 1000") << true << 1000 << 8000;
        QTest::newRow("blanks around") << QByteArray("  first   15000 \n\ttick 600000\n") << true << 15000 << 600000;
        QTest::newRow("first only") << QByteArray("first 5000\n") << false << 0 << 0;
        // 999 is one below the 1000 that an earlier row accepts.
        QTest::newRow("below a second") << QByteArray("first 999\ntick 8000\n") << false << 0 << 0;
        // One above the 600000 accepted in the row with blanks.
        QTest::newRow("beyond ten minutes") << QByteArray("first 5000\ntick 600001\n") << false << 0 << 0;
        QTest::newRow("not a number") << QByteArray("first five\ntick 8000\n") << false << 0 << 0;
        QTest::newRow("a word too many") << QByteArray("first 5000 ms\ntick 8000\n") << false << 0 << 0;
        QTest::newRow("empty") << QByteArray() << false << 0 << 0;
    }
    void paceFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, taken);
        QFETCH(int, first);
        QFETCH(int, tick);
        QVERIFY(DevSandbox::active());
        QVERIFY(writePace(text));
        int gotFirst = 0, gotTick = 0;
        QCOMPARE(DevSandbox::remotePace(&gotFirst, &gotTick), taken);
        QCOMPARE(gotFirst, first);
        QCOMPARE(gotTick, tick);
    }

    void aFolderInPlaceOfTheFileIsNoPace()
    {
        const QString path = Locations::path(QStringLiteral("/dev-remote-pace"));
        // The last data row left a regular file here, and mkpath() cannot make a folder over it.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        int first = 0, tick = 0;
        QVERIFY(!DevSandbox::remotePace(&first, &tick));
        QVERIFY(QDir(path).removeRecursively());
    }
};

VM_TEST_MAIN(TestDevRemotePace)
#include "tst_devremotepace.moc"
