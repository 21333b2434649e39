#include "updatejqv7105ui.h"

#include "formbuilder.h"

#include <QMetaObject>

using namespace FormBuilder;

namespace {

QSpinBox *clockSpin(QWidget *parent, const char *name, const QRect &geometry, int maximum)
{
    QSpinBox *s = spin(parent, name, geometry, maximum, 48);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return s;
}

} // namespace

void Ui_UpdateJQV7105::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("UpdateJQV7105"));
    form->resize(768, 1024);
    form->setWindowTitle(QStringLiteral("Form"));
    form->setStyleSheet(QStringLiteral("QWidget#UpdateJQV7105 { background: white; }"));

    const QString insert = QStringLiteral("insert.png");
    const QString restore = QStringLiteral("restore.png");
    label = FormBuilder::label(form, "label", QRect(30, 10, 620, 60), QString(), 18);
    pushButton_25 = button(form, "pushButton_25", QRect(10, 90, 75, 75), QStringLiteral("i"), insert);
    pushButton_21 = button(form, "pushButton_21", QRect(600, 330, 100, 75), QStringLiteral("Check USB"), insert);
    pushButton_21->setEnabled(false);
    pushButton_22 = button(form, "pushButton_22", QRect(10, 330, 75, 75), QStringLiteral("Set Clock"), QString(), 11);
    QFont plain = pushButton_22->font();
    plain.setBold(false); // the caption fits the narrow button on one line
    pushButton_22->setFont(plain);
    pushButton_24 = button(form, "pushButton_24", QRect(10, 170, 75, 75), QStringLiteral("i"), insert);
    pushButton_2 = button(form, "pushButton_2", QRect(100, 250, 100, 75), QStringLiteral("Update"),
                          QStringLiteral("usb.png"));
    label_10 = FormBuilder::label(form, "label_10", QRect(230, 90, 331, 75), QStringLiteral("No Found Programs of Update"), 16);

    widget_2 = new QWidget(form);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setGeometry(30, 810, 668, 200);
    spinBox = clockSpin(widget_2, "spinBox", QRect(20, 5, 150, 75), 23);
    spinBox_2 = clockSpin(widget_2, "spinBox_2", QRect(200, 5, 150, 75), 59);
    spinBox_3 = clockSpin(widget_2, "spinBox_3", QRect(380, 5, 150, 75), 59);
    spinBox_4 = clockSpin(widget_2, "spinBox_4", QRect(380, 90, 280, 75), 9999);
    spinBox_5 = clockSpin(widget_2, "spinBox_5", QRect(20, 90, 150, 75), 31);
    spinBox_6 = clockSpin(widget_2, "spinBox_6", QRect(200, 90, 150, 75), 12);
    pushButton_3 = button(widget_2, "pushButton_3", QRect(940, -60, 75, 75), QString(), QStringLiteral("delete.png"));
    pushButton_4 = button(widget_2, "pushButton_4", QRect(580, 10, 75, 75), QString(), QStringLiteral("delete.png"));
    pushButton_4->setFlat(true);

    listWidget = list(form, QRect(30, 600, 668, 200), 14);
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);

    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(30, 520, 668, 75);
    progressBar = new QProgressBar(widget);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(0, 35, 668, 35);
    progressBar->setValue(0);
    label_5 = FormBuilder::label(widget, "label_5", QRect(0, 0, 668, 35), QString(), 12);
    label_5->setAlignment(Qt::AlignCenter);

    label_8 = FormBuilder::label(form, "label_8", QRect(230, 250, 300, 75), QStringLiteral("No Found Thene of Update"), 16);
    pushButton_8 = button(form, "pushButton_8", QRect(100, 90, 100, 75), QStringLiteral("Update"), restore);
    pushButton = button(form, "pushButton", QRect(660, 10, 75, 75), QString(), QStringLiteral("delete.png"));
    pushButton->setFlat(true);
    label_7 = FormBuilder::label(form, "label_7", QRect(230, 170, 300, 75), QStringLiteral("No Found Video of Update"), 16);
    pushButton_7 = button(form, "pushButton_7", QRect(100, 170, 100, 75), QStringLiteral("Update"), restore);
    pushButton_20 = button(form, "pushButton_20", QRect(600, 250, 100, 75), QStringLiteral("Export"), insert);
    label_11 = FormBuilder::label(form, "label_11", QRect(130, 330, 300, 75), QString(), 16);
    label_9 = FormBuilder::label(form, "label_9", QRect(30, 410, 668, 100), QString(), 14);
    pushButton_23 = button(form, "pushButton_23", QRect(10, 250, 75, 75), QStringLiteral("i"), insert);
    pushButton_26 = button(form, "pushButton_26", QRect(600, 90, 100, 75), QStringLiteral("Restart"), insert);
    pushButton_27 = button(form, "pushButton_27", QRect(600, 170, 100, 75), QStringLiteral("REMOVE\nUSB"), QString());

    QMetaObject::connectSlotsByName(form);
}
