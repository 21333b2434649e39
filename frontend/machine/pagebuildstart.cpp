/*
 * Decides from two flags whether an answer to 11 redraws existing pages or prepares their first
 * build.
 */
#include "pagebuildstart.h"

#include "pagestate.h"

PageBuildStart::Decision PageBuildStart::onAnswer11(const PageState &pages, bool buildArmed)
{
    Decision d;
    if (pages.pagesBuilt) {
        d.pagesExist = true;
        return d;
    }
    d.appendLoadLine = !buildArmed;
    d.armBuild = !buildArmed;
    d.settlePriceChange = true;
    return d;
}
