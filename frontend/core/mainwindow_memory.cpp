// Memory care and the tools the front end installs: the USB-reset tool, the page-cache
// drop after start-up, the six-hourly low-memory check and the QR-code packages.
#include "mainwindow.h"

#include "corelog.h"

#include "commandrunner.h"
#include "locations.h"
#include "memorycare.h"
#include "ownedfile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

namespace {
constexpr int kCommandWaitMs = 30000;
// First output and end of an install, each waited for up to 30 s.
constexpr int kInstallWaitMs = 60000;

QByteArray embedded(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool succeeded(const CommandResult &r)
{
    return r.started && r.finished && r.exitCode == 0;
}
}

void MainWindow::checkReset()
{
    // The tool runs as root: whatever lies at the path (another program, a link, a file the
    // user can change) is replaced by the embedded build, at every start.
    const QString target = Locations::path(QStringLiteral("/home/pc/usbreset"));
    const QByteArray tool = embedded(QStringLiteral("://usbreset"));
    if (tool.isEmpty()) {
        qWarning() << "usbreset is not embedded in this build";
        return;
    }
    const QFileInfo info(target);
    if (OwnedFile::hasContent(target, tool) && info.permissions() == OwnedFile::kProgramPermissions
        && info.ownerId() == ::geteuid())
        return;
    qCDebug(lcCore) << "Aggiorno reset USB";
    if (!OwnedFile::write(target, tool, OwnedFile::kProgramPermissions))
        return; // tried again at the next start
    CommandRunner::instance()->startDetached(QStringLiteral("sudo"),
                                             {QStringLiteral("chmod"), QStringLiteral("+x"), target});
}

void MainWindow::installQrPackages()
{
    const QString mark = Locations::path(QStringLiteral("/home/pc/qr_pkg.deb"));
    if (QFileInfo::exists(mark))
        return;
    const QByteArray library = embedded(QStringLiteral("://libqrencode.deb"));
    const QByteArray program = embedded(QStringLiteral("://qrencode.deb"));
    if (library.isEmpty() || program.isEmpty()) {
        qWarning() << "QR-code packages are not embedded in this build: install skipped";
        return;
    }
    // A private folder: nobody else can swap the packages between writing and installing.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/jqv-qr-XXXXXX"));
    if (!folder.isValid())
        return;
    const QString libraryPath = folder.filePath(QStringLiteral("libqrencode.deb"));
    const QString programPath = folder.filePath(QStringLiteral("qrencode.deb"));
    if (!OwnedFile::write(libraryPath, library) || !OwnedFile::write(programPath, program))
        return;

    CommandRunner *runner = CommandRunner::instance();
    const QString apt = QStringLiteral("apt-get");
    const QString yes = QStringLiteral("-y");
    const QString install = QStringLiteral("install");
    const CommandResult first =
        runner->run(QStringLiteral("sudo"), {apt, yes, install, libraryPath}, kInstallWaitMs);
    if (!succeeded(first)) {
        qCDebug(lcCore) << "Errore qrcode " << first.errorOutput;
        return;
    }
    const CommandResult second =
        runner->run(QStringLiteral("sudo"), {apt, yes, install, programPath}, kInstallWaitMs);
    if (!succeeded(second)) {
        qCDebug(lcCore) << "Errore qrcode " << second.errorOutput;
        return;
    }
    // Only now: a failed install is tried again at the next start.
    OwnedFile::write(mark, program);
}

void MainWindow::clearMemMan()
{
    timerClearMemMan->stop();
    CommandRunner::instance()->run(QStringLiteral("sudo"), MemoryCare::dropCachesArguments(),
                                   kCommandWaitMs);
}

void MainWindow::checkMem()
{
    CommandRunner *runner = CommandRunner::instance();
    const CommandResult free = runner->runUntilOutput(QStringLiteral("free"), {}, kCommandWaitMs);
    const QByteArray output = free.started ? free.output : QByteArray();
    const MemoryCare::Action action = MemoryCare::decide(output, pages.pagesBuilt, board.techMenuOpen);
    if (action == MemoryCare::Action::Nothing)
        return;
    if (action == MemoryCare::Action::LogEmptyAndFree) {
        qCDebug(lcCore) << "Errore swap";
        writeLog(QStringLiteral("MEM"), QStringLiteral("Memeory EMPTY"));
    }
    runner->run(QStringLiteral("sudo"), MemoryCare::dropCachesArguments(), kCommandWaitMs);
    runner->run(QStringLiteral("sudo"), MemoryCare::overcommitArguments(), kCommandWaitMs);
}
