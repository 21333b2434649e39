/*
 * Entries are queued in memory and then written in one pass through libzip. The setters and add
 * functions fill m_items, the password and the comment, and the target archive is not touched
 * until commit() walks the queue in order. addFolder() lists its tree at once, but the contents of
 * local files are read from disk while zip_close() runs inside commit(), so those files must stay
 * in place until then. Failures pass through fail(), which keeps the text for errorString(). The
 * queue is not emptied by commit(), so a second call writes the same entries again.
 */
#include "zipwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>

namespace {

// None leaves the switch and shares the final return, so a value outside the enumeration also ends
// as "no encryption".
zip_uint16_t methodCode(ZipWriter::Encryption method)
{
    switch (method) {
    case ZipWriter::Encryption::ZipCrypto:
        return ZIP_EM_TRAD_PKWARE;
    case ZipWriter::Encryption::Aes128:
        return ZIP_EM_AES_128;
    case ZipWriter::Encryption::Aes256:
        return ZIP_EM_AES_256;
    case ZipWriter::Encryption::None:
        break;
    }
    return ZIP_EM_NONE;
}

// The text belongs to the archive handle, so it must be copied before zip_discard() frees that
// handle.
QString archiveError(zip_t *za)
{
    return QString::fromUtf8(zip_strerror(za));
}

} // namespace

ZipWriter::ZipWriter(const QString &archivePath) : m_path(archivePath) {}

ZipWriter::~ZipWriter() = default;

// Returns false so that a caller can store the text and leave in one statement. A later success
// does not clear the text, so it has meaning only after a false result.
bool ZipWriter::fail(const QString &text)
{
    m_errorString = text;
    return false;
}

void ZipWriter::setPassword(const QByteArray &password, Encryption method)
{
    m_password = password;
    // An empty password turns encryption off whatever method was passed, so commit() needs to test
    // m_method alone.
    m_method = password.isEmpty() ? Encryption::None : method;
}

void ZipWriter::setComment(const QByteArray &comment)
{
    m_comment = comment;
    m_hasComment = true;
}

void ZipWriter::addFile(const QString &name, const QByteArray &data, quint32 permissions)
{
    Item item;
    item.name = name.toUtf8();
    item.data = data;
    item.permissions = permissions;
    m_items << item;
}

void ZipWriter::addFileRawName(const QByteArray &rawName, const QByteArray &data)
{
    Item item;
    item.name = rawName;
    // Makes commit() pass the CP437 flag instead of the UTF-8 one. The permissions stay at the
    // Item default of 0644.
    item.rawName = true;
    item.data = data;
    m_items << item;
}

void ZipWriter::addLocalFile(const QString &name, const QString &filePath)
{
    Item item;
    item.kind = Item::LocalFile;
    item.name = name.toUtf8();
    item.filePath = filePath;
    // The mode is taken now, the contents at commit. It is reduced to the owner's execute bit: a
    // 0700 script is stored as 0755, a 0600 text as 0644. A missing file has no permissions, gets
    // 0644 here and is reported by commit().
    const QFile::Permissions p = QFileInfo(filePath).permissions();
    item.permissions = (p & QFileDevice::ExeOwner) ? 0755 : 0644;
    m_items << item;
}

void ZipWriter::addDirectory(const QString &name)
{
    Item item;
    item.kind = Item::Directory;
    item.name = name.toUtf8();
    item.permissions = 0755;
    m_items << item;
}

void ZipWriter::addSymlink(const QString &name, const QString &target)
{
    Item item;
    item.kind = Item::Symlink;
    item.name = name.toUtf8();
    // A zip entry for a link holds the target path as its content, here in the bytes the file
    // system uses.
    item.data = QFile::encodeName(target);
    item.permissions = 0777;
    m_items << item;
}

bool ZipWriter::addFolder(const QString &folderPath, const QString &prefix)
{
    const QFileInfo top(folderPath);
    // isDir() follows links, so a link to a folder needs its own test to be refused.
    if (!top.isDir() || top.isSymLink())
        return fail(QStringLiteral("cannot read folder %1").arg(folderPath));
    const QDir base(folderPath);
    QStringList files;
    QStringList dirs;
    QDirIterator it(folderPath, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // This test must come before isDir() and isFile(): both follow links, and a link to a file
        // would otherwise be queued with the contents of its target.
        if (info.isSymLink())
            continue;
        const QString relative = base.relativeFilePath(info.filePath());
        if (info.isDir())
            dirs << relative;
        else if (info.isFile())
            files << relative;
    }
    // QDirIterator does not descend into linked folders, so nothing outside the folder comes in.
    dirs.sort();
    files.sort();
    // Folders go in before files, and "a" sorts before "a/b", so a parent comes before its
    // children. With prefix "theme/", the folder "img" becomes "theme/img/".
    for (const QString &d : qAsConst(dirs))
        addDirectory(prefix + d + QLatin1Char('/'));
    // The prefix is joined without a separator, so it must end in "/" itself to act as a folder.
    for (const QString &f : qAsConst(files))
        addLocalFile(prefix + f, base.filePath(f));
    return true;
}

bool ZipWriter::commit()
{
    // libzip keeps no file for an archive without entries, so an empty queue is refused before the
    // target is opened.
    if (m_items.isEmpty())
        return fail(QStringLiteral("no entries to write into %1").arg(m_path));
    // The argument 1 asks whether the method can encrypt, not just decrypt.
    if (m_method != Encryption::None && !zip_encryption_method_supported(methodCode(m_method), 1))
        return fail(QStringLiteral("encryption method not available"));

    int code = 0;
    // ZIP_TRUNCATE starts from an empty archive, so entries of an existing one are not carried
    // over.
    zip_t *za = zip_open(QFile::encodeName(m_path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        // A failed open gives no handle to ask for a text, so the text is built from the code
        // alone and copied before zip_error_fini() releases it.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(QStringLiteral("cannot create %1 (%2)").arg(m_path, text));
    }

    for (const Item &item : qAsConst(m_items)) {
        zip_int64_t index = -1;
        const zip_flags_t nameFlags = item.rawName ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8;
        if (item.kind == Item::Directory) {
            index = zip_dir_add(za, item.name.constData(), nameFlags);
        } else {
            zip_source_t *source = nullptr;
            if (item.kind == Item::LocalFile)
                source = zip_source_file(za, QFile::encodeName(item.filePath).constData(), 0, 0);
            else // the item outlives zip_close, so the buffer need not be copied
                source = zip_source_buffer(za, item.data.constData(), zip_uint64_t(item.data.size()), 0);
            if (source) {
                // On success the archive takes over the source. After a failure it still belongs
                // to this function and must be freed.
                index = zip_file_add(za, item.name.constData(), source, nameFlags);
                if (index < 0)
                    zip_source_free(source);
            }
        }
        // A source that could not be made leaves the index at -1, so it ends here together with a
        // refused add.
        if (index < 0) {
            const QString text = archiveError(za);
            zip_discard(za);
            return fail(QStringLiteral("cannot add %1 (%2)").arg(QString::fromUtf8(item.name), text));
        }
        quint32 type = S_IFREG;
        if (item.kind == Item::Directory)
            type = S_IFDIR;
        else if (item.kind == Item::Symlink)
            type = S_IFLNK;
        // The Unix mode sits in the upper 16 bits of the attributes: a regular file with 0644 is
        // 0100644, or 0x81A4, and is stored as 0x81A40000.
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         (type | item.permissions) << 16);
        if (m_method != Encryption::None && item.kind != Item::Directory
            && zip_file_set_encryption(za, zip_uint64_t(index), methodCode(m_method), m_password.constData()) != 0) {
            const QString text = archiveError(za);
            zip_discard(za);
            return fail(QStringLiteral("cannot encrypt %1 (%2)").arg(QString::fromUtf8(item.name), text));
        }
    }
    // The length field has 16 bits, so a longer comment is cut to 65535 bytes. Without the limit,
    // the cast would turn a length of 65536 into 0.
    if (m_hasComment && !m_comment.isEmpty()
        && zip_set_archive_comment(za, m_comment.constData(), zip_uint16_t(qMin(m_comment.size(), 0xffff))) != 0) {
        const QString text = archiveError(za);
        zip_discard(za);
        return fail(QStringLiteral("cannot set the comment (%1)").arg(text));
    }
    // Sources are read and the archive is written here, so a full disk or an unreadable local file
    // can first show up now. A successful close frees the handle; after a failed one it must still
    // be discarded.
    if (zip_close(za) != 0) {
        const QString text = archiveError(za);
        zip_discard(za);
        return fail(QStringLiteral("cannot write %1 (%2)").arg(m_path, text));
    }
    return true;
}
