/*
 * Turns the three image tables into one list in which a picture's number is its position, counted
 * on across the tables. read() indexes the picture folder once, then readTable appends one path
 * per accepted row, so the order of the three calls fixes the numbers. Rows of a machine file are
 * matched against the folder ignoring case; rows of a built-in copy are joined to the embedded
 * folder unchecked. The list is then padded so that numbers below MinimumImages have an entry.
 */
#include "imagetable.h"

#include "configtablereader.h"
#include "locations.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Whether a row whose first field starts with "0" takes a picture number. With SkipZero it is
// dropped, and the rows after it get numbers one lower than under Keep.
enum class HeaderRule { Keep, SkipZero };

void readTable(const QString &machinePath, const QString &builtInPath,
               ConfigTableReader::NoMarkCodec codec, HeaderRule header, bool thirdTable,
               const ImageTable::FolderIndex &listing, const QString &folder, ImageTable::Result &result)
{
    const TableText table = ConfigTableReader::read(machinePath, builtInPath, codec);
    result.startupText += table.startupText;
    for (const QString &line : table.lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        const QString &index = fields.at(0);
        if (index.startsWith(QLatin1Char('/')))
            continue;
        if (header == HeaderRule::SkipZero && index.startsWith(QLatin1Char('0')))
            continue;
        if (table.source == TableText::FromFile) {
            // A machine-file row without ";" (a blank line, for example) takes no number, whereas
            // the same row in a built-in copy takes one and shows the placeholder.
            if (fields.size() < 2)
                continue;
            // The size before the append is the number this row will get, so only picture 3026 has
            // the disabled image as its fallback, and only when its name is not in the folder; an
            // empty name still gives the placeholder.
            const bool atDisabled = thirdTable
                && result.imagePaths.size() == ImageTable::DisabledImageNumber;
            const QString fallback = atDisabled ? ConfigPaths::disabledImage()
                                                : ConfigPaths::placeholderImage();
            const QString &name = fields.at(1);
            result.imagePaths.append(name.isEmpty()
                                         ? ConfigPaths::placeholderImage()
                                         : ImageTable::matchFolder(name, listing, folder, fallback));
        } else {
            const QString name = fields.size() > 1 ? fields.at(1) : QString();
            result.imagePaths.append(name.size() < 2 ? ConfigPaths::placeholderImage()
                                                     : ConfigPaths::builtInImageFolder() + name);
        }
    }
}

} // namespace

ImageTable::Result ImageTable::read()
{
    return read(Paths());
}

ImageTable::Result ImageTable::read(const Paths &paths)
{
    Result result;
    const FolderIndex listing = indexFolder(getListFileImg(paths.imageFolder, false));
    const QString folder = Locations::path(paths.imageFolder);
    readTable(paths.imm, paths.builtInImm, ConfigTableReader::NoMarkCodec::Iso885916,
              HeaderRule::Keep, false, listing, folder, result);
    readTable(paths.back, paths.builtInBack, ConfigTableReader::NoMarkCodec::System,
              HeaderRule::SkipZero, false, listing, folder, result);
    readTable(paths.back2, paths.builtInBack2, ConfigTableReader::NoMarkCodec::System,
              HeaderRule::SkipZero, true, listing, folder, result);
    // With 3000 entries from the tables, numbers 3000 to 3499 are filled here, 3026 with the
    // disabled image.
    while (result.imagePaths.size() < MinimumImages) {
        result.imagePaths.append(result.imagePaths.size() == DisabledImageNumber
                                     ? ConfigPaths::disabledImage()
                                     : ConfigPaths::placeholderImage());
    }
    return result;
}

QStringList ImageTable::getListFileImg(const QString &path, bool sameFolder)
{
    QString folder = path;
    // Example with sameFolder false: ".../QMZ/Image/" is cut to ".../QMZ/Image", then to
    // ".../QMZ", and "/Image" leads back to the same folder. Without the final "/" in the path,
    // the two cuts would end one level too high.
    int cut = folder.lastIndexOf(QLatin1Char('/'));
    if (cut >= 0)
        folder.truncate(cut);
    if (!sameFolder) {
        cut = folder.lastIndexOf(QLatin1Char('/'));
        if (cut >= 0)
            folder.truncate(cut);
    }
    folder += QStringLiteral("/Image");
    const QDir dir(Locations::path(folder));
    if (!dir.exists())
        return QStringList();
    return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

ImageTable::FolderIndex ImageTable::indexFolder(const QStringList &listing)
{
    FolderIndex index;
    index.reserve(listing.size());
    for (const QString &file : listing) {
        const QString key = file.toLower();
        // QHash::insert would replace the earlier value; the check keeps the first of "Logo.png"
        // and "logo.PNG" in listing order.
        if (!index.contains(key))
            index.insert(key, file);
    }
    return index;
}

QString ImageTable::matchFolder(const QString &name, const FolderIndex &index,
                                const QString &folder, const QString &fallback)
{
    const auto it = index.constFind(name.toLower());
    return it == index.constEnd() ? fallback : folder + it.value();
}

QString ImageTable::image(const QStringList &imagePaths, int number)
{
    if (number < 0 || number >= imagePaths.size())
        return QString();
    return imagePaths.at(number);
}

bool ImageTable::hasPicture(const QString &path)
{
    if (path.isEmpty() || path == ConfigPaths::placeholderImage() || !QFileInfo(path).isFile())
        return false;
    return QImageReader(path).canRead();
}
