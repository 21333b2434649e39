#pragma once

#include <QString>

class QPainter;

// Paints the QR code of a payment text: error correction medium (the library picks version,
// segment modes and mask), black modules on white, one module of quiet border on the top and
// left and at least one on the right and bottom.
class QrPainter
{
public:
    // Side of the symbol in modules, or 0 when the text does not fit the largest symbol.
    static int symbolSize(const QString &text);
    // Side of one module for a symbol of n modules in a width x height area.
    static double moduleSize(int n, int width, int height);
    // Fills the area white and paints the symbol. False (area left white) when the text does
    // not fit a QR code.
    static bool paint(QPainter *painter, int width, int height, const QString &text);
};
