#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;

// The customer's sale: the selection and its options, the search keyboard, the customer's
// language choice and the dispensing that follows. Written by the selection handlers and the
// status answers that follow the dispensing.
struct SaleState
{
    // Selection and options
    int selectedDrink = 0;
    int savedDrink = 0;
    int selectedButton = 0;
    int codeEntry = 0;
    int snackStep = 0;
    QString snackCode;
    bool snackCodeReady = false;
    int snackChoice = 0;
    int toppingState = 0;
    bool toppingPage = false;
    int toppingChoice = 0;           // topping chosen for this selection
    int sugarLevel = 4;
    bool sugarPageFlag = false;
    bool sugarBarActive = false;
    bool optionOn[6] = {false, false, false, false, false, false};
    int customValueA = 0;
    int customValueB = 0;
    bool mug1On = false;
    bool mug2On = false;
    int personalKind = 0;
    int personalKind2 = 0;
    int personalLevel = 0;           // personalisation levels carried by request 21
    int personalLevel2 = 0;
    int familyIndex = 0;
    int subFamilyIndex = 0;
    bool productPageFlag = false;
    bool directSelMode = false;
    double extraPrice = 0.0;         // price of the chosen options, in currency units
    // The option steps (topping, sugar, confirmation and multitopping pages)
    bool snackGroupOn = false;       // the drink offers linked snacks on page 45
    bool personalInfo = false;       // the info popup of pages 33/37 explains the personalisation
    QString optionCaption;           // caption of the topping chosen on page 15 or 24
    int toppingPicture = 0;          // its picture number
    int optionImages[6] = {0, 0, 0, 0, 0, 0};   // the drink's option pictures: syrup 1, 2, topping 1-4

    // Search keyboard
    QList<QPushButton *> *keyboardKeys = nullptr;
    QStringList *searchResults = nullptr;
    bool keyboardOpen = false;
    bool snackListFlag = false;      // cleared when a confirmation page opens
    bool pageScrolled = false;
    int listOffsetX = 0;
    int listMode = 0;               // family (1-6) whose selections the list page 72 shows
    int listOffsetY = 0;            // scroll offset of page 72

    // Customer's language choice
    int requestedLanguage = 0;
    bool languagePending = false;
    bool languageShown = false;

    // Dispensing
    bool dispensing = false;
    bool dispensing2 = false;
    bool boardDispense = false;
    int dispenseProgress = 0;
    int dispenseProgressMax = 0;
    bool dispenseEndFlag = false;
    bool dispenseEndFlag2 = false;
    bool endCheckPending = false;

    void reset();   // start values; the lists are made once, then emptied
    void release(); // frees the lists

    template <typename A, typename B, typename F>
    static void forEachList(A &a, B &b, F f)
    {
        f(a.keyboardKeys, b.keyboardKeys);
        f(a.searchResults, b.searchResults);
    }
};
