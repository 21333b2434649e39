#pragma once

#include "updatepcform.h"

class QTimer;
class Ui_UpdateJQV7104;

// The update form of the application code JQV7104: what a technician's key offers (programs
// and update packages, videos, theme archives, firmware, PRM and UMS files), the theme export,
// clock, log exports, Bluetooth name, touch test, restart and the board jobs. The slots keep
// their documented names and hand the work to the form engine and the board jobs with the
// JQV7104 profiles; those it shares with the JQV7113 form are UpdatePcForm's.
//
// The launcher's crash-loop repair and the remote installer build a form only to run one
// theme operation: nothing starts until the form is first shown (no view, scan or timer),
// and a hidden form runs no timer.
class UpdateJQV7104 : public UpdatePcForm
{
    Q_OBJECT
public:
    explicit UpdateJQV7104(QWidget *parent = nullptr);
    ~UpdateJQV7104() override;

    void setVisible(bool visible) override;

    void upBluetooth(QString name);
    void setCostanti();

    // For the tests and the panel simulator.
    Ui_UpdateJQV7104 *widgets() const { return ui; }
    QTimer *startTimer() const { return m_startTimer; }

public slots:
    void on_pushButton_34_clicked();
    void on_pushButton_14_clicked();
    void checkUpTime();
    void on_pushButton_35_clicked();

private:
    Ui_UpdateJQV7104 *ui = nullptr;
    QTimer *m_startTimer = nullptr;
    bool m_firstScanDone = false;
};
