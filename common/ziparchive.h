#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

struct zip;

// Reads a zip archive in process (theme archives, update packages, remote downloads), so the
// archive password never appears on a command line. Entry names are read in code page CP437
// unless the archive marks them as UTF-8, as Info-ZIP's unzip does.
//
// Extraction is all-or-nothing towards the caller: every entry name is checked before
// anything is written, the entries go into a fresh staging folder, and each entry is read to
// its end (a wrong traditional password can pass the header check and only fail as a CRC
// error). Moving the staged files into place is the caller's step.
class ZipArchive
{
public:
    enum class Error {
        None,
        OpenFailed,    // missing, not a regular file, unreadable
        NotZip,        // not a zip archive (or cut short before its directory)
        Damaged,       // inconsistent or corrupt data, CRC error in an unencrypted entry
        UnsafeEntry,   // a name leaving the target, a link or special entry
        WrongPassword, // missing or wrong password (or corrupt encrypted data)
        Unsupported,   // compression or encryption method not available
        WriteFailed,   // staging folder or file could not be written (full disk, ...)
        NotEncrypted,  // plain entries where every entry must be encrypted, or a mix of both
        NoSpace,       // the entries' stated sizes do not fit the free space of the target
    };

    struct Entry
    {
        QString name;           // decoded name as stored (CP437 unless marked UTF-8)
        quint64 size = 0;       // uncompressed size
        bool isDir = false;     // name ends with "/"
        bool isSymlink = false; // stored as a Unix symbolic link
        bool isSpecial = false; // device, FIFO, socket
        bool encrypted = false;
        bool supported = true;  // compression and encryption methods this reader can undo
        quint32 permissions = 0; // Unix permission bits when stored, else 0
    };

    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Opens read-only; refuses anything that is not a regular file.
    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_zip != nullptr; }

    // The archive comment (empty when there is none).
    QString comment() const;
    // The first line of the comment. A line ends at "\n" or at "\r\n" (how Info-ZIP's zip
    // stores comment lines); a carriage return anywhere else stays part of the line, so a
    // comment "JQV7104\r" does not read as "JQV7104".
    QString commentFirstLine() const;

    const QList<Entry> &entries() const { return m_entries; }

    // True when every entry can be extracted safely below a target folder: no empty or
    // absolute name, no drive letter, no ".." component, no control character, no link or
    // special entry. On false, errorString() names the first offending entry. Extraction and
    // verification also refuse a mix of encrypted and plain files (a plain file slipped into
    // a protected archive), for every kind of archive.
    bool checkEntries();

    // True when every file entry is encrypted (folder entries carry no data). Archives that
    // bring code to run demand it; the password is then checked by reading every entry.
    bool checkAllEncrypted();

    // The free space kept on the target's file system beyond the stated sizes of the
    // entries (32 MiB): the panel's logs and settings must still fit after an extraction.
    void setSpaceMargin(quint64 bytes) { m_spaceMargin = bytes; }
    static constexpr quint64 kDefaultSpaceMargin = 32ull * 1024 * 1024;
    // Whether entries of `total` stated bytes fit `available` free bytes less `margin`.
    static bool fitsFreeSpace(quint64 total, quint64 available, quint64 margin);
    // The sum of the stated sizes of the file entries.
    quint64 statedTotal() const;

    // Checks every entry and that their stated sizes fit the free space of stagingDir's
    // file system, then extracts all of them into stagingDir, which must not exist yet or be
    // an empty folder (it is created, with its parents). An entry that grows past its stated
    // size is stopped there. Files get their stored
    // permission bits limited to 0755 (0644 when none are stored). On failure the staging
    // folder may hold part of the entries and is left for the caller to remove.
    bool extractTo(const QString &stagingDir, const QByteArray &password = QByteArray());

    // Checks every entry and reads each one to its end with the password, writing nothing:
    // true when an extraction would get every byte right.
    bool verify(const QByteArray &password = QByteArray());

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    // Why a name cannot be extracted below a target folder, or an empty text when it can.
    static QString unsafeNameReason(const QString &name);

private:
    bool fail(Error error, const QString &text);
    bool failUnsupported(const Entry &entry);
    bool checkEncryptionMix();
    // Safe names, available methods and no mix of encrypted and plain files: what extraction
    // and verification both check before they read an entry.
    bool checkBeforeReading();
    bool readEntries();
    bool readEntry(int index, const Entry &entry, const QByteArray &password,
                   const std::function<bool(const char *, qint64)> &sink);
    bool extractEntry(int index, const Entry &entry, int stagingFd, const QByteArray &password);
    int openDirs(int stagingFd, const QStringList &components);

    struct zip *m_zip = nullptr;
    QString m_path;
    QList<Entry> m_entries;
    Error m_error = Error::None;
    QString m_errorString;
    quint64 m_spaceMargin = kDefaultSpaceMargin;
};
