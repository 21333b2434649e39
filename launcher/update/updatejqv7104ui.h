#pragma once

#include "updateboardjobs.h"
#include "updateformwidgets.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

// The widget set of the JQV7104 update form: a 1080 x 1920 portrait form, one row per kind of
// file on the key, a column of service buttons on the right, the progress panel, the file
// list, the clock and its setting panel, the version label and the restart popup. Built by
// setupUi, which also connects every "on_<widget>_<signal>" slot of the form by name.
class Ui_UpdateJQV7104
{
public:
    virtual ~Ui_UpdateJQV7104() = default; // the JQV7113 set derives from it
    QLabel *label;            // message label
    QPushButton *pushButton;  // close
    QLabel *label_10, *label_7, *label_8, *label_13, *label_12, *label_14; // row labels
    QPushButton *pushButton_25, *pushButton_24, *pushButton_23, *pushButton_27, *pushButton_26,
        *pushButton_28;       // arrows
    QPushButton *pushButton_8, *pushButton_7, *pushButton_2, *pushButton_12, *pushButton_11,
        *pushButton_4;        // Update buttons
    QPushButton *pushButton_32, *pushButton_20, *pushButton_35, *pushButton_29, *pushButton_34,
        *pushButton_31, *pushButton_30, *pushButton_9, *pushButton_10, *pushButton_33; // right column
    QWidget *widget;          // progress panel
    QProgressBar *progressBar;
    QLabel *label_5;
    QLabel *label_2;          // list caption
    QListWidget *listWidget;
    QPushButton *pushButton_22; // SET CLOCK
    QLabel *label_11;         // clock display
    QLabel *label_9;          // version label
    QWidget *widget_2;        // clock panel
    QSpinBox *spinBox, *spinBox_2, *spinBox_3, *spinBox_5, *spinBox_6, *spinBox_4;
    QPushButton *pushButton_3;
    QWidget *widget_3;        // restart popup
    QLabel *label_4, *label_3;
    QPushButton *pushButton_6, *pushButton_5, *pushButton_14;
    QPushButton *pushButton_21; // Check USB
    QPushButton *pushButton_13; // WRITE

    void setupUi(QWidget *form);

    // The widgets the form engine and the board jobs drive.
    UpdateFormWidgets formWidgets(QWidget *form);
    UpdateBoardJobs::Buttons boardJobButtons(QWidget *form);
};
