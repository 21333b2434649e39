#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a zip archive in process (theme exports, test fixtures), optionally with a password
// and a comment, so the password never appears on a command line. Entries are collected
// first and written by commit(); libzip writes a temporary file next to the archive and
// renames it over the target, so a failed commit leaves any earlier archive as it was.
class ZipWriter
{
public:
    enum class Encryption { None, ZipCrypto, Aes128, Aes256 };

    explicit ZipWriter(const QString &archivePath);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    // Every file entry added is protected with this password and method. ZipCrypto is the
    // traditional method that every unzip tool reads.
    void setPassword(const QByteArray &password, Encryption method = Encryption::ZipCrypto);
    // The archive comment, stored byte for byte (an update package names its code here).
    void setComment(const QByteArray &comment);

    void addFile(const QString &name, const QByteArray &data, quint32 permissions = 0644);
    // The name's bytes are stored as they stand, without the UTF-8 mark: readers take them
    // as CP437.
    void addFileRawName(const QByteArray &rawName, const QByteArray &data);
    // A file read from disk when the archive is committed.
    void addLocalFile(const QString &name, const QString &filePath);
    void addDirectory(const QString &name);
    // A Unix symbolic-link entry (archives made elsewhere can hold them).
    void addSymlink(const QString &name, const QString &target);
    // Every folder and regular file below folderPath, in name order, as prefix + relative
    // path; links and special files are left out. False when the folder cannot be read.
    bool addFolder(const QString &folderPath, const QString &prefix = QString());

    bool commit();
    QString errorString() const { return m_errorString; }

private:
    struct Item
    {
        enum Kind { Data, LocalFile, Directory, Symlink } kind = Data;
        QByteArray name;
        bool rawName = false;
        QByteArray data; // content, or the link target
        QString filePath;
        quint32 permissions = 0644;
    };
    bool fail(const QString &text);

    QString m_path;
    QByteArray m_password;
    Encryption m_method = Encryption::None;
    QByteArray m_comment;
    bool m_hasComment = false;
    QList<Item> m_items;
    QString m_errorString;
};
