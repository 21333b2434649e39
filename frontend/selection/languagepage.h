#pragma once

#include <QList>

// The language page (12): the flags of the offered languages in one row, the current
// language first, and what a flag press does.
class LanguagePage
{
public:
    static constexpr int FirstKey = 313;   // languages 0-5: items 313-318, actions 101-106
    static constexpr int Languages = 6;

    struct Placement
    {
        int item = 0;
        int position = 0;   // 0-5 along the row
    };
    // The current language goes to position 0 (left empty when that language is not
    // offered); every other offered language takes the next position from 1 on, in
    // configuration order. Items outside 313-318 and repeated items are left out.
    static QList<Placement> placements(const QList<int> &languageKeyItems, int currentLanguage);

    struct Choice
    {
        enum Kind { Ignore, SameLanguage, Request };
        Kind kind = Ignore;
        int language = 0;   // 0-5
    };
    // A press is ignored while a language change or any request waits for the board.
    static Choice choose(int action, int currentLanguage, bool languagePending, bool commandPending);
};
