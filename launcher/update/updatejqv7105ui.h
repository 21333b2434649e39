#pragma once

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

// The widget set of the JQV7105 update form, 768 x 1024 (portrait; its view turns it onto the
// landscape panel): program, video and theme rows with their list buttons, the theme export,
// Restart (held three seconds), REMOVE USB, the clock and its setting panel, the identity
// label, the video progress panel and the file list. setupUi connects every
// "on_<widget>_<signal>" slot of the form by name.
class Ui_UpdateJQV7105
{
public:
    QLabel *label;
    QPushButton *pushButton_25, *pushButton_21, *pushButton_22, *pushButton_24, *pushButton_2;
    QLabel *label_10;
    QWidget *widget_2;
    QSpinBox *spinBox, *spinBox_2, *spinBox_3, *spinBox_4, *spinBox_5, *spinBox_6;
    QPushButton *pushButton_3, *pushButton_4;
    QListWidget *listWidget;
    QWidget *widget;
    QProgressBar *progressBar;
    QLabel *label_5, *label_8;
    QPushButton *pushButton_8, *pushButton;
    QLabel *label_7;
    QPushButton *pushButton_7, *pushButton_20;
    QLabel *label_11, *label_9;
    QPushButton *pushButton_23, *pushButton_26, *pushButton_27;

    void setupUi(QWidget *form);
};
