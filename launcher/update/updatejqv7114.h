#pragma once

#include "updateformwindow.h"

class QListWidgetItem;
class QTimer;
class Ui_UpdateJQV7114;

// The update form of the application codes JQV7114, 800 x 480: flat RELM theme archives and
// front-end programs from the key mounted on "/media", the theme export as "Thema.RELM", a
// Restart button held for three seconds; its close button also unmounts the key. The slots
// keep their documented names and hand the work to the form engine with the JQV7114 profile.
class UpdateJQV7114 : public UpdateFormWindow
{
    Q_OBJECT
public:
    explicit UpdateJQV7114(QWidget *parent = nullptr);
    ~UpdateJQV7114() override;

    void setCostanti();
    void extractQMZ();
    void checkUP();
    void upDateJQV();
    void closeUSB();

    // How long Restart must be held (3000 ms; shorter in tests).
    void setRebootHold(int milliseconds);

    Ui_UpdateJQV7114 *widgets() const { return ui; }
    QTimer *rebootTimer() const { return m_rebootTimer; }

public slots:
    void reboot();
    void on_pushButton_clicked();
    void itemClick(QListWidgetItem *item);
    void on_pushButton_2_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_20_clicked();
    void on_pushButton_21_clicked();
    void on_pushButton_25_clicked();
    void on_pushButton_23_clicked();
    void on_pushButton_26_pressed();
    void on_pushButton_26_released();

private:
    Ui_UpdateJQV7114 *ui = nullptr;
    QTimer *m_rebootTimer = nullptr;
    int m_rebootHold = 3000;
};
