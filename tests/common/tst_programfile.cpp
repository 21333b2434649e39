// The check of a program from outside on the built front end: whole it passes; cut short,
// zeroed after its header or patched in one table field it is refused with its reason. Small
// inputs pin the cases that are no ELF program at all.
#include "programcopies.h"
#include "programfile.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QtTest>


namespace {

using ProgramCopies::Ehdr;
using ProgramCopies::kWide;
using ProgramCopies::Phdr;

// Copies the header out instead of casting the pointer, so the alignment of the bytes does not
// matter. The image must hold at least sizeof(Ehdr) bytes; nothing here checks it.
Ehdr headerOf(const QByteArray &image)
{
    Ehdr h;
    std::memcpy(&h, image.constData(), sizeof h);
    return h;
}

void setHeader(QByteArray *image, const Ehdr &h)
{
    // The non-const data() detaches the array first, so another QByteArray sharing the same bytes,
    // such as the front end kept by the test class, stays as it was.
    std::memcpy(image->data(), &h, sizeof h);
}

// The program header entry `index`, read and written back in place.
Phdr segment(const QByteArray &image, int index)
{
    Phdr p;
    // The table starts at e_phoff and its entries lie back to back: in a 64-bit file with e_phoff
    // 64 and entries of 56 bytes, entry 2 is read from byte 176. An index of -1 from findSegment()
    // would read before the table, so callers need the type to be present.
    std::memcpy(&p, image.constData() + headerOf(image).e_phoff + index * sizeof(Phdr), sizeof p);
    return p;
}

void setSegment(QByteArray *image, int index, const Phdr &p)
{
    // The table is located through the header inside the image, not through a header copy the
    // caller may have changed and not yet written back.
    std::memcpy(image->data() + headerOf(*image).e_phoff + index * sizeof(Phdr), &p, sizeof p);
}

// The index of the first (or last) entry of a type; -1 when there is none.
int findSegment(const QByteArray &image, quint32 type, bool last = false)
{
    // With `last` set the loop runs on and each match replaces the one before; otherwise it stops
    // at the first.
    int found = -1;
    for (int i = 0; i < headerOf(image).e_phnum; ++i) {
        if (segment(image, i).p_type == type) {
            found = i;
            if (!last)
                break;
        }
    }
    return found;
}

// The interpreter path a program names, without its zero byte.
QByteArray interpreterOf(const QByteArray &image)
{
    const Phdr p = segment(image, findSegment(image, PT_INTERP));
    // p_filesz counts the closing zero byte, hence the minus one: "/lib64/ld-linux-x86-64.so.2"
    // has 27 characters and a p_filesz of 28.
    return image.mid(int(p.p_offset), int(p.p_filesz) - 1);
}

// Another interpreter path of the same length: the loader of a C library this system does not
// have ("ld-linux" becomes "ld-nolnx"), or a folder ("/usr" behind as many "/" as it takes).
QByteArray otherInterpreter(const QByteArray &image, bool folder)
{
    // The result is copied over the old path inside the image, so its length has to stay the same.
    // For 27 characters the folder form is 23 slashes and "/usr", and repeated slashes count as
    // one when the path is resolved.
    QByteArray path = interpreterOf(image);
    if (folder)
        return QByteArray(path.size() - 4, '/') + "/usr";
    if (path.contains("linux"))
        return path.replace("linux", "nolnx");
    // A loader without "linux" in its path keeps its folder and gets a file name of as many "q" as
    // the old name had characters.
    const int base = path.lastIndexOf('/') + 1;
    return path.left(base) + QByteArray(path.size() - base, 'q');
}

// The built front end with one field of its tables changed.
QByteArray patched(const QByteArray &whole, const QString &how)
{
    QByteArray image = whole;
    // Header changes are made in this copy and reach the image only at the end; segment changes go
    // straight into the image. A value of `how` that matches no branch returns the image as it
    // came, which the "unchanged" row uses.
    Ehdr h = headerOf(image);
    if (how == "entry far away") {
        // Converted to the unsigned address type this wraps to 4096 bytes below the top of the
        // address space.
        h.e_entry = decltype(h.e_entry)(-4096);
    } else if (how == "another machine") {
        h.e_machine = EM_S390;
    } else if (how == "32-bit class") {
        // Picks the class this test was not built for, so the row works on 32-bit and 64-bit
        // builds alike.
        h.e_ident[EI_CLASS] = kWide ? ELFCLASS32 : ELFCLASS64;
    } else if (how == "big-endian") {
        h.e_ident[EI_DATA] = h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
    } else if (how == "relocatable object") {
        h.e_type = ET_REL;
    } else if (how == "no program header table") {
        h.e_phnum = 0;
    } else if (how == "program header entry size") {
        h.e_phentsize = sizeof(Phdr) + 8;
    } else if (how == "section header entry size") {
        h.e_shentsize = 0;
    } else if (how == "section names index past the table") {
        // Valid indexes end at e_shnum - 1, so this is the first one outside the table.
        h.e_shstrndx = h.e_shnum;
    } else if (how == "no section header table") {
        h.e_shoff = 0;
        h.e_shnum = 0;
        h.e_shstrndx = SHN_UNDEF;
    } else if (how == "last segment past the end") {
        const int i = findSegment(image, PT_LOAD, true);
        Phdr p = segment(image, i);
        // Both sizes grow by the same amount, so the file size does not overtake the memory size
        // and the refusal can only come from the segment's end lying outside the file.
        p.p_filesz += image.size();
        p.p_memsz += image.size();
        setSegment(&image, i, p);
    } else if (how == "segment bigger in the file than in memory") {
        const int i = findSegment(image, PT_LOAD);
        Phdr p = segment(image, i);
        p.p_memsz = p.p_filesz - 1;
        setSegment(&image, i, p);
    } else if (how == "interpreter zeroed") {
        const Phdr p = segment(image, findSegment(image, PT_INTERP));
        std::memset(image.data() + p.p_offset, 0, p.p_filesz);
    } else if (how == "interpreter renamed" || how == "interpreter a folder") {
        const Phdr p = segment(image, findSegment(image, PT_INTERP));
        const QByteArray other = otherInterpreter(image, how == "interpreter a folder");
        // Only the path is overwritten; the zero byte that ends it stays in place.
        std::memcpy(image.data() + p.p_offset, other.constData(), size_t(other.size()));
    } else if (how == "no segment loaded") {
        for (int i = 0; i < h.e_phnum; ++i) {
            Phdr p = segment(image, i);
            if (p.p_type == PT_LOAD) {
                // The entry keeps its place and the count stays the same, so the table is still
                // well formed and only the loadable type is gone.
                p.p_type = PT_NOTE;
                setSegment(&image, i, p);
            }
        }
    }
    setHeader(&image, h);
    return image;
}

// Puts the content on the disk and asks for the refusal by path, so the checks of the file itself
// run as well; patchedTables() hands an open buffer to elfRefusal() instead.
QString check(const QByteArray &content)
{
    const QString path = TestEnvironment::current().root() + "/key/JQV7104";
    TestFiles::write(path, content);
    return ProgramFile::refusal(path);
}

} // namespace

class TestProgramFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Read once, before any data function runs, because the rows are built from it. When a
        // check here fails, QtTest runs none of the test functions.
        m_frontEnd = ProgramCopies::frontEnd();
        QVERIFY2(m_frontEnd.size() > 64 * 1024, FRONTEND_BINARY);
        // The rows below patch the tables a dynamic program has.
        QVERIFY(findSegment(m_frontEnd, PT_INTERP) >= 0);
        // The rows on section headers alter a table that has to exist beforehand.
        QVERIFY(headerOf(m_frontEnd).e_shoff != 0);
    }
    void init() { TestEnvironment::current().freshRoot(); }

    void damagedCopies_data()
    {
        ProgramCopies::addRows(m_frontEnd);
    }
    void damagedCopies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QCOMPARE(check(ProgramCopies::damaged(m_frontEnd, kind)), reason);
    }

    void patchedTables_data()
    {
        // The text in `how` has to match a branch of patched() letter for letter, since a misspelt
        // one yields an undamaged image.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        const QString damaged = QStringLiteral("damaged ELF file: ");
        QTest::newRow("entry far away") << "entry far away" << damaged + "entry point in no loadable segment";
        QTest::newRow("another machine") << "another machine" << "ELF file for another architecture";
        QTest::newRow("32-bit class") << "32-bit class" << "ELF file for another architecture";
        QTest::newRow("big-endian") << "big-endian" << "ELF file for another architecture";
        QTest::newRow("relocatable object") << "relocatable object" << "ELF file that is not a program";
        QTest::newRow("no program header table") << "no program header table" << damaged + "no program header table";
        QTest::newRow("program header entry size")
            << "program header entry size" << damaged + "program header table of another layout";
        QTest::newRow("no segment loaded") << "no segment loaded" << damaged + "no loadable segment";
        QTest::newRow("last segment past the end")
            << "last segment past the end" << damaged + "loadable segment outside the file";
        QTest::newRow("segment bigger in the file than in memory")
            << "segment bigger in the file than in memory" << damaged + "loadable segment larger in the file than in memory";
        QTest::newRow("interpreter zeroed") << "interpreter zeroed" << damaged + "program interpreter unreadable";
        // Whole, but naming a loader this system does not have: it would never start.
        QTest::newRow("interpreter renamed")
            << "interpreter renamed"
            << "program interpreter " + QString::fromLatin1(otherInterpreter(m_frontEnd, false)) + " not found on this system";
        QTest::newRow("interpreter a folder")
            << "interpreter a folder"
            << "program interpreter " + QString::fromLatin1(otherInterpreter(m_frontEnd, true)) + " is not a regular file";
        // The control row: reading the header and writing it back changes nothing, so the refusals
        // above come from the patched field alone.
        QTest::newRow("unchanged") << "unchanged" << QString();
        QTest::newRow("section header entry size")
            << "section header entry size" << damaged + "section header table of another layout";
        QTest::newRow("section names index past the table")
            << "section names index past the table" << damaged + "section names outside the section header table";
        // A program stripped of its sections runs: the table is optional.
        QTest::newRow("no section header table") << "no section header table" << QString();
    }
    void patchedTables()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        QByteArray image = patched(m_frontEnd, how);
        // The buffer reads from `image` without owning it, so `image` has to outlive it.
        QBuffer buffer(&image);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(ProgramFile::elfRefusal(buffer), reason);
    }

    void notAProgram_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("script") << QByteArray("#!/bin/sh\necho hi\n") << QString();
        QTest::newRow("empty") << QByteArray() << "empty file";
        QTest::newRow("zip") << QByteArray("PK\x03\x04rest") << "zip archive, not a program";
        QTest::newRow("text") << QByteArray("version 0.2.0\n") << "neither an ELF program nor a script";
        QTest::newRow("magic only") << QByteArray(ELFMAG) << "truncated ELF file";
        QTest::newRow("magic and half an ident") << QByteArray(ELFMAG "\x02\x01") << "truncated ELF file";
        // The literal is split because "E" is a hexadecimal digit and would otherwise be taken
        // into the \x escape.
        QTest::newRow("first 3 bytes of the magic") << QByteArray("\x7f" "EL") << "neither an ELF program nor a script";
        // The content is filled in by the test function, which recognises this row by its tag.
        QTest::newRow("header only") << QByteArray() << "damaged ELF file: program header table outside the file";
    }
    void notAProgram()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        // The header is whole, but the program header table it points to lies behind the cut.
        if (QTest::currentDataTag() == QLatin1String("header only"))
            content = m_frontEnd.left(sizeof(Ehdr));
        QCOMPARE(check(content), reason);
    }

    void folderOrMissingFile()
    {
        const QString folder = TestEnvironment::current().root() + "/key/JQV7104";
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(ProgramFile::refusal(folder), QStringLiteral("not a regular file"));
        // Nothing was created under this name, and a missing file gets the same reason as a
        // folder.
        QCOMPARE(ProgramFile::refusal(folder + "/gone"), QStringLiteral("not a regular file"));
    }

private:
    QByteArray m_frontEnd;
};

VM_TEST_MAIN(TestProgramFile)
#include "tst_programfile.moc"
