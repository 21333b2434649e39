#include "updatejqv7104.h"

#include "commandrunner.h"
#include "launcherglobals.h"
#include "launcherwait.h"
#include "locations.h"
#include "neighbourcalls.h"
#include "signalfile.h"
#include "themearchive.h"
#include "touchtest.h"
#include "updatejqv7104ui.h"
#include "boardjobengine.h"
#include "updateboardjobs.h"
#include "updateformengine.h"

#include <QFileInfo>
#include <QGraphicsView>
#include <QQuickItem>
#include <QTimer>

namespace {

const char kSpinStyle[] = "QSpinBox::up-button{width: 70px;height:70px} QSpinBox::down-button{width: 70px;height:70px}";

} // namespace

UpdateJQV7104::UpdateJQV7104(QWidget *parent)
    : ui(new Ui_UpdateJQV7104)
{
    // Noted, so the launcher's opening and crash-loop repair can be followed end to end.
    NeighbourCalls::note(QStringLiteral("UpdateJQV7104"));
    ui->setupUi(this);
    setCostanti();
    ui->pushButton_21->hide();
    attach(parent, ui->formWidgets(this));
    hideAll();
    m_engine->readVersionText();

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &UpdateJQV7104::readDataOra);

    ui->listWidget->setStyleSheet(QStringLiteral("QScrollBar:vertical{width : 40px;} "));
    for (QSpinBox *spin : {ui->spinBox, ui->spinBox_2, ui->spinBox_3, ui->spinBox_4, ui->spinBox_5, ui->spinBox_6})
        spin->setStyleSheet(QLatin1String(kSpinStyle));
    ui->pushButton_24->hide();
    // Nothing is chosen before the first scan: no Update button acts yet.
    for (QPushButton *b : {ui->pushButton_2, ui->pushButton_4, ui->pushButton_7, ui->pushButton_8,
                           ui->pushButton_11, ui->pushButton_12})
        b->setEnabled(false);
    ui->pushButton_26->hide();
    ui->pushButton_28->hide();

    connect(ui->listWidget, &QListWidget::itemClicked, this, &UpdateJQV7104::itemClick);
    m_engine->chainVideoCopy(this);

    if (m_profile.hasWaterLogs
        && (QFileInfo::exists(Locations::logDir() + QStringLiteral("/Sanificazione.csv"))
            || QFileInfo::exists(Locations::logDir() + QStringLiteral("/Lavaggi.csv"))))
        ui->pushButton_34->show();
    ui->pushButton_14->setVisible(m_profile.hasClearUsb);

    m_boardJobs = new UpdateBoardJobs(BoardJobProfile::jqv7104(), m_engine, st, ui->boardJobButtons(this), this);
    m_engine->setBoardJobs(m_boardJobs);

    m_touch = new TouchTest(this);

    // The first key scan, 2000 ms after the form is first shown; the form waits disabled.
    m_startTimer = new QTimer(this);
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(2000);
    connect(m_startTimer, &QTimer::timeout, this, &UpdateJQV7104::checkUpTime);
    setEnabled(false);
}

UpdateJQV7104::~UpdateJQV7104()
{
    delete m_touch;
    m_touch = nullptr;
    delete ui;
}

void UpdateJQV7104::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7104();
}

void UpdateJQV7104::hideAll()
{
    ui->label_2->hide();
    ui->listWidget->hide();
    ui->widget->hide();
    ui->widget_3->hide();
    ui->label->show();
    ui->pushButton_13->hide();
    ui->pushButton_31->hide();
    ui->pushButton_34->hide();
    ui->pushButton_35->hide();
    ui->widget_2->hide();
}

void UpdateJQV7104::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!view || !m_engine || !m_startTimer)
        return;
    if (visible) {
        if (!view->isVisible()) {
            view->show();
            view->raise();
            view->setGeometry(0, 0, m_profile.size.width(), m_profile.size.height());
        }
        readDataOra();
        m_clockTimer->start();
        if (!m_firstScanDone && !m_startTimer->isActive())
            m_startTimer->start();
    } else {
        view->hide();
        m_clockTimer->stop();
        m_startTimer->stop();
    }
}

void UpdateJQV7104::checkUpTime()
{
    m_startTimer->stop();
    m_firstScanDone = true;
    checkUP();
    setEnabled(true);
}

void UpdateJQV7104::checkUP()
{
    m_engine->checkUP();
}

void UpdateJQV7104::writeLog(QString text)
{
    m_engine->writeLog(text);
}

void UpdateJQV7104::backUpQMZExt()
{
    ThemeArchive::backUpQMZExt(m_profile.theme.folders, [this]() { closeMe(); });
}

void UpdateJQV7104::copyFileQMZExt()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7104::copyFileQMZExt"));
    ThemeArchive::copyFileQMZExt(m_profile.theme.folders, [this]() { closeMe(); });
}

void UpdateJQV7104::closeMe()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7104::closeMe"));
    onFtp = false;
    m_boardJobs->closeLink();
    LauncherWait::pause(1000);
    setEnabled(true);
    CommandRunner::instance()->startDetached(QStringLiteral("killall"), {QStringLiteral("onboard")});
    emit stopTimerQml();
    if (view)
        view->hide();
    hide();
}

// ---- close and hand-over ----

void UpdateJQV7104::on_pushButton_clicked()
{
    SignalFile::write(m_profile.closeCode);
    upJqvKey = false;
    usbOpen = false;
    onFtp = false;
    emit stopTimerQml();
    if (view)
        view->hide();
    hide();
}

void UpdateJQV7104::on_pushButton_32_clicked()
{
    SignalFile::write(m_profile.handOverCode);
    upJqvKey = false;
    usbOpen = false;
    onFtp = false;
}

// ---- file rows and list ----

void UpdateJQV7104::on_pushButton_23_clicked() { m_engine->listRow(1); }
void UpdateJQV7104::on_pushButton_25_clicked() { m_engine->listRow(2); }
void UpdateJQV7104::on_pushButton_27_clicked() { m_engine->listRow(3); }
void UpdateJQV7104::on_pushButton_26_clicked() { m_engine->listRow(4); }
void UpdateJQV7104::on_pushButton_28_clicked() { m_engine->listRow(5); }

void UpdateJQV7104::on_pushButton_24_clicked()
{
    for (QPushButton *b : {ui->pushButton_2, ui->pushButton_4, ui->pushButton_8, ui->pushButton_11, ui->pushButton_12})
        b->setEnabled(false);
}

void UpdateJQV7104::itemClick(QListWidgetItem *item)
{
    m_engine->itemClick(item);
}

void UpdateJQV7104::on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    m_engine->currentItemChanged(current);
}

void UpdateJQV7104::on_pushButton_21_clicked()
{
    st.themeCount = 0;
    for (QPushButton *b : {ui->pushButton_7, ui->pushButton_8, ui->pushButton_2, ui->pushButton_20})
        b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton { color:black }"));
    checkUP();
}

// ---- installs ----

void UpdateJQV7104::on_pushButton_2_clicked() { m_engine->installThemeButton(); }
void UpdateJQV7104::extractQMZ() { m_engine->extractQMZ(); }
void UpdateJQV7104::on_pushButton_20_clicked() { m_engine->exportTheme(); }
void UpdateJQV7104::on_pushButton_8_clicked() { m_engine->installSoftwareButton(); }
void UpdateJQV7104::upDateJQV() { m_engine->upDateJQV(); }
void UpdateJQV7104::updateAll(QString path) { m_engine->updateAll(path); }

// ---- board jobs ----

void UpdateJQV7104::on_pushButton_12_clicked() { m_boardJobs->programFirmware(); }

void UpdateJQV7104::on_pushButton_11_clicked() { m_boardJobs->writeParameters(); }

void UpdateJQV7104::on_pushButton_4_clicked() { m_boardJobs->writeUserSettings(); }

void UpdateJQV7104::on_pushButton_29_clicked() { m_boardJobs->exportParameters(); }

void UpdateJQV7104::on_pushButton_30_clicked() { m_boardJobs->exportAudit(); }

void UpdateJQV7104::on_pushButton_31_clicked() { m_boardJobs->resetAudit(); }

void UpdateJQV7104::on_pushButton_13_clicked() { m_boardJobs->resendWrite(); }
void UpdateJQV7104::newConn() { m_boardJobs->engine()->newConn(); }
void UpdateJQV7104::responceSerial(QString text) { m_boardJobs->engine()->responceSerial(text); }

// ---- videos ----

void UpdateJQV7104::on_pushButton_7_clicked()
{
    if (m_engine->videoButton())
        QTimer::singleShot(0, this, &UpdateJQV7104::slotCopyFile);
}

void UpdateJQV7104::slotCopyFile() { m_engine->copyNextVideo(); }
void UpdateJQV7104::stopCopy() { m_engine->endVideoCopy(); }

// ---- clock ----

void UpdateJQV7104::readDataOra() { m_engine->readDataOra(); }
void UpdateJQV7104::on_spinBox_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7104::on_spinBox_2_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7104::on_spinBox_3_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7104::on_spinBox_4_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7104::on_spinBox_5_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7104::on_spinBox_6_valueChanged(int) { m_engine->writeDataOra(); }

void UpdateJQV7104::on_pushButton_22_clicked()
{
    ui->widget_2->show();
    ui->widget_2->raise();
}

void UpdateJQV7104::on_pushButton_3_clicked() { m_engine->writeHardwareClock(); }

// ---- logs ----

void UpdateJQV7104::on_pushButton_9_clicked() { m_engine->exportLogs(); }
void UpdateJQV7104::on_pushButton_34_clicked() { m_engine->exportWaterLogs(); }

// ---- restart popup ----

void UpdateJQV7104::on_pushButton_10_pressed()
{
    ui->label_3->setText(QStringLiteral("RESTART SYSTEM ?"));
    ui->widget_3->setGeometry(0, 0, m_profile.size.width(), m_profile.size.height());
    ui->widget_3->show();
    ui->widget_3->raise();
}

// The restart popup opens on the press; releasing the button leaves it open.
void UpdateJQV7104::on_pushButton_10_released() {}
void UpdateJQV7104::on_pushButton_5_clicked() { ui->widget_3->hide(); }
void UpdateJQV7104::on_pushButton_6_clicked() { reboot(); }

void UpdateJQV7104::reboot()
{
    writeLog(QStringLiteral("Reboot"));
    CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("reboot")});
}

void UpdateJQV7104::on_pushButton_14_clicked() { m_engine->clearUsb(); }

// ---- Bluetooth and touch test ----

void UpdateJQV7104::on_pushButton_35_clicked() { m_engine->listBluetooth(); }
void UpdateJQV7104::upBluetooth(QString name) { m_engine->upBluetooth(name); }

void UpdateJQV7104::on_pushButton_33_clicked()
{
    ui->pushButton_33->setEnabled(false);
    m_touch->start(view, QRect(QPoint(0, 0), m_profile.size));
    if (QObject *scene = m_touch->root()) {
        connect(scene, SIGNAL(closeMe()), this, SLOT(closeView()));
        connect(this, SIGNAL(stopTimerQml()), scene, SLOT(stopTimer()));
        connect(this, SIGNAL(startTimerQml()), scene, SLOT(startTimer()));
    }
    emit startTimerQml();
}

void UpdateJQV7104::closeView()
{
    ui->pushButton_33->setEnabled(true);
    if (QObject *scene = m_touch->root()) {
        disconnect(scene, SIGNAL(closeMe()), this, SLOT(closeView()));
        disconnect(this, SIGNAL(stopTimerQml()), scene, SLOT(stopTimer()));
        disconnect(this, SIGNAL(startTimerQml()), scene, SLOT(startTimer()));
    }
    m_touch->close();
}
