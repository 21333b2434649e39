#pragma once

#include <QList>

// The option steps between the board's answer to a drink check (request 37) and the selection
// request (21): which page a drink opens first by its flags, the product pages' two layout
// groups, the topping keys of pages 15 and 24, the sugar question and the sugar keys. Pure
// rules; MainWindow (openNormal, openMulti, checkZucchero and the page handlers) acts on them.
//
// The drink's flags are entry drink - 1 of the board's lists. A drink a list does not reach
// has no flags there: no topping, sugar allowed.
class OptionSteps
{
public:
    enum class Step { Topping, SugarQuestion, Confirmation, Multitopping, QueueSelection };

    // The entry of a drink (1-based) in a flag list, or `missing` when the list does not reach it.
    static int flagsOf(const QList<int> &list, int drink, int missing = 0);
    // checkToppingDis: any of the six toppings and syrups (bits 0-5) offered.
    static bool hasTopping(const QList<int> &toppingMasks, int drink);
    // The drink has option flags and their bit 0 (sugar allowed) is clear.
    static bool takesNoSugar(const QList<int> &sugarMasks, int drink);

    // openNormal's choice: the topping page when the drink offers toppings; else, when the
    // board chooses the sugar on the bar (optionA1) or the drink takes none, the confirmation
    // page (confirmPageOn) or the selection at once; else the sugar question.
    static Step normalStep(bool hasTopping, bool noSugar, bool optionA1, bool confirmPageOn);

    // The page of a step in the normal or the accessible layout: topping 15/24, sugar question
    // 11/25, confirmation 14/26, multitopping 45/34; 0 for the selection.
    static int pageOf(Step step, bool accessible);

    // The product page a key was pressed on: its layout group, whether its container is one the
    // option step hides, and whether it switches the accessible mode on (page 59 with the
    // accessible default).
    struct ProductPage
    {
        bool accessible = false;
        bool listed = false;
        bool setsAccessibleMode = false;
    };
    static ProductPage productPage(int page, bool accessibleDefault);

    // openMulti takes the plain way (openNormal) for a drink without personalisation rows and
    // without toppings in the accessible mode.
    static bool multiTakesNormalPath(int optionFlags, bool accessibleMode, int toppingMask);

    // A topping key (5-10) of pages 15 and 24: the entry of optionImages (syrup 1, syrup 2,
    // topping 1-4) that shows it and the toppingState it sets, by the numbering of the drink's
    // topping flags (bit 7 spiral). False for any other key.
    struct ToppingKey
    {
        int optionImage = 0;
        int state = 0;
    };
    static bool toppingKey(int key, bool spiral, ToppingKey &out);
    static constexpr int SpiralBit = 0x80;

    // checkZucchero: the selection goes at once (no sugar question) when the drink takes no
    // sugar or the board chooses the sugar on the bar.
    static bool skipsSugarQuestion(const QList<int> &sugarMasks, int drink, bool optionA1);
    // The sugar question opened from an option page: 25 from the accessible pages 24 and 34,
    // 11 from any other.
    static int sugarQuestionFrom(int page);

    // The sugar minus and plus keys of the option pages: the new level, or the same level when
    // the key does nothing (minus at 0, plus at 8).
    static int sugarMinus(int level) { return level > 0 ? level - 1 : level; }
    static int sugarPlus(int level) { return level <= 7 ? level + 1 : level; }

    // The linked product whose information page an info key (18-23) of page 45 opens, by the
    // product key that led to the page: k + 6 x (key - 1) up to key 30, k + 6 x (key - 31) for
    // keys 31 to 99, k from key 100 on (k = info key - 17).
    static int snackChoice(int infoKey, int selectedButton);
};
