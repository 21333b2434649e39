/*
 * Builds the function lists of the groups and answers which groups can be offered. parse() filters
 * each function through funEn once, so grpEn, checkGrp and functionsOf work on lists that already
 * hold just the functions to show. Group numbers start at 1 and list indexes at 0.
 */
#include "maintenancegroups.h"

bool MaintenanceGroups::funEn(int function, const QList<int> &enabledFuncs)
{
    if (function >= AlwaysShownFrom)
        return true;
    return enabledFuncs.contains(function);
}

bool MaintenanceGroups::grpEn(int group, const Lists &groupFuncs)
{
    if (group < 1 || group > GroupCount || group > groupFuncs.size())
        return false;
    return !groupFuncs.at(group - 1).isEmpty();
}

MaintenanceGroups::Lists MaintenanceGroups::parse(const QStringList &lines, const QList<int> &enabledFuncs)
{
    Lists groups(GroupCount);
    for (int k = 0; k < lines.size() && k < GroupCount; ++k) {
        const QStringList fields = lines.at(k).split(QLatin1Char(';'));
        for (const QString &field : fields) {
            if (field.isEmpty())
                break;
            bool ok = false;
            int n = field.toInt(&ok);
            // A function number out of range is no function, like a field that is not a number.
            if (!ok || n < 0 || n > 120)
                n = 0;
            // A zero is skipped without ending the list: "5;x;81" keeps 81 and, if the board
            // enables it, 5. In "5;;81" the empty field stops the line before 81.
            if (n > 0 && funEn(n, enabledFuncs))
                groups[k].append(n);
        }
    }
    return groups;
}

QList<int> MaintenanceGroups::checkGrp(const QList<int> &groupNumbers, const Lists &groupFuncs, bool *groupsOn)
{
    QList<int> kept;
    for (int g : groupNumbers)
        if (grpEn(g, groupFuncs))
            kept.append(g);
    // The flag is only ever cleared here. With no group left, or several, it keeps the caller's
    // value.
    if (kept.size() == 1 && groupsOn)
        *groupsOn = false;
    return kept;
}

QList<int> MaintenanceGroups::functionsOf(int group, const Lists &groupFuncs)
{
    if (group < 1 || group > groupFuncs.size())
        return QList<int>();
    return groupFuncs.at(group - 1);
}
