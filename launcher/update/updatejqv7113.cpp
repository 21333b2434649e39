#include "updatejqv7113.h"

#include "boardjobengine.h"
#include "commandrunner.h"
#include "launcherglobals.h"
#include "launcherwait.h"
#include "neighbourcalls.h"
#include "signalfile.h"
#include "themearchive.h"
#include "touchtest.h"
#include "updateboardjobs.h"
#include "updateformengine.h"
#include "updatejqv7113ui.h"

#include <QGraphicsView>
#include <QTimer>

namespace {
const char kSpinStyle[] = "QSpinBox::up-button{width: 70px;height:70px} QSpinBox::down-button{width: 70px;height:70px}";
} // namespace

UpdateJQV7113::UpdateJQV7113(QWidget *parent)
    : ui(new Ui_UpdateJQV7113)
{
    // Noted, so the launcher's opening and closing can be followed end to end.
    NeighbourCalls::note(QStringLiteral("UpdateJQV7113"));
    ui->setupUi(this);
    setCostanti();
    ui->pushButton_21->hide();
    attach(parent, ui->formWidgets(this));
    // This form stays above the other windows, the remote form included.
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    hideAll();
    m_engine->readVersionText();

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &UpdateJQV7113::readDataOra);

    ui->listWidget->setStyleSheet(QStringLiteral("QScrollBar:vertical{width : 40px;} "));
    for (QSpinBox *spin : {ui->spinBox, ui->spinBox_2, ui->spinBox_3, ui->spinBox_4, ui->spinBox_5, ui->spinBox_6})
        spin->setStyleSheet(QLatin1String(kSpinStyle));
    ui->pushButton_24->hide();
    for (QPushButton *b : {ui->pushButton_2, ui->pushButton_4, ui->pushButton_7, ui->pushButton_8,
                           ui->pushButton_11, ui->pushButton_12})
        b->setEnabled(false);
    ui->pushButton_26->hide();
    ui->pushButton_28->hide();

    m_boardJobs = new UpdateBoardJobs(BoardJobProfile::jqv7113(), m_engine, st, ui->boardJobButtons(this), this);
    m_engine->setBoardJobs(m_boardJobs);

    connect(ui->listWidget, &QListWidget::itemClicked, this, &UpdateJQV7113::itemClick);
    m_engine->chainVideoCopy(this);
    m_touch = new TouchTest(this);

    // The rows are filled before the launcher shows the form.
    checkUP();
}

UpdateJQV7113::~UpdateJQV7113()
{
    delete m_touch;
    m_touch = nullptr;
    delete ui;
}

void UpdateJQV7113::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7113();
}

void UpdateJQV7113::hideAll()
{
    ui->label_2->hide();
    ui->listWidget->hide();
    ui->widget->hide();
    ui->widget_3->hide();
    ui->label->show();
    ui->pushButton_13->hide();
    ui->pushButton_31->hide();
    ui->widget_2->hide();
}

void UpdateJQV7113::setVisible(bool visible)
{
    UpdateFormWindow::setVisible(visible);
    if (!m_clockTimer)
        return;
    if (visible) {
        view->setGeometry(0, 0, m_profile.size.width(), m_profile.size.height());
        readDataOra();
        m_clockTimer->start();
    } else {
        m_clockTimer->stop();
    }
}

void UpdateJQV7113::checkUP() { m_engine->checkUP(); }
void UpdateJQV7113::writeLog(QString text) { m_engine->writeLog(text); }

void UpdateJQV7113::backUpQMZExt()
{
    ThemeArchive::backUpQMZExt(m_profile.theme.folders, [this]() { closeMe(); });
}

void UpdateJQV7113::copyFileQMZExt()
{
    ThemeArchive::copyFileQMZExt(m_profile.theme.folders, [this]() { closeMe(); });
}

void UpdateJQV7113::closeMe()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7113::closeMe"));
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

void UpdateJQV7113::on_pushButton_clicked()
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

// The form does not stay behind the remote form: it hides itself first.
void UpdateJQV7113::on_pushButton_32_clicked()
{
    if (view)
        view->hide();
    hide();
    SignalFile::write(m_profile.handOverCode);
    upJqvKey = false;
    usbOpen = false;
    onFtp = false;
}

// ---- file rows and list ----

void UpdateJQV7113::on_pushButton_23_clicked() { m_engine->listRow(1); }
void UpdateJQV7113::on_pushButton_25_clicked() { m_engine->listRow(2); }
void UpdateJQV7113::on_pushButton_27_clicked() { m_engine->listRow(3); }
void UpdateJQV7113::on_pushButton_26_clicked() { m_engine->listRow(4); }
void UpdateJQV7113::on_pushButton_28_clicked() { m_engine->listRow(5); }

void UpdateJQV7113::on_pushButton_24_clicked()
{
    for (QPushButton *b : {ui->pushButton_2, ui->pushButton_4, ui->pushButton_8, ui->pushButton_11, ui->pushButton_12})
        b->setEnabled(false);
}

void UpdateJQV7113::itemClick(QListWidgetItem *item) { m_engine->itemClick(item); }

void UpdateJQV7113::on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    m_engine->currentItemChanged(current);
}

void UpdateJQV7113::on_pushButton_21_clicked()
{
    st.themeCount = 0;
    for (QPushButton *b : {ui->pushButton_7, ui->pushButton_8, ui->pushButton_2, ui->pushButton_20})
        b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton { color:black }"));
    checkUP();
}

// ---- installs ----

void UpdateJQV7113::on_pushButton_2_clicked() { m_engine->installThemeButton(); }
void UpdateJQV7113::extractQMZ() { m_engine->extractQMZ(); }
void UpdateJQV7113::on_pushButton_20_clicked() { m_engine->exportTheme(); }
void UpdateJQV7113::on_pushButton_8_clicked() { m_engine->installSoftwareButton(); }
void UpdateJQV7113::upDateJQV() { m_engine->upDateJQV(); }
void UpdateJQV7113::updateAll(QString path) { m_engine->updateAll(path); }

// ---- board jobs ----

void UpdateJQV7113::on_pushButton_12_clicked() { m_boardJobs->programFirmware(); }
void UpdateJQV7113::on_pushButton_11_clicked() { m_boardJobs->writeParameters(); }
void UpdateJQV7113::on_pushButton_4_clicked() { m_boardJobs->writeUserSettings(); }
void UpdateJQV7113::on_pushButton_29_clicked() { m_boardJobs->exportParameters(); }
void UpdateJQV7113::on_pushButton_30_clicked() { m_boardJobs->exportAudit(); }
void UpdateJQV7113::on_pushButton_31_clicked() { m_boardJobs->resetAudit(); }
void UpdateJQV7113::on_pushButton_13_clicked() { m_boardJobs->resendWrite(); }
void UpdateJQV7113::newConn() { m_boardJobs->engine()->newConn(); }
void UpdateJQV7113::responceSerial(QString text) { m_boardJobs->engine()->responceSerial(text); }

// ---- videos ----

void UpdateJQV7113::on_pushButton_7_clicked()
{
    if (m_engine->videoButton())
        QTimer::singleShot(0, this, &UpdateJQV7113::slotCopyFile);
}

void UpdateJQV7113::slotCopyFile() { m_engine->copyNextVideo(); }
void UpdateJQV7113::stopCopy() { m_engine->endVideoCopy(); }

// ---- clock ----

void UpdateJQV7113::readDataOra() { m_engine->readDataOra(); }
void UpdateJQV7113::on_spinBox_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7113::on_spinBox_2_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7113::on_spinBox_3_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7113::on_spinBox_4_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7113::on_spinBox_5_valueChanged(int) { m_engine->writeDataOra(); }
void UpdateJQV7113::on_spinBox_6_valueChanged(int) { m_engine->writeDataOra(); }

void UpdateJQV7113::on_pushButton_22_clicked()
{
    ui->widget_2->show();
    ui->widget_2->raise();
}

void UpdateJQV7113::on_pushButton_3_clicked() { m_engine->writeHardwareClock(); }

// ---- logs ----

void UpdateJQV7113::on_pushButton_9_clicked() { m_engine->exportLogs(); }

// ---- restart popup (no CLEAR USB on this form) ----

void UpdateJQV7113::on_pushButton_10_pressed()
{
    ui->label_3->setText(QStringLiteral("RESTART SYSTEM ?"));
    ui->widget_3->setGeometry(0, 0, m_profile.size.width(), m_profile.size.height());
    ui->widget_3->show();
    ui->widget_3->raise();
}

void UpdateJQV7113::on_pushButton_10_released() {}
void UpdateJQV7113::on_pushButton_5_clicked() { ui->widget_3->hide(); }
void UpdateJQV7113::on_pushButton_6_clicked() { reboot(); }

void UpdateJQV7113::reboot()
{
    writeLog(QStringLiteral("Reboot"));
    CommandRunner::instance()->startDetached(QStringLiteral("sudo"), {QStringLiteral("reboot")});
}

// ---- touch test: the button stays enabled while the test runs ----

void UpdateJQV7113::on_pushButton_33_clicked()
{
    m_touch->start(view, QRect(QPoint(0, 0), m_profile.size));
    if (QObject *scene = m_touch->root()) {
        connect(scene, SIGNAL(closeMe()), this, SLOT(closeView()));
        connect(this, SIGNAL(stopTimerQml()), scene, SLOT(stopTimer()));
        connect(this, SIGNAL(startTimerQml()), scene, SLOT(startTimer()));
    }
    emit startTimerQml();
}

void UpdateJQV7113::closeView()
{
    if (QObject *scene = m_touch->root()) {
        disconnect(scene, SIGNAL(closeMe()), this, SLOT(closeView()));
        disconnect(this, SIGNAL(stopTimerQml()), scene, SLOT(stopTimer()));
        disconnect(this, SIGNAL(startTimerQml()), scene, SLOT(startTimer()));
    }
    m_touch->close();
}
