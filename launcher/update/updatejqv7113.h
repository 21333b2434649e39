#pragma once

#include "updateformwindow.h"

class QListWidgetItem;
class QTimer;
class TouchTest;
class Ui_UpdateJQV7113;
class UpdateBoardJobs;

// The update form of the application codes JQV7112 and JQV7113: the JQV7104 form with its own
// programs and update packages ("jqv7113..."), MHX firmware only, no Bluetooth name, water
// logs or CLEAR USB, the alarm folder of remote management in the log export, and a hand-over
// to the remote form that hides it. It scans the key while it is built, so it shows its rows
// filled and enabled. The slots keep their documented names and hand the work to the form
// engine and the board jobs with the JQV7113 profiles.
class UpdateJQV7113 : public UpdateFormWindow
{
    Q_OBJECT
public:
    explicit UpdateJQV7113(QWidget *parent = nullptr);
    ~UpdateJQV7113() override;

    void setVisible(bool visible) override;

    void closeMe();
    void checkUP();
    void writeLog(QString text);
    void backUpQMZExt();
    void copyFileQMZExt();
    void extractQMZ();
    void upDateJQV();
    void setCostanti();

    // For the tests and the panel simulator.
    Ui_UpdateJQV7113 *widgets() const { return ui; }
    UpdateBoardJobs *boardJobs() const { return m_boardJobs; }
    TouchTest *touchTest() const { return m_touch; }
    QTimer *clockTimer() const { return m_clockTimer; }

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
    void newConn();
    void responceSerial(QString text);
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_13_clicked();
    void on_pushButton_31_clicked();
    void on_pushButton_32_clicked();
    void on_pushButton_33_clicked();
    void updateAll(QString path);
    void on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

private:
    void hideAll();

    Ui_UpdateJQV7113 *ui = nullptr;
    QTimer *m_clockTimer = nullptr;
    TouchTest *m_touch = nullptr;
    UpdateBoardJobs *m_boardJobs = nullptr;
};
