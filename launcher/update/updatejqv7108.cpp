#include "updatejqv7108.h"

#include "archivepassword.h"
#include "boardjobengine.h"
#include "clock.h"
#include "commandrunner.h"
#include "frontendinstall.h"
#include "launcherglobals.h"
#include "locations.h"
#include "neighbourcalls.h"
#include "reportexport.h"
#include "signalfile.h"
#include "updatearmformwidgets.h"
#include "updateformengine.h"
#include "updatejqv7108ui.h"
#include "updatepackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QTimer>

namespace {

const QString kRed = QStringLiteral("color:red");
const QString kBlack = QStringLiteral("color:black");
const QString kLime = QStringLiteral("color:lime");

UpdateFormWidgets formWidgets(QWidget *form, Ui_UpdateJQV7108 *ui)
{
    UpdateFormWidgets w = armFormWidgets(form, ui);
    // The list buttons are only enabled or disabled here (the engine would hide them).
    w.rows[UpdateFormWidgets::Prm] = {ui->label_7, nullptr, ui->pushButton_28, "Found PRM of Update",
                                      "No Found PRM of Update"};
    w.rows[UpdateFormWidgets::Ums] = {ui->label_12, nullptr, ui->pushButton_11, "Found UMS of Update",
                                      "No Found UMS of Update"};
    return w;
}

const char kSpinStyle[] = "QSpinBox::up-button{width: 35px;height:35px} QSpinBox::down-button{width: 35px;height:35px}";

} // namespace

UpdateJQV7108::UpdateJQV7108(QWidget *parent)
    : ui(new Ui_UpdateJQV7108)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7108"));
    ui->setupUi(this);
    setCostanti();
    attach(parent, formWidgets(this, ui));
    // From here on the front end stays down once a job or an install has stopped it.
    upJqvKey = true;
    ui->listWidget->hide();
    ui->widget->hide();
    ui->label->show();
    ui->widget_3->hide();

    const QString identity = identityLines();
    const int cut = identity.indexOf(QLatin1Char('\n'));
    m_versionText = identity.left(cut);
    m_identityLine = identity.mid(cut + 1);

    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &UpdateJQV7108::readDataOra);
    m_clockTimer->start(1000);

    ui->listWidget->setStyleSheet(QStringLiteral("QScrollBar:vertical{width : 20px;} "));
    ui->widget_2->hide();
    for (QSpinBox *spin : {ui->spinBox, ui->spinBox_2, ui->spinBox_3, ui->spinBox_4, ui->spinBox_5, ui->spinBox_6})
        spin->setStyleSheet(QLatin1String(kSpinStyle));
    ui->pushButton_22->hide();
    ui->pushButton_21->hide();
    ui->pushButton_31->hide();
    ui->pushButton_31->setEnabled(false);
    ui->pushButton_10->hide();

    connect(ui->listWidget, &QListWidget::itemClicked, this, &UpdateJQV7108::itemClick);
    createBoardJobs();
    showMessage(QString());
    checkUP();
}

UpdateJQV7108::~UpdateJQV7108()
{
    delete ui;
}

void UpdateJQV7108::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7108();
    if (ui->label)
        ui->label->clear();
}

int UpdateJQV7108::getRotazione() const
{
    QFile file(Locations::zelvo() + QStringLiteral("/rotazione.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 270;
    return QString::fromLatin1(file.readLine(16)).trimmed().toInt();
}

void UpdateJQV7108::showMessage(const QString &text, const QString &style)
{
    ui->label->setText(text);
    if (!style.isEmpty())
        ui->label->setStyleSheet(style);
}

void UpdateJQV7108::letEventsRun()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
}

// ---- board jobs -------------------------------------------------------------------------------

void UpdateJQV7108::createBoardJobs()
{
    using Button = BoardJobUi::Button;
    BoardJobUi jobs;
    jobs.status = [this](const QString &text, const QString &style) { showMessage(text, style); };
    jobs.buttonStyle = [this](Button b, const QString &style) {
        // The write rows' Update buttons keep the colour their own press gave them.
        QPushButton *button = b == Button::PrmRead     ? ui->pushButton_7
                              : b == Button::AuditRead  ? ui->pushButton_30
                              : b == Button::AuditReset ? ui->pushButton_31
                                                        : nullptr;
        UpdateFormEngine::setButtonColour(button, style.trimmed());
    };
    jobs.showButton = [this](Button b, bool shown) {
        if (b != Button::AuditReset)
            return;
        ui->pushButton_31->setVisible(shown);
        ui->pushButton_31->setEnabled(shown);
    };
    jobs.setEnabled = [this](bool on) { setEnabled(on); };
    jobs.eventPass = [this] { letEventsRun(); };
    jobs.keyScan = [this](bool full) {
        // A read job's file is listed by the next full scan; the audit read does not scan.
        if (full)
            st.themeCount = 0;
        if (m_jobs->serialJob != BoardJobEngine::AuditRead)
            checkUP();
    };
    jobs.versionLabel = [this](const QString &text) { m_identityLine = text; };
    jobs.keyRoot = [this] { return Locations::path(m_profile.keyMount); };
    m_jobs = new BoardJobEngine(BoardJobProfile::jqv7108(), jobs, this);
    BoardJobTiming timing;
    timing.handBackMs = 2000; // this line's adapter gets two seconds after the port closes
    m_jobs->setTiming(timing);
}

void UpdateJQV7108::setBoardJobTiming(const BoardJobTiming &timing)
{
    m_jobs->setTiming(timing);
}

void UpdateJQV7108::newConn() { m_jobs->newConn(); }
void UpdateJQV7108::responceSerial(QString text) { m_jobs->responceSerial(text); }
void UpdateJQV7108::closeSerial()
{
    // The form's close: the running job (a search too) ends here, then the port goes back.
    m_jobs->cancel();
    m_jobs->closeSerial();
}

void UpdateJQV7108::on_pushButton_7_clicked() { m_jobs->startPrmRead(); }
void UpdateJQV7108::on_pushButton_30_clicked() { m_jobs->startAuditRead(); }
void UpdateJQV7108::on_pushButton_31_clicked() { m_jobs->startAuditReset(); }

void UpdateJQV7108::on_pushButton_28_clicked()
{
    UpdateFormEngine::setButtonColour(ui->pushButton_28, kBlack);
    ui->listWidget->hide();
    m_jobs->probeRetries = 0;
    st.listMode = UpdateFormWidgets::Prm;
    if (!st.prmChosen) {
        showNames(ui->listWidget, st.prmFiles);
        return;
    }
    m_jobs->prmRestarts = 0;
    importPRM(st.selectedName);
}

void UpdateJQV7108::on_pushButton_11_clicked()
{
    UpdateFormEngine::setButtonColour(ui->pushButton_11, kBlack);
    ui->listWidget->hide();
    m_jobs->probeRetries = 0;
    st.listMode = UpdateFormWidgets::Ums;
    if (!st.umsChosen) {
        showNames(ui->listWidget, st.umsFiles);
        return;
    }
    m_jobs->umsRestarts = 0;
    importUMS(st.selectedName);
}

void UpdateJQV7108::importPRM(const QString &name)
{
    setEnabled(false);
    m_jobs->importPRM(st.selectedPath, name);
}

void UpdateJQV7108::importUMS(const QString &name)
{
    setEnabled(false);
    m_jobs->importUMS(st.selectedPath, name);
}

// ---- key scan and lists -----------------------------------------------------------------------

void UpdateJQV7108::checkUP()
{
    ui->label_9->setText(m_versionText + QLatin1Char('\n') + m_identityLine);
    ui->label_9->show();
    const bool full = st.themeCount == 0 && QFileInfo(Locations::path(m_profile.keyMount)).isDir();
    m_engine->checkUP();
    if (!full)
        return;
    ui->pushButton_23->setEnabled(!st.themeFiles.isEmpty());
    ui->pushButton_25->setEnabled(!st.softwareFiles.isEmpty());
    ui->pushButton_24->setEnabled(!st.prmFiles.isEmpty());
    ui->pushButton_27->setEnabled(!st.umsFiles.isEmpty());
}

void UpdateJQV7108::on_pushButton_21_clicked() { checkUP(); }
void UpdateJQV7108::on_pushButton_23_clicked() { m_engine->listRow(UpdateFormWidgets::Theme); }
void UpdateJQV7108::on_pushButton_25_clicked() { m_engine->listRow(UpdateFormWidgets::Software); }
void UpdateJQV7108::on_pushButton_24_clicked() { m_engine->listRow(UpdateFormWidgets::Prm); }
void UpdateJQV7108::on_pushButton_27_clicked() { m_engine->listRow(UpdateFormWidgets::Ums); }
void UpdateJQV7108::itemClick(QListWidgetItem *item) { m_engine->itemClick(item); }

// ---- theme archive ------------------------------------------------------------------------------

void UpdateJQV7108::on_pushButton_2_clicked() { m_engine->installThemeButton(); }

void UpdateJQV7108::on_pushButton_20_clicked()
{
    m_engine->exportTheme();
    // The key is scanned in full after every export, whatever its outcome.
    st.themeCount = 0;
    checkUP();
}

// ---- programs and update packages ---------------------------------------------------------------

void UpdateJQV7108::on_pushButton_8_clicked()
{
    if (st.softwareCount < 1)
        return;
    st.listMode = UpdateFormWidgets::Software;
    if (st.softwareChosen) {
        upDateJQV();
        return;
    }
    showNames(ui->listWidget, st.softwareFiles);
}

void UpdateJQV7108::upDateJQV()
{
    setEnabled(false);
    if (FrontEndInstall::isPackageName(QFileInfo(st.selectedPath).fileName())) {
        updateAll(st.selectedPath);
        return;
    }
    // Once the front end was stopped the form stays disabled, whatever the outcome: the
    // launcher closes it when the key is pulled and then starts the front end that is
    // installed. A refused file stopped nothing: the technician goes on.
    setEnabled(!m_engine->upDateJQV());
}

void UpdateJQV7108::updateAll(const QString &path)
{
    KeyJobReport report;
    report.log = [this](const QString &text) { m_engine->logInstall(text); };
    report.status = [this](const QString &text) { showMessage(text); };
    report.pause = [this](int) { letEventsRun(); };
    const QByteArray password = UpdateFormEngine::packagePassword();
    // The package is checked, extracted and moved in whole, and "updateGuardian_arm" is written
    // (by temporary file and rename, runnable by root only) before it is started.
    switch (UpdatePackage::install(path, kMachineType, password, password + "_2", report)) {
    case UpdatePackage::Outcome::ScriptStarted:
        ui->label_9->setText(QStringLiteral("RESTART ... WAIT"));
        return; // the machine restarts; the form stays disabled
    case UpdatePackage::Outcome::Refused:
        showMessage(QStringLiteral("UPDATE ALL ERROR FILE"));
        break;
    case UpdatePackage::Outcome::Failed:
    case UpdatePackage::Outcome::WaitForRestart:
        showMessage(QStringLiteral("UPDATE ALL ERROR"));
        break;
    }
    setEnabled(true);
}

// ---- clock --------------------------------------------------------------------------------------

void UpdateJQV7108::readDataOra() { m_engine->readDataOra(); }
void UpdateJQV7108::writeDataOra() { m_engine->writeDataOra(); }
void UpdateJQV7108::on_spinBox_valueChanged(int) { writeDataOra(); }
void UpdateJQV7108::on_spinBox_2_valueChanged(int) { writeDataOra(); }
void UpdateJQV7108::on_spinBox_3_valueChanged(int) { writeDataOra(); }
void UpdateJQV7108::on_spinBox_4_valueChanged(int) { writeDataOra(); }
void UpdateJQV7108::on_spinBox_5_valueChanged(int) { writeDataOra(); }
void UpdateJQV7108::on_spinBox_6_valueChanged(int) { writeDataOra(); }

void UpdateJQV7108::on_pushButton_22_clicked()
{
    ui->widget_2->show();
    ui->widget_2->raise();
}

void UpdateJQV7108::on_pushButton_3_clicked() { ui->widget_2->hide(); }
void UpdateJQV7108::on_pushButton_4_clicked() { m_engine->writeHardwareClock(); }

// ---- restart ------------------------------------------------------------------------------------

void UpdateJQV7108::on_pushButton_26_pressed() { openPopupReboot(); }
// The restart question opens on the press; releasing the button leaves it open.
void UpdateJQV7108::on_pushButton_26_released() {}

void UpdateJQV7108::openPopupReboot()
{
    ui->label_3->setText(QStringLiteral("RESTART SYSTEM ?"));
    ui->widget_3->setGeometry(0, 0, 1280, 800);
    ui->widget_3->show();
    ui->widget_3->raise();
}

void UpdateJQV7108::on_pushButton_5_clicked() { ui->widget_3->hide(); }
void UpdateJQV7108::on_pushButton_6_clicked() { reboot(); }

void UpdateJQV7108::reboot()
{
    ui->label_3->setText(QStringLiteral("RESTART ... WAIT"));
    CommandRunner::instance()->startDetached(QStringLiteral("reboot"), {});
}

// ---- reports ------------------------------------------------------------------------------------

void UpdateJQV7108::on_pushButton_9_clicked()
{
    ui->pushButton_10->hide();
    showMessage(QString());
    UpdateFormEngine::setButtonColour(ui->pushButton_9, kBlack);
    letEventsRun();
    const QString key = Locations::path(m_profile.keyMount);
    ui->label->setStyleSheet(kRed);
    switch (ReportExport::exportMilkWash(key, Clock::now())) {
    case ReportExport::Result::Copied:
        showMessage(QStringLiteral("COPY OK"));
        UpdateFormEngine::setButtonColour(ui->pushButton_9, kLime);
        letEventsRun();
        ui->pushButton_10->show();
        return;
    case ReportExport::Result::Missing:
        showMessage(QStringLiteral("No Report Wash Milk "));
        break;
    case ReportExport::Result::Removed:
    case ReportExport::Result::Failed:
        showMessage(QStringLiteral("COPY ERROR "));
        break;
    }
    UpdateFormEngine::setButtonColour(ui->pushButton_9, kBlack);
    letEventsRun();
}

void UpdateJQV7108::on_pushButton_10_clicked()
{
    switch (ReportExport::resetMilkWash()) {
    case ReportExport::Result::Removed:
        showMessage(QStringLiteral("RESET OK"));
        UpdateFormEngine::setButtonColour(ui->pushButton_9, kLime);
        break;
    case ReportExport::Result::Missing:
        showMessage(QStringLiteral("No Report Wash Milk "));
        UpdateFormEngine::setButtonColour(ui->pushButton_9, kBlack);
        break;
    case ReportExport::Result::Copied:
    case ReportExport::Result::Failed:
        showMessage(QStringLiteral("RESET ERROR "));
        UpdateFormEngine::setButtonColour(ui->pushButton_9, kBlack);
        break;
    }
    letEventsRun();
}

void UpdateJQV7108::on_pushButton_32_clicked()
{
    UpdateFormEngine::setButtonColour(ui->pushButton_32, kBlack);
    letEventsRun();
    const QString key = Locations::path(m_profile.keyMount);
    ui->label->setStyleSheet(kRed);
    switch (ReportExport::exportTemperatureLog(key, Clock::now())) {
    case ReportExport::Result::Copied:
        showMessage(QStringLiteral("COPY OK"));
        UpdateFormEngine::setButtonColour(ui->pushButton_32, kLime);
        break;
    case ReportExport::Result::Missing:
        showMessage(QStringLiteral("No LOG "));
        UpdateFormEngine::setButtonColour(ui->pushButton_32, kBlack);
        break;
    case ReportExport::Result::Removed:
    case ReportExport::Result::Failed:
        showMessage(QStringLiteral("COPY ERROR "));
        UpdateFormEngine::setButtonColour(ui->pushButton_32, kBlack);
        break;
    }
    letEventsRun();
}

// ---- close --------------------------------------------------------------------------------------

void UpdateJQV7108::on_pushButton_clicked()
{
    // A parameter or user-settings write already on the board is never cut half way: the
    // form closes once it has ended.
    if (m_jobs->closeWhenDone([this] { on_pushButton_clicked(); }))
        return;
    showMessage(QStringLiteral("LOAD JQV7108..."));
    letEventsRun();
    upJqvKey = false;
    // The key is only unmounted: nothing on it or in its mount folder is deleted.
    const QString key = Locations::path(m_profile.keyMount);
    CommandRunner *runner = CommandRunner::instance();
    if (runner->run(QStringLiteral("umount"), {key}).exitCode != 0)
        runner->startDetached(QStringLiteral("umount"), {key});
    SignalFile::write(m_profile.closeCode);
    // The port goes back to the front end: 41 follows the 2.
    closeSerial();
    if (view)
        view->hide();
    hide();
}

void UpdateJQV7108::closeUSB()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7108::closeUSB"));
    on_pushButton_clicked();
}
