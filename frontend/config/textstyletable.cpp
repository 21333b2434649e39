#include "textstyletable.h"

#include "configtablereader.h"

TextStyleTable::Result TextStyleTable::read(const QString &machinePath, const QString &builtInPath)
{
    Result result;
    const TableText table = ConfigTableReader::read(machinePath, builtInPath,
                                                    ConfigTableReader::NoMarkCodec::System);
    result.startupText = table.startupText;
    result.textStyles = table.lines;
    // The form fonts are taken from a table of more than 355 rows; a table of exactly 356 has
    // no row 356, so fontSet is taken only when its row exists.
    if (result.textStyles.size() > 355) {
        result.hasFormFonts = true;
        result.fontMan = style(result.textStyles, 354);
        result.fontSet = style(result.textStyles, 356);
    }
    while (result.textStyles.size() < MinimumStyles)
        result.textStyles.append(defaultRow(result.textStyles.size()));
    result.hasGroupFonts = true;
    result.fontGrpSEL = style(result.textStyles, 2849);
    result.fontGrpNS = style(result.textStyles, 2850);
    return result;
}

QString TextStyleTable::defaultRow(int number)
{
    return QString::number(number) + QStringLiteral(";Source Sans Pro,10,0;-16777215;MiddleCenter;291");
}

QString TextStyleTable::style(const QStringList &textStyles, int number)
{
    if (number < 0 || number >= textStyles.size())
        return QString();
    return textStyles.at(number);
}
