// The signal-file watcher thread against a real file: which codes reach the main window.
#include "mythread.h"
#include "signalfile.h"
#include "testenvironment.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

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
        spy = std::make_unique<QSignalSpy>(watcher.get(), &myThread::newSignal);
        watcher->running = true;
        watcher->start();
    }
    void cleanup()
    {
        spy.reset();
        watcher.reset(); // clears the flag and waits
    }

    void sameCodeTwiceIsPassedOnce()
    {
        put("11");
        put("0");
        put("11");
        put("70");
        QTRY_COMPARE(passed(), (QList<int>{11, 70}));
    }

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

    void clearingTheFlagEndsTheLoop()
    {
        QVERIFY(watcher->isRunning());
        watcher->running = false;
        QVERIFY(watcher->wait(5000));
    }
};

VM_TEST_MAIN(TestSignalWatcher)
#include "tst_signalwatcher.moc"
