#pragma once

#include "boardjobtiming.h"
#include "updateformwindow.h"

class BoardJobEngine;
class QListWidgetItem;
class QTimer;
class Ui_UpdateJQV7108;

// The update form of the application code JQV7108, 1280 x 800 landscape (machine type 4),
// for the key mounted on "/media" itself: front-end programs and update packages built for
// the ARM panel, PRM and UMS files, QMZ theme archives (with the milk pictures), the theme
// export, the board jobs over the machine's half-duplex line (parameter file and EVA-DTS audit
// read onto the key, PRM and UMS writes, audit reset), the milk-wash report and the
// temperature log onto the key, the clock and a restart question. The slots keep their
// documented names and hand the work to the form engine and the board-job engine with the
// JQV7108 profiles.
class UpdateJQV7108 : public UpdateFormWindow
{
    Q_OBJECT
public:
    // The panels of this form are machine type 4: update packages must name "JQV7108".
    static constexpr int kMachineType = 4;

    explicit UpdateJQV7108(QWidget *parent = nullptr);
    ~UpdateJQV7108() override;

    void closeUSB();
    void setCostanti();
    void checkUP();
    void upDateJQV();
    void updateAll(const QString &path);
    void writeDataOra();
    void importPRM(const QString &name);
    void importUMS(const QString &name);
    void closeSerial();
    int getRotazione() const;

    // The board jobs' waits (the product's by default; tests give short ones).
    void setBoardJobTiming(const BoardJobTiming &timing);

    // For the tests and the panel simulator.
    Ui_UpdateJQV7108 *widgets() const { return ui; }
    BoardJobEngine *boardJobs() const { return m_jobs; }
    QTimer *clockTimer() const { return m_clockTimer; }
    QString identityLine() const { return m_identityLine; }

signals:
    void endCopy();
    void endSingleFile();

public slots:
    void readDataOra();
    void reboot();
    void on_pushButton_clicked();
    void itemClick(QListWidgetItem *item);
    void on_pushButton_2_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_27_clicked();
    void on_pushButton_28_clicked();
    void on_pushButton_8_clicked();
    void on_pushButton_20_clicked();
    void on_pushButton_21_clicked();
    void on_spinBox_valueChanged(int);
    void on_spinBox_2_valueChanged(int);
    void on_spinBox_3_valueChanged(int);
    void on_spinBox_4_valueChanged(int);
    void on_spinBox_5_valueChanged(int);
    void on_spinBox_6_valueChanged(int);
    void on_pushButton_32_clicked();
    void on_pushButton_22_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_25_clicked();
    void on_pushButton_24_clicked();
    void on_pushButton_23_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_26_pressed();
    void on_pushButton_26_released();
    void openPopupReboot();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_9_clicked();
    void on_pushButton_10_clicked();
    void on_pushButton_11_clicked();
    void on_pushButton_30_clicked();
    void on_pushButton_31_clicked();
    void newConn();
    void responceSerial(QString text);

private:
    void createBoardJobs();
    void showMessage(const QString &text, const QString &style = QString());
    void letEventsRun();

    Ui_UpdateJQV7108 *ui = nullptr;
    QTimer *m_clockTimer = nullptr;
    BoardJobEngine *m_jobs = nullptr;
    QString m_versionText;  // `versionText`: code " vers. " version
    QString m_identityLine; // `identityLine`: the identity file's second line, then the board's identity
};
