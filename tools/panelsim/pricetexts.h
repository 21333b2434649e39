#pragma once

#include <QStringList>

class MainWindow;

// The prices the direct-selection page 59 shows on its drink keys, as the customer reads them,
// in slot order (keys that are shown only; an empty text where a shown key has no price).
class PriceTexts
{
public:
    static QStringList page59(const MainWindow &window);
};
