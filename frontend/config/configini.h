#pragma once

#include "configpaths.h"

#include <QList>
#include <QString>
#include <QStringList>

// The positional settings file Config.ini. Serves MainWindow::getConf and MainWindow::writeVZK:
// the wrappers keep a ConfigIni::Settings (or copy its fields into the members of the same name).
class ConfigIni
{
public:
    static constexpr int FirstLanguageKeyId = 313;
    // Times the built-in Config.ini gives, taken when a line holds no usable time (below 1 s,
    // not a number, or the line missing): a 0 ms timer would send the customer home at once
    // and spin the GUI thread.
    static constexpr int DefaultHomeTimeout = 30000; // line 0
    static constexpr int DefaultPopupTime = 30000;   // line 10
    static constexpr int DefaultPopupTime2 = 5000;   // line 11
    static constexpr int MaxSeconds = 2147483;       // the longest time a timer can hold, in s

    struct Settings
    {
        int homeTimeout = 0;        // line 0, ms
        bool confirmPageOn = false; // 6
        bool confFlagHome = false;  // 7
        bool productKeysOn = false; // 8
        bool accessibleDefault = false; // 9
        int popupTime = 0;          // 10, ms
        int popupTime2 = 0;         // 11, ms
        bool directSelMode = false; // 12
        bool directSelection = false; // set whenever line 12 is read
        bool creditPopupOn = false; // 14
        bool themeVexo = false;     // 16, from the file only
        bool fixedFamilies = false; // 17
        int familyNumber = 0;       // 18
        bool familyOn[6] = {false, false, false, false, false, false}; // 19
        bool qrPayEnabled = false;  // 21
        bool payPopupEnabled = false; // 22
        bool confFlagSel = false;   // 27
        int machineOptions = 0;     // 32
        bool confFlagAcc = false;   // 33
        QList<int> languageKeyIds;       // 4: 313 + language index of each offered language
        QList<int> directSelections;     // 13 or 24: OFF = 255, HOME = 254
        QList<int> directPageSelections; // entries 84 to 98 of directSelections
        QList<int> familyEnables;        // 29 and 30: six entries after every read
        QList<int> subFamilyEnables;     // 31: OFF = 255
    };

    // getConf: reads the file (machine path) or, when it is missing or does not open, the
    // built-in copy. Only the settings of the lines met change (see Settings). Returns the
    // start-up line to append ("" when the file was read).
    static QString read(Settings &settings, int languageCount,
                        const QString &machinePath = ConfigPaths::full(ConfigPaths::configPath()),
                        const QString &builtInPath = ConfigPaths::builtInConfig());

    // Parses lines as getConf does; fromFile false ignores line 16 (built-in copy).
    static void parse(Settings &settings, const QStringList &lines, int languageCount, bool fromFile);

    // writeVZK: rewrites the file with LF line ends and line 4 switched off from languageCount
    // on. Line 4 always stays one line of six fields. A missing or unreadable file is left
    // alone; the rewrite is atomic. Returns true when the file was rewritten.
    static bool writeVZK(int languageCount,
                         const QString &machinePath = ConfigPaths::full(ConfigPaths::configPath()));
    // The rewritten form of line 4 for a language count below 6.
    static QString languageLine(const QString &line, int languageCount);

    // Blanks and line ends around the value are ignored ("True\r" from CR CR LF lines is true).
    static bool isTrue(const QString &value);
    static int toInt(const QString &value);
    // A line of seconds as milliseconds: defaultMs below 1 s, capped at MaxSeconds.
    static int secondsToMs(const QString &value, int defaultMs);
};
