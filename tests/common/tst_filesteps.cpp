// The durability steps of the owned-file writer: a write whose data may not have reached the
// disk is reported as failed and keeps the old file; every rename is followed by a sync of
// its folder.
#include "atomicfile.h"
#include "filesteps.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// fsync(2) that fails with EIO for files (or folders) and works for the rest.
FileSteps::Hooks failingSync(bool files, bool folders, QList<bool> *seen)
{
    FileSteps::Hooks hooks;
    hooks.fsync = [=](int fd) {
        struct stat st;
        ::fstat(fd, &st);
        const bool folder = S_ISDIR(st.st_mode);
        seen->append(folder);
        if ((folder && folders) || (!folder && files)) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    return hooks;
}
} // namespace

class TestFileSteps : public QObject
{
    Q_OBJECT
private slots:
    void init() { TestEnvironment::current().freshRoot(); }
    void cleanup() { FileSteps::setHooks({}); }

    void atomicWriteStopsOnAFailedSync_data()
    {
        QTest::addColumn<bool>("fileFails");
        QTest::addColumn<bool>("folderFails");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("both synced") << false << false << true << QByteArray("new");
        // The data may not be on the disk: the old file stays, nothing is renamed over it.
        QTest::newRow("data not synced") << true << false << false << QByteArray("old content");
        // Renamed: the new content stands (the folder is written out later by the system).
        QTest::newRow("folder not synced") << false << true << true << QByteArray("new");
    }
    void atomicWriteStopsOnAFailedSync()
    {
        QFETCH(bool, fileFails);
        QFETCH(bool, folderFails);
        QFETCH(bool, written);
        QFETCH(QByteArray, content);
        const QString folder = TestEnvironment::current().root() + "/data";
        const QString path = folder + "/settings.txt";
        TestFiles::write(path, "old content");
        QList<bool> seen;
        FileSteps::setHooks(failingSync(fileFails, folderFails, &seen));
        QCOMPARE(AtomicFile::write(path, "new"), written);
        QCOMPARE(TestFiles::read(path), content);
        // The data first, then the folder (unless the data already failed).
        const QList<bool> expected = fileFails ? QList<bool>{false} : QList<bool>{false, true};
        QCOMPARE(seen, expected);
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.txt"});
    }

    void renameSyncsBothFolders()
    {
        const QString root = TestEnvironment::current().root();
        TestFiles::write(root + "/a/x", "x");
        QDir().mkpath(root + "/b");
        QList<bool> seen;
        FileSteps::setHooks(failingSync(false, false, &seen));
        QVERIFY(FileSteps::rename(root + "/a/x", root + "/b/x"));
        QCOMPARE(seen, (QList<bool>{true, true}));
        QCOMPARE(TestFiles::read(root + "/b/x"), QByteArray("x"));
    }

    void exchangeSwapsTwoFolders()
    {
        const QString root = TestEnvironment::current().root();
        TestFiles::write(root + "/live/f", "old");
        TestFiles::write(root + "/.new/f", "new");
        int changes = 0;
        FileSteps::Hooks hooks;
        hooks.changed = [&] { ++changes; };
        FileSteps::setHooks(hooks);
        QVERIFY(FileSteps::exchange(root + "/.new", root + "/live"));
        QCOMPARE(TestFiles::read(root + "/live/f"), QByteArray("new"));
        QCOMPARE(TestFiles::read(root + "/.new/f"), QByteArray("old"));
        QCOMPARE(changes, 1);
        // Nothing to exchange with: refused, nothing moves.
        QVERIFY(!FileSteps::exchange(root + "/.new", root + "/missing"));
        QCOMPARE(TestFiles::read(root + "/live/f"), QByteArray("new"));
    }

    void appendAndModeRefuseWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind"); // what stands at the path
        QTest::addColumn<bool>("done");
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("link") << "link" << false;
        QTest::newRow("folder") << "folder" << false;
    }
    // A link or a folder at the path is refused, never followed; a file gets the data in one
    // write or its mode, and is synced after it.
    void appendAndModeRefuseWhatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, done);
        const QString root = TestEnvironment::current().root();
        const QString path = root + "/log";
        TestFiles::write(root + "/elsewhere", "kept");
        if (kind == QLatin1String("file"))
            TestFiles::write(path, "old");
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(root + "/elsewhere", path));
        else
            QVERIFY(QDir().mkpath(path));
        QList<bool> seen;
        FileSteps::setHooks(failingSync(false, false, &seen));
        QCOMPARE(FileSteps::appendSynced(path, "\nnew"), done);
        QCOMPARE(FileSteps::setMode(path, 0755), done);
        QCOMPARE(TestFiles::read(root + "/elsewhere"), QByteArray("kept"));
        QCOMPARE(QFileInfo(root + "/elsewhere").permissions() & QFileDevice::ExeOther, QFileDevice::Permissions());
        if (done) {
            QCOMPARE(TestFiles::read(path), QByteArray("old\nnew"));
            QCOMPARE(QFileInfo(path).permissions() & QFileDevice::ExeOther, QFileDevice::ExeOther);
            QCOMPARE(seen, (QList<bool>{false, false})); // the file after each change
        }
    }
};

VM_TEST_MAIN(TestFileSteps)
#include "tst_filesteps.moc"
