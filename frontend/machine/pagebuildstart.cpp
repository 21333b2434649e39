#include "pagebuildstart.h"

PageBuildStart::Decision PageBuildStart::onAnswer11(bool pagesBuilt, bool buildArmed)
{
    Decision d;
    if (pagesBuilt) {
        d.pagesExist = true;
        return d;
    }
    d.appendLoadLine = !buildArmed;
    d.armBuild = !buildArmed;
    d.settlePriceChange = true;
    return d;
}
