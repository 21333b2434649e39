/*
 * Runs the small JQV7114 form: the constructor builds the widgets, attaches them to the form
 * engine with the profile and scans the key at once. After that the slots mostly pass a click on
 * to the engine, and only closing, the version label and the held Restart button are handled here.
 * The engine reaches the widgets through the table that formWidgets fills.
 */
#include "updatejqv7114.h"

#include "commandrunner.h"
#include "launcherglobals.h"
#include "locations.h"
#include "neighbourcalls.h"
#include "updateformengine.h"
#include "updatejqv7114ui.h"

#include <QTimer>

namespace {

UpdateFormWidgets formWidgets(QWidget *form, Ui_UpdateJQV7114 *ui)
{
    UpdateFormWidgets w;
    w.form = form;
    w.message = ui->label;
    w.list = ui->listWidget;
    w.rows[UpdateFormWidgets::Theme] = {ui->label_8, nullptr, ui->pushButton_2, "Found Theme of Update",
                                        "No Found Theme of Update"};
    w.rows[UpdateFormWidgets::Software] = {ui->label_10, nullptr, ui->pushButton_8, "Found Program of Update",
                                           "No Found Program of Update"};
    w.themeExport = ui->pushButton_20;
    return w;
}

} // namespace

UpdateJQV7114::UpdateJQV7114(QWidget *parent)
    : ui(new Ui_UpdateJQV7114)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7114"));
    ui->setupUi(this);
    // The profile is set before attach, and both come before checkUP, which goes through the
    // engine.
    setCostanti();
    attach(parent, formWidgets(this, ui));
    ui->listWidget->hide();
    ui->label->show();
    m_rebootTimer = new QTimer(this);
    connect(m_rebootTimer, &QTimer::timeout, this, &UpdateJQV7114::reboot);
    ui->listWidget->setStyleSheet(QStringLiteral("QScrollBar:vertical{width : 20px;} "));
    connect(ui->listWidget, &QListWidget::itemClicked, this, &UpdateJQV7114::itemClick);
    checkUP();
}

UpdateJQV7114::~UpdateJQV7114()
{
    // Frees only the set of pointers; the widgets are children of the form and go with it.
    delete ui;
}

void UpdateJQV7114::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7114();
}

void UpdateJQV7114::setRebootHold(int milliseconds)
{
    m_rebootHold = milliseconds;
}

void UpdateJQV7114::on_pushButton_clicked()
{
    // Started detached, so the form closes without waiting for the unmount to finish. closeUSB
    // leaves with the same code but does not unmount.
    CommandRunner::instance()->startDetached(QStringLiteral("umount"), {Locations::path(m_profile.keyMount)});
    exitForm(m_profile.closeCode);
}

void UpdateJQV7114::closeUSB()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7114::closeUSB"));
    exitForm(m_profile.closeCode);
}

void UpdateJQV7114::checkUP()
{
    // Read again at every check, so the label follows the present identity.
    ui->label_9->setText(identityLines());
    ui->label_9->show();
    m_engine->checkUPActingAtOnce();
}

void UpdateJQV7114::on_pushButton_21_clicked() { checkUP(); }
void UpdateJQV7114::on_pushButton_23_clicked() { m_engine->listRow(UpdateFormWidgets::Theme); }
void UpdateJQV7114::on_pushButton_25_clicked() { m_engine->listRow(UpdateFormWidgets::Software); }
void UpdateJQV7114::itemClick(QListWidgetItem *item) { m_engine->itemClick(item); }

void UpdateJQV7114::on_pushButton_2_clicked() { m_engine->installThemeButton(); }
void UpdateJQV7114::extractQMZ() { m_engine->extractQMZ(); }
void UpdateJQV7114::on_pushButton_20_clicked()
{
    m_engine->exportTheme();
    // The archive just written is listed by a fresh scan, whatever the export's outcome.
    st.themeCount = 0;
    checkUP();
}

void UpdateJQV7114::on_pushButton_8_clicked() { m_engine->listOrInstallSoftware(); }

void UpdateJQV7114::upDateJQV() { m_engine->upDateJQV(); }

void UpdateJQV7114::on_pushButton_26_pressed()
{
    // A second press while the timer runs does not restart it, so the hold is counted from the
    // first press.
    if (!m_rebootTimer->isActive())
        m_rebootTimer->start(m_rebootHold);
}

// Letting go early cancels the restart: with the default 3000 ms, a release after 2900 ms stops
// the timer before reboot is called.
void UpdateJQV7114::on_pushButton_26_released() { m_rebootTimer->stop(); }

void UpdateJQV7114::reboot()
{
    ui->label->setText(QStringLiteral("RESTART"));
    CommandRunner::instance()->startDetached(QStringLiteral("reboot"), {});
}
