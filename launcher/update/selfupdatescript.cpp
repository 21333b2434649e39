/*
 * Puts the update script compiled into the program on disk and starts it from there. One flag,
 * pcType, picks the variant throughout: the resource name, the installed path and whether sudo
 * goes in front. install() has to come before start(), because start() runs the file at the
 * installed path and does not look whether it is there.
 */
#include "selfupdatescript.h"

#include "commandrunner.h"
#include "locations.h"
#include "ownedfile.h"

#include <QFile>

namespace {
// rwxr-xr-x: runnable by every account of the panel, writable by its owner only (never the
// world-writable mode of old installs, which let any account change what root runs).
constexpr QFileDevice::Permissions kScriptMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                 | QFileDevice::ExeOwner | QFileDevice::ReadUser
                                                 | QFileDevice::WriteUser | QFileDevice::ExeUser
                                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther;
}

QString SelfUpdateScript::name(bool pcType)
{
    return pcType ? QStringLiteral("updateGuardian") : QStringLiteral("updateGuardian_arm");
}

QByteArray SelfUpdateScript::embedded(bool pcType)
{
    QFile file(QStringLiteral(":/update/") + name(pcType));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString SelfUpdateScript::installedPath(bool pcType)
{
    return Locations::home() + QLatin1Char('/') + name(pcType);
}

bool SelfUpdateScript::install(bool pcType, QString *error)
{
    const QByteArray text = embedded(pcType);
    // An empty array stands for a resource that is absent as well as for one that would not open.
    // Nothing is written in that case, so a script installed earlier stays as it was.
    if (text.isEmpty()) {
        if (error)
            *error = QStringLiteral("embedded script %1 missing").arg(name(pcType));
        return false;
    }
    if (!OwnedFile::write(installedPath(pcType), text, kScriptMode)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(installedPath(pcType));
        return false;
    }
    return true;
}

bool SelfUpdateScript::start(bool pcType)
{
    CommandRunner *runner = CommandRunner::instance();
    if (pcType)
        return runner->startDetached(QStringLiteral("sudo"), {installedPath(true)});
    return runner->startDetached(installedPath(false), {});
}
