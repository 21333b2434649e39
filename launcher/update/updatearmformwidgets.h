#pragma once

#include "updateformwidgets.h"

// The widgets the engine drives on the forms of the JQV7105 and JQV7108 panels, whose widget
// sets name them alike: message, list, progress panel, clock display and panel with its six
// spin boxes, the theme and program rows and the theme export. Each form adds its own rows.
template <class Ui>
UpdateFormWidgets armFormWidgets(QWidget *form, Ui *ui)
{
    UpdateFormWidgets w;
    w.form = form;
    w.message = ui->label;
    w.list = ui->listWidget;
    w.progressPanel = ui->widget;
    w.progressBar = ui->progressBar;
    w.progressText = ui->label_5;
    w.clockDisplay = ui->label_11;
    w.clockPanel = ui->widget_2;
    w.hour = ui->spinBox;
    w.minute = ui->spinBox_2;
    w.second = ui->spinBox_3;
    w.day = ui->spinBox_5;
    w.month = ui->spinBox_6;
    w.year = ui->spinBox_4;
    w.rows[UpdateFormWidgets::Theme] = {ui->label_8, nullptr, ui->pushButton_2, "Found Theme of Update",
                                        "No Found Theme of Update"};
    w.rows[UpdateFormWidgets::Software] = {ui->label_10, nullptr, ui->pushButton_8, "Found Program of Update",
                                           "No Found Program of Update"};
    w.themeExport = ui->pushButton_20;
    return w;
}
