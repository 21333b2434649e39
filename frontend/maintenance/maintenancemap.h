#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The selection map's settings and rules: which boxes are in use, which slot-list or
// sub-family-list entry each cell shows, and the looks of the S buttons. The form only
// applies them to its widgets.
class MaintenanceMap
{
public:
    static constexpr int Boxes = 6;
    static constexpr int DirectCells = 15;

    struct Settings
    {
        bool directMode = false;   // Config.ini line 12
        int families = 0;          // line 18
        QStringList slotList;      // line 13, or line 24 when the file has it
        QList<int> subCounts;      // lines 29 and 30: six values once line 30 is read
        QStringList subSlots;      // line 31
    };
    // Applies the lines of Config.ini that the map reads; lines not there leave their fields.
    static void parse(Settings &settings, const QStringList &lines);

    static bool boxInUse(int box, int families);
    // Sub-families of box k (1-6): 0 when line 30 gave none.
    static int subCount(const Settings &settings, int box);
    static bool hasSubFamilies(const Settings &settings);

    // Slot-list index shown by cell n (1-9) of box k without sub-families.
    static int slotIndex(int box, int cell);
    // Sub-family-list index shown by cell n of box k on page j (1-3); -1 for cells 1, 2 and 7,
    // which the S buttons cover.
    static int subIndex(int box, int page, int cell);
    // Slot-list index of direct cell n (1-15).
    static int directIndex(int cell) { return 83 + cell; }
    // The cells a sub-family page fills, in entry order.
    static const std::array<int, 6> &subPageCells();

    // Bounds-checked entry: false (and the cell keeps its text) when the list is too short.
    static bool entry(const QStringList &list, int index, QString *text);

    struct ButtonLook
    {
        QString style;
        bool enabled = false;
    };
    using Looks = std::array<ButtonLook, 3>; // S1, S2, S3
    // Every S button before the map fills: gray and disabled.
    static ButtonLook resetLook();
    // The S buttons of a box with sub-families when the map opens.
    static Looks openingLooks(int subCount, bool inUse);
    // The S buttons after page j was chosen.
    static Looks pageLooks(int subCount, int page);

    static QString frameStyle(bool green);
    static QString cellStyle() { return QStringLiteral("QLabel{background-color:white}"); }
    static QString nameStyle() { return QStringLiteral("QLabel{background-color:transparent}"); }
    static QString overlayStyle() { return QStringLiteral("QWidget{background-color: #999999}"); }
    static QString buttonStyle(const char *colour);
};
