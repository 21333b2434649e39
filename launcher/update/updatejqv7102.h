#pragma once

#include "updateformwindow.h"

class QListWidgetItem;
class QTimer;
class Ui_UpdateJQV7102;

// The update form of the application code JQV7102, 1024 x 768: front-end programs, QMZ theme
// archives ("Config", "immagini", "Standby") and videos from the key mounted on "/media", the
// theme export, the clock and a Restart button held for three seconds. The slots keep their
// documented names and hand the work to the form engine with the JQV7102 profile.
class UpdateJQV7102 : public UpdateFormWindow
{
    Q_OBJECT
public:
    explicit UpdateJQV7102(QWidget *parent = nullptr);
    ~UpdateJQV7102() override;

    void closeUSB();
    void setCostanti();
    void writeDataOra();
    void extractQMZ();
    void checkUP();
    void upDateJQV();

    // How long Restart must be held (3000 ms; shorter in tests).
    void setRebootHold(int milliseconds);

    // For the tests and the panel simulator.
    Ui_UpdateJQV7102 *widgets() const { return ui; }
    QTimer *clockTimer() const { return m_clockTimer; }
    QTimer *rebootTimer() const { return m_rebootTimer; }

signals:
    void endCopy();
    void endSingleFile();

public slots:
    void slotCopyFile();
    void stopCopy();
    void readDataOra();
    void reboot();
    void on_pushButton_clicked();
    void itemClick(QListWidgetItem *item);
    void on_pushButton_2_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_20_clicked();
    void on_pushButton_21_clicked();
    void on_spinBox_7_valueChanged(int);
    void on_spinBox_8_valueChanged(int);
    void on_spinBox_9_valueChanged(int);
    void on_spinBox_10_valueChanged(int);
    void on_spinBox_11_valueChanged(int);
    void on_spinBox_12_valueChanged(int);
    void on_pushButton_22_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_25_clicked();
    void on_pushButton_24_clicked();
    void on_pushButton_23_clicked();
    void on_pushButton_26_pressed();
    void on_pushButton_26_released();

private:
    Ui_UpdateJQV7102 *ui = nullptr;
    QTimer *m_clockTimer = nullptr;
    QTimer *m_rebootTimer = nullptr;
    int m_rebootHold = 3000;
};
