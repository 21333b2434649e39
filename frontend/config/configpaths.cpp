/*
 * Holds fixed strings: the install folder, the configuration entries relative to it, the joined
 * folders and the embedded copies. No call touches the disk; callers join an entry with full() and
 * open the result elsewhere. Entries start with "/" and basePath() has no final one, so plain
 * concatenation gives exactly one separator. Embedded paths start with ":", which
 * ConfigTableReader::readBytes takes as the sign to skip its regular-file check.
 */
#include "configpaths.h"

QString ConfigPaths::basePath() { return QStringLiteral("/home/pc/ZELVO"); }
QString ConfigPaths::messPath() { return QStringLiteral("/QMZ/Config/MessZBQ8147.csv"); }
QString ConfigPaths::servPath() { return QStringLiteral("/QMZ/Config/ServZBQ8147.csv"); }
QString ConfigPaths::textSetPath() { return QStringLiteral("/QMZ/Config/TextSet.csv"); }
QString ConfigPaths::immPath() { return QStringLiteral("/QMZ/Config/immZBQ8147.csv"); }
QString ConfigPaths::backPath() { return QStringLiteral("/QMZ/Config/backZBQ8147.csv"); }
QString ConfigPaths::back2Path() { return QStringLiteral("/QMZ/Config/back2ZBQ8147.csv"); }
QString ConfigPaths::prodPath() { return QStringLiteral("/QMZ/Config/Prodotti.csv"); }
QString ConfigPaths::configPath() { return QStringLiteral("/QMZ/Config/Config.ini"); }
QString ConfigPaths::webpayPath() { return QStringLiteral("/QMZ/Config/webpay.ini"); }
QString ConfigPaths::rotazionePath() { return QStringLiteral("/rotazione.txt"); }
// Folders end in "/" so that a bare file name can be appended; ImageTable::getListFileImg also
// relies on that slash when it cuts the image folder's path.
QString ConfigPaths::imageFolder() { return basePath() + QStringLiteral("/QMZ/Image/"); }
QString ConfigPaths::videoFolder() { return basePath() + QStringLiteral("/Video/"); }
QString ConfigPaths::scheduleFolder() { return basePath() + QStringLiteral("/QMZ/Schedule/"); }

// For relative entries only: full(configPath()) gives "/home/pc/ZELVO/QMZ/Config/Config.ini",
// while the result of imageFolder() already holds the base and would get it twice.
QString ConfigPaths::full(const QString &entry)
{
    return basePath() + entry;
}

QString ConfigPaths::builtInMessages() { return QStringLiteral("://QMZ/MessZBQ8147.csv"); }
QString ConfigPaths::builtInServices() { return QStringLiteral("://QMZ/ServZBQ8147.csv"); }
QString ConfigPaths::builtInTextSet() { return QStringLiteral("://QMZ/TextSet.csv"); }
QString ConfigPaths::builtInImm() { return QStringLiteral("://QMZ/immZBQ8147.csv"); }
QString ConfigPaths::builtInBack() { return QStringLiteral("://QMZ/backZBQ8147.csv"); }
QString ConfigPaths::builtInBack2() { return QStringLiteral("://QMZ/back2ZBQ8147.csv"); }
QString ConfigPaths::builtInProducts() { return QStringLiteral("://QMZ/Prodotti.csv"); }
QString ConfigPaths::builtInConfig() { return QStringLiteral("://QMZ/Config.ini"); }
QString ConfigPaths::builtInLcd() { return QStringLiteral("://LCD.chr"); }
QString ConfigPaths::builtInImageFolder() { return QStringLiteral("://QMZ/Image/"); }
QString ConfigPaths::placeholderImage() { return QStringLiteral("://QMZ/Image/img900.png"); }
QString ConfigPaths::disabledImage() { return QStringLiteral("://QMZ/Image/disable.png"); }
QString ConfigPaths::touchErrorImage() { return QStringLiteral("://QMZ/Image/pouperroretouch.png"); }
QString ConfigPaths::embeddedFont() { return QStringLiteral("://fonts/PanelSans.ttf"); }
QString ConfigPaths::embeddedFontBold() { return QStringLiteral("://fonts/PanelSans-Bold.ttf"); }
