/*
 * Puts a ConfigState into its start values and frees its lists, leaving the list work to
 * StateLists. The path table is rebuilt on each reset from the current locations root.
 */
#include "configstate.h"

#include "locations.h"
#include "statelists.h"

void ConfigState::reset()
{
    StateLists::reset(*this);

    // Path table: every reader joins basePath and its entry.
    basePath = Locations::zelvo();
    messPath = QStringLiteral("/QMZ/Config/MessZBQ8147.csv");
    textSetPath = QStringLiteral("/QMZ/Config/TextSet.csv");
    immPath = QStringLiteral("/QMZ/Config/immZBQ8147.csv");
    backPath = QStringLiteral("/QMZ/Config/backZBQ8147.csv");
    back2Path = QStringLiteral("/QMZ/Config/back2ZBQ8147.csv");
    prodPath = QStringLiteral("/QMZ/Config/Prodotti.csv");
    configPath = QStringLiteral("/QMZ/Config/Config.ini");
    webpayPath = QStringLiteral("/QMZ/Config/webpay.ini");
    // Needs basePath set above; the joined folders are copies and do not follow a later change of
    // basePath.
    imageFolder = basePath + QStringLiteral("/QMZ/Image/");
    videoFolder = basePath + QStringLiteral("/Video/");
    scheduleFolder = basePath + QStringLiteral("/QMZ/Schedule/");
}

void ConfigState::release()
{
    StateLists::release(*this);
}
