#pragma once

#include "configpaths.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The display character map LCD.chr: line c is the Unicode code point shown for board
// display code c. Serves MainWindow::getCharDisplay and the display-line decoding.
class LcdCharMap
{
public:
    // Loads the embedded map; an absent map gives an empty list.
    static QList<int> load(const QString &resource = ConfigPaths::builtInLcd());

    // The character for one display byte: lcdChars[c] when c is inside the map, else the
    // character with code point c itself.
    static QString character(const QList<int> &lcdChars, int code);
    static QString decode(const QList<int> &lcdChars, const QByteArray &bytes);
};
