#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

// The widget set of the JQV7114 update form, 800 x 480: program and theme rows, the theme
// export, the version label, Check USB, Restart (held for three seconds), close and the item
// list. setupUi connects every "on_<widget>_<signal>" slot of the form by name.
class Ui_UpdateJQV7114
{
public:
    QLabel *label;
    QPushButton *pushButton, *pushButton_25, *pushButton_8;
    QLabel *label_10;
    QPushButton *pushButton_26, *pushButton_23, *pushButton_2;
    QLabel *label_8;
    QPushButton *pushButton_20;
    QLabel *label_9;
    QPushButton *pushButton_21;
    QListWidget *listWidget;

    void setupUi(QWidget *form);
};
