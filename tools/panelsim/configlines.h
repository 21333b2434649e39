#pragma once

#include <QString>
#include <QStringList>

// Sets single lines of the sandbox's Config.ini for a simulator run (--config-line N=VALUE):
// starts from the file already in the sandbox (as --direct writes it) or from the built-in copy,
// replaces the numbered lines (from 0, as the front end counts them) and writes it back with
// CR LF line ends.
class ConfigLines
{
public:
    // "14=True" -> line 14 set to "True"; false with a message for anything else.
    static bool parse(const QString &arg, int *line, QString *value, QString *error);
    static QStringList apply(QStringList lines, int line, const QString &value);
    static bool install(const QStringList &args, QString *error);
};
