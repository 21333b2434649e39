#pragma once

#include "updateformwindow.h"

class QListWidgetItem;
class QTimer;
class TouchTest;
class Ui_UpdateJQV7104;
class UpdateBoardJobs;

// The update form of the application code JQV7104: what a technician's key offers (programs
// and update packages, videos, theme archives, firmware, PRM and UMS files), the theme export,
// clock, log exports, Bluetooth name, touch test and restart. The slots keep their documented
// names and hand the work to the form engine with the JQV7104 profile.
//
// The launcher's crash-loop repair and the remote installer build a form only to run one
// theme operation: nothing starts until the form is first shown (no view, scan or timer),
// and a hidden form runs no timer.
class UpdateJQV7104 : public UpdateFormWindow
{
    Q_OBJECT
public:
    explicit UpdateJQV7104(QWidget *parent = nullptr);
    ~UpdateJQV7104() override;

    void setVisible(bool visible) override;

    void closeMe();
    void checkUP();
    void writeLog(QString text);
    void backUpQMZExt();
    void copyFileQMZExt();
    void extractQMZ();
    void upDateJQV();
    void upBluetooth(QString name);
    void setCostanti();

    // The board jobs of the form's buttons (owned by the form).
    UpdateBoardJobs *boardJobs() const { return m_boardJobs; }

    // For the tests and the panel simulator: the widgets, touch test and timers.
    Ui_UpdateJQV7104 *widgets() const { return ui; }
    TouchTest *touchTest() const { return m_touch; }
    QTimer *clockTimer() const { return m_clockTimer; }
    QTimer *startTimer() const { return m_startTimer; }

signals:
    void endCopy();
    void endSingleFile();
    void stopTimerQml();
    void startTimerQml();

public slots:
    void slotCopyFile();
    void stopCopy();
    void readDataOra();
    void closeView();
    void on_pushButton_clicked();
    void itemClick(QListWidgetItem *item);
    void on_pushButton_2_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_20_clicked();
    void on_pushButton_21_clicked();
    void on_spinBox_valueChanged(int);
    void on_spinBox_2_valueChanged(int);
    void on_spinBox_3_valueChanged(int);
    void on_spinBox_4_valueChanged(int);
    void on_spinBox_5_valueChanged(int);
    void on_spinBox_6_valueChanged(int);
    void reboot();
    void on_pushButton_22_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_25_clicked();
    void on_pushButton_24_clicked();
    void on_pushButton_23_clicked();
    void on_pushButton_9_clicked();
    void on_pushButton_10_pressed();
    void on_pushButton_10_released();
    void on_pushButton_27_clicked();
    void on_pushButton_26_clicked();
    void on_pushButton_28_clicked();
    void on_pushButton_12_clicked();
    void on_pushButton_11_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_29_clicked();
    void on_pushButton_30_clicked();
    void on_pushButton_33_clicked();
    void on_pushButton_34_clicked();
    void newConn();
    void responceSerial(QString text);
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_13_clicked();
    void on_pushButton_31_clicked();
    void on_pushButton_32_clicked();
    void on_pushButton_14_clicked();
    void updateAll(QString path);
    void on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void checkUpTime();
    void on_pushButton_35_clicked();

private:
    void buildView();
    void hideAll();

    Ui_UpdateJQV7104 *ui = nullptr;
    QTimer *m_clockTimer = nullptr;
    QTimer *m_startTimer = nullptr;
    TouchTest *m_touch = nullptr;
    UpdateBoardJobs *m_boardJobs = nullptr;
    bool m_firstScanDone = false;
};
