#pragma once

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

// The widget set of the JQV7102 update form, 1024 x 768: program, video and theme rows, the
// theme export, the clock and its setting panel, the identity label, the video progress
// panel, the file list and the Restart button (held for three seconds). setupUi connects
// every "on_<widget>_<signal>" slot of the form by name.
class Ui_UpdateJQV7102
{
public:
    QPushButton *pushButton_21;
    QWidget *widget_2;
    QSpinBox *spinBox_7, *spinBox_8, *spinBox_9, *spinBox_10, *spinBox_11, *spinBox_12;
    QPushButton *pushButton_5, *pushButton_6, *pushButton_23, *pushButton_24;
    QLabel *label_10;
    QPushButton *pushButton_7;
    QLabel *label_9;
    QPushButton *pushButton_22;
    QLabel *label;
    QPushButton *pushButton_2;
    QLabel *label_8, *label_7, *label_11;
    QPushButton *pushButton_20, *pushButton_25;
    QListWidget *listWidget;
    QPushButton *pushButton_8, *pushButton;
    QWidget *widget;
    QProgressBar *progressBar_2;
    QLabel *label_6;
    QPushButton *pushButton_26;

    void setupUi(QWidget *form);
};
