#pragma once

#include "configpaths.h"

#include <QString>
#include <QStringList>

// The text-style table TextSet.csv: one raw style row per line, style n = line n.
// Serves MainWindow::getFont and the form font globals fontMan, fontSet, fontGrpSEL, fontGrpNS.
class TextStyleTable
{
public:
    static constexpr int MinimumStyles = 3000;

    struct Result
    {
        QStringList textStyles; // at least 3000 rows after a read
        QString startupText;
        bool hasFormFonts = false;  // fontMan and fontSet were taken (more than 355 rows read)
        QString fontMan;            // style 354
        QString fontSet;            // style 356
        bool hasGroupFonts = false; // fontGrpSEL and fontGrpNS were taken
        QString fontGrpSEL;         // style 2849
        QString fontGrpNS;          // style 2850
    };

    static Result read(const QString &machinePath = ConfigPaths::full(ConfigPaths::textSetPath()),
                       const QString &builtInPath = ConfigPaths::builtInTextSet());

    // number + ";Source Sans Pro,10,0;-16777215;MiddleCenter;291"
    static QString defaultRow(int number);

    // Bounds-checked lookup: the empty row for a number outside the list.
    static QString style(const QStringList &textStyles, int number);
};
