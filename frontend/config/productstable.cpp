/*
 * Builds the product list from the table file and answers lookups on it. Reading puts a resolved
 * picture path in front of each accepted row, which moves the file's columns up by one for the
 * lookups. The lookups split an entry anew each time and give empty text, or -1 for a search, when
 * nothing fits.
 */
#include "productstable.h"

#include "configtablereader.h"
#include "imagetable.h"
#include "locations.h"

#include <QFileInfo>

ProductsTable::Result ProductsTable::read(const QStringList &imagePaths, const QString &machinePath,
                                          const QString &imageFolder)
{
    Result result;
    const QString local = Locations::path(machinePath);
    QByteArray bytes;
    if (!ConfigTableReader::readBytes(local, &bytes)) {
        // A file that is there but does not open is not reported; a missing one is, and its
        // built-in name is never embedded, so the list stays empty either way.
        if (!QFileInfo::exists(local))
            result.startupText = ConfigTableReader::missingFileLine(machinePath);
        return result;
    }
    // The folder is listed once, before the loop, rather than for each product.
    const ImageTable::FolderIndex listing = ImageTable::indexFolder(ImageTable::getListFileImg(imageFolder, false));
    const QString folder = Locations::path(imageFolder);
    QString defaultPicture = ImageTable::image(imagePaths, DefaultPictureNumber);
    if (defaultPicture.isEmpty())
        defaultPicture = ConfigPaths::placeholderImage();
    const QStringList lines = ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::Iso885916);
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        // Rows starting with a slash are skipped, as are those with fewer than three fields, since
        // fields 1 and 2 are read below.
        if (fields.at(0).startsWith(QLatin1Char('/')) || fields.size() <= 2)
            continue;
        const QString &code = fields.at(1);
        if (code.isEmpty() || code == QLatin1String("Selezione"))
            continue;
        const QString picture = ImageTable::matchFolder(fields.at(2), listing, folder, defaultPicture);
        // A row "a;12;cup" is stored as "path;a;12;cup", so the code moves from field 1 to field
        // 2.
        result.products.append(picture + QLatin1Char(';') + line);
    }
    return result;
}

int ProductsTable::findByCode(const QStringList &products, const QString &code)
{
    for (int p = 0; p < products.size(); ++p) {
        if (field(products, p, 2) == code)
            return p;
    }
    return -1;
}

QString ProductsTable::field(const QStringList &products, int product, int n)
{
    if (product < 0 || product >= products.size() || n < 0)
        return QString();
    const QStringList fields = products.at(product).split(QLatin1Char(';'));
    return n < fields.size() ? fields.at(n) : QString();
}

QString ProductsTable::name(const QStringList &products, int product, int language)
{
    if (language < 0 || language > 5)
        return QString();
    // Names and descriptions alternate: language 2 has its name in field 14 and its description in
    // field 15.
    return field(products, product, 10 + 2 * language);
}

QString ProductsTable::description(const QStringList &products, int product, int language)
{
    if (language < 0 || language > 5)
        return QString();
    return field(products, product, 11 + 2 * language);
}
