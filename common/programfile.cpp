#include "programfile.h"

#include <QFile>
#include <QFileInfo>

#include <elf.h>
#include <sys/stat.h>

#include <cstring>
#include <type_traits>

namespace {

// The ELF machine, word size and byte order of this build: a program must match them to run
// beside it. With these fixed, the file's tables are read in the native structures.
#if defined(__x86_64__)
constexpr quint16 kOwnMachine = EM_X86_64;
#elif defined(__i386__)
constexpr quint16 kOwnMachine = EM_386;
#elif defined(__aarch64__)
constexpr quint16 kOwnMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr quint16 kOwnMachine = EM_ARM;
#elif defined(__riscv)
constexpr quint16 kOwnMachine = EM_RISCV;
#else
#error "the ELF machine of this architecture is not known"
#endif
constexpr bool kWide = sizeof(void *) == 8;
constexpr unsigned char kOwnClass = kWide ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kOwnData = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
using Ehdr = std::conditional_t<kWide, Elf64_Ehdr, Elf32_Ehdr>;
using Phdr = std::conditional_t<kWide, Elf64_Phdr, Elf32_Phdr>;
using Shdr = std::conditional_t<kWide, Elf64_Shdr, Elf32_Shdr>;

// The kernel reads no longer interpreter path.
constexpr quint64 kInterpreterMax = 4096;

QString damaged(const char *what)
{
    return QStringLiteral("damaged ELF file: ") + QLatin1String(what);
}

// Whether [offset, offset + length) lies inside a file of `size` bytes, without overflow.
bool inside(quint64 offset, quint64 length, quint64 size)
{
    return offset <= size && length <= size - offset;
}

// Reads length bytes at offset, which the caller has checked lie inside the file.
bool readAt(QIODevice &device, quint64 offset, void *out, quint64 length)
{
    if (!device.seek(qint64(offset)))
        return false;
    return device.read(static_cast<char *>(out), qint64(length)) == qint64(length);
}

// The file's own identity: class, byte order, machine and type.
QString identityRefusal(const Ehdr &h)
{
    if (h.e_ident[EI_CLASS] != kOwnClass || h.e_ident[EI_DATA] != kOwnData || h.e_machine != kOwnMachine)
        return QStringLiteral("ELF file for another architecture");
    // Position-independent executables are of the shared-object type.
    if (h.e_type != ET_EXEC && h.e_type != ET_DYN)
        return QStringLiteral("ELF file that is not a program");
    return QString();
}

// The interpreter a dynamic program names: a path, ended by its zero byte, inside the file,
// naming a regular file on this system. The kernel opens it on the real root when the program
// starts, so it is looked up there, in a sandboxed run too: a program built for another
// system's C library names a loader this panel does not have, and would never start.
QString interpreterRefusal(QIODevice &device, const Phdr &p, quint64 size)
{
    if (p.p_filesz < 2 || p.p_filesz > kInterpreterMax || !inside(p.p_offset, p.p_filesz, size))
        return damaged("program interpreter unreadable");
    QByteArray path(int(p.p_filesz), '\0');
    if (!readAt(device, p.p_offset, path.data(), p.p_filesz))
        return damaged("program interpreter unreadable");
    if (!path.startsWith('/') || !path.endsWith('\0') || path.indexOf('\0') != path.size() - 1)
        return damaged("program interpreter unreadable");
    path.chop(1);
    // The path is shown as the file holds it, with anything unprintable as "?".
    QString shown = QString::fromUtf8(path);
    for (QChar &c : shown) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return QStringLiteral("program interpreter %1 not found on this system").arg(shown);
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("program interpreter %1 is not a regular file").arg(shown);
    return QString();
}

// The program header table: what the kernel maps and where it starts.
QString segmentsRefusal(QIODevice &device, const Ehdr &h, quint64 size)
{
    if (h.e_phoff == 0 || h.e_phnum == 0)
        return damaged("no program header table");
    if (h.e_phentsize != sizeof(Phdr))
        return damaged("program header table of another layout");
    const quint64 tableSize = quint64(h.e_phnum) * sizeof(Phdr);
    if (!inside(h.e_phoff, tableSize, size))
        return damaged("program header table outside the file");
    QByteArray table(int(tableSize), '\0');
    if (!readAt(device, h.e_phoff, table.data(), tableSize))
        return QStringLiteral("cannot be read: ") + device.errorString();
    bool loadable = false;
    bool entryLoaded = false;
    for (int i = 0; i < h.e_phnum; ++i) {
        Phdr p;
        std::memcpy(&p, table.constData() + i * int(sizeof(Phdr)), sizeof(Phdr));
        if (p.p_type == PT_INTERP) {
            const QString why = interpreterRefusal(device, p, size);
            if (!why.isEmpty())
                return why;
        }
        if (p.p_type != PT_LOAD)
            continue;
        loadable = true;
        if (!inside(p.p_offset, p.p_filesz, size))
            return damaged("loadable segment outside the file");
        if (p.p_filesz > p.p_memsz)
            return damaged("loadable segment larger in the file than in memory");
        if (h.e_entry >= p.p_vaddr && h.e_entry - p.p_vaddr < p.p_memsz)
            entryLoaded = true;
    }
    if (!loadable)
        return damaged("no loadable segment");
    if (!entryLoaded)
        return damaged("entry point in no loadable segment");
    return QString();
}

// The section header table, when there is one: the linker writes it last, so a copy cut short
// loses it first; a copy whose end was never written holds zeros where the section names'
// header should be.
QString sectionsRefusal(QIODevice &device, const Ehdr &h, quint64 size)
{
    if (h.e_shoff == 0)
        return QString();
    if (h.e_shentsize != sizeof(Shdr))
        return damaged("section header table of another layout");
    if (!inside(h.e_shoff, sizeof(Shdr), size))
        return damaged("section header table outside the file");
    Shdr first;
    if (!readAt(device, h.e_shoff, &first, sizeof(Shdr)))
        return QStringLiteral("cannot be read: ") + device.errorString();
    // Past 0xff00 sections the count and the names' index move into the first entry.
    const quint64 count = h.e_shnum != 0 ? h.e_shnum : quint64(first.sh_size);
    if (count == 0 || count > size / sizeof(Shdr) || !inside(h.e_shoff, count * sizeof(Shdr), size))
        return damaged("section header table outside the file");
    if (h.e_shstrndx == SHN_UNDEF)
        return QString();
    const quint64 names = h.e_shstrndx == SHN_XINDEX ? quint64(first.sh_link) : quint64(h.e_shstrndx);
    if (names >= count)
        return damaged("section names outside the section header table");
    Shdr header;
    if (!readAt(device, h.e_shoff + names * sizeof(Shdr), &header, sizeof(Shdr)))
        return QStringLiteral("cannot be read: ") + device.errorString();
    if (header.sh_type != SHT_STRTAB || !inside(header.sh_offset, header.sh_size, size))
        return damaged("section names missing");
    return QString();
}

} // namespace

QString ProgramFile::elfRefusal(QIODevice &device)
{
    const qint64 length = device.size();
    if (length < 0)
        return QStringLiteral("cannot be read: ") + device.errorString();
    const quint64 size = quint64(length);
    unsigned char ident[EI_NIDENT] = {};
    if (size < SELFMAG || !readAt(device, 0, ident, SELFMAG) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("not an ELF file");
    if (size < EI_NIDENT || !readAt(device, 0, ident, EI_NIDENT))
        return QStringLiteral("truncated ELF file");
    if (ident[EI_CLASS] != kOwnClass || ident[EI_DATA] != kOwnData)
        return QStringLiteral("ELF file for another architecture");
    Ehdr h;
    if (size < sizeof(Ehdr) || !readAt(device, 0, &h, sizeof(Ehdr)))
        return QStringLiteral("truncated ELF file");
    QString why = identityRefusal(h);
    if (why.isEmpty())
        why = segmentsRefusal(device, h, size);
    if (why.isEmpty())
        why = sectionsRefusal(device, h, size);
    return why;
}

QString ProgramFile::refusal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read: ") + file.errorString();
    const QByteArray head = file.read(SELFMAG);
    if (head.isEmpty())
        return file.error() == QFileDevice::NoError ? QStringLiteral("empty file")
                                                     : QStringLiteral("cannot be read: ") + file.errorString();
    if (head.startsWith("#!"))
        return QString();
    if (head == QByteArray(ELFMAG, SELFMAG))
        return elfRefusal(file);
    if (head.startsWith("PK"))
        return QStringLiteral("zip archive, not a program");
    return QStringLiteral("neither an ELF program nor a script");
}
