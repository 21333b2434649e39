#pragma once

#include "updateformwindow.h"

class QListWidgetItem;
class QTimer;
class TouchTest;
class Ui_UpdateJQV7104;
class UpdateBoardJobs;
struct BoardJobProfile;

// The update forms of the PC panels, JQV7104 and JQV7113: one 1080 x 1920 widget set with a
// row per kind of file on the key, the service column, the clock, the version label, the
// restart popup, the touch test and the board jobs. The documented slots they share live
// here and hand the work to the form engine and the board jobs; what differs is their
// profiles and the few slots each form has of its own.
class UpdatePcForm : public UpdateFormWindow
{
    Q_OBJECT
public:
    ~UpdatePcForm() override;

    void setVisible(bool visible) override;

    void closeMe();
    void checkUP();
    void writeLog(QString text);
    void backUpQMZExt();
    void copyFileQMZExt();
    void extractQMZ();
    void upDateJQV();

    // For the tests and the panel simulator.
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
    void on_pushButton_33_clicked();
    void newConn();
    void responceSerial(QString text);
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_13_clicked();
    void on_pushButton_31_clicked();
    void on_pushButton_32_clicked();
    void updateAll(QString path);
    void on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    UpdatePcForm();

    // The construction the two forms share, once the form's widget set is set up (its
    // setupUi connects the slots by name, the form's own ones included) and its profile
    // chosen: view, engine, version text, clock timer, list and spin-box looks, the Update
    // buttons disabled until something is chosen, the board jobs, the video copy's chain
    // and the touch test. The form owns `ui` from here on.
    void build(QWidget *parent, Ui_UpdateJQV7104 *ui, const BoardJobProfile &boardJobs);

    Ui_UpdateJQV7104 *m_ui = nullptr;
    QTimer *m_clockTimer = nullptr;
    TouchTest *m_touch = nullptr;
    UpdateBoardJobs *m_boardJobs = nullptr;

private:
    void hideAll();
    // The close itself, once no run writes to the board any more.
    void hideAfterClose();
};
