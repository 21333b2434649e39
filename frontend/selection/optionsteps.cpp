/*
 * Answers the questions of the option flow from the arguments alone and keeps no state between
 * calls. The flag tests read a drink's mask through flagsOf, which supplies a default for a drink
 * the list does not reach. normalStep picks a step from such answers, and pageOf turns a step into
 * a page number.
 */
#include "optionsteps.h"

int OptionSteps::flagsOf(const QList<int> &list, int drink, int missing)
{
    // Drinks count from 1, so drink 1 reads entry 0, and a drink of 0 gives `missing`.
    if (drink < 1 || drink > list.size())
        return missing;
    return list.at(drink - 1);
}

bool OptionSteps::hasTopping(const QList<int> &toppingMasks, int drink)
{
    // The mask leaves out bits 6 and 7, so the spiral bit alone does not count as a topping.
    return (flagsOf(toppingMasks, drink) & 0x3F) != 0;
}

bool OptionSteps::takesNoSugar(const QList<int> &sugarMasks, int drink)
{
    // A drink without an entry counts as taking sugar.
    return (flagsOf(sugarMasks, drink, 0x01) & 0x01) == 0;
}

OptionSteps::Step OptionSteps::normalStep(bool hasTopping, bool noSugar, bool optionA1, bool confirmPageOn)
{
    // Tested first, so a drink with toppings gets their page even when it takes no sugar.
    if (hasTopping)
        return Step::Topping;
    if (optionA1 || noSugar)
        return confirmPageOn ? Step::Confirmation : Step::QueueSelection;
    return Step::SugarQuestion;
}

int OptionSteps::pageOf(Step step, bool accessible)
{
    switch (step) {
    case Step::Topping: return accessible ? 24 : 15;
    case Step::SugarQuestion: return accessible ? 25 : 11;
    case Step::Confirmation: return accessible ? 26 : 14;
    case Step::Multitopping: return accessible ? 34 : 45;
    case Step::QueueSelection: break;
    }
    return 0;
}

OptionSteps::ProductPage OptionSteps::productPage(int page, bool accessibleDefault)
{
    ProductPage p;
    switch (page) {
    case 4: case 5: case 6: case 7: case 8: case 46:
    case 50: case 51: case 52: case 53: case 54: case 55: case 63: case 64:
        p.listed = true;
        break;
    case 19: case 20: case 21: case 22: case 23: case 47: case 60: case 65: case 66: case 72:
        p.listed = true;
        p.accessible = true;
        break;
    case 59:
        p.listed = true;
        p.accessible = accessibleDefault;
        p.setsAccessibleMode = accessibleDefault;
        break;
    default:
        break;   // any other page counts as normal and keeps its container
    }
    return p;
}

bool OptionSteps::multiTakesNormalPath(int optionFlags, bool accessibleMode, int toppingMask)
{
    // 0x0E covers bits 1 to 3, the ones Personalisation::kinds turns into rows.
    return (optionFlags & 0x0E) == 0 && accessibleMode && (toppingMask & 0x3F) == 0;
}

bool OptionSteps::toppingKey(int key, bool spiral, ToppingKey &out)
{
    // key, optionImages entry, state in the plain numbering, state in the spiral numbering
    static const int table[6][4] = {
        {5, 0, 5, 1},   // "Sciroppo 1"
        {6, 2, 1, 2},   // "topping1"
        {7, 3, 2, 3},   // "Topping 2"
        {8, 1, 6, 4},   // "Sciroppo 2"
        {9, 4, 3, 5},   // "Topping 3"
        {10, 5, 4, 6},  // "Topping 4"
    };
    for (const auto &row : table) {
        if (row[0] == key) {
            out.optionImage = row[1];
            out.state = spiral ? row[3] : row[2];
            return true;
        }
    }
    // `out` is written only on a match, so here it keeps its old values.
    return false;
}

bool OptionSteps::skipsSugarQuestion(const QList<int> &sugarMasks, int drink, bool optionA1)
{
    return takesNoSugar(sugarMasks, drink) || optionA1;
}

int OptionSteps::sugarQuestionFrom(int page)
{
    return (page == 24 || page == 34) ? 25 : 11;
}

int OptionSteps::snackChoice(int infoKey, int selectedButton)
{
    const int k = infoKey - 17;
    // Info key 20 gives k = 3, so button 2 gives 3 + 6 = 9, and so does button 32 below.
    if (selectedButton >= 1 && selectedButton <= 30)
        return k + 6 * (selectedButton - 1);
    if (selectedButton >= 31 && selectedButton <= 99)
        return k + 6 * (selectedButton - 31);
    // A button of 0 or less also ends here.
    return k;
}
