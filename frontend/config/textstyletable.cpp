#include "textstyletable.h"

#include "configtablereader.h"

TextStyleTable::Result TextStyleTable::read(const QString &machinePath, const QString &builtInPath)
{
    Result result;
    const TableText table = ConfigTableReader::read(machinePath, builtInPath,
                                                    ConfigTableReader::NoMarkCodec::System);
    result.startupText = table.startupText;
    result.textStyles = table.lines;
    if (result.textStyles.size() > 355) {
        result.hasFormFonts = true;
        result.fontMan = result.textStyles.at(354);
        result.fontSet = result.textStyles.at(356);
    }
    while (result.textStyles.size() < MinimumStyles)
        result.textStyles.append(defaultRow(result.textStyles.size()));
    result.hasGroupFonts = true;
    result.fontGrpSEL = result.textStyles.at(2849);
    result.fontGrpNS = result.textStyles.at(2850);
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
