#pragma once

#include <QString>

// The validation field of an order or a delivery report: the lower-case hex MD5 digest of
// the body's values joined by "-". The text is also left in its file under the home folder,
// where the service's support looks for it; when that file cannot be written the validation is
// empty and the request goes out all the same (the service decides).
class PaymentValidation
{
public:
    static QString orderFile();  // "/home/pc/md5sum.txt"
    static QString reportFile(); // "/home/pc/md5sumRP.txt"

    // The digest of text, after writing text (UTF-8, no newline) to the machine path file.
    static QString validation(const QString &text, const QString &machineFile);
    // The digest alone.
    static QString digest(const QString &text);
};
