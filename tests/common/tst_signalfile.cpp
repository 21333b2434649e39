// The mailbox both programs write: the clear of a handled code never loses a code the other
// side writes during it, whether the other side is another process or another thread; the
// lock beside the file is bounded and made like every owned file.
#include "filelock.h"
#include "locations.h"
#include "signalfile.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {
constexpr int kRounds = 1000;
constexpr int kHandled = 11; // the code being cleared
constexpr int kNewer = 43;   // the other side's code, written during the clear

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The other side's writer: asked to write a code after a pause, it tells when its write began.
class OtherWriter
{
public:
    virtual ~OtherWriter() = default;
    virtual bool begin(int pauseUs, int code) = 0;
    // The monotonic time at which the write began; -1 when the writer did not answer.
    virtual qint64 end() = 0;
};

// The other program: signalwriter, on the same locations root.
class ProcessWriter : public OtherWriter
{
public:
    ProcessWriter() { m_process.start(QStringLiteral(SIGNAL_WRITER), {Locations::root()}); }
    ~ProcessWriter() override
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    bool started() { return m_process.waitForStarted(10000); }
    bool begin(int pauseUs, int code) override
    {
        m_process.write(QByteArray::number(pauseUs) + ' ' + QByteArray::number(code) + '\n');
        return m_process.waitForBytesWritten(10000);
    }
    qint64 end() override
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return -1;
        }
        return m_process.readLine().trimmed().toLongLong();
    }

private:
    QProcess m_process;
};

// Another thread of this process, with an open file of its own for the lock.
class ThreadWriter : public OtherWriter
{
public:
    ThreadWriter()
        : m_thread([this] { run(); })
    {
    }
    ~ThreadWriter() override
    {
        m_quit = true;
        m_go.release();
        m_thread.join();
    }
    bool begin(int pauseUs, int code) override
    {
        m_pauseUs = pauseUs;
        m_code = code;
        m_go.release();
        return true;
    }
    qint64 end() override { return m_done.tryAcquire(1, 10000) ? m_began.load() : -1; }

private:
    void run()
    {
        for (;;) {
            m_go.acquire();
            if (m_quit)
                return;
            // Spun, as the other process does: a short sleep overshoots by as much again.
            const qint64 start = monotonicNs() + qint64(m_pauseUs) * 1000;
            while (monotonicNs() < start) {
            }
            m_began = monotonicNs();
            SignalFile::write(m_code);
            m_done.release();
        }
    }

    QSemaphore m_go;
    QSemaphore m_done;
    std::atomic<int> m_pauseUs{0};
    std::atomic<int> m_code{0};
    std::atomic<bool> m_quit{false};
    std::atomic<qint64> m_began{0};
    std::thread m_thread; // last: it starts once the members it uses are there
};

// How long a clear takes on this machine (the median of a few): the other side's writes are
// aimed inside it.
qint64 clearDurationUs()
{
    std::vector<qint64> durations;
    for (int i = 0; i < 21; ++i) {
        SignalFile::write(kHandled);
        const qint64 began = monotonicNs();
        SignalFile::acknowledge(kHandled);
        durations.push_back((monotonicNs() - began) / 1000);
    }
    std::nth_element(durations.begin(), durations.begin() + 10, durations.end());
    return durations[10];
}

QByteArray mailbox()
{
    return TestFiles::read(SignalFile::path());
}
} // namespace

class TestSignalFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestEnvironment::current().freshRoot();
        QVERIFY(QDir().mkpath(Locations::zelvo()));
    }
    void cleanup()
    {
        SignalFile::setLockWait(1000);
    }

    // The other side writes its code at a random moment while a handled code is cleared:
    // before the clear looks, while it writes, or after; in every round the new code stays.
    void clearKeepsTheOtherSidesCode_data()
    {
        QTest::addColumn<bool>("process");
        QTest::newRow("two processes") << true;
        QTest::newRow("two threads") << false;
    }
    void clearKeepsTheOtherSidesCode()
    {
        QFETCH(bool, process);
        std::unique_ptr<OtherWriter> other;
        if (process) {
            auto writer = std::make_unique<ProcessWriter>();
            QVERIFY(writer->started());
            other = std::move(writer);
        } else {
            other = std::make_unique<ThreadWriter>();
        }
        // The writes begin up to half as long again as a clear lasts after it has begun.
        const int spanUs = int(std::max<qint64>(100, clearDurationUs() * 3 / 2));
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        int lost = 0;
        int during = 0;
        for (int round = 0; round < kRounds; ++round) {
            QVERIFY(SignalFile::write(kHandled));
            QVERIFY(other->begin(random.bounded(spanUs), kNewer));
            const qint64 clearBegan = monotonicNs();
            QVERIFY(SignalFile::acknowledge(kHandled));
            const qint64 clearEnded = monotonicNs();
            const qint64 writeBegan = other->end();
            QVERIFY(writeBegan > 0);
            if (writeBegan >= clearBegan && writeBegan <= clearEnded)
                ++during;
            if (SignalFile::read() != kNewer)
                ++lost;
        }
        const QString figures = QStringLiteral("seed %1, span %2 us: %3 of %4 codes lost, %5 written during the clear")
                                    .arg(seed).arg(spanUs).arg(lost).arg(kRounds).arg(during);
        qInfo().noquote() << figures;
        QVERIFY2(lost == 0, qPrintable(figures));
        // Rounds whose write fell inside the clear are the ones that prove anything.
        QVERIFY2(during >= kRounds / 100, qPrintable(figures));
    }

    // The changes that look before they write.
    void changes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("found");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("clear: still ours") << QByteArray("11") << "acknowledge" << 11 << 0 << true << 0
                                           << QByteArray("0");
        QTest::newRow("clear: replaced meanwhile") << QByteArray("40") << "acknowledge" << 11 << 0 << true << 0
                                                   << QByteArray("40");
        QTest::newRow("idle: written") << QByteArray("0") << "if" << 0 << 23 << true << 0 << QByteArray("23");
        QTest::newRow("idle: no file yet") << QByteArray() << "if" << 0 << 23 << true << 0 << QByteArray("23");
        QTest::newRow("idle: a code waits") << QByteArray("11") << "if" << 0 << 23 << false << 11
                                            << QByteArray("11");
        QTest::newRow("unless: the answer waits") << QByteArray("50") << "unless" << 50 << 40 << false << 50
                                                  << QByteArray("50");
        QTest::newRow("unless: another code") << QByteArray("41") << "unless" << 50 << 40 << true << 41
                                              << QByteArray("40");
        // "unless either" keeps 22 as well as the first code
        QTest::newRow("unless either: the second waits") << QByteArray("22") << "unless either" << 50 << 40 << false
                                                         << 22 << QByteArray("22");
        QTest::newRow("unless either: the first waits") << QByteArray("50") << "unless either" << 50 << 40 << false
                                                        << 50 << QByteArray("50");
        QTest::newRow("unless either: idle") << QByteArray("0") << "unless either" << 50 << 40 << true << 0
                                             << QByteArray("40");
    }
    void changes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, change);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, result);
        QFETCH(int, found);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            TestFiles::write(SignalFile::path(), before);
        int seen = 0;
        if (change == QLatin1String("acknowledge"))
            QCOMPARE(SignalFile::acknowledge(first), result);
        else if (change == QLatin1String("if"))
            QCOMPARE(SignalFile::writeIfHolding(first, second, &seen), result);
        else if (change == QLatin1String("unless"))
            QCOMPARE(SignalFile::writeUnlessHolding(first, second, &seen), result);
        else
            QCOMPARE(SignalFile::writeUnlessHolding({first, 22}, second, &seen), result);
        QCOMPARE(seen, found);
        QCOMPARE(mailbox(), after);
    }

    // The other side keeps the lock beyond the wait (a disk that stalls its write): a code is
    // still written, and the changes that look first leave the file to the other side.
    void lockKeptBeyondTheWait()
    {
        TestFiles::write(SignalFile::path(), "11");
        SignalFile::setLockWait(50);
        const FileLock other(SignalFile::lockPath(), 0);
        QVERIFY(other.isHeld());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!SignalFile::acknowledge(11));
        QVERIFY(clock.elapsed() >= 50);
        QVERIFY(!SignalFile::writeIfHolding(11, 23));
        QVERIFY(!SignalFile::writeUnlessHolding(50, 40));
        QCOMPARE(mailbox(), QByteArray("11"));
        clock.restart();
        QVERIFY(SignalFile::write(12));
        QVERIFY(clock.elapsed() >= 50);
        QCOMPARE(mailbox(), QByteArray("12"));
    }

    // Whatever is found at the lock's path, the mailbox keeps working; a link is replaced by
    // a lock file of our own (mode 0644 whatever the umask) and what it pointed to is left alone.
    void lockPathInTheWay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lockFileAfter");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("link to nowhere") << "dangling" << true;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("pipe") << "pipe" << false;
    }
    void lockPathInTheWay()
    {
        QFETCH(QString, kind);
        QFETCH(bool, lockFileAfter);
        const QString lock = SignalFile::lockPath();
        const QString elsewhere = Locations::path(QStringLiteral("/home/pc/elsewhere.txt"));
        const QByteArray lockName = QFile::encodeName(lock);
        if (kind == QLatin1String("link")) {
            TestFiles::write(elsewhere, "not the lock\n");
            QVERIFY(QFile::link(elsewhere, lock));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(elsewhere, lock));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(lock));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(lockName.constData(), 0600), 0);
        }
        const mode_t mask = ::umask(0); // the launcher's
        const bool written = SignalFile::write(11);
        const bool cleared = SignalFile::acknowledge(11);
        ::umask(mask);
        QVERIFY(written);
        QVERIFY(cleared);
        QCOMPARE(mailbox(), QByteArray("0"));
        if (kind == QLatin1String("link"))
            QCOMPARE(TestFiles::read(elsewhere), QByteArray("not the lock\n"));
        else
            QVERIFY(!QFileInfo::exists(elsewhere));
        struct stat st;
        QCOMPARE(::lstat(lockName.constData(), &st), 0);
        QCOMPARE(S_ISREG(st.st_mode), lockFileAfter);
        if (lockFileAfter) {
            QCOMPARE(st.st_mode & 07777, mode_t(0644));
            QCOMPARE(st.st_size, off_t(0));
        }
    }
};

VM_TEST_MAIN(TestSignalFile)
#include "tst_signalfile.moc"
