/*
 * Connects the JQV7102 widget set to the form engine. Construction builds the widgets, picks the
 * profile, attaches view and engine, and then reads the clock and scans for the first time before
 * the form is shown. From then on the button and spin box slots mostly pass straight to m_engine,
 * while the one-second timer keeps refreshing the clock. The restart button works without the
 * engine, through a second timer that runs only while it is held down.
 */
#include "updatejqv7102.h"

#include "commandrunner.h"
#include "launcherglobals.h"
#include "neighbourcalls.h"
#include "updateformengine.h"
#include "updatejqv7102ui.h"

#include <QGraphicsView>
#include <QTimer>

namespace {

// Maps the numbered widgets to the roles the engine knows. Roles left out stay nullptr: the row
// arrows, because the form's own slots call listRow, and the version label, because checkUP fills
// label_9 itself.
UpdateFormWidgets formWidgets(QWidget *form, Ui_UpdateJQV7102 *ui)
{
    UpdateFormWidgets w;
    w.form = form;
    w.message = ui->label;
    w.list = ui->listWidget;
    w.progressPanel = ui->widget;
    w.progressBar = ui->progressBar_2;
    w.progressText = ui->label_6;
    w.clockDisplay = ui->label_11;
    w.clockPanel = ui->widget_2;
    w.hour = ui->spinBox_7;
    w.minute = ui->spinBox_8;
    w.second = ui->spinBox_9;
    w.day = ui->spinBox_11;
    w.month = ui->spinBox_12;
    w.year = ui->spinBox_10;
    w.rows[UpdateFormWidgets::Theme] = {ui->label_8, nullptr, ui->pushButton_2, "Found Theme of Update",
                                        "No Found Theme of Update"};
    w.rows[UpdateFormWidgets::Software] = {ui->label_10, nullptr, ui->pushButton_8, "Found Program of Update",
                                           "No Found Program of Update"};
    w.videoLabel = ui->label_7;
    w.videoButton = ui->pushButton_7;
    w.themeExport = ui->pushButton_20;
    return w;
}

const char kSpinStyle[] = "QSpinBox::up-button{width: 35px;height:35px} QSpinBox::down-button{width: 35px;height:35px}";

} // namespace

UpdateJQV7102::UpdateJQV7102(QWidget *parent)
    : ui(new Ui_UpdateJQV7102)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7102"));
    ui->setupUi(this);
    setCostanti();
    // Needs both earlier steps: the widgets must exist to be handed over, and attach takes the
    // form's size from the profile. The slots connected by name in setupUi use m_engine, so no
    // spin box value may change before this call.
    attach(parent, formWidgets(this, ui));
    ui->listWidget->hide();
    ui->widget->hide();
    ui->label->show();

    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &UpdateJQV7102::readDataOra);
    m_clockTimer->start(1000);
    // Left idle here; only pressing the restart button starts it.
    m_rebootTimer = new QTimer(this);
    connect(m_rebootTimer, &QTimer::timeout, this, &UpdateJQV7102::reboot);

    ui->listWidget->setStyleSheet(QStringLiteral("QScrollBar:vertical{width : 20px;} "));
    ui->widget_2->hide();
    ui->pushButton_21->hide();
    for (QSpinBox *spin : {ui->spinBox_7, ui->spinBox_8, ui->spinBox_9, ui->spinBox_10, ui->spinBox_11, ui->spinBox_12})
        spin->setStyleSheet(QLatin1String(kSpinStyle));

    connect(ui->listWidget, &QListWidget::itemClicked, this, &UpdateJQV7102::itemClick);
    m_engine->chainVideoCopy(this);
    // Fills the clock at once instead of leaving it blank until the first tick a second later.
    readDataOra();
    checkUP();
}

UpdateJQV7102::~UpdateJQV7102()
{
    // Frees only the struct of pointers. The widgets are children of the form and go with it,
    // after the base destructor has released the form from its scene.
    delete ui;
}

void UpdateJQV7102::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7102();
}

void UpdateJQV7102::setRebootHold(int milliseconds)
{
    m_rebootHold = milliseconds;
}

// Hides the form without writing a signal code and without touching upJqvKey, unlike exitForm.
void UpdateJQV7102::closeUSB()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7102::closeUSB"));
    if (view)
        view->hide();
    hide();
}

void UpdateJQV7102::on_pushButton_clicked()
{
    exitForm(m_profile.closeCode);
}

// ---- key scan and lists ----

void UpdateJQV7102::checkUP()
{
    ui->label_9->setText(identityLines());
    ui->label_9->show();
    m_engine->checkUPActingAtOnce();
}

void UpdateJQV7102::on_pushButton_21_clicked() { checkUP(); }
void UpdateJQV7102::on_pushButton_23_clicked() { m_engine->listRow(UpdateFormWidgets::Theme); }
void UpdateJQV7102::on_pushButton_25_clicked() { m_engine->listRow(UpdateFormWidgets::Software); }

void UpdateJQV7102::on_pushButton_24_clicked()
{
    // The videos are only shown: the list kind stays what it was.
    showNames(ui->listWidget, st.videoFiles);
}

void UpdateJQV7102::itemClick(QListWidgetItem *item) { m_engine->itemClick(item); }

// ---- installs ----

void UpdateJQV7102::on_pushButton_2_clicked() { m_engine->installThemeButton(); }
void UpdateJQV7102::extractQMZ() { m_engine->extractQMZ(); }
void UpdateJQV7102::on_pushButton_20_clicked() { m_engine->exportTheme(); }

void UpdateJQV7102::on_pushButton_8_clicked() { m_engine->listOrInstallSoftware(); }

void UpdateJQV7102::upDateJQV() { m_engine->upDateJQV(); }

// ---- videos ----

void UpdateJQV7102::on_pushButton_7_clicked()
{
    // The first copy waits for the event loop, so the click handler returns before copying starts.
    // With the form as context, the call is dropped if the form is destroyed first.
    if (m_engine->videoButton())
        QTimer::singleShot(0, this, &UpdateJQV7102::slotCopyFile);
}

void UpdateJQV7102::slotCopyFile() { m_engine->copyNextVideo(); }
void UpdateJQV7102::stopCopy() { m_engine->endVideoCopy(); }

// ---- clock ----

void UpdateJQV7102::readDataOra() { m_engine->readDataOra(); }
void UpdateJQV7102::writeDataOra() { m_engine->writeDataOra(); }
// Each of the six boxes triggers a write of the whole date and time. QSpinBox also emits
// valueChanged when code sets a new value, so a setValue ends up here too unless signals are
// blocked.
void UpdateJQV7102::on_spinBox_7_valueChanged(int) { writeDataOra(); }
void UpdateJQV7102::on_spinBox_8_valueChanged(int) { writeDataOra(); }
void UpdateJQV7102::on_spinBox_9_valueChanged(int) { writeDataOra(); }
void UpdateJQV7102::on_spinBox_10_valueChanged(int) { writeDataOra(); }
void UpdateJQV7102::on_spinBox_11_valueChanged(int) { writeDataOra(); }
void UpdateJQV7102::on_spinBox_12_valueChanged(int) { writeDataOra(); }

void UpdateJQV7102::on_pushButton_22_clicked()
{
    ui->widget_2->show();
    ui->widget_2->raise();
}

void UpdateJQV7102::on_pushButton_6_clicked() { m_engine->writeHardwareClock(); }

// ---- restart ----

void UpdateJQV7102::on_pushButton_26_pressed()
{
    // A press starts the full hold time and a release stops it: with 3000 ms, letting go after
    // 2900 ms does nothing, and the next press counts from zero again.
    if (!m_rebootTimer->isActive())
        m_rebootTimer->start(m_rebootHold);
}

void UpdateJQV7102::on_pushButton_26_released() { m_rebootTimer->stop(); }

void UpdateJQV7102::reboot()
{
    CommandRunner::instance()->startDetached(QStringLiteral("reboot"), {});
}
