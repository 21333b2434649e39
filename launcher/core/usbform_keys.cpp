// USB keys on the PC types, the key scans at boot and the start-up key menu. The scans and
// the installs are plain classes (KeyScan, FrontEndInstall, LauncherSelfUpdate,
// UpdatePackage, RemoteConfig, ServiceToolRun); the window fills its lists from them and
// shows what they report.
#include "usbform.h"
#include "ui_usbform.h"

#include "commandrunner.h"
#include "frontendinstall.h"
#include "keyscan.h"
#include "launcherglobals.h"
#include "launcherselfupdate.h"
#include "launcherwait.h"
#include "locations.h"
#include "remoteconfig.h"
#include "selfupdatescript.h"
#include "servicetoolrun.h"
#include "signalfile.h"
#include "updatepackage.h"

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

namespace {
// Used by usbInsert, which arms timerCheckUSB with it; checkUSB stops that timer again as its
// first step.
constexpr int kCheckUsbDelayMs = 2000;
}

// ---- what the jobs report to the window ----------------------------------------------------

KeyJobReport USBForm::keyJobReport(QLabel *statusLabel)
{
    // The lambdas hold the window and the label by pointer, so a job must not use the report after
    // either is gone. A status text replaces what the label shows, whereas a note is appended to
    // label_3 and the earlier notes stay readable.
    KeyJobReport report;
    report.log = [this](const QString &text) { writeLog(text); };
    report.status = [statusLabel](const QString &text) { statusLabel->setText(text); };
    report.note = [this](const QString &text) { ui->label_3->setText(ui->label_3->text() + text); };
    report.pause = [](int ms) { LauncherWait::pause(ms); };
    return report;
}

ServiceToolRun::Window USBForm::toolWindow()
{
    ServiceToolRun::Window window;
    window.setEnabled = [this](bool on) { setEnabled(on); };
    window.showOutput = [this] {
        ui->textEdit->setVisible(true);
        ui->textEdit->raise();
    };
    window.setText = [this](const QString &text) { ui->textEdit->setText(text); };
    // QTextEdit does not reliably follow appended text, so the scroll bar is moved to its new
    // maximum after each append to keep the last line in view.
    window.append = [this](const QString &text) {
        ui->textEdit->append(text);
        ui->textEdit->verticalScrollBar()->setValue(ui->textEdit->verticalScrollBar()->maximum());
    };
    window.status = [this](const QString &text) { ui->label->setText(text); };
    window.pause = [](int ms) { LauncherWait::pause(ms); };
    return window;
}

// Resolved on each call from keyMount, which therefore has to be set before a boot scan runs.
QString USBForm::keyMountPath() const
{
    return Locations::path(keyMount);
}

// ---- key scans at boot ---------------------------------------------------------------------

bool USBForm::checkUpdate()
{
    ui->pushButton_2->hide();
    const KeyScan::UpdateScan scan = KeyScan::scanUpdate(keyMountPath(), rotazione);
    // The paths are replaced while addItems appends to the widget, so the two match index for
    // index only when the list is empty before the scan.
    programPaths = scan.programs.paths;
    ui->listWidget->addItems(scan.programs.names);
    // The flag is only ever raised here, so a scan that sees no folder cannot undo what another
    // scan saw. Removal of the key clears it in showModifiedDirectory.
    keyFolderSeen = keyFolderSeen || scan.keyFolderSeen;
    if (!scan.packagePath.isEmpty())
        packagePath = scan.packagePath;
    if (!scan.autoPackage.isEmpty()) {
        // Machine type 9 installs its automatic package at once, inside the scan.
        ui->listWidget->hide();
        // checkUSB reads this flag when no disk is left, to decide whether machine type 9 restarts
        // into the new programs.
        autoPackageStarted = true;
        // Must be set before the call below, which takes the package from this member. It
        // overrides a path stored just above.
        packagePath = scan.autoPackage;
        on_pushButton_2_clicked();
    }
    return scan.found;
}

bool USBForm::checkUpdateAuto()
{
    const KeyScan::LauncherScan scan = KeyScan::scanLauncher(keyMountPath(), rotazione);
    launcherPaths = scan.launchers.paths;
    ui->listWidget_2->addItems(scan.launchers.names);
    keyFolderSeen = keyFolderSeen || scan.keyFolderSeen;
    return scan.found();
}

bool USBForm::checkCFG()
{
    const KeyScan::CfgScan scan = KeyScan::scanCfg(keyMountPath());
    cfgPaths = scan.configs.paths;
    ui->listWidget_3->addItems(scan.configs.names);
    keyFolderSeen = keyFolderSeen || scan.keyFolderSeen;
    return scan.found();
}

void USBForm::parserCFG(bool applyTimeZone)
{
    // The current mode goes in and the returned one replaces it, so the result of RemoteConfig
    // decides which remote form applies.
    remoteMode = RemoteConfig::parserCFG(applyTimeZone, remoteMode, keyJobReport(ui->label_2));
}

bool USBForm::checkBIOS()
{
    const QString found = KeyScan::findBios(keyMountPath());
    if (found.isEmpty())
        return false;
    // Stored only on a find; an empty result leaves the previous path untouched.
    // on_pushButton_5_clicked later runs this path.
    biosPath = found;
    return true;
}

bool USBForm::checkDriver()
{
    const QString found = KeyScan::findDriver(keyMountPath(), rotazione);
    if (found.isEmpty())
        return false;
    driverPath = found;
    return true;
}

// ---- keys coming and going on the PC types ------------------------------------------------

void USBForm::showModifiedDirectory(QString path)
{
    const KeyScan::KeyChange change = KeyScan::keyChange(path);
    if (change.kind == KeyScan::KeyChange::Removed) {
        qCDebug(vmLauncher) << "Chiave tolta";
        SignalFile::write(12);
        keyFolderSeen = false;
        CloseUSBRemove();
        const QString key = fKey.get();
        // Filled by the insertion branch; while it is empty there is nothing to unmount. The
        // command is started detached, so the steps below do not wait for it.
        if (!key.isEmpty())
            CommandRunner::instance()->startDetached(QStringLiteral("umount"), {key});
        if (pidP == -1) {
            // The start-up key menu was on screen: the front end starts now.
            pressKey = false;
            startVista();
        }
    } else if (change.kind == KeyScan::KeyChange::Inserted) {
        // Remembered before anything else because the removal branch needs the path for its
        // umount.
        fKey.set(change.keyPath);
        qCDebug(vmLauncher) << "Chiave inserita";
        writeLog(QStringLiteral("INVIO SIGNAL 11"));
        SignalFile::write(11);
        checkUsbOk();
    }
}

// Not reached by any signal of the system; kept for a device watcher that may call them.
void USBForm::usbInsert(QString device)
{
    Q_UNUSED(device);
    keyFound = false;
    // Starting a QTimer that is already running begins its interval again, so a burst of calls is
    // put off until 2000 ms after the last one.
    timerCheckUSB->start(kCheckUsbDelayMs);
}

void USBForm::checkUSB()
{
    // A QTimer repeats unless it is single-shot; stopping it gives one check per arming.
    timerCheckUSB->stop();
    CommandRunner *runner = CommandRunner::instance();
    const CommandResult listing = runner->run(QStringLiteral("ls"), {QStringLiteral("/dev")}, 30000);
    // Accepts a disk name with exactly one digit: sdb1 matches, sdb and sdb10 do not. Plain sda is
    // let through separately in the loop.
    static const QRegularExpression disk(QStringLiteral("^sd[a-z]+[0-9]$"));
    QString device;
    for (const QString &line : QString::fromLocal8Bit(listing.output).split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        // There is no break, so the last match wins. With sda, sda1 and sdb1 listed in that order,
        // sdb1 is mounted; with sda alone, sda itself is.
        if (line == QLatin1String("sda") || disk.match(line).hasMatch())
            device = line;
    }
    keyFound = !device.isEmpty();
    if (keyFound) {
        runner->run(QStringLiteral("mount"), {QStringLiteral("/dev/") + device, QStringLiteral("/media")}, 30000);
        // Before the front end's first start the key is only mounted, and no update form is opened
        // from here.
        if (frontEndStarted)
            checkUsbOk();
        return;
    }
    // Reached only when no disk name matched. What follows the unmount depends on the machine
    // type.
    runner->run(QStringLiteral("umount"), {QStringLiteral("/media/")}, 30000);
    switch (rotazione) {
    case 9:
        if (autoPackageStarted) {
            // The key with the automatic package was pulled: restart into the new programs.
            ui->label_2->setText(QStringLiteral("RESTART WAIT"));
            LauncherWait::pause(500);
            QString error;
            if (SelfUpdateScript::install(false, &error))
                SelfUpdateScript::start(false);
            else
                writeLog(QStringLiteral("RESTART ERROR ") + error);
        }
        break;
    case 0:
    case 1:
        break; // the JQV7104 panels close their form on the key folder's change
    default:
        closeKeyForm();
        break;
    }
}

// ---- the start-up key menu -----------------------------------------------------------------

void USBForm::on_pushButton_clicked()
{
    CommandRunner::instance()->run(QStringLiteral("umount"), {QStringLiteral("/media/")}, 30000);
    pressKey = true;
    startVista();
}

// Also called directly by checkUpdate and by the program list's callback. Each caller sets
// packagePath first, since the package is taken from the member and not from an argument.
void USBForm::on_pushButton_2_clicked()
{
    UpdatePackage::install(packagePath, rotazione, archivePassword.toUtf8(), archivePassword2.toUtf8(),
                           keyJobReport(ui->label_2));
}

void USBForm::on_pushButton_4_clicked()
{
    ServiceToolRun::runDriver(driverPath, toolWindow());
}

void USBForm::on_pushButton_5_clicked()
{
    ServiceToolRun::runBios(biosPath, toolWindow());
}

void USBForm::on_listWidget_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // The callback hands over a package path instead of installing it: the path is stored, then
    // the same install as the button's runs. Progress moves with it, from label to label_2.
    FrontEndInstall::installTapped(item->text(), programPaths, keyJobReport(ui->label),
                                   [this](const QString &package) {
                                       packagePath = package;
                                       on_pushButton_2_clicked();
                                   });
}

void USBForm::on_listWidget_2_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // The tapped text is passed with the paths of the last checkUpdateAuto scan, and the PC or ARM
    // distinction is made from rotazione at the time of the tap.
    LauncherSelfUpdate::run(item->text(), launcherPaths, isPcType(rotazione), keyJobReport(ui->label_2));
}

void USBForm::on_listWidget_3_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    remoteMode = RemoteConfig::installTapped(item->text(), cfgPaths, remoteMode, keyJobReport(ui->label_2));
}
