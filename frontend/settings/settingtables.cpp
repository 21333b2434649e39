/*
 * Reads the theme's semicolon-separated tables and turns them into colours, module flags, message
 * texts and picture paths. The readers join a relative name to the base folder, take the installed
 * table or its built-in copy, and then work on the lines by position. No state is kept here
 * between calls. Message and picture lists are filled up to a fixed length, so a number from the
 * form finds an entry even when a table is short.
 */
#include "settingtables.h"

#include "configpaths.h"
#include "configtablereader.h"
#include "imagetable.h"
#include "locations.h"
#include "maintenancetexts.h"

#include <QDebug>
#include <QFileInfo>

namespace {
// Gives a machine path, still without the locations root: readModuleFlags() adds that through
// Locations::path(), while readTable() hands the path on as it is.
QString configFile(const QString &relative)
{
    return ConfigPaths::basePath() + relative;
}

// The lines of an installed table, or of its built-in copy when the file is missing or does not
// open.
TableText readTable(const QString &machinePath, const QString &builtIn)
{
    return ConfigTableReader::read(machinePath, builtIn, ConfigTableReader::NoMarkCodec::System);
}
} // namespace

QString SettingTables::colourFromStyleRow(const QString &row)
{
    qint64 v = 0;
    MaintenanceTexts::styleColour(row, &v);
    return QLatin1Char('#') + MaintenanceTexts::colourHex(v);
}

void SettingTables::applyModuleLine(const QString &line, ModuleFlags &flags)
{
    const QStringList f = line.split(QLatin1Char(';'));
    if (f.size() <= 3) {
        flags.showWaterMenu = false;
        return;
    }
    // Only the word true counts, in either case and with no trimming: "TRUE;1;false;True" gives
    // true, false, false, true.
    auto isTrue = [](const QString &s) { return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; };
    flags.showWaterMenu = isTrue(f.at(0));
    flags.showBasicParams = isTrue(f.at(1));
    flags.showFullParams = isTrue(f.at(2));
    flags.showCounters = isTrue(f.at(3));
}

void SettingTables::readModuleFlags(ModuleFlags &flags)
{
    // Cleared first, so the early returns and a table of fewer than 26 lines leave it false.
    flags.showWaterMenu = false;
    const QString installed = configFile(QStringLiteral("/QMZ/Config/Config.ini"));
    QByteArray bytes;
    if (QFileInfo::exists(Locations::path(installed))) {
        if (!ConfigTableReader::readBytes(Locations::path(installed), &bytes))
            return;
    } else if (!ConfigTableReader::readBytes(ConfigPaths::builtInConfig(), &bytes)) {
        return;
    }
    const QStringList lines = ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::System);
    if (lines.size() > 25)
        applyModuleLine(lines.at(25), flags);
}

QStringList SettingTables::messagesFromLines(const QStringList &lines, int column)
{
    return MaintenanceTexts::languageColumn(lines, column, kLastMessage + 1);
}

QStringList SettingTables::readMessages(int column)
{
    const TableText table = readTable(configFile(QStringLiteral("/QMZ/Config/MessZBQ8147.csv")),
                                      ConfigPaths::builtInMessages());
    // A missing table is only logged: its lines still go through messagesFromLines(), which fills
    // the list with "Message n".
    if (table.source == TableText::Nothing)
        qDebug() << "non esiste...";
    return messagesFromLines(table.lines, column);
}

QStringList SettingTables::readImages()
{
    const QString imageDir = ConfigPaths::imageFolder();
    const QString rootedDir = Locations::path(imageDir);
    const ImageTable::FolderIndex folder = ImageTable::indexFolder(ImageTable::getListFileImg(imageDir, false));
    const QString builtInDir = ConfigPaths::builtInImageFolder();
    QStringList out;
    // out.size() is the number of the entry about to be added, so this must be called before the
    // append. That is how picture 3026 gets the disabled image, in the second background table as
    // well as in the padding.
    auto fallback = [&out]() {
        return out.size() == kDisabledImage ? ConfigPaths::disabledImage() : ConfigPaths::placeholderImage();
    };

    // Image table and first background table: a name not in the folder keeps its installed path.
    auto simpleTable = [&](const QString &relative, const QString &builtIn, bool skipZero) {
        const TableText table = readTable(configFile(relative), builtIn);
        const bool fromFile = table.source == TableText::FromFile;
        for (const QString &line : table.lines) {
            const QStringList f = line.split(QLatin1Char(';'));
            // A skipped row takes no picture number, so later rows move up. Only the first
            // character is tested: with skipZero, "0" and "012" are both left out.
            if (f.size() < 2 || f.at(0).startsWith(QLatin1Char('/')) || (skipZero && f.at(0).startsWith(QLatin1Char('0'))))
                continue;
            const QString name = f.at(1);
            // Built-in rows name built-in pictures, so the installed folder is not searched for
            // them.
            if (!fromFile) {
                out << builtInDir + name;
                continue;
            }
            out << ImageTable::matchFolder(name, folder, rootedDir, rootedDir + name);
        }
    };
    // The order of the three tables fixes the numbering: each goes on from where the one before
    // ended.
    simpleTable(ConfigPaths::immPath(), ConfigPaths::builtInImm(), false);
    simpleTable(ConfigPaths::backPath(), ConfigPaths::builtInBack(), true);

    // Second background table: missing pictures fall back to the built-in ones.
    const TableText back2 = readTable(configFile(ConfigPaths::back2Path()), ConfigPaths::builtInBack2());
    for (const QString &line : back2.lines) {
        const QStringList f = line.split(QLatin1Char(';'));
        if (f.size() < 2 || f.at(0).startsWith(QLatin1Char('/')) || f.at(0).startsWith(QLatin1Char('0')))
            continue;
        const QString name = f.at(1);
        if (name.isEmpty())
            out << ConfigPaths::placeholderImage();
        else if (back2.source != TableText::FromFile)
            out << builtInDir + name;
        else
            out << ImageTable::matchFolder(name, folder, rootedDir, fallback());
    }
    // Pads up to number 3499; a longer list is not cut.
    while (out.size() < kImages)
        out << fallback();
    return out;
}
