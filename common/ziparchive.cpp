/*
 * Reads zip archives through libzip, either into an empty staging folder or only to prove that
 * every file can be read with the password. open() loads the entry records into m_entries, and the
 * later checks work on that list without reading file data. extractTo() and verify() both start
 * with checkBeforeReading() and then pull each file through readEntry(), which hands the bytes to
 * a sink: a file writer or one that drops them. Writing goes by descriptors below the staging
 * folder, so no link is followed. fail() records the error, and open() resets it.
 */
#include "ziparchive.h"

#include "filesteps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

namespace {

// This limit and the next are compared with QString::size(), so they count UTF-16 units, not bytes
// on the disk.
constexpr int kMaxNameLength = 4096;
constexpr int kMaxComponentLength = 255;
constexpr qint64 kChunk = 64 * 1024;

QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

QString zipErrorText(int code)
{
    // The text belongs to the error object, so it is copied into a QString before zip_error_fini()
    // frees it.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// Closes a descriptor when it goes out of scope.
struct FdGuard
{
    // -1 means nothing is owned. Setting it to -1 hands the descriptor on, as openDirs() does for
    // its result and extractEntry() before its own close.
    int fd = -1;
    explicit FdGuard(int f) : fd(f) {}
    ~FdGuard()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FdGuard(const FdGuard &) = delete;
    FdGuard &operator=(const FdGuard &) = delete;
};

// "./Config//a.png" gives "Config" and "a.png". ".." is not dropped and a backslash does not
// split, so names must have passed unsafeNameReason() first.
QStringList pathComponents(const QString &name)
{
    QStringList parts;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts;
}

// Free bytes for an unprivileged writer on the file system of path, or of its nearest
// existing parent folder; false when none can be asked.
bool freeSpaceAt(const QString &path, quint64 *available)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (;;) {
        struct statvfs st;
        // Both factors are widened before the product, so a large disk cannot overflow a 32-bit
        // type.
        if (::statvfs(QFile::encodeName(at).constData(), &st) == 0) {
            *available = quint64(st.f_bavail) * quint64(st.f_frsize);
            return true;
        }
        // Only a missing path is worth a look one level up: with "/data/new/set" absent,
        // "/data/new" is asked next, then "/data". Another error, such as no permission, ends the
        // search.
        if (errno != ENOENT && errno != ENOTDIR)
            return false;
        const QString parent = QFileInfo(at).absolutePath();
        // The root is its own parent; without this test the loop would never end there.
        if (parent == at)
            return false;
        at = parent;
    }
}

// Creates the folder (and its parents) when missing; the leaf must be empty when it exists.
bool prepareStaging(const QString &dir, QString *why)
{
    QFileInfo info(dir);
    // Asked before exists() and isDir(), which follow links and would take a link to a folder for
    // the folder itself.
    if (info.isSymLink()) {
        *why = QStringLiteral("staging folder is a link: %1").arg(dir);
        return false;
    }
    if (info.exists()) {
        if (!info.isDir()) {
            *why = QStringLiteral("staging path is not a folder: %1").arg(dir);
            return false;
        }
        // Dot files and broken links count as content too. extractEntry() relies on an empty
        // start: a file that already exists is reported as a duplicate in the archive.
        if (!QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            *why = QStringLiteral("staging folder is not empty: %1").arg(dir);
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(dir)) {
        *why = QStringLiteral("cannot create staging folder %1").arg(dir);
        return false;
    }
    return true;
}

} // namespace

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive()
{
    close();
}

// Always returns false, so a check can return the call itself. A later failure replaces the
// earlier one.
bool ZipArchive::fail(Error error, const QString &text)
{
    m_error = error;
    m_errorString = text;
    return false;
}

bool ZipArchive::open(const QString &path)
{
    // Drops the archive opened before, so one object can be used for several in turn.
    close();
    m_error = Error::None;
    m_errorString.clear();
    m_path = path;

    const QFileInfo info(path);
    if (!info.exists())
        return fail(Error::OpenFailed, QStringLiteral("archive not found: %1").arg(path));
    // A FIFO or device in place of the archive would block or read forever.
    if (!info.isFile())
        return fail(Error::OpenFailed, QStringLiteral("archive is not a regular file: %1").arg(path));

    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's own records with each other and refuse it
    // when they disagree, before any entry is read.
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        switch (code) {
        case ZIP_ER_NOZIP:
            return fail(Error::NotZip, QStringLiteral("not a zip archive (or cut short): %1").arg(path));
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
            return fail(Error::Damaged, QStringLiteral("damaged archive: %1 (%2)").arg(path, zipErrorText(code)));
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_NOENT:
            return fail(Error::OpenFailed, QStringLiteral("cannot read archive %1 (%2)").arg(path, zipErrorText(code)));
        default:
            return fail(Error::Damaged, QStringLiteral("cannot open archive %1 (%2)").arg(path, zipErrorText(code)));
        }
    }
    if (!readEntries()) {
        // readEntries() has already set the error. With m_zip null again, checkEntries() and
        // comment() treat the object as having no archive open.
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    return true;
}

void ZipArchive::close()
{
    if (m_zip) {
        // zip_discard() frees the handle without writing anything back to the file, and it has no
        // failure to handle.
        zip_discard(m_zip);
        m_zip = nullptr;
    }
    m_entries.clear();
}

bool ZipArchive::readEntries()
{
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    if (count < 0)
        return fail(Error::Damaged, QStringLiteral("cannot list archive %1").arg(m_path));
    // The count comes from the archive, so it reserves memory for at most 100000 entries; a longer
    // list still grows as it is read.
    m_entries.reserve(int(qMin<zip_int64_t>(count, 100000)));
    for (zip_int64_t i = 0; i < count; ++i) {
        // st.valid says which fields libzip filled in; a field is used only when its bit is set.
        zip_stat_t st;
        zip_stat_init(&st);
        // Strict: CP437 unless the entry carries the UTF-8 mark, converted to UTF-8.
        if (zip_stat_index(m_zip, zip_uint64_t(i), ZIP_FL_ENC_STRICT, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return fail(Error::Damaged, QStringLiteral("cannot read entry %1 of %2").arg(i).arg(m_path));
        Entry e;
        e.name = QString::fromUtf8(st.name);
        // An entry without a stated size counts as 0, so readEntry() refuses it as too large at
        // its first byte.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        // A trailing slash marks a folder; the mode bits below can mark one as well.
        e.isDir = e.name.endsWith(QLatin1Char('/'));
        // Methods the library cannot undo are refused before it is asked to open the entry:
        // its own refusal of them leaks what it had set up for the read.
        if ((st.valid & ZIP_STAT_COMP_METHOD)
            && !zip_compression_method_supported(st.comp_method, 0))
            e.supported = false;
        if (e.encrypted && !zip_encryption_method_supported(st.encryption_method, 0))
            e.supported = false;

        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // When the attributes cannot be read the entry is kept, without type or permissions from
        // them.
        if (zip_file_get_external_attributes(m_zip, zip_uint64_t(i), 0, &opsys, &attributes) == 0) {
            // Unix mode bits sit in the high half; honour a link mark whatever system wrote it.
            const quint32 mode = attributes >> 16;
            // Attributes 0x81A40000 give mode 0100644: a regular file with permissions 0644.
            // 0xA1FF0000 gives 0120777, a link. Type 0 means that no Unix type was stored, and it
            // is accepted.
            const quint32 type = mode & S_IFMT;
            if (type == S_IFLNK)
                e.isSymlink = true;
            else if (type != 0 && type != S_IFREG && type != S_IFDIR)
                e.isSpecial = true;
            // Permissions of 0 make extractEntry() fall back to 0644.
            if (opsys == ZIP_OPSYS_UNIX || mode != 0)
                e.permissions = mode & 07777;
            if (type == S_IFDIR)
                e.isDir = true;
        }
        m_entries << e;
    }
    return true;
}

QString ZipArchive::comment() const
{
    if (!m_zip)
        return QString();
    int length = 0;
    // The encoding is guessed here, unlike the strict reading of entry names; libzip hands the
    // text back as UTF-8.
    const char *text = zip_get_archive_comment(m_zip, &length, ZIP_FL_ENC_GUESS);
    return text ? QString::fromUtf8(text) : QString();
}

QString ZipArchive::commentFirstLine() const
{
    // Example: in "Blue" CR LF "v2" the LF is at 5 and the CR at 4, so the result is left(4),
    // "Blue". A comment that starts with LF gives an empty line.
    const QString text = comment();
    const int lf = text.indexOf(QLatin1Char('\n'));
    if (lf < 0)
        return text;
    // Info-ZIP's zip stores comment lines ending in CR LF, and its unzip lists them without
    // the CR: that pair is a line end. Any other CR stays part of the line.
    return text.left(lf > 0 && text.at(lf - 1) == QLatin1Char('\r') ? lf - 1 : lf);
}

// An empty result means the name is accepted; otherwise it is the reason for the error text. Needs
// no open archive.
QString ZipArchive::unsafeNameReason(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (name.size() > kMaxNameLength)
        return QStringLiteral("name too long");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("control character in name");
    }
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return QStringLiteral("absolute path");
    // Any single letter before a colon at the start counts, so "a:b" is refused as well as "C:/x",
    // while "ab:c" passes.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(name).hasMatch())
        return QStringLiteral("drive letter");
    // A backslash is a separator for the tools that made some archives: ".." between
    // backslashes counts too.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Splitting at both separators turns "Config\..\x" into "Config", ".." and "x", which the loop
    // below refuses.
    QStringList parts = name.split(separators, Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    // "./" ends here. Past this test pathComponents() has at least one part too, which
    // extractEntry() needs when it takes the last one.
    if (parts.isEmpty())
        return QStringLiteral("no file name");
    for (const QString &part : parts) {
        // Only a whole component counts: "a..b" and "..." are ordinary names.
        if (part == QLatin1String(".."))
            return QStringLiteral("parent folder component");
        if (part.size() > kMaxComponentLength)
            return QStringLiteral("name too long");
    }
    return QString();
}

// Stops at the first bad entry, so one is enough to refuse the whole archive. The test for an open
// archive also serves checkBeforeReading(), which calls this first.
bool ZipArchive::checkEntries()
{
    if (!m_zip)
        return fail(Error::OpenFailed, QStringLiteral("no archive open"));
    for (const Entry &e : qAsConst(m_entries)) {
        const QString reason = unsafeNameReason(e.name);
        if (!reason.isEmpty())
            return fail(Error::UnsafeEntry, QStringLiteral("unsafe entry \"%1\": %2").arg(e.name, reason));
        if (e.isSymlink)
            return fail(Error::UnsafeEntry, QStringLiteral("unsafe entry \"%1\": symbolic link").arg(e.name));
        if (e.isSpecial)
            return fail(Error::UnsafeEntry, QStringLiteral("unsafe entry \"%1\": special file").arg(e.name));
    }
    return true;
}

bool ZipArchive::checkEncryptionMix()
{
    // A protected archive with a plain file in it: whoever added it did not know the password.
    const Entry *encrypted = nullptr;
    // Both point into m_entries, which does not change during the loop. Each ends on the last
    // entry of its kind, and those two are named in the error.
    const Entry *plain = nullptr;
    for (const Entry &e : qAsConst(m_entries)) {
        // Folder entries hold no data, so a plain one beside encrypted files says nothing about
        // the password.
        if (e.isDir)
            continue;
        (e.encrypted ? encrypted : plain) = &e;
    }
    if (encrypted && plain)
        return fail(Error::NotEncrypted,
                    QStringLiteral("entry \"%1\" is not encrypted, unlike \"%2\"").arg(plain->name, encrypted->name));
    // An archive with no encrypted file at all passes here; checkAllEncrypted() is the one that
    // refuses it.
    return true;
}

bool ZipArchive::checkAllEncrypted()
{
    if (!m_zip)
        return fail(Error::OpenFailed, QStringLiteral("no archive open"));
    for (const Entry &e : qAsConst(m_entries)) {
        if (!e.isDir && !e.encrypted)
            return fail(Error::NotEncrypted, QStringLiteral("entry \"%1\" is not encrypted").arg(e.name));
    }
    return true;
}

bool ZipArchive::fitsFreeSpace(quint64 total, quint64 available, quint64 margin)
{
    // The first test keeps the unsigned subtraction from wrapping: 50 free with a margin of 100
    // would look like a huge number. With 1000 free and a margin of 100, a total of 900 fits and
    // 901 does not.
    return available >= margin && total <= available - margin;
}

quint64 ZipArchive::statedTotal() const
{
    // Folders add nothing. The sum stops at the largest value instead of wrapping round to a small
    // one that would pass fitsFreeSpace().
    quint64 total = 0;
    for (const Entry &e : m_entries) {
        if (e.isDir)
            continue;
        // Stated sizes come from the archive: a sum past the range counts as too big.
        if (e.size > ~quint64(0) - total)
            return ~quint64(0);
        total += e.size;
    }
    return total;
}

bool ZipArchive::failUnsupported(const Entry &entry)
{
    // Entry.supported is one flag for both methods, so for an encrypted entry the text has to name
    // both as possible causes.
    return fail(Error::Unsupported,
                QStringLiteral("\"%1\": %2 method not supported")
                    .arg(entry.name, entry.encrypted ? QStringLiteral("compression or encryption")
                                                     : QStringLiteral("compression")));
}

// Shared start of extractTo() and verify(): no entry is opened and the password is not tried.
// Names and types come first, then methods, then the mix of plain and encrypted files.
bool ZipArchive::checkBeforeReading()
{
    if (!checkEntries())
        return false;
    for (const Entry &e : qAsConst(m_entries))
        if (!e.supported)
            return failUnsupported(e);
    return checkEncryptionMix();
}

bool ZipArchive::extractTo(const QString &stagingDir, const QByteArray &password)
{
    // Refused before the staging folder is made, so a refusal writes nothing.
    if (!checkBeforeReading())
        return false;
    // The staging folder may not exist yet; freeSpaceAt() then asks for the nearest parent that
    // does.
    quint64 available = 0;
    if (!freeSpaceAt(stagingDir, &available))
        return fail(Error::WriteFailed, QStringLiteral("cannot read the free space at %1: %2")
                                            .arg(stagingDir, systemError(errno)));
    const quint64 total = statedTotal();
    if (!fitsFreeSpace(total, available, m_spaceMargin))
        return fail(Error::NoSpace, QStringLiteral("%1 bytes to extract, %2 bytes free at %3")
                                        .arg(total).arg(available).arg(stagingDir));
    QString why;
    if (!prepareStaging(stagingDir, &why))
        return fail(Error::WriteFailed, why);
    // O_NOFOLLOW refuses a link put there since prepareStaging() looked. From here on entries are
    // created relative to this descriptor, not by path.
    FdGuard staging(::open(QFile::encodeName(stagingDir).constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (staging.fd < 0)
        return fail(Error::WriteFailed, QStringLiteral("cannot open staging folder %1: %2")
                                            .arg(stagingDir, systemError(errno)));
    // A failure leaves the files written so far, the broken one included, in the staging folder:
    // nothing here removes them.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!extractEntry(i, m_entries.at(i), staging.fd, password))
            return false;
    }
    // The staged set is renamed into place next: every folder of it reaches the disk first.
    if (!FileSteps::syncFile(staging.fd))
        return fail(Error::WriteFailed, QStringLiteral("cannot sync %1: %2").arg(stagingDir, systemError(errno)));
    // Files were synced one by one in extractEntry(); this covers the folders below the staging
    // folder, dot folders included.
    QDirIterator folders(stagingDir, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        if (!FileSteps::syncFolder(folder))
            return fail(Error::WriteFailed, QStringLiteral("cannot sync %1: %2").arg(folder, systemError(errno)));
    }
    return true;
}

// Walks (and creates) the folders below the staging folder without following any link and
// returns a descriptor of the last one, or -1.
int ZipArchive::openDirs(int stagingFd, const QStringList &components)
{
    // A duplicate, so the caller's descriptor stays open while this walk closes each one it
    // leaves. With no components the duplicate itself is the result, and the caller can close it
    // like any other.
    FdGuard current(::dup(stagingFd));
    if (current.fd < 0) {
        fail(Error::WriteFailed, QStringLiteral("cannot walk staging folder: %1").arg(systemError(errno)));
        return -1;
    }
    for (const QString &part : components) {
        const QByteArray name = QFile::encodeName(part);
        // EEXIST is no error: an earlier entry may have made the folder. If a file stands there
        // instead, as with "a" followed by "a/b", the O_DIRECTORY open below fails.
        if (::mkdirat(current.fd, name.constData(), 0755) != 0 && errno != EEXIST) {
            fail(Error::WriteFailed, QStringLiteral("cannot create folder %1: %2").arg(part, systemError(errno)));
            return -1;
        }
        const int next = ::openat(current.fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            fail(Error::WriteFailed, QStringLiteral("%1 is not a folder: %2").arg(part, systemError(errno)));
            return -1;
        }
        ::close(current.fd);
        current.fd = next;
    }
    // Taken out of the guard, which would otherwise close the descriptor on return; the caller
    // owns it now.
    const int fd = current.fd;
    current.fd = -1;
    return fd;
}

// Feeds the file to sink in chunks of up to kChunk bytes, so it is never whole in memory. A sink
// that returns false stops the read and must have set the error itself. True means that exactly
// the stated size came through.
bool ZipArchive::readEntry(int index, const Entry &entry, const QByteArray &password,
                           const std::function<bool(const char *, qint64)> &sink)
{
    if (!entry.supported)
        return failUnsupported(entry);
    // An empty password goes in as null, so libzip answers ZIP_ER_NOPASSWD for an encrypted entry,
    // which ends as WrongPassword below.
    zip_file_t *zf = zip_fopen_index_encrypted(m_zip, zip_uint64_t(index), 0,
                                               password.isEmpty() ? nullptr : password.constData());
    if (!zf) {
        // Read before zip_error_clear(), which resets the code held by the archive.
        const int code = zip_error_code_zip(zip_get_error(m_zip));
        zip_error_clear(m_zip);
        switch (code) {
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return fail(Error::WrongPassword, QStringLiteral("wrong password for \"%1\"").arg(entry.name));
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
            return fail(Error::Unsupported, QStringLiteral("\"%1\": %2").arg(entry.name, zipErrorText(code)));
        default:
            return fail(Error::Damaged, QStringLiteral("cannot read \"%1\": %2").arg(entry.name, zipErrorText(code)));
        }
    }
    QByteArray buffer(int(kChunk), Qt::Uninitialized);
    quint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            // The code has to be fetched while zf is still open: zip_fclose() frees it.
            const int code = zip_error_code_zip(zip_file_get_error(zf));
            zip_fclose(zf);
            // For an encrypted entry a CRC or inflate failure is what a wrong password that
            // passed the one-byte header check looks like.
            if (entry.encrypted && (code == ZIP_ER_CRC || code == ZIP_ER_ZLIB || code == ZIP_ER_WRONGPASSWD))
                return fail(Error::WrongPassword,
                            QStringLiteral("wrong password or damaged entry \"%1\" (%2)").arg(entry.name, zipErrorText(code)));
            return fail(Error::Damaged, QStringLiteral("damaged entry \"%1\" (%2)").arg(entry.name, zipErrorText(code)));
        }
        // Zero is the end of the data. libzip compares the checksum only there, so a read that
        // stopped early would not notice damage.
        if (n == 0)
            break;
        // The free-space check trusted the stated size: not one byte past it is written.
        if (quint64(n) > entry.size - total) {
            zip_fclose(zf);
            return fail(Error::Damaged, QStringLiteral("entry \"%1\" is larger than its stated size").arg(entry.name));
        }
        if (!sink(buffer.constData(), n)) {
            zip_fclose(zf);
            return false;
        }
        // total never passes entry.size, so the subtraction above cannot wrap. With a stated
        // 100000, the first 65536 bytes leave 34464, and a chunk of 40000 would be refused.
        total += quint64(n);
    }
    const int closeCode = zip_fclose(zf);
    if (closeCode != 0)
        return fail(Error::Damaged, QStringLiteral("damaged entry \"%1\" (%2)").arg(entry.name, zipErrorText(closeCode)));
    if (total != entry.size)
        return fail(Error::Damaged, QStringLiteral("entry \"%1\" is shorter than its stated size").arg(entry.name));
    return true;
}

// The sink drops the bytes, so nothing is written, yet each file is decrypted, unpacked and
// compared with its checksum and stated size. Stops at the first failure.
bool ZipArchive::verify(const QByteArray &password)
{
    if (!checkBeforeReading())
        return false;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (!entry.isDir && !readEntry(i, entry, password, [](const char *, qint64) { return true; }))
            return false;
    }
    return true;
}

bool ZipArchive::extractEntry(int index, const Entry &entry, int stagingFd, const QByteArray &password)
{
    const QStringList parts = pathComponents(entry.name);
    // "Config/img/a.png" needs the folders "Config" and "img" even when the archive has no entries
    // for them; for a folder entry every part is a folder.
    const QStringList folders = entry.isDir ? parts : QStringList(parts.mid(0, parts.size() - 1));
    FdGuard parent(openDirs(stagingFd, folders));
    if (parent.fd < 0)
        return false;
    // openDirs() has made the folder with 0755 less the umask; permissions stored for a folder are
    // not applied.
    if (entry.isDir)
        return true;
    const QString relative = parts.join(QLatin1Char('/'));

    // Keeps at most 0755 and always lets the owner read and write: 04777 becomes 0755, 0444
    // becomes 0644, and no stored bits give 0644.
    const mode_t mode = entry.permissions ? mode_t(entry.permissions & 0755) | S_IRUSR | S_IWUSR : 0644;
    const QByteArray leaf = QFile::encodeName(parts.last());
    FileSteps::changed();
    // O_EXCL never opens what is already there: a second entry of the same name ends in EEXIST
    // instead of overwriting the first.
    FdGuard out(::openat(parent.fd, leaf.constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (out.fd < 0) {
        // Saved at once, since later calls may change errno before the text is built.
        const int err = errno;
        if (err == EEXIST)
            return fail(Error::Damaged, QStringLiteral("entry \"%1\" stands twice in the archive").arg(relative));
        return fail(Error::WriteFailed, QStringLiteral("cannot create %1: %2").arg(relative, systemError(err)));
    }
    // The sink for readEntry(). write() may take fewer bytes than asked, so p and left move by
    // what was taken; a call interrupted by a signal is tried again.
    const auto writeAll = [&](const char *p, qint64 left) {
        while (left > 0) {
            const ssize_t w = ::write(out.fd, p, size_t(left));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return fail(Error::WriteFailed, QStringLiteral("cannot write %1: %2").arg(relative, systemError(errno)));
            }
            p += w;
            left -= w;
        }
        return true;
    };
    // readEntry() or writeAll has set the error already, so it is passed on unchanged.
    if (!readEntry(index, entry, password, writeAll))
        return false;
    // The umask may have cut the bits asked for at creation.
    ::fchmod(out.fd, mode);
    // The staged files are renamed into place next: make them durable first.
    if (!FileSteps::syncFile(out.fd))
        return fail(Error::WriteFailed, QStringLiteral("cannot write %1: %2").arg(relative, systemError(errno)));
    // Taken from the guard so that the result of close() can be checked: some file systems report
    // a failed write only there. The guard then holds -1 and does not close it twice.
    const int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0)
        return fail(Error::WriteFailed, QStringLiteral("cannot write %1: %2").arg(relative, systemError(errno)));
    return true;
}
