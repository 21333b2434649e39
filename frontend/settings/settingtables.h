#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The settings form's own readers of the theme configuration: a file under the base folder
// when it exists, else the copy built into the front end. Lines are taken by position; a
// byte-order mark selects UTF-16. Every look-up by number is bounds-checked.
class SettingTables
{
public:
    // The form reads message entries up to this number; the list always covers it.
    static constexpr int kLastMessage = 2840;
    static constexpr int kImages = 3500;
    static constexpr int kDisabledImage = 3026;

    struct ModuleFlags
    {
        bool showWaterMenu = false;
        bool showBasicParams = false;
        bool showFullParams = false;
        bool showCounters = false;
    };

    // "#RRGGBB" from the colour field of a text-style row (name;font;colour;...); black when the
    // font field is empty or names fewer than three parts.
    static QString colourFromStyleRow(const QString &row);
    // Config.ini line index 25 into the flags (the first three fields keep their values and
    // showWaterMenu clears when the line has three fields or fewer).
    static void applyModuleLine(const QString &line, ModuleFlags &flags);
    // Config.ini under the base folder, else the built-in copy; an installed file that does not
    // open leaves showWaterMenu false and the others as they are.
    static void readModuleFlags(ModuleFlags &flags);

    // Message list of a language column (1 Italian .. 6 Portuguese), from the lines of the
    // message table; filled up with "Message n" to cover kLastMessage.
    static QStringList messagesFromLines(const QStringList &lines, int column);
    static QStringList readMessages(int column);

    // Picture paths: entry n is picture n, at least kImages entries.
    static QStringList readImages();

    // Bounds-checked look-ups: an empty text outside the list.
    static QString at(const QStringList &list, int n) { return n >= 0 && n < list.size() ? list.at(n) : QString(); }
};
