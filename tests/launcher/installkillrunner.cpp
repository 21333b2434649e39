// Runs one install in a sandbox and ends the process the way a power cut would, without any
// clean-up, just before its k-th change of the disk:
//   installkillrunner <root> theme|themeinstall|bridge|exchangelog|frontend|package <k> [<source>]
// (themeinstall: <source> is a theme archive; bridge: the name of an archive in the exchange
// folder; exchangelog: one entry added to the exchange folder's log.)
// Exit 3: stopped at change k; exit 0: the install ended first (the number of changes it
// made is printed); exit 1: the install itself failed.
#include "fakecommandrunner.h"
#include "exchangebridge.h"
#include "exchangelog.h"
#include "filesteps.h"
#include "frontendinstall.h"
#include "locations.h"
#include "themearchive.h"
#include "themearchiveprofile.h"
#include "themeinstall.h"
#include "updatepackage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    Locations::setRoot(args.at(1));
    // Nothing of the machine is ever run from here.
    FakeCommandRunner runner;
    CommandRunner::setInstance(&runner);

    const QString kind = args.at(2);
    const int stopAt = args.at(3).toInt();
    static int changes = 0;
    static int limit = 0;
    limit = stopAt;
    FileSteps::Hooks hooks;
    // The order of the changes is what is under test; a stopped process loses nothing of
    // the page cache, so the syncs would only cost time.
    hooks.fsync = [](int) { return 0; };
    hooks.changed = [] {
        if (++changes == limit)
            ::_exit(3);
    };
    // A file system that cannot exchange two folders in one step.
    if (qEnvironmentVariableIsSet("VM_NO_EXCHANGE"))
        hooks.exchange = [](const QString &, const QString &) {
            errno = EINVAL;
            return -1;
        };
    FileSteps::setHooks(hooks);

    bool ok = false;
    const KeyJobReport report;
    if (kind == QLatin1String("theme")) {
        const ThemeFolders folders = ThemeFolders::standard();
        ok = ThemeArchive::backUpQMZ(folders)
             && ThemeArchive::copyFileQMZ(folders, ThemeArchive::EmptyFiles::Copy).installed;
    } else if (kind == QLatin1String("themeinstall")) {
        ok = ThemeInstall::install(ThemeArchiveProfile::vzk(), args.value(4), "theme-pw", report)
             == ThemeInstall::Result::Installed;
    } else if (kind == QLatin1String("themeinstall-nolive")) {
        // The live set's place cannot take a folder (a file stands where its parent should
        // be): the install fails after the back-up and the extraction folder were swapped.
        ThemeArchiveProfile profile = ThemeArchiveProfile::vzk();
        profile.folders.live = Locations::path(QStringLiteral("/home/pc/other/QMZ"));
        ok = ThemeInstall::install(profile, args.value(4), "theme-pw", report) == ThemeInstall::Result::Installed;
    } else if (kind == QLatin1String("bridge")) {
        bool dispensing = false;
        bool busy = false;
        ExchangeBridge::Host host;
        host.themePassword = [] { return QByteArray("theme-pw"); };
        ExchangeBridge bridge(host, dispensing, busy);
        bridge.exchangeDir(ExchangeBridge::exchangeFolder());
        ok = !QFileInfo::exists(ExchangeBridge::exchangeFolder() + QLatin1Char('/') + args.value(4));
    } else if (kind == QLatin1String("exchangelog")) {
        ok = ExchangeLog::add(QStringLiteral("new entry"));
    } else if (kind == QLatin1String("frontend")) {
        ok = FrontEndInstall::install(args.value(4), report);
    } else if (kind == QLatin1String("package")) {
        ok = UpdatePackage::install(args.value(4), 9, "package-pw", "package-pw_2", report)
             == UpdatePackage::Outcome::WaitForRestart;
    }
    QTextStream(stdout) << changes << '\n';
    return ok ? 0 : 1;
}
