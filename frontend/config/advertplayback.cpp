/*
 * Stateless decisions for the player: callers pass in the current situation and keep the results,
 * including the error count.
 */
#include "advertplayback.h"

bool AdvertPlayback::mayStart(const Guards &g)
{
    return g.currentPage != DirectSelectionPage && !g.resetPending && g.listSize > 0
        && !g.screenHeld && !g.blockingPageVisible && !g.videoStopped;
}

bool AdvertPlayback::isBlockingPage(int page)
{
    return page == 24 || page == 31 || page == 34 || page == 45;
}

bool AdvertPlayback::hidesVideoOnStart(int page)
{
    return page == 61 || page == 67 || page == 68 || page == 69;
}

int AdvertPlayback::startIndex(int videoIndex, int count)
{
    return videoIndex < 0 || videoIndex >= count ? 0 : videoIndex;
}

int AdvertPlayback::followingIndex(int index, int count)
{
    // With 3 videos, 1 leads to 2 and 2 back to 0. An empty list also gives 0.
    return index < 0 || index >= count - 1 ? 0 : index + 1;
}

int AdvertPlayback::videoTop(const Area &area, const Situation &s)
{
    // The accessible position wins over the theme's, but not while either dispensing flag is set.
    if (s.accessibleMode && !s.dispensing && !s.dispensing2)
        return area.accY;
    const int p = s.currentPage;
    if (s.themeVexo && (p == 1 || p == 2 || p == 3 || p == 12 || p == 48))
        return area.vexoY;
    return area.areaY;
}

bool AdvertPlayback::errorStopsPlayer(int &errorCount)
{
    // Counts 0, 1 and 2 are raised and tolerated; the call that finds 3 resets it and returns
    // true.
    if (errorCount < ToleratedErrors) {
        ++errorCount;
        return false;
    }
    errorCount = 0;
    return true;
}
