#include "paymentvalidation.h"

#include "locations.h"
#include "ownedfile.h"

#include <QCryptographicHash>

QString PaymentValidation::orderFile()
{
    return QStringLiteral("/home/pc/md5sum.txt");
}

QString PaymentValidation::reportFile()
{
    return QStringLiteral("/home/pc/md5sumRP.txt");
}

QString PaymentValidation::validation(const QString &text, const QString &machineFile)
{
    // The digest is taken in process from the same bytes the file gets, so no checksum tool
    // runs and an unwritable file still gives the documented empty validation.
    if (!OwnedFile::write(Locations::path(machineFile), text.toUtf8()))
        return QString();
    return digest(text);
}

QString PaymentValidation::digest(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
