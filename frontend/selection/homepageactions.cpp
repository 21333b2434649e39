/*
 * Decides what a home page key does from its number relative to the page's count of family keys,
 * and returns an action for the caller to carry out. A family key's page depends on the family's
 * kind, the layout and the configuration. Most other keys share one relative numbering, so a
 * single switch serves pages with different family counts.
 */
#include "homepageactions.h"

#include "pageframe.h"

namespace {
constexpr int kMug1Action = 25;
constexpr int kMug2Action = 26;

HomePageActions::Action familyKey(int family, bool accessible, const HomePageActions::Context &c)
{
    HomePageActions::Action a;
    a.kind = HomePageActions::Action::OpenPage;
    a.clearCode = true;
    a.family = family;
    a.setListMode = accessible;
    const int kind = family - 1 < c.familyEnables.size() ? c.familyEnables.at(family - 1) : 0;
    // A structured family is settled first, so the nine-selection flag and the scrolling list
    // setting have no effect on it. Kind 2 opens page 63 or accessible 65, kind 3 opens 64 or 66.
    if (kind == 2 || kind == 3) {
        a.familyIndex = family;
        a.page = (kind == 2 ? 63 : 64) + (accessible ? 2 : 0);
        return a;
    }
    if (!accessible) {
        const bool nine = c.familyOn && c.familyOn[family - 1];
        a.page = nine ? HomePageActions::nineSelectionPage(family) : HomePageActions::productPage(family, false);
    } else if (c.confFlagAcc) {
        a.resetListOffset = true;
        a.page = 72;
    } else {
        a.page = HomePageActions::productPage(family, true);
    }
    return a;
}
}

int HomePageActions::productPage(int family, bool accessible)
{
    if (family < 1 || family > 6)
        return 0;
    if (family == 6)
        return accessible ? 47 : 46;
    return (accessible ? 18 : 3) + family;
}

int HomePageActions::nineSelectionPage(int family)
{
    return family >= 1 && family <= 6 ? 49 + family : 0;
}

HomePageActions::Action HomePageActions::decide(int page, int action, const Context &c)
{
    Action a;
    const PageFrame::HomeItems *home = PageFrame::homeItems(page);
    if (!home)
        return a;
    const int n = home->familyKeyCount;
    // The code keys start at N+6 and must not clear the code, or each character would erase the
    // ones typed before it.
    a.clearCode = action <= n + 5;

    if (action >= 1 && action <= n)
        return familyKey(home->families[action - 1], home->accessible, c);

    static const char codeKeys[] = "A12345B67890";
    const int rel = action - n;
    switch (rel) {
    case 2:
        a.kind = Action::OpenPage;
        a.page = home->accessible ? 28 : 9;
        return a;
    case 3:
        a.kind = Action::OpenPage;
        a.page = home->accessible ? 29 : 10;
        return a;
    case 4:
        a.kind = c.directSelMode ? Action::BackHome : Action::LayoutSwitch;
        a.page = home->pairedPage;
        return a;
    case 5:
        a.kind = Action::Language;
        a.page = 12;
        return a;
    case 18:
        a.kind = Action::Search;
        return a;
    default:
        break;
    }
    // With four families, action 12 gives rel 8 and types codeKeys[2], which is '2'.
    if (rel >= 6 && rel <= 17) {
        a.kind = Action::CodeKey;
        a.code = QChar::fromLatin1(codeKeys[rel - 6]);
        return a;
    }
    // These two numbers are absolute, so they must lie beyond the relative keys: with six families
    // the search key is 24, just below them.
    if (!home->accessible && (action == kMug1Action || action == kMug2Action)) {
        a.kind = Action::Preselection;
        a.mug = action == kMug1Action ? 1 : 2;
    }
    return a;
}
