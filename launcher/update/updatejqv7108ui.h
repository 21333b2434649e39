#pragma once

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

// The widget set of the JQV7108 update form, 1280 x 800 landscape: on the left four rows
// (programs, PRM file, UMS file, theme archive), each an "i" list button, an "Update" button
// and a state label, then the clock display, the version label and the file list; on the right
// the restart button and the export and reset buttons (theme, PRM, milk-wash report, EVA-DTS,
// temperature log). The clock panel and the restart question are small hidden panels; the
// question takes the whole window when it opens. setupUi connects every "on_<widget>_<signal>"
// slot of the form by name.
class Ui_UpdateJQV7108
{
public:
    QLabel *label_9, *label, *label_11, *label_7, *label_8, *label_10, *label_12, *label_13;
    QPushButton *pushButton_25, *pushButton_2, *pushButton_24, *pushButton_21, *pushButton_22, *pushButton;
    QPushButton *pushButton_23, *pushButton_20, *pushButton_28, *pushButton_8, *pushButton_26;
    QPushButton *pushButton_30, *pushButton_9, *pushButton_31, *pushButton_10, *pushButton_27, *pushButton_11;
    QPushButton *pushButton_7, *pushButton_32;
    QListWidget *listWidget;
    QWidget *widget_2;
    QSpinBox *spinBox, *spinBox_2, *spinBox_3, *spinBox_4, *spinBox_5, *spinBox_6;
    QPushButton *pushButton_3, *pushButton_4;
    QWidget *widget;
    QProgressBar *progressBar;
    QLabel *label_5;
    QWidget *widget_3;
    QLabel *label_3, *label_4;
    QPushButton *pushButton_5, *pushButton_6;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};
