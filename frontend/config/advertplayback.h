#pragma once

// The rules of the advert video player, apart from the player itself: when a start is
// held back, which video a start begins with, where the video sits, and how many player
// errors are tolerated.
class AdvertPlayback
{
public:
    static constexpr int WatchdogMs = 2000;      // timerWaitErrPlay
    static constexpr int RestartMs = 2000;       // timerRestartVideo
    static constexpr int ResetMs = 7200000;      // timerResetVideo: every two hours
    static constexpr int ToleratedErrors = 3;    // the fourth error stops the player
    static constexpr int DirectSelectionPage = 59;

    struct Guards
    {
        int currentPage = -1;
        bool resetPending = false;   // videoResetPending
        int listSize = 0;            // videoList size
        bool screenHeld = false;     // isSetMan: a technician form or the launcher holds it
        bool blockingPageVisible = false; // one of the pages 24, 31, 34, 45 is shown
        bool videoStopped = false;
    };
    static bool mayStart(const Guards &g);
    // Pages on which the advert video never runs while they are shown.
    static bool isBlockingPage(int page);
    // Pages whose being shown keeps the video hidden when a start begins (61 also when it
    // resumes).
    static bool hidesVideoOnStart(int page);

    // The video a start begins with: the stored index, or the first video when the index
    // lies outside a list that may have become shorter.
    static int startIndex(int videoIndex, int count);
    // The index stored after a start: the next video, or the first after the last.
    static int followingIndex(int index, int count);

    struct Area
    {
        int areaY = 0;   // videoAreaY: home pages
        int accY = 0;    // videoAccY: accessible home pages
        int vexoY = 0;   // videoY: theme variant
    };
    struct Situation
    {
        bool accessibleMode = false;
        bool dispensing = false;
        bool dispensing2 = false;
        bool themeVexo = false;
        int currentPage = -1;
    };
    static int videoTop(const Area &area, const Situation &s);

    // Counts one player error; true when this error is the one that stops the player (the
    // count then starts again from 0).
    static bool errorStopsPlayer(int &errorCount);
};
