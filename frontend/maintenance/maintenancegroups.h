#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

// Function groups: GruopMan.ini lists the functions of groups 1 to 12, one line each, and
// Config.ini line 26 says which groups to offer. Functions 1-80 appear in a group only when
// the board enables them; 81-120 always do.
class MaintenanceGroups
{
public:
    static constexpr int GroupCount = 12;
    static constexpr int AlwaysShownFrom = 81;

    using Lists = QVector<QList<int>>; // list g - 1 holds group g

    static bool funEn(int function, const QList<int> &enabledFuncs);
    static bool grpEn(int group, const Lists &groupFuncs);
    // The function lists of GruopMan.ini: line k (0-11) gives group k + 1; a list ends at its
    // first empty field; a field that is not a number is function 0 (never shown); lines from
    // the thirteenth on are ignored.
    static Lists parse(const QStringList &lines, const QList<int> &enabledFuncs);
    // The offered groups that hold functions, in their order; one group alone turns groups off.
    static QList<int> checkGrp(const QList<int> &groupNumbers, const Lists &groupFuncs, bool *groupsOn);
    // The list of group g, empty for a number outside 1-12.
    static QList<int> functionsOf(int group, const Lists &groupFuncs);
};
