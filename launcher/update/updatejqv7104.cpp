/*
 * Sets up the JQV7104 form and delays its first key scan until the form has been on screen for two
 * seconds. The constructor leaves the form disabled with the timer prepared; setVisible starts or
 * cancels the wait, and checkUpTime scans and enables the form. m_firstScanDone makes this happen
 * once, however often the form is shown later.
 */
#include "updatejqv7104.h"

#include "boardjobprofile.h"
#include "locations.h"
#include "neighbourcalls.h"
#include "updateformengine.h"
#include "updatejqv7104ui.h"

#include <QFileInfo>
#include <QTimer>

UpdateJQV7104::UpdateJQV7104(QWidget *parent)
    : ui(new Ui_UpdateJQV7104)
{
    // Noted, so the launcher's opening and crash-loop repair can be followed end to end.
    NeighbourCalls::note(QStringLiteral("UpdateJQV7104"));
    ui->setupUi(this);
    setCostanti();
    build(parent, ui, BoardJobProfile::jqv7104());

    if (m_profile.hasWaterLogs
        && (QFileInfo::exists(Locations::logDir() + QStringLiteral("/Sanificazione.csv"))
            || QFileInfo::exists(Locations::logDir() + QStringLiteral("/Lavaggi.csv"))))
        ui->pushButton_34->show();
    ui->pushButton_14->setVisible(m_profile.hasClearUsb);

    // The first key scan, 2000 ms after the form is first shown; the form waits disabled.
    m_startTimer = new QTimer(this);
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(2000);
    connect(m_startTimer, &QTimer::timeout, this, &UpdateJQV7104::checkUpTime);
    setEnabled(false);
}

UpdateJQV7104::~UpdateJQV7104() = default;

void UpdateJQV7104::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7104();
}

void UpdateJQV7104::setVisible(bool visible)
{
    UpdatePcForm::setVisible(visible);
    // Null until the constructor has created the timer.
    if (!m_startTimer)
        return;
    // Hiding the form after 1500 ms cancels the scan, and the next show waits the full 2000 ms
    // again.
    if (!visible)
        m_startTimer->stop();
    else if (!m_firstScanDone && !m_startTimer->isActive())
        m_startTimer->start();
}

void UpdateJQV7104::checkUpTime()
{
    // Also cancels a pending wait when this slot is called directly.
    m_startTimer->stop();
    m_firstScanDone = true;
    checkUP();
    setEnabled(true);
}

void UpdateJQV7104::on_pushButton_34_clicked() { m_engine->exportWaterLogs(); }
void UpdateJQV7104::on_pushButton_14_clicked() { m_engine->clearUsb(); }
void UpdateJQV7104::on_pushButton_35_clicked() { m_engine->listBluetooth(); }
void UpdateJQV7104::upBluetooth(QString name) { m_engine->upBluetooth(name); }
