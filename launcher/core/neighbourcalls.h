#pragma once

#include <QString>
#include <QStringList>

// The launcher's calls into its other parts (system set-up, USB key scans, theme archives, the
// exchange folder, the update and remote forms) are noted here, so the start-up and the
// supervision can be followed and tested end to end. Traced on "vm.launcher".
class NeighbourCalls
{
public:
    static void note(const QString &name);
    static QStringList list();
    static bool called(const QString &name);
    static void clear();
};
