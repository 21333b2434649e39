// The signal-file watcher thread against a real file: which codes reach the main window.
#include "mythread.h"
#include "signalfile.h"
#include "signalfilepoller.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include <sys/stat.h>

// Runs a live myThread against the signal file and records with a signal spy which codes it passes
// on. init gives each test a fresh root and a started watcher; put writes a content and returns
// after further passes, so successive contents are seen one by one, and passed lists the codes in
// order of arrival. The table-driven test stops the thread and compares SignalFilePoller directly
// with SignalFile::read. The last test ends the loop through the running flag.
class TestSignalWatcher : public QObject
{
    Q_OBJECT

    std::unique_ptr<myThread> watcher;
    std::unique_ptr<QSignalSpy> spy;

    // Writes the content and waits until the watcher has read the file twice more.
    void put(const QByteArray &content)
    {
        QFile f(SignalFile::path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        // The count is taken after the file is closed. A pass already under way may have read the
        // old content, so only the second further pass is sure to have read the new one.
        const quint64 seen = watcher->passCount();
        QTRY_VERIFY_WITH_TIMEOUT(watcher->passCount() >= seen + 2, 5000);
    }

    QList<int> passed() const
    {
        QList<int> out;
        for (const QList<QVariant> &args : *spy)
            out << args.at(0).toInt();
        return out;
    }

private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        watcher = std::make_unique<myThread>(nullptr, false);
        watcher->setPollInterval(200);
        // The spy is attached before the thread starts, so that no early signal is missed.
        spy = std::make_unique<QSignalSpy>(watcher.get(), &myThread::newSignal);
        watcher->running = true;
        watcher->start();
    }
    void cleanup()
    {
        spy.reset();
        // The watcher may be gone already, as the reader test resets it itself; a second reset
        // does nothing.
        watcher.reset(); // clears the flag and waits
    }

    // The 0 in between does not make the watcher forget 11. The closing 70 marks the end: a
    // repeated 11 would stand before it in the list.
    void sameCodeTwiceIsPassedOnce()
    {
        put("11");
        put("0");
        put("11");
        put("70");
        QTRY_COMPARE(passed(), (QList<int>{11, 70}));
    }

    // Unlike 0, the positive code 22 replaces the remembered 11, so the next 11 counts as new.
    void ownWriteInBetweenLetsTheCodeThroughAgain()
    {
        put("11");
        put("22");
        put("11");
        QTRY_COMPARE(passed(), (QList<int>{11, 22, 11}));
    }

    void nothingButPositiveNumbersIsPassed()
    {
        put("abc");
        put("");
        put("0");
        put("-5");
        QFile::remove(SignalFile::path());
        put("45");
        QTRY_COMPARE(passed(), (QList<int>{45}));
        QCOMPARE(watcher->lastPassed(), 45);
    }

    // The watcher's reader reads every file as the plain reader does, and never blocks.
    void pollerReadsAsTheFileReader_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("expected");
        QTest::newRow("code") << "file" << QByteArray("23") << 23;
        QTest::newRow("line end") << "file" << QByteArray("12\n") << 12;
        QTest::newRow("carriage return") << "file" << QByteArray("7\r\n") << 7;
        QTest::newRow("blanks around") << "file" << QByteArray("  45 \t") << 45;
        QTest::newRow("second line ignored") << "file" << QByteArray("12\n34") << 12;
        QTest::newRow("leading zeros") << "file" << QByteArray("0041") << 41;
        QTest::newRow("letters") << "file" << QByteArray("abc") << 0;
        QTest::newRow("digits then letters") << "file" << QByteArray("12a") << 0;
        QTest::newRow("empty") << "file" << QByteArray() << 0;
        QTest::newRow("negative") << "file" << QByteArray("-5") << -5;
        QTest::newRow("beyond an int") << "file" << QByteArray("99999999999") << 0;
        // Only the first 63 bytes count: here 11 starts at byte 64 and is lost, while 60 blanks,
        // 11 and a line end in the next row make exactly 63.
        QTest::newRow("code after 63 blanks") << "file" << QByteArray(63, ' ') + "11" << 0;
        QTest::newRow("code within 63 bytes") << "file" << QByteArray(60, ' ') + "11\n" << 11;
        QTest::newRow("missing") << "missing" << QByteArray() << 0;
        QTest::newRow("folder") << "folder" << QByteArray() << 0;
        QTest::newRow("pipe without writer") << "pipe" << QByteArray() << 0;
    }
    void pollerReadsAsTheFileReader()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(int, expected);
        // Stops the thread from init, so it does not read the path while the test replaces what
        // lies there.
        watcher.reset();
        const QString path = SignalFile::path();
        // mkpath and mkfifo need the name to be free; for the kind "missing" this removal is the
        // whole set-up.
        QFile::remove(path);
        if (kind == QLatin1String("file")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const SignalFilePoller poller(path);
        QCOMPARE(poller.read(), expected);
        if (kind != QLatin1String("pipe")) // the plain reader waits for a writer
            QCOMPARE(SignalFile::read(path), expected);
    }

    void clearingTheFlagEndsTheLoop()
    {
        // wait also succeeds on a thread that never ran, so the loop must be seen running first.
        QVERIFY(watcher->isRunning());
        watcher->running = false;
        QVERIFY(watcher->wait(5000));
    }
};

VM_TEST_MAIN(TestSignalWatcher)
#include "tst_signalwatcher.moc"
