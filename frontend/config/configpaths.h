#pragma once

#include <QString>

// The path table of the front end's configuration set. Paths here are machine paths
// ("/home/pc/ZELVO/..."): the readers show them in the start-up text as they are and open them
// through Locations::path(), so tests and simulators land in their sandbox.
class ConfigPaths
{
public:
    static QString basePath();       // "/home/pc/ZELVO"
    static QString messPath();       // "/QMZ/Config/MessZBQ8147.csv"
    static QString servPath();       // "/QMZ/Config/ServZBQ8147.csv"
    static QString textSetPath();    // "/QMZ/Config/TextSet.csv"
    static QString immPath();        // "/QMZ/Config/immZBQ8147.csv"
    static QString backPath();       // "/QMZ/Config/backZBQ8147.csv"
    static QString back2Path();      // "/QMZ/Config/back2ZBQ8147.csv"
    static QString prodPath();       // "/QMZ/Config/Prodotti.csv"
    static QString configPath();     // "/QMZ/Config/Config.ini"
    static QString webpayPath();     // "/QMZ/Config/webpay.ini"
    static QString rotazionePath();  // "/rotazione.txt"
    static QString imageFolder();    // basePath + "/QMZ/Image/"
    static QString videoFolder();    // basePath + "/Video/"
    static QString scheduleFolder(); // basePath + "/QMZ/Schedule/"

    // basePath joined with a relative entry of the table above.
    static QString full(const QString &entry);

    // Built-in copies among the embedded files.
    static QString builtInMessages();    // "://QMZ/MessZBQ8147.csv"
    static QString builtInServices();    // "://QMZ/ServZBQ8147.csv"
    static QString builtInTextSet();     // "://QMZ/TextSet.csv"
    static QString builtInImm();         // "://QMZ/immZBQ8147.csv"
    static QString builtInBack();        // "://QMZ/backZBQ8147.csv"
    static QString builtInBack2();       // "://QMZ/back2ZBQ8147.csv"
    static QString builtInProducts();    // "://QMZ/Prodotti.csv" (named, never embedded)
    static QString builtInConfig();      // "://QMZ/Config.ini"
    static QString builtInLcd();         // "://LCD.chr"
    static QString builtInImageFolder(); // "://QMZ/Image/"
    static QString placeholderImage();   // "://QMZ/Image/img900.png"
    static QString disabledImage();      // "://QMZ/Image/disable.png"
    static QString touchErrorImage();    // "://QMZ/Image/pouperroretouch.png"

    // The embedded panel font (a DejaVu Sans build from Debian under a name of our own).
    static QString embeddedFont();       // "://fonts/PanelSans.ttf"
    static QString embeddedFontBold();   // "://fonts/PanelSans-Bold.ttf"
};
