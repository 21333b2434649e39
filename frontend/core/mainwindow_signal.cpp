// The front end's side of the signal-file mailbox shared with the launcher, and the USB icon.
#include "mainwindow.h"

#include "corelog.h"
#include "locations.h"
#include "signalfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

void MainWindow::writeSignal(int code)
{
    SignalFile::write(code);
}

void MainWindow::acknowledgeSignal(int code)
{
    SignalFile::acknowledge(code);
}

void MainWindow::sendSignalEroga(bool started)
{
    writeSignal(started ? 22 : 23);
}

void MainWindow::unmount()
{
    if (lUSB)
        lUSB->hide();
    writeSignal(30);
}

// True only when the media folder holds at least one real subfolder, hidden ones included, and the
// machine type is 0, 1, 5 or 8. Plain files never count, and any other type gets false whatever is
// mounted.
bool MainWindow::checkUSB()
{
    const QString media = Locations::path(QStringLiteral("/media/pc"));
    if (!QFileInfo(media).isDir()) {
        qCDebug(lcCore) << "media not found";
        return false;
    }
    const QFileInfoList entries =
        QDir(media).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
    const bool pcType = startup.machineType == 0 || startup.machineType == 1 || startup.machineType == 5 || startup.machineType == 8;
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() || !pcType)
            continue;
        // AllEntries lists "." and ".." too, and both pass isDir, so without this skip an empty
        // media folder would give true.
        if (entry.fileName() == QLatin1String(".") || entry.fileName() == QLatin1String(".."))
            continue;
        return true;
    }
    return false;
}
