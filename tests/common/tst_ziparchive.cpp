/*
 * Writes archives with ZipWriter, or byte by byte with makeStored() where offsets must be known,
 * and reads them back through ZipArchive. Each row starts in a fresh root, builds its archive
 * there, opens it, and then extracts or verifies it, comparing the error kind with the files on
 * the disk. Refusals are checked from both sides: the call fails with the expected error, and
 * where it matters a snapshot of the folder shows that nothing was written. Apart from one archive
 * kept with the sources, the rows make their own input.
 */
#include "testenvironment.h"
#include "testfiles.h"
#include "ziparchive.h"
#include "zipwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// QFETCH and addColumn carry these types through QVariant, which needs them declared as metatypes
// at global scope and before their first use.
Q_DECLARE_METATYPE(ZipArchive::Error)
Q_DECLARE_METATYPE(ZipWriter::Encryption)

namespace {

// Paths are taken from the current root, which init() renews before each data row, so equal names
// in different rows do not meet.
QString rootPath(const QString &name)
{
    return TestEnvironment::current().root() + QLatin1Char('/') + name;
}

// Every path below a folder with its content, so "nothing changed" is one comparison.
QStringList snapshot(const QString &folder)
{
    QStringList out;
    // Hidden is needed to see ".staging", and System to see dangling links and pipes. Links are
    // listed but not entered, because FollowSymlinks is not set.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = QDir(folder).relativeFilePath(info.filePath());
        // The link test comes first because isDir() follows a link and would report its target.
        // Contents are written in hex so that arbitrary bytes survive in a string: a file "a"
        // holding "1" becomes "a=31".
        out << (info.isSymLink() ? rel + QLatin1String(" -> link")
                                 : info.isDir() ? rel + QLatin1Char('/') : rel + QLatin1Char('=') + QString::fromLatin1(TestFiles::read(info.filePath()).toHex()));
    }
    // QDirIterator promises no order, so two snapshots can be compared only after sorting.
    out.sort();
    return out;
}

// What a bad archive may hold: a plain entry, then the unsafe one, then a plain entry again.
struct UnsafeEntry
{
    // The kind decides which field counts: `name` for a file or a link, `raw` for a name given as
    // bytes that need not be valid text.
    enum Kind { File, Symlink, RawName };
    Kind kind = File;
    QString name;
    QByteArray raw;
};

} // namespace

Q_DECLARE_METATYPE(UnsafeEntry)

class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::current().freshRoot(); }

    void roundTrip_data()
    {
        QTest::addColumn<ZipWriter::Encryption>("method");
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("plain") << ZipWriter::Encryption::None << QByteArray();
        QTest::newRow("zipcrypto") << ZipWriter::Encryption::ZipCrypto << QByteArray("JQV7103secret");
        QTest::newRow("aes128") << ZipWriter::Encryption::Aes128 << QByteArray("JQV7103secret");
        QTest::newRow("aes256") << ZipWriter::Encryption::Aes256 << QByteArray("JQV7103secret");
    }
    void roundTrip()
    {
        QFETCH(ZipWriter::Encryption, method);
        QFETCH(QByteArray, password);
        const QString archive = rootPath("key with blank/pack age.zip");
        // The archive's folder, with a blank in its name, is created before the writer is asked to
        // put a file there.
        QDir().mkpath(QFileInfo(archive).absolutePath());
        // The letter depends on the position, so a lost or shifted block changes the content
        // unless it moves by a multiple of 26.
        QByteArray big;
        for (int i = 0; i < 200000; ++i)
            big.append(char('a' + i % 26));
        ZipWriter w(archive);
        w.setPassword(password, method);
        w.setComment("JQV7104\nmade by the test");
        w.addDirectory("QMZ/");
        w.addFile("QMZ/Config/Config.ini", "line0\nline1\n");
        w.addFile("JQVMORVANE", big, 0755);
        w.addFile("Image folder/with blank.png", "png");
        QVERIFY2(w.commit(), qPrintable(w.errorString()));

        ZipArchive zip;
        QVERIFY2(zip.open(archive), qPrintable(zip.errorString()));
        QCOMPARE(zip.comment(), QStringLiteral("JQV7104\nmade by the test"));
        QCOMPARE(zip.commentFirstLine(), QStringLiteral("JQV7104"));
        QCOMPARE(zip.entries().size(), 4);
        // Entries keep the order in which they were added. Index 0 is the directory, so the flag
        // is read from index 2, a file with content.
        QCOMPARE(zip.entries().at(2).encrypted, method != ZipWriter::Encryption::None);

        const QString staging = rootPath("home/pc/ZELVO/.staging");
        QVERIFY2(zip.extractTo(staging, password), qPrintable(zip.errorString()));
        QCOMPARE(TestFiles::read(staging + "/QMZ/Config/Config.ini"), QByteArray("line0\nline1\n"));
        QCOMPARE(TestFiles::read(staging + "/JQVMORVANE"), big);
        QCOMPARE(TestFiles::read(staging + "/Image folder/with blank.png"), QByteArray("png"));
        // The mode travels through the archive: this file was added with 0755, and Config.ini with
        // the writer's default, which must not come out executable.
        QVERIFY(QFileInfo(staging + "/JQVMORVANE").isExecutable());
        QVERIFY(!QFileInfo(staging + "/QMZ/Config/Config.ini").isExecutable());
    }

    // An archive made by Info-ZIP's zip -P (traditional encryption, comment, a blank in a
    // folder name, an executable) reads like one of our own.
    void infoZipArchiveExtracts()
    {
        ZipArchive zip;
        QVERIFY2(zip.open(TestEnvironment::sourceDir() + "/tests/common/data/infozip-zipcrypto.zip"),
                 qPrintable(zip.errorString()));
        QCOMPARE(zip.commentFirstLine(), QStringLiteral("JQV7104"));
        const QString staging = rootPath("stage");
        QVERIFY2(zip.extractTo(staging, "fixture-pass"), qPrintable(zip.errorString()));
        QCOMPARE(TestFiles::read(staging + "/dir a/file one.txt"), QByteArray("hello from info-zip\n"));
        QVERIFY(QFileInfo(staging + "/JQVMORVANE").isExecutable());
    }

    void commentFirstLine_data()
    {
        QTest::addColumn<QByteArray>("comment");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("none") << QByteArray() << QString();
        QTest::newRow("one line") << QByteArray("JQV7105") << QStringLiteral("JQV7105");
        // Info-ZIP's zip ends comment lines with CR LF.
        QTest::newRow("crlf") << QByteArray("JQV7104\r\nx") << QStringLiteral("JQV7104");
        QTest::newRow("lf") << QByteArray("JQV7104\nx") << QStringLiteral("JQV7104");
        // A carriage return that ends no line stays: the package check then refuses it.
        QTest::newRow("ends in cr") << QByteArray("JQV7104\r") << QStringLiteral("JQV7104\r");
        // Only the one carriage return directly before the line feed belongs to the line end; the
        // other stays part of the text.
        QTest::newRow("cr cr lf") << QByteArray("JQV7104\r\r\nx") << QStringLiteral("JQV7104\r");
    }
    void commentFirstLine()
    {
        QFETCH(QByteArray, comment);
        QFETCH(QString, firstLine);
        const QString archive = rootPath("c.zip");
        ZipWriter w(archive);
        // The row "none" leaves setComment() uncalled, so it covers an archive whose comment was
        // never set.
        if (!comment.isEmpty())
            w.setComment(comment);
        w.addFile("a", "1");
        QVERIFY(w.commit());
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QCOMPARE(zip.commentFirstLine(), firstLine);
    }

    void wrongPasswordFailsEveryTime_data()
    {
        QTest::addColumn<ZipWriter::Encryption>("method");
        QTest::addColumn<int>("tries");
        // 3000 tries let about a dozen wrong passwords through the one-byte header check
        // (the chance that none does is below 1e-5), so the read-to-the-end path is taken.
        QTest::newRow("zipcrypto") << ZipWriter::Encryption::ZipCrypto << 3000;
        // AES checks a 16-bit verifier and an authentication code; each try costs a key
        // derivation, so a few are enough.
        QTest::newRow("aes256") << ZipWriter::Encryption::Aes256 << 10;
    }
    // A traditional header passes one wrong password in 256; such a password must still fail
    // (as a CRC error when the entry is read to its end), never extract garbage as success.
    void wrongPasswordFailsEveryTime()
    {
        QFETCH(ZipWriter::Encryption, method);
        QFETCH(int, tries);
        const QString archive = rootPath("p.zip");
        ZipWriter w(archive);
        w.setPassword("right-one", method);
        // The numbers jump about, starting "0;919;838;", so the text is long and varied, and
        // garbage from a wrong key would have to match its checksum to pass.
        QByteArray data;
        for (int i = 0; i < 5000; ++i)
            data += QByteArray::number(i * 7919 % 1000) + ';';
        w.addFile("data.csv", data);
        QVERIFY(w.commit());

        ZipArchive zip;
        QVERIFY(zip.open(archive));
        // Counts the wrong passwords that got past the header check; they are told apart by the
        // text "damaged entry". The error kind has to be WrongPassword on both paths.
        int passedHeader = 0;
        for (int i = 0; i < tries; ++i) {
            QVERIFY(!zip.verify("wrong-" + QByteArray::number(i)));
            QCOMPARE(zip.error(), ZipArchive::Error::WrongPassword);
            if (zip.errorString().contains("damaged entry"))
                ++passedHeader;
        }
        if (method == ZipWriter::Encryption::ZipCrypto)
            QVERIFY(passedHeader > 0);
        // The same through an extraction.
        for (int i = 0; i < 3; ++i) {
            // A folder of its own for each try, because extractTo() refuses one that already holds
            // files.
            QVERIFY(!zip.extractTo(rootPath(QStringLiteral("s%1").arg(i)), "wrong-" + QByteArray::number(i)));
            QCOMPARE(zip.error(), ZipArchive::Error::WrongPassword);
        }
        // An encrypted archive opened without a password reports the same error as one with a
        // wrong password.
        QVERIFY(!zip.extractTo(rootPath("nopass")));
        QCOMPARE(zip.error(), ZipArchive::Error::WrongPassword);
        // The same open archive still extracts after all the failed tries, so a failure must leave
        // no state behind that spoils the next call.
        QVERIFY(zip.extractTo(rootPath("ok"), "right-one"));
        QCOMPARE(TestFiles::read(rootPath("ok/data.csv")), data);
    }

    void damagedArchives_data()
    {
        QTest::addColumn<int>("cut");        // bytes kept from the start, -1 = keep all
        QTest::addColumn<int>("flipAt");     // byte offset turned over, -1 = none
        QTest::addColumn<bool>("opens");
        QTest::addColumn<ZipArchive::Error>("error");
        QTest::newRow("empty file") << 0 << -1 << false << ZipArchive::Error::NotZip;
        // The archive is 700 bytes long and its first entry takes 535, so 300 bytes end inside
        // that entry's data and the directory at the end is gone.
        QTest::newRow("half") << 300 << -1 << false << ZipArchive::Error::NotZip;
        // Values below -1 count from the end: -10 drops the last ten bytes, which cuts into the
        // 22-byte end record.
        QTest::newRow("last bytes cut") << -10 << -1 << false << ZipArchive::Error::NotZip;
        // Stored (uncompressed) data of the first entry starts right after its 30-byte
        // header and 5-byte name: a flipped byte there is a CRC error.
        QTest::newRow("flipped data") << -1 << 40 << true << ZipArchive::Error::Damaged;
    }
    void damagedArchives()
    {
        QFETCH(int, cut);
        QFETCH(int, flipAt);
        QFETCH(bool, opens);
        QFETCH(ZipArchive::Error, error);
        const QString storedPath = rootPath("stored.zip");
        QVERIFY(makeStored(storedPath));
        QByteArray bytes = TestFiles::read(storedPath);
        if (cut >= 0)
            bytes = bytes.left(cut);
        else if (cut < -1)
            bytes.chop(-cut);
        // Exclusive-or with a value other than zero always changes the byte. Data starts at offset
        // 35, so offset 40 is its sixth byte and turns from "x" into "-".
        if (flipAt >= 0)
            bytes[flipAt] = char(bytes.at(flipAt) ^ 0x55);
        const QString bad = rootPath("bad.zip");
        TestFiles::write(bad, bytes);

        ZipArchive zip;
        QCOMPARE(zip.open(bad), opens);
        if (opens) {
            // The directory is intact, so opening succeeds and the damage shows only when the
            // entry's data is read.
            QVERIFY(!zip.extractTo(rootPath("stage")));
        }
        QCOMPARE(zip.error(), error);
        QVERIFY(!zip.errorString().isEmpty());
    }

    // Entries the library cannot undo (strong encryption, an unknown compression method) are
    // refused as unsupported, by extraction and by the check alike, and nothing is written.
    void unsupportedMethods_data()
    {
        QTest::addColumn<quint16>("flags");
        QTest::addColumn<quint16>("method");
        // 0x41 sets bit 0, encrypted, and bit 6, strong encryption.
        QTest::newRow("strong encryption") << quint16(0x41) << quint16(0);
        QTest::newRow("unknown compression") << quint16(0) << quint16(97);
    }
    void unsupportedMethods()
    {
        QFETCH(quint16, flags);
        QFETCH(quint16, method);
        const QString storedPath = rootPath("stored.zip");
        QVERIFY(makeStored(storedPath));
        QByteArray bytes = TestFiles::read(storedPath);
        // ZIP numbers are stored low byte first: 0x41 becomes the bytes 41 00. The bytes are
        // replaced in place, so no offset in the archive moves.
        auto put16 = [&bytes](int at, quint16 v) {
            bytes[at] = char(v & 0xff);
            bytes[at + 1] = char(v >> 8);
        };
        // The first entry, in its local header and in the central directory.
        const int central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
        QVERIFY(central > 0);
        put16(6, flags);
        put16(8, method);
        // Flags and method sit two bytes further on than in the local header, because a directory
        // record has one more version field before them. Both copies are changed so that they
        // agree.
        put16(central + 8, flags);
        put16(central + 10, method);
        const QString bad = rootPath("unsupported.zip");
        TestFiles::write(bad, bytes);

        ZipArchive zip;
        QVERIFY(zip.open(bad));
        QVERIFY(!zip.verify(QByteArrayLiteral("pw")));
        QCOMPARE(zip.error(), ZipArchive::Error::Unsupported);
        QVERIFY(zip.errorString().contains(QLatin1String("a.txt")));
        QVERIFY(!zip.extractTo(rootPath("stage"), QByteArrayLiteral("pw")));
        QCOMPARE(zip.error(), ZipArchive::Error::Unsupported);
        // A folder that was never created gives an empty list too, so this holds whether or not
        // the staging folder was made.
        QCOMPARE(snapshot(rootPath("stage")), QStringList());
    }

    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
    }
    // A FIFO must be refused before anything tries to read it (that would block).
    void notARegularFile()
    {
        QFETCH(QString, kind);
        const QString path = rootPath("thing.zip");
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        ZipArchive zip;
        QVERIFY(!zip.open(path));
        QCOMPARE(zip.error(), ZipArchive::Error::OpenFailed);
    }

    void unsafeEntriesWriteNothing_data()
    {
        QTest::addColumn<UnsafeEntry>("entry");
        // Fills in only the name; the kind stays at its default, File.
        auto file = [](const QString &n) { UnsafeEntry e; e.name = n; return e; };
        QTest::newRow("parent") << file("../x");
        QTest::newRow("deep parent") << file("QMZ/../../x");
        QTest::newRow("trailing parent") << file("a/b/..");
        QTest::newRow("sibling prefix") << file("../stage_evil/x");
        QTest::newRow("absolute") << file("/abs");
        QTest::newRow("absolute backslash") << file("\\abs");
        QTest::newRow("backslash parent") << file("a\\..\\..\\x");
        QTest::newRow("drive letter") << file("C:/x");
        QTest::newRow("drive relative") << file("c:x");
        QTest::newRow("control character") << file("a\nb");
        QTest::newRow("only dots") << file("./.");
        UnsafeEntry link;
        link.kind = UnsafeEntry::Symlink;
        link.name = "link";
        QTest::newRow("symlink") << link;
        // The byte 0x82 is not valid UTF-8, so this name takes the other decoding path, and the
        // parent step in front of it must still be noticed there.
        QTest::newRow("cp437 name after a parent") << [] { UnsafeEntry e; e.kind = UnsafeEntry::RawName; e.raw = "../\x82"; return e; }();
    }
    // The whole archive is refused before a byte is written: nothing outside the target and
    // not even the staging folder inside it.
    void unsafeEntriesWriteNothing()
    {
        QFETCH(UnsafeEntry, entry);
        const QString target = rootPath("home/pc/ZELVO");
        TestFiles::write(target + "/JQVMORVANE", "old program");
        const QString archive = rootPath("media/pc/KEY/bad.zip");
        QDir().mkpath(QFileInfo(archive).absolutePath());
        ZipWriter w(archive);
        w.setPassword("pw", ZipWriter::Encryption::ZipCrypto);
        // A good entry comes first, so an extraction that checked names one at a time would
        // already have written it when it reached the unsafe one.
        w.addFile("JQVMORVANE", "new program");
        switch (entry.kind) {
        case UnsafeEntry::File:
            w.addFile(entry.name, "escaped");
            break;
        case UnsafeEntry::Symlink:
            // The link leads out of the staging folder and the next entry goes through it, so
            // following the link would create a file elsewhere in the root.
            w.addSymlink(entry.name, rootPath("outside"));
            w.addFile(entry.name + "/x", "through the link");
            break;
        case UnsafeEntry::RawName:
            w.addFileRawName(entry.raw, "escaped");
            break;
        }
        w.addFile("zzz", "last");
        QVERIFY2(w.commit(), qPrintable(w.errorString()));

        // Taken once the archive is complete, so the archive itself is part of both snapshots. It
        // spans the whole root, which also catches writes beside the target.
        const QStringList before = snapshot(TestEnvironment::current().root());
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        // The check gets no password although the files are encrypted: ZIP leaves the names
        // readable, so they can be judged before anything is decrypted.
        QVERIFY(!zip.checkEntries());
        QVERIFY(!zip.extractTo(target + "/.staging", "pw"));
        QCOMPARE(zip.error(), ZipArchive::Error::UnsafeEntry);
        QVERIFY(zip.errorString().contains("unsafe entry"));
        QCOMPARE(snapshot(TestEnvironment::current().root()), before);
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lands");
        QTest::newRow("blanks") << "QMZ/Image Folder/a b.png" << "QMZ/Image Folder/a b.png";
        QTest::newRow("dot component") << "./QMZ/./x" << "QMZ/x";
        // Two dots are a parent step only when they make up a whole component; here they are part
        // of longer names.
        QTest::newRow("dots inside a name") << "a..b/..c" << "a..b/..c";
        QTest::newRow("double slash") << "a//b" << "a/b";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, lands);
        // An empty reason means the name is accepted.
        QCOMPARE(ZipArchive::unsafeNameReason(name), QString());
        const QString archive = rootPath("s.zip");
        ZipWriter w(archive);
        w.addFile(name, "content");
        QVERIFY(w.commit());
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QVERIFY2(zip.extractTo(rootPath("stage"), QByteArray()), qPrintable(zip.errorString()));
        QCOMPARE(TestFiles::read(rootPath("stage/") + lands), QByteArray("content"));
    }

    void nameEncoding()
    {
        const QString archive = rootPath("names.zip");
        ZipWriter w(archive);
        // 0x82 is e-acute in CP437 (and not valid UTF-8 on its own).
        w.addFileRawName("caf\x82.txt", "cp437");
        w.addFile(QStringLiteral("gr\u00fc\u00df.txt"), "utf8");
        QVERIFY(w.commit());
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        // The first name is decoded from CP437 and the second from UTF-8, so the encoding is
        // settled for each entry and not for the archive as a whole.
        QCOMPARE(zip.entries().at(0).name, QStringLiteral("caf\u00e9.txt"));
        QCOMPARE(zip.entries().at(1).name, QStringLiteral("gr\u00fc\u00df.txt"));
        QVERIFY(zip.extractTo(rootPath("stage")));
        QCOMPARE(TestFiles::read(rootPath("stage/caf\u00e9.txt")), QByteArray("cp437"));
        QCOMPARE(TestFiles::read(rootPath("stage/gr\u00fc\u00df.txt")), QByteArray("utf8"));
    }

    void permissionsAreLimited_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<quint32>("lands");
        // The rows agree with (stored & 0755) | 0600: 0666 loses the write bits of group and
        // others and lands as 0644, while 0400 gains the owner's write bit and lands as 0600.
        QTest::newRow("0777") << quint32(0777) << quint32(0755);
        QTest::newRow("setuid") << quint32(04755) << quint32(0755);
        QTest::newRow("0666") << quint32(0666) << quint32(0644);
        QTest::newRow("0400") << quint32(0400) << quint32(0600);
    }
    void permissionsAreLimited()
    {
        QFETCH(quint32, stored);
        QFETCH(quint32, lands);
        const QString archive = rootPath("m.zip");
        ZipWriter w(archive);
        w.addFile("f", "x", stored);
        QVERIFY(w.commit());
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QVERIFY(zip.extractTo(rootPath("stage")));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(rootPath("stage/f")).constData(), &st), 0);
        // The mask 07777 keeps the setuid, setgid and sticky bits in the comparison, so a
        // surviving setuid bit fails the row.
        QCOMPARE(quint32(st.st_mode & 07777), lands);
    }

    void stagingMustBeFresh()
    {
        const QString archive = rootPath("f.zip");
        ZipWriter w(archive);
        w.addFile("a", "1");
        QVERIFY(w.commit());
        TestFiles::write(rootPath("stage/left-over"), "old");
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QVERIFY(!zip.extractTo(rootPath("stage")));
        QCOMPARE(zip.error(), ZipArchive::Error::WriteFailed);
        // "<missing>" is what the helper returns for a file that is not there: the refusal comes
        // before the first entry is written.
        QCOMPARE(TestFiles::read(rootPath("stage/a")), QByteArray("<missing>"));
    }

    void duplicateEntryRefused()
    {
        const QString archive = rootPath("d.zip");
        ZipWriter w(archive);
        w.addFile("a", "1");
        // The two names differ as text but land on the same path once the dot component is
        // dropped, so duplicates have to be found by where entries land.
        w.addFile("./a", "2");
        QVERIFY(w.commit());
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QVERIFY(!zip.extractTo(rootPath("stage")));
        QCOMPARE(zip.error(), ZipArchive::Error::Damaged);
    }

    // A full disk shows as a failed write: the file-size limit makes every write past it
    // fail the same way, inside this process only.
    void fullDiskIsAWriteFailure()
    {
        const QString archive = rootPath("big.zip");
        ZipWriter w(archive);
        // The archive is written before the limit is set, and its content is far larger than the
        // 4096 bytes allowed later.
        w.addFile("big", QByteArray(300000, 'z'));
        QVERIFY(w.commit());
        ZipArchive zip;
        QVERIFY(zip.open(archive));

        struct rlimit saved;
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write fails with an error that the extraction can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without privileges.
        small.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and judged later: a failing QVERIFY returns at once and would leave
        // the limit and the signal setting in force for the rest of the run.
        const bool ok = zip.extractTo(rootPath("stage"));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!ok);
        QCOMPARE(zip.error(), ZipArchive::Error::WriteFailed);
    }

    void writerFolderAndFailedCommit()
    {
        const QString folder = rootPath("home/pc/ZELVO/QMZ");
        TestFiles::write(folder + "/Config/Config.ini", "cfg");
        TestFiles::write(folder + "/Image/a.png", "img");
        // An empty folder, which can appear in the archive only through an entry of its own.
        QDir().mkpath(folder + "/Schedule");
        // The link is absent from the names expected below, so addFolder() succeeds and leaves it
        // out.
        QVERIFY(QFile::link(rootPath("outside"), folder + "/Image/link"));
        const QString archive = rootPath("Thema.qmz");
        ZipWriter w(archive);
        w.setPassword("ZBQ8147pw");
        w.setComment("ZBQ8147");
        QVERIFY(w.addFolder(folder));
        QVERIFY2(w.commit(), qPrintable(w.errorString()));
        ZipArchive zip;
        QVERIFY(zip.open(archive));
        QStringList names;
        for (const auto &e : zip.entries())
            names << e.name;
        // Folders come before files, and names are relative to the added folder, so "QMZ" itself
        // does not appear.
        QCOMPARE(names, QStringList({"Config/", "Image/", "Schedule/", "Config/Config.ini", "Image/a.png"}));
        zip.close();

        const QByteArray before = TestFiles::read(archive);
        ZipWriter broken(archive);
        // The source file does not exist. The test looks for the failure at commit(), which must
        // then leave the earlier archive at the same path byte for byte as it was.
        broken.addLocalFile("gone", rootPath("no-such-file"));
        QVERIFY(!broken.commit());
        QVERIFY(!broken.errorString().isEmpty());
        QCOMPARE(TestFiles::read(archive), before);
    }

private:
    // Two stored (uncompressed) entries "a.txt" (500 x) and "b.txt", laid out by hand (the
    // writer deflates), so byte offsets are known.
    bool makeStored(const QString &path)
    {
        auto le16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
        // The low half goes first, so 0x04034b50 comes out as the bytes 50 4b 03 04, which read
        // "PK" and the local header mark.
        auto le32 = [&](QByteArray &b, quint32 v) { le16(b, quint16(v & 0xffff)); le16(b, quint16(v >> 16)); };
        struct E { QByteArray name, data; quint32 offset; };
        QList<E> es{{"a.txt", QByteArray(500, 'x'), 0}, {"b.txt", "second", 0}};
        QByteArray out;
        for (E &e : es) {
            // Noted before the header is appended, since the directory has to point at the start
            // of it: 0 for the first entry and 535 for the second.
            e.offset = quint32(out.size());
            // The local header has 30 bytes before the name. Its flags fall at offset 6 and its
            // method at 8, the places unsupportedMethods() overwrites; method 0 means stored.
            le32(out, 0x04034b50); le16(out, 10); le16(out, 0); le16(out, 0); le16(out, 0); le16(out, 0x21);
            // The size is written twice, as compressed and as uncompressed size, which are equal
            // for stored data.
            le32(out, crc32(e.data)); le32(out, quint32(e.data.size())); le32(out, quint32(e.data.size()));
            le16(out, quint16(e.name.size())); le16(out, 0);
            out += e.name + e.data;
        }
        // The directory follows the two entries of 535 and 41 bytes, so it starts at 576.
        const quint32 cdStart = quint32(out.size());
        for (const E &e : es) {
            // Each directory record repeats the local values and ends with the entry's offset. It
            // has 46 bytes before the name, so the two records take 102 bytes.
            le32(out, 0x02014b50); le16(out, 20); le16(out, 10); le16(out, 0); le16(out, 0); le16(out, 0); le16(out, 0x21);
            le32(out, crc32(e.data)); le32(out, quint32(e.data.size())); le32(out, quint32(e.data.size()));
            le16(out, quint16(e.name.size())); le16(out, 0); le16(out, 0); le16(out, 0); le16(out, 0);
            le32(out, 0); le32(out, e.offset);
            out += e.name;
        }
        const quint32 cdSize = quint32(out.size()) - cdStart;
        // The end record gives the number of entries twice, for this disk and in total, then the
        // directory's size and start. The last field is the comment length, zero here, so the
        // archive ends right after it.
        le32(out, 0x06054b50); le16(out, 0); le16(out, 0); le16(out, quint16(es.size())); le16(out, quint16(es.size()));
        le32(out, cdSize); le32(out, cdStart); le16(out, 0);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        return f.write(out) == out.size();
    }

    // The CRC-32 that ZIP uses, worked out bit by bit without a table: it starts with all bits set
    // and is inverted at the end. A wrong result would make the undamaged entries look damaged.
    static quint32 crc32(const QByteArray &data)
    {
        quint32 crc = 0xffffffffu;
        for (const char ch : data) {
            // The cast keeps a byte of 0x80 or more from being sign-extended, which would disturb
            // the upper 24 bits.
            crc ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }
};

VM_TEST_MAIN(TestZipArchive)
#include "tst_ziparchive.moc"
