// What the archive reader refuses before or while it writes: plain files mixed into a
// protected archive (and, where code is brought, any plain file), an entry that grows past
// its stated size, and entries whose stated sizes do not fit the target's free space.
#include "testenvironment.h"
#include "testfiles.h"
#include "ziparchive.h"
#include "zipwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <zip.h>

Q_DECLARE_METATYPE(ZipArchive::Error)

namespace {

QString rootPath(const QString &name)
{
    return TestEnvironment::current().root() + QLatin1Char('/') + name;
}

// An archive of the given entries, written with libzip directly so that each file entry can
// be encrypted or not: "name" a plain file, "name*" an encrypted one, "name/" a folder.
bool makeArchive(const QString &path, const QStringList &entries, const char *password)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (QString name : entries) {
        if (name.endsWith(QLatin1Char('/'))) {
            if (zip_dir_add(z, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
                return false;
            continue;
        }
        const bool encrypted = name.endsWith(QLatin1Char('*'));
        if (encrypted)
            name.chop(1);
        static const char data[] = "content of the entry";
        zip_source_t *src = zip_source_buffer(z, data, sizeof data - 1, 0);
        const zip_int64_t index = zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return false;
        if (encrypted && zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password) != 0)
            return false;
    }
    return zip_close(z) == 0;
}

void put32(QByteArray &bytes, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((v >> (8 * i)) & 0xff);
}

} // namespace

class TestZipLimits : public QObject
{
    Q_OBJECT
private slots:
    void init() { TestEnvironment::current().freshRoot(); }

    void encryption_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("extracts");     // any archive kind
        QTest::addColumn<bool>("allEncrypted"); // what code-bearing archives demand
        QTest::newRow("all plain") << QStringList{"a", "d/b"} << true << false;
        QTest::newRow("all encrypted") << QStringList{"a*", "d/b*"} << true << true;
        // Folder entries carry no data and are stored plain by every zip tool.
        QTest::newRow("plain folders, encrypted files") << QStringList{"d/", "d/b*", "a*"} << true << true;
        QTest::newRow("one plain file among encrypted ones") << QStringList{"a*", "JQVMORVANE", "c*"} << false << false;
        QTest::newRow("one encrypted file among plain ones") << QStringList{"a", "b*"} << false << false;
        QTest::newRow("folders only") << QStringList{"d/"} << true << true;
    }
    void encryption()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, extracts);
        QFETCH(bool, allEncrypted);
        const QString archive = rootPath("pack.zip");
        QVERIFY(makeArchive(archive, entries, "pw"));
        ZipArchive zip;
        QVERIFY2(zip.open(archive), qPrintable(zip.errorString()));
        QCOMPARE(zip.checkAllEncrypted(), allEncrypted);
        if (!allEncrypted)
            QCOMPARE(zip.error(), ZipArchive::Error::NotEncrypted);
        const QString staging = rootPath("stage");
        QCOMPARE(zip.extractTo(staging, "pw"), extracts);
        if (!extracts) {
            QCOMPARE(zip.error(), ZipArchive::Error::NotEncrypted);
            QVERIFY(!QFileInfo::exists(staging)); // refused before anything was written
            QVERIFY(!zip.verify("pw"));
        }
    }

    void entryGrowingPastItsStatedSizeIsStopped_data()
    {
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain") << false;
        QTest::newRow("encrypted") << true;
    }
    // The entry states 1000 bytes and inflates to 4 MiB: no more than the stated size is
    // ever written.
    void entryGrowingPastItsStatedSizeIsStopped()
    {
        QFETCH(bool, encrypted);
        const QString archive = rootPath("bomb.zip");
        ZipWriter w(archive);
        if (encrypted)
            w.setPassword("pw");
        w.addFile("big", QByteArray(4 * 1024 * 1024, '\0'));
        QVERIFY(w.commit());
        QByteArray bytes = TestFiles::read(archive);
        QVERIFY(bytes.startsWith("PK\x03\x04"));
        const int central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
        QVERIFY(central > 0);
        put32(bytes, 22, 1000);          // local header: uncompressed size
        put32(bytes, central + 24, 1000); // central directory: uncompressed size
        TestFiles::write(archive, bytes);

        ZipArchive zip;
        QVERIFY2(zip.open(archive), qPrintable(zip.errorString()));
        QCOMPARE(zip.entries().first().size, quint64(1000));
        const QString staging = rootPath("stage");
        QVERIFY(!zip.extractTo(staging, "pw"));
        QCOMPARE(zip.error(), ZipArchive::Error::Damaged);
        QVERIFY(QFileInfo(staging + "/big").size() <= 1000);
    }

    void freeSpaceRule_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("available");
        QTest::addColumn<quint64>("margin");
        QTest::addColumn<bool>("fits");
        QTest::newRow("well inside") << quint64(10) << quint64(1000) << quint64(100) << true;
        QTest::newRow("exactly to the margin") << quint64(900) << quint64(1000) << quint64(100) << true;
        QTest::newRow("one byte into the margin") << quint64(901) << quint64(1000) << quint64(100) << false;
        QTest::newRow("less free than the margin") << quint64(0) << quint64(50) << quint64(100) << false;
        QTest::newRow("stated sizes at the top of the range") << ~quint64(0) << quint64(1000) << quint64(0) << false;
    }
    void freeSpaceRule()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, available);
        QFETCH(quint64, margin);
        QFETCH(bool, fits);
        QCOMPARE(ZipArchive::fitsFreeSpace(total, available, margin), fits);
    }

    // Against the real file system: a margin as large as any disk refuses the archive before
    // the staging folder exists; without a margin it extracts.
    void archiveThatDoesNotFitIsRefusedBeforeExtraction()
    {
        const QString archive = rootPath("theme.qmz");
        ZipWriter w(archive);
        w.addFile("Config/a", QByteArray(20000, 'a'));
        QVERIFY(w.commit());
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QCOMPARE(zip.statedTotal(), quint64(20000));
        zip.setSpaceMargin(quint64(1) << 62);
        const QString staging = rootPath("home/pc/ZELVO/.stage");
        QVERIFY(!zip.extractTo(staging));
        QCOMPARE(zip.error(), ZipArchive::Error::NoSpace);
        QVERIFY(!QFileInfo::exists(staging));
        zip.setSpaceMargin(0);
        QVERIFY2(zip.extractTo(staging), qPrintable(zip.errorString()));
    }
};

VM_TEST_MAIN(TestZipLimits)
#include "tst_ziplimits.moc"
