/*
 * Composes a complete Config.ini from Options and writes it as the sandbox's copy. text builds the
 * semicolon-separated lists first, then places them among fixed values by line number. Nothing is
 * read from an existing file, so lines set through ConfigLines survive only when they are applied
 * after this.
 */
#include "directconfig.h"

#include "atomicfile.h"
#include "configpaths.h"
#include "locations.h"

#include <QStringList>

namespace {
QString flag(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

QString field(int value)
{
    if (value == 255)
        return QStringLiteral("OFF");
    if (value == 254)
        return QStringLiteral("HOME");
    return QString::number(value);
}
} // namespace

QString DirectConfig::text(const Options &o)
{
    QStringList keyMap;
    // Entries 0-39 hold drinks 1-40, 84-98 the direct keys, and the rest are OFF. With the default
    // keys, entry 95 is drink 12, 96 is OFF, 97 is HOME and 98 is OFF. A short directKeys list
    // leaves its missing keys OFF.
    for (int i = 0; i < 100; ++i) {
        int value = 255;
        if (i < 40)
            value = i + 1;
        else if (i >= 84 && i < 99)
            value = i - 84 < o.directKeys.size() ? o.directKeys.at(i - 84) : 255;
        keyMap << field(value);
    }
    QStringList kinds;
    QStringList kindSwitches;
    // Six entries whatever the list's length: a missing kind counts as 0, and a kind other than 0
    // also sets its switch to True.
    for (int f = 0; f < 6; ++f) {
        const int kind = f < o.familyKinds.size() ? o.familyKinds.at(f) : 0;
        kinds << QString::number(kind);
        kindSwitches << flag(kind != 0);
    }
    // Counts from 1 to 40 and starts over: entry 39 is 40, entry 40 is 1, and the last one, 107,
    // is 28.
    QStringList subFamilies;
    for (int q = 0; q < 108; ++q)
        subFamilies << QString::number(q % 40 + 1);

    // Drinks 1-30 only, padded with OFF to 100 entries like the key map.
    QStringList line13List = keyMap.mid(0, 30);
    while (line13List.size() < 100)
        line13List << QStringLiteral("OFF");
    const QString line13 = line13List.join(QLatin1Char(';'));

    const QStringList lines = {
        QStringLiteral("30"),                                   // 0 inactivity, seconds
        QStringLiteral("5"),
        QStringLiteral("False;False;False;False;False"),
        QStringLiteral("True"),
        QStringLiteral("True;True;True;True;True;True"),        // 4 languages
        QStringLiteral("3"),
        QStringLiteral("False"),
        flag(o.confFlagHome),                                   // 7
        QStringLiteral("False"),
        flag(o.accessibleDefault),                              // 9
        QStringLiteral("30"),
        QStringLiteral("5"),
        QStringLiteral("True"),                                 // 12 direct selection
        line13,
        QStringLiteral("False"),
        QStringLiteral("False"),
        QStringLiteral("False"),
        QStringLiteral("False"),
        QStringLiteral("6"),
        QStringLiteral("False;False;False;False;False;False"),
        QStringLiteral("1"),
        QStringLiteral("False"),
        QStringLiteral("False"),
        QStringLiteral("False"),
        keyMap.join(QLatin1Char(';')),                          // 24 key map with OFF and HOME
        QStringLiteral("False;False;False;False"),
        QStringLiteral("False"),
        flag(o.confFlagSel),                                    // 27
        QString(),
        kindSwitches.join(QLatin1Char(';')),                    // 29
        kinds.join(QLatin1Char(';')),                           // 30
        subFamilies.join(QLatin1Char(';')),                     // 31
        QString::number(o.machineOptions),                      // 32
        flag(o.confFlagAcc),                                    // 33
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool DirectConfig::install(const Options &options, QString *error)
{
    const QString path = Locations::zelvo() + ConfigPaths::configPath();
    if (AtomicFile::writeCreatingDir(path, text(options).toUtf8()))
        return true;
    if (error)
        *error = QStringLiteral("cannot write ") + path;
    return false;
}
