/*
 * Turns the number in the machine-type file into the settings for the window, the screen command
 * and the front end's start. The number comes from readMachineType(), forType() fills a profile
 * from it, and commandArguments() builds the start command from that profile. An unusable number
 * ends as type 0 at the reading stage, and an unlisted one takes the default branch of the switch.
 */
#include "machineprofile.h"

#include <QFile>

MachineProfile MachineProfile::forType(int machineType)
{
    MachineProfile m;
    const QString pcMount = QStringLiteral("/media/pc");
    const QString armMount = QStringLiteral("/media/");
    switch (machineType) {
    case 1:
    case 8:
        m.viewGeometry = QRect(0, 0, 1080, 1920);
        m.screenCommand = QStringList{QStringLiteral("xrandr"), QStringLiteral("-o"), QStringLiteral("right")};
        m.frontEndWithSudo = true;
        m.keyMount = pcMount;
        // Types 1 and 8 differ in the key form alone.
        m.keyForm = machineType == 8 ? KeyForm::JQV7113 : KeyForm::JQV7104;
        break;
    case 2:
        m.viewGeometry = QRect(0, 0, 1024, 768);
        m.frontEndOnEglfs = true;
        m.keyMount = armMount;
        m.keyForm = KeyForm::JQV7102;
        break;
    case 3:
        m.viewGeometry = QRect(0, 0, 1024, 768);
        m.viewRotation = 270;
        m.frontEndOnEglfs = true;
        m.keyMount = armMount;
        m.keyForm = KeyForm::JQV7105;
        break;
    case 4:
        m.viewGeometry = QRect(0, 0, 1280, 800);
        m.frontEndOnEglfs = true;
        m.keyMount = armMount;
        m.keyForm = KeyForm::JQV7108;
        break;
    case 6:
    case 10:
        m.viewGeometry = QRect(0, 0, 1024, 600);
        m.viewRotation = 90;
        m.keyMount = armMount;
        break;
    case 7:
    case 9:
        m.viewGeometry = QRect(0, 0, 800, 480);
        m.keyMount = armMount;
        // Type 9 shares the screen and mount folder but keeps KeyForm::None, as do types 6 and 10.
        if (machineType == 7)
            m.keyForm = KeyForm::JQV7114;
        break;
    // An unlisted type, say 42, gets type 0's screen and sudo start but no key form, because the
    // form is picked by exact number.
    default: // 0, 5 and every value not listed
        m.viewGeometry = QRect(0, 0, 1080, 1920);
        m.screenCommand = QStringList{QStringLiteral("xrandr"), QStringLiteral("-o"), QStringLiteral("left")};
        m.frontEndWithSudo = true;
        m.keyMount = pcMount;
        if (machineType == 0)
            m.keyForm = KeyForm::JQV7104;
        else if (machineType == 5)
            m.keyForm = KeyForm::JQV7113;
        break;
    }
    return m;
}

QStringList MachineProfile::commandArguments(const QString &frontEndPath) const
{
    // Type 0 gives "sudo" and the path, type 2 gives the path, "-platform" and "eglfs", and type 6
    // gives the path alone.
    QStringList out;
    if (frontEndWithSudo)
        out << QStringLiteral("sudo");
    out << frontEndPath;
    if (frontEndOnEglfs)
        out << QStringLiteral("-platform") << QStringLiteral("eglfs");
    return out;
}

QString MachineProfile::commandLine(const QString &frontEndPath) const
{
    return commandArguments(frontEndPath).join(QLatin1Char(' '));
}

int readMachineType(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // The type is a number of a few digits; a longer first line is not one.
    const QByteArray line = file.readLine(64).trimmed();
    bool ok = false;
    const int value = line.toInt(&ok, 10);
    // The whole trimmed line must be a number: "7" gives 7, "7a" gives 0. A negative number passes
    // through and meets forType()'s default branch.
    return ok ? value : 0;
}
