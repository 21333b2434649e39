#include "updatejqv7105.h"

#include "clock.h"
#include "commandrunner.h"
#include "keymountcleaner.h"
#include "launcherglobals.h"
#include "locations.h"
#include "mounttable.h"
#include "neighbourcalls.h"
#include "signalfile.h"
#include "updatearmformwidgets.h"
#include "updateformengine.h"
#include "updatejqv7105ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLoggingCategory>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcUpdateForm)

namespace {

constexpr int kUnmountTries = 3;
constexpr qint64 kLineLimit = 4096;
// A close asked for during a video copy looks again this often.
constexpr int kCloseRetryMs = 1000;

UpdateFormWidgets formWidgets(QWidget *form, Ui_UpdateJQV7105 *ui)
{
    UpdateFormWidgets w = armFormWidgets(form, ui);
    w.videoLabel = ui->label_7;
    w.videoButton = ui->pushButton_7;
    return w;
}

const char kSpinStyle[] = "QSpinBox::up-button{width: 35px;height:35px} QSpinBox::down-button{width: 35px;height:35px}";

// The version of the panel's card: the second field of the boot script's "#version" line.
QString cardVersion()
{
    QString version = QStringLiteral("SD 0.0.0.0");
    QFile script(Locations::path(QStringLiteral("/etc/rcS.d/S99StartUpZelvo.sh")));
    if (!QFileInfo(script.fileName()).isFile() || !script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcUpdateForm) << "Errore versione SD";
        return version;
    }
    const QString first = QString::fromUtf8(script.readLine(kLineLimit)).remove(QLatin1Char('\n'));
    if (first.startsWith(QLatin1String("#version"))) {
        const QStringList fields = first.split(QLatin1Char(';'));
        if (fields.size() > 1)
            version = fields.at(1);
    }
    return version;
}

} // namespace

UpdateJQV7105::UpdateJQV7105(QWidget *parent)
    : ui(new Ui_UpdateJQV7105)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7105"));
    ui->setupUi(this);
    setCostanti();
    attach(parent, formWidgets(this, ui));

    st.themeCount = st.softwareCount = st.videoCount = st.listMode = 0;
    ui->listWidget->hide();
    ui->widget->hide();
    ui->label->show();
    readIdentity();
    versionText += QLatin1Char(' ') + cardVersion();

    timerClock = new QTimer(this);
    connect(timerClock, &QTimer::timeout, this, &UpdateJQV7105::readDataOra);
    timerClock->start(1000);
    timerReboot = new QTimer(this);
    timerReboot->setSingleShot(true);
    connect(timerReboot, &QTimer::timeout, this, &UpdateJQV7105::reboot);
    timerClose = new QTimer(this);
    timerClose->setSingleShot(true);
    connect(timerClose, &QTimer::timeout, this, &UpdateJQV7105::on_pushButton_clicked);

    ui->listWidget->setStyleSheet(QStringLiteral("QScrollBar:vertical{width : 20px;} "));
    ui->widget_2->hide();
    ui->pushButton_21->hide();
    for (QSpinBox *spin : {ui->spinBox, ui->spinBox_2, ui->spinBox_3, ui->spinBox_4, ui->spinBox_5, ui->spinBox_6})
        spin->setStyleSheet(QLatin1String(kSpinStyle));
    ui->pushButton_27->hide();
    view->show();

    connect(ui->listWidget, &QListWidget::itemClicked, this, &UpdateJQV7105::itemClick);
    m_engine->chainVideoCopy(this);

    // The front end stays down until the form closes.
    upJqvKey = true;
    CommandRunner::instance()->run(QStringLiteral("killall"), {QStringLiteral("JQVMORVANE")});
    readDataOra();
    checkUP();
    qCDebug(lcUpdateForm).noquote() << "Start " + Clock::now().toString(QStringLiteral("hh:mm:ss.zzz"));
    timerClose->start(m_inactivity);
}

UpdateJQV7105::~UpdateJQV7105()
{
    delete ui;
}

void UpdateJQV7105::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7105();
}

void UpdateJQV7105::setInactivityInterval(int milliseconds)
{
    m_inactivity = milliseconds;
    if (timerClose->isActive())
        timerClose->start(m_inactivity);
}

void UpdateJQV7105::setRebootHold(int milliseconds) { m_rebootHold = milliseconds; }
void UpdateJQV7105::setUnmountPause(int milliseconds) { m_unmountPause = milliseconds; }

void UpdateJQV7105::restartCloseTimer()
{
    timerClose->stop();
    timerClose->start(m_inactivity);
}

void UpdateJQV7105::readIdentity()
{
    identityLine.clear();
    versionText.clear();
    const QString path = Locations::zelvo() + QStringLiteral("/applicazione.txt");
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString first = QString::fromUtf8(file.readLine(kLineLimit)).remove(QLatin1Char('\n'));
    const QStringList fields = first.split(QLatin1Char(';'));
    versionText = fields.value(0) + QStringLiteral(" vers. ") + fields.value(1);
    identityLine = QString::fromUtf8(file.readLine(kLineLimit)).remove(QLatin1Char('\n'));
}

// ---- key scan and lists ----

void UpdateJQV7105::checkUP()
{
    ui->label_9->setText(versionText + QLatin1Char('\n') + identityLine);
    ui->label_9->show();
    setEnabled(false);
    m_engine->checkUPActingAtOnce();
    setEnabled(true);
}

void UpdateJQV7105::on_pushButton_21_clicked()
{
    checkUP();
    restartCloseTimer();
}

void UpdateJQV7105::on_pushButton_23_clicked()
{
    if (!busy)
        m_engine->listRow(UpdateFormWidgets::Theme);
    restartCloseTimer();
}

void UpdateJQV7105::on_pushButton_25_clicked()
{
    m_engine->listRow(UpdateFormWidgets::Software);
    restartCloseTimer();
}

void UpdateJQV7105::on_pushButton_24_clicked()
{
    // The videos are only shown: the list kind stays what it was.
    showNames(ui->listWidget, st.videoFiles);
    restartCloseTimer();
}

void UpdateJQV7105::itemClick(QListWidgetItem *item)
{
    if (!busy)
        m_engine->itemClick(item);
    restartCloseTimer();
}

// ---- theme archive ----

void UpdateJQV7105::on_pushButton_2_clicked()
{
    if (!busy) {
        // Held through the whole install: the close and a second archive job wait.
        busy = true;
        m_engine->installThemeButton();
        busy = false;
    }
    restartCloseTimer();
}

void UpdateJQV7105::extractQMZ()
{
    if (busy)
        return;
    busy = true;
    m_engine->extractQMZ();
    busy = false;
}

void UpdateJQV7105::on_pushButton_20_clicked()
{
    if (!busy) {
        busy = true;
        m_engine->exportTheme();
        // An archive just written onto the key is listed by a fresh scan, whatever the outcome.
        st.themeCount = 0;
        checkUP();
        busy = false;
    }
    restartCloseTimer();
}

// ---- programs ----

void UpdateJQV7105::on_pushButton_8_clicked()
{
    m_engine->listOrInstallSoftware();
    restartCloseTimer();
}

void UpdateJQV7105::upDateJQV() { m_engine->upDateJQV(); }

// ---- videos ----

void UpdateJQV7105::on_pushButton_7_clicked()
{
    if (m_engine->videoButton())
        QTimer::singleShot(0, this, &UpdateJQV7105::slotCopyFile);
    restartCloseTimer();
}

void UpdateJQV7105::slotCopyFile() { m_engine->copyNextVideo(); }
void UpdateJQV7105::stopCopy() { m_engine->endVideoCopy(); }

// ---- clock ----

void UpdateJQV7105::readDataOra() { m_engine->readDataOra(); }
void UpdateJQV7105::writeDataOra() { m_engine->writeDataOra(); }
void UpdateJQV7105::on_spinBox_valueChanged(int) { writeDataOra(); }
void UpdateJQV7105::on_spinBox_2_valueChanged(int) { writeDataOra(); }
void UpdateJQV7105::on_spinBox_3_valueChanged(int) { writeDataOra(); }
void UpdateJQV7105::on_spinBox_4_valueChanged(int) { writeDataOra(); }
void UpdateJQV7105::on_spinBox_5_valueChanged(int) { writeDataOra(); }
void UpdateJQV7105::on_spinBox_6_valueChanged(int) { writeDataOra(); }

void UpdateJQV7105::on_pushButton_22_clicked()
{
    ui->widget_2->show();
    ui->widget_2->raise();
    restartCloseTimer();
}

void UpdateJQV7105::on_pushButton_3_clicked()
{
    ui->widget_2->hide();
    restartCloseTimer();
}

void UpdateJQV7105::on_pushButton_4_clicked()
{
    m_engine->writeHardwareClock();
    restartCloseTimer();
}

// ---- restart ----

void UpdateJQV7105::on_pushButton_26_pressed()
{
    if (!timerReboot->isActive())
        timerReboot->start(m_rebootHold);
}

void UpdateJQV7105::on_pushButton_26_released() { timerReboot->stop(); }

void UpdateJQV7105::reboot()
{
    CommandRunner::instance()->startDetached(QStringLiteral("reboot"), {});
}

// ---- unmount and close ----

int UpdateJQV7105::umountKey()
{
    const QString key = Locations::path(m_profile.keyMount);
    const CommandResult result =
        CommandRunner::instance()->run(QStringLiteral("umount"), {QStringLiteral("-f"), key + QLatin1Char('/')});
    // The kernel's mount table says whether the key is gone, not the text of `mount`.
    if (!MountTable::mountedAtOrBelow(key))
        return 0;
    return result.exitCode > 0 ? result.exitCode : 1;
}

bool UpdateJQV7105::checkUSBon() const
{
    return MountTable::mountedAtOrBelow(Locations::path(m_profile.keyMount));
}

void UpdateJQV7105::closeUSB()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7105::closeUSB"));
    on_pushButton_clicked();
}

void UpdateJQV7105::on_pushButton_clicked()
{
    // An export, an install or a video copy in progress keeps the form (unmounting the key
    // would cut it); the time-out comes round again.
    if (busy || m_engine->copyingVideos()) {
        // The close already waited its time: it comes back soon after a copy, which ends by
        // itself (done, or failed once its key is gone).
        if (!timerClose->isActive())
            timerClose->start(m_engine->copyingVideos() ? qMin(m_inactivity, kCloseRetryMs) : m_inactivity);
        return;
    }
    if (m_unmountTries > 0)
        return; // a close is already trying
    timerClose->stop();
    // No button reaches an archive job between two tries.
    setEnabled(false);
    tryUnmount();
}

void UpdateJQV7105::tryUnmount()
{
    ++m_unmountTries;
    if (umountKey() == 0) {
        m_unmountTries = 0;
        setEnabled(true);
        ui->label->setText(QStringLiteral("Open JQV7105"));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
        exitForm(m_profile.closeCode);
        return;
    }
    if (m_unmountTries < kUnmountTries) {
        QTimer::singleShot(m_unmountPause, this, &UpdateJQV7105::tryUnmount);
        return;
    }
    m_unmountTries = 0;
    setEnabled(true);
    qCDebug(lcUpdateForm) << "NON RIESCO A SMONTARE KEY";
    ui->pushButton_27->show();
    ui->pushButton_27->raise();
}

void UpdateJQV7105::on_pushButton_27_clicked()
{
    // The key may still be mounted here: only empty folders of an unmounted key folder go.
    const KeyMountCleaner::Outcome outcome = KeyMountCleaner::clearMountFolder(Locations::path(m_profile.keyMount));
    for (const QString &kept : outcome.kept)
        qCDebug(lcUpdateForm).noquote() << "resta:" << kept;
    QDir().mkpath(Locations::path(m_profile.keyMount));
    upJqvKey = false;
    if (SignalFile::write(m_profile.closeCode)) {
        if (view)
            view->hide();
        hide();
        return;
    }
    restartCloseTimer();
}
