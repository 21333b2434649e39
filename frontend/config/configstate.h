#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The configuration set as read: the tables, the Config.ini settings, the payment settings and
// the path table. Written by the configuration readers at start-up.
struct ConfigState
{
    // Tables
    QStringList *messages = nullptr;
    QStringList *imagePaths = nullptr;
    QStringList *products = nullptr;
    QStringList *textStyles = nullptr;
    QList<int> *lcdChars = nullptr;
    QVector<int> toppingImageIds; // cup pictures and captions of the topping pages (setImgTopping)

    // Config.ini
    int homeTimeout = 0;
    int popupTime = 0;
    int popupTime2 = 0;
    bool confirmPageOn = false;
    bool confFlagHome = false;
    bool productKeysOn = false;
    bool accessibleDefault = false;
    bool directSelection = false;
    bool creditPopupOn = false;
    bool themeVexo = false;
    bool fixedFamilies = false;
    int familyNumber = 0;
    bool familyOn[6] = {false, false, false, false, false, false};
    bool confFlagSel = false;
    bool confFlagAcc = false;
    int machineOptions = 0;
    bool qrPayEnabled = false;
    bool payPopupEnabled = false;
    QList<int> *languageKeyIds = nullptr;
    QList<int> *directSelections = nullptr;
    QList<int> *directPageSelections = nullptr;
    QList<int> *familyEnables = nullptr;
    QList<int> *subFamilyEnables = nullptr;

    // webpay.ini
    QString machineSn;
    QString serverUrl;
    // Host of the provider's second endpoint, where failed order creations are posted again
    // (a deployment setting; the path is fixed).
    QString payRetryBaseUrl;

    // Path table: basePath is the install folder (under the locations root); the entries are
    // relative to it, the three folders already joined.
    QString basePath;
    QString messPath;
    QString textSetPath;
    QString immPath;
    QString backPath;
    QString back2Path;
    QString prodPath;
    QString configPath;
    QString webpayPath;
    QString imageFolder;
    QString videoFolder;
    QString scheduleFolder;

    void reset();   // start values; the lists are made once, then emptied
    void release(); // frees the lists

    template <typename A, typename B, typename F>
    static void forEachList(A &a, B &b, F f)
    {
        f(a.messages, b.messages);
        f(a.imagePaths, b.imagePaths);
        f(a.products, b.products);
        f(a.textStyles, b.textStyles);
        f(a.lcdChars, b.lcdChars);
        f(a.languageKeyIds, b.languageKeyIds);
        f(a.directSelections, b.directSelections);
        f(a.directPageSelections, b.directPageSelections);
        f(a.familyEnables, b.familyEnables);
        f(a.subFamilyEnables, b.subFamilyEnables);
    }
};
