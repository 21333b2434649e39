#pragma once

// The steps every page drawing shares, by page number: which pages are menu pages (drawing
// one remembers it as the page "back" returns to), which have a drawing case of their own,
// what drawing does to the advert video, and which pages run the availability timer.
class PageFrame
{
public:
    // Pages 1-10, 15-24, 28-32, 34, 45-55, 59, 60, 63-66 and 72.
    static bool isMenuPage(int page);
    // Pages 1-37, 41, 42, 44-55, 57-60, 63-69 and 72: their drawing gives their container
    // the whole window before it arranges the items.
    static bool hasCase(int page);

    enum class Video { Play, Stop, Keep };
    // Page 59 stops the advert, pages 12, 13, 57 and 58 leave it alone, every other page asks
    // the player to start or keep it.
    static Video videoOn(int page);

    // Pages 1-8, 16-23, 46-55, 59, 60 and 63-66 run the availability timer while shown.
    static bool checksAvailability(int page);
    // 2500 ms once the board's availability has been checked, 10,000 ms until then.
    static int availabilityInterval(bool availChecked) { return availChecked ? 2500 : 10000; }

    // The items of a home page (1, 2, 3, 48 and the accessible 16, 17, 18, 49) that its
    // drawing shows or hides by what the machine offers; nullptr for any other page.
    struct HomeItems
    {
        int keypadBar;      // the code keypad's bar: keypad picture, or the slogan over its bar
        int snackKey;
        int firstCodeKey;   // the twelve code keys follow it
        int sugarKey;       // pre-selection keys; 0 on the accessible home pages
        int milkKey;
    };
    static const HomeItems *homeItems(int page);

    static constexpr int TouchLockMs = 500;   // presses are ignored this long after a draw
    static constexpr int CreditPopupPage = 44; // drawn over the current page, never current
};
