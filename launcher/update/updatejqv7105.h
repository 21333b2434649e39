#pragma once

#include "updateformwindow.h"

class QListWidgetItem;
class QTimer;
class Ui_UpdateJQV7105;

// The update form of the application code JQV7105 (machine type 3): a 768 x 1024 form turned
// by its 1024 x 768 view. It offers front-end programs, QMZ theme archives ("Config", "Image",
// "Schedule", "Carte") and videos from the key mounted on "/media", the theme export, the
// clock and a Restart button held for three seconds. It holds the front end down from its
// construction to its close, which unmounts the key (three tries, then REMOVE USB) and also
// comes after five minutes without a button. The slots keep their documented names and hand
// the work to the form engine with the JQV7105 profile.
class UpdateJQV7105 : public UpdateFormWindow
{
    Q_OBJECT
public:
    explicit UpdateJQV7105(QWidget *parent = nullptr);
    ~UpdateJQV7105() override;

    void closeUSB();
    // 0 when nothing is mounted at or below the key folder any more.
    int umountKey();
    // A key is mounted on the key folder.
    bool checkUSBon() const;
    void checkUP();
    void setCostanti();
    void writeDataOra();
    void upDateJQV();
    void extractQMZ();

    // The product's waits, shorter in tests: the inactivity close (300000 ms), the Restart
    // hold (3000 ms) and the pause between two unmount tries (200 ms).
    void setInactivityInterval(int milliseconds);
    void setRebootHold(int milliseconds);
    void setUnmountPause(int milliseconds);

    // For the tests and the panel simulator.
    Ui_UpdateJQV7105 *widgets() const { return ui; }
    QTimer *clockTimer() const { return timerClock; }
    QTimer *rebootTimer() const { return timerReboot; }
    QTimer *closeTimer() const { return timerClose; }
    QString versionLine() const { return versionText; }

signals:
    void endCopy();
    void endSingleFile();

public slots:
    void slotCopyFile();
    void stopCopy();
    void readDataOra();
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
    void on_pushButton_4_clicked();
    void on_pushButton_26_pressed();
    void on_pushButton_26_released();
    void on_pushButton_27_clicked();

private:
    void readIdentity();
    void restartCloseTimer();
    void tryUnmount();

    Ui_UpdateJQV7105 *ui = nullptr;
    QString identityLine;
    QString versionText;
    QTimer *timerClock = nullptr;
    QTimer *timerReboot = nullptr;
    QTimer *timerClose = nullptr;
    bool busy = false;
    int m_unmountTries = 0; // tries of the close under way (0: none)
    int m_inactivity = 300000;
    int m_rebootHold = 3000;
    int m_unmountPause = 200;
};
