/*
 * Lays out the flags of the offered languages and turns a flag press into a language number,
 * keeping no state between calls.
 */
#include "languagepage.h"

QList<LanguagePage::Placement> LanguagePage::placements(const QList<int> &items, int currentLanguage)
{
    QList<Placement> row;
    QList<int> seen;
    // With items 315, 313, 314 and current language 1, the positions come out as 1, 2 and 0, in
    // item order.
    int next = 1;
    for (int id : items) {
        if (id < FirstKey || id >= FirstKey + Languages || seen.contains(id))
            continue;
        seen << id;
        if (id - FirstKey == currentLanguage)
            row << Placement{id, 0};
        else if (next < Languages)
            row << Placement{id, next++};
    }
    return row;
}

LanguagePage::Choice LanguagePage::choose(int action, int currentLanguage, bool languagePending, bool commandPending)
{
    Choice c;
    if (languagePending || commandPending || action < 101 || action > 100 + Languages)
        return c;
    c.language = action - 101;
    c.kind = c.language == currentLanguage ? Choice::SameLanguage : Choice::Request;
    return c;
}
