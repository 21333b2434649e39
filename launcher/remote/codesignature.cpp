/*
 * Decides whether a downloaded file may be installed, using OpenSSL to check a detached signature
 * over its whole content. check() looks up the key setting first: without a key the transport
 * alone decides, with one only the result of verify() counts, even over SFTP. verify() goes
 * through key, signature and file in that order and stops at the first failure, whose reason ends
 * up in the log line.
 */
#include "codesignature.h"

#include "archivepassword.h"
#include "locations.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {
constexpr qint64 kMaxKeySize = 16 * 1024;
constexpr qint64 kSignatureSize = 64; // Ed25519
// 2 GiB, a file of exactly that size included. The shift is done in qint64 because the value does
// not fit a 32-bit int.
constexpr qint64 kMaxSignedSize = qint64(1) << 31;

QString fileName(const QString &path)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool readSmall(const QString &path, qint64 limit, QByteArray *data)
{
    // The size is tested before reading, so an oversized file is not loaded into memory.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > limit)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *data = f.readAll();
    return true;
}

// These deleters let unique_ptr free the OpenSSL objects on every early return of verify().
struct KeyFree
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct BioFree
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct MdFree
{
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};
} // namespace

QString CodeSignature::publicKeyPath()
{
    const QSettings s(ArchivePassword::settingsPath(), QSettings::IniFormat);
    // A setting of blanks only counts as no key, which sends check() down its transport-only
    // branch.
    const QString value = s.value(QStringLiteral("remote/signingKey")).toString().trimmed();
    return value.isEmpty() ? QString() : Locations::path(value);
}

bool CodeSignature::verify(const QString &file, const QString &signature, const QString &keyPath, QString *error)
{
    // error is written without a null test, so callers must pass a valid string.
    QByteArray pem, sig;
    if (!readSmall(keyPath, kMaxKeySize, &pem)) {
        *error = QStringLiteral("signing key unreadable");
        return false;
    }
    // The limit turns away 65 bytes and more, the comparison anything shorter than 64; both are
    // reported as malformed because the file exists.
    if (!readSmall(signature, kSignatureSize, &sig) || sig.size() != kSignatureSize) {
        *error = QFileInfo::exists(signature) ? QStringLiteral("signature malformed") : QStringLiteral("signature missing");
        return false;
    }
    // The BIO reads from pem's own buffer without copying it, so pem must outlive it and stay
    // unchanged.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    std::unique_ptr<EVP_PKEY, KeyFree> key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // The PEM reader also accepts RSA or EC public keys, hence the test of the type.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        *error = QStringLiteral("signing key is no Ed25519 public key");
        return false;
    }
    QFile in(file);
    const qint64 size = QFileInfo(file).size();
    if (!QFileInfo(file).isFile() || size > kMaxSignedSize || !in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("file unreadable");
        return false;
    }
    // Ed25519 signs the whole message in one pass: the file is mapped, not copied.
    static const uchar kEmpty = 0;
    // An empty file cannot be mapped, so it gets a valid pointer with length 0. The mapping lives
    // only as long as "in", which must stay in scope until the verification is done.
    const uchar *data = size > 0 ? in.map(0, size) : &kEmpty;
    if (!data) {
        *error = QStringLiteral("file unreadable");
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    // The digest argument is null because Ed25519 does its own hashing. OpenSSL may return
    // negative values on errors, so only a comparison with 1 means success.
    const bool good = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1
                      && EVP_DigestVerify(ctx.get(), reinterpret_cast<const uchar *>(sig.constData()), size_t(sig.size()),
                                          data, size_t(size))
                             == 1;
    if (!good)
        *error = QStringLiteral("signature does not match");
    return good;
}

CodeSignature::Decision CodeSignature::check(const QString &file, bool overSftp)
{
    const QString name = fileName(file);
    const QString keyPath = publicKeyPath();
    Decision d;
    if (keyPath.isEmpty()) {
        d.accepted = overSftp;
        d.logLine = overSftp ? QStringLiteral("SIGNATURE ") + name + QStringLiteral(" NOT CHECKED (no signing key, SFTP)")
                             : QStringLiteral("SIGNATURE ") + name + QStringLiteral(" REFUSED (no signing key, FTP)");
        return d;
    }
    QString error;
    d.accepted = verify(file, file + QStringLiteral(".sig"), keyPath, &error);
    d.logLine = d.accepted ? QStringLiteral("SIGNATURE ") + name + QStringLiteral(" OK")
                           : QStringLiteral("SIGNATURE ") + name + QStringLiteral(" REFUSED (") + error + QLatin1Char(')');
    return d;
}
