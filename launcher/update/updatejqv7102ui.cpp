/*
 * Builds the JQV7102 form at fixed pixel positions on a 1024 x 768 area and then connects its
 * slots by object name. Each widget's object name equals its member name, and the form's slots
 * rely on that spelling. The panels widget and widget_2 hold their own children, whose positions
 * count from the panel's corner. Nothing is hidden here; the form's constructor decides what is
 * visible at the start.
 */
#include "updatejqv7102ui.h"

#include "formbuilder.h"

#include <QMetaObject>

using namespace FormBuilder;

void Ui_UpdateJQV7102::setupUi(QWidget *form)
{
    // The style sheet below selects the form by this name, so a form that arrives with another
    // name keeps it but gets no white background.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("UpdateJQV7102"));
    form->resize(1024, 768);
    form->setWindowTitle(QStringLiteral("Form"));
    form->setStyleSheet(QStringLiteral("QWidget#UpdateJQV7102 { background: white; }"));

    pushButton_21 = button(form, "pushButton_21", QRect(600, 320, 100, 75), QStringLiteral("Check USB"),
                           QStringLiteral("insert.png"));
    pushButton_21->setEnabled(false);
    widget_2 = new QWidget(form);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setGeometry(430, 560, 560, 200);
    // The boxes are not created in the order they appear: the top row is hour, minute and second,
    // the lower row day (spinBox_11), month (spinBox_12) and year (spinBox_10). The limits 23, 59,
    // 59, 9999, 31 and 12 follow the creation order.
    spinBox_7 = spin(widget_2, "spinBox_7", QRect(20, 5, 125, 75), 23, 28);
    spinBox_8 = spin(widget_2, "spinBox_8", QRect(160, 5, 125, 75), 59, 28);
    spinBox_9 = spin(widget_2, "spinBox_9", QRect(300, 5, 125, 75), 59, 28);
    spinBox_10 = spin(widget_2, "spinBox_10", QRect(300, 90, 255, 75), 9999, 28);
    spinBox_11 = spin(widget_2, "spinBox_11", QRect(20, 90, 125, 75), 31, 28);
    spinBox_12 = spin(widget_2, "spinBox_12", QRect(160, 90, 125, 75), 12, 28);
    pushButton_5 = button(widget_2, "pushButton_5", QRect(940, -60, 75, 75), QString(), QStringLiteral("delete.png"));
    pushButton_6 = button(widget_2, "pushButton_6", QRect(480, 10, 75, 75), QString(), QStringLiteral("delete.png"));
    pushButton_23 = button(form, "pushButton_23", QRect(10, 240, 75, 75), QStringLiteral("i"), QStringLiteral("insert.png"));
    pushButton_24 = button(form, "pushButton_24", QRect(10, 160, 75, 75), QStringLiteral("i"), QStringLiteral("insert.png"));
    // Qualified because the member `label` hides the helper of that name inside this class. The
    // three file rows share columns at x 10, 100 and 230 and lie 80 apart: programs at y 80,
    // videos at 160, themes at 240.
    label_10 = FormBuilder::label(form, "label_10", QRect(230, 80, 331, 75), QStringLiteral("No Found Programs of Update"), 16);
    pushButton_7 = button(form, "pushButton_7", QRect(100, 160, 100, 75), QStringLiteral("Update"),
                          QStringLiteral("restore.png"));
    label_9 = FormBuilder::label(form, "label_9", QRect(30, 419, 668, 61), QString(), 14);
    pushButton_22 = button(form, "pushButton_22", QRect(10, 320, 75, 75), QStringLiteral("Set\nClock"),
                           QString(), 11);
    label = FormBuilder::label(form, "label", QRect(30, 10, 620, 60), QString(), 18);
    pushButton_2 = button(form, "pushButton_2", QRect(100, 240, 100, 75), QStringLiteral("Update"),
                          QStringLiteral("usb.png"));
    label_8 = FormBuilder::label(form, "label_8", QRect(230, 240, 300, 75), QStringLiteral("No Found Thene of Update"), 16);
    label_7 = FormBuilder::label(form, "label_7", QRect(230, 160, 300, 75), QStringLiteral("No Found Video of Update"), 16);
    label_11 = FormBuilder::label(form, "label_11", QRect(130, 320, 300, 75), QString(), 16);
    pushButton_20 = button(form, "pushButton_20", QRect(600, 240, 100, 75), QStringLiteral("Export"),
                           QStringLiteral("insert.png"));
    pushButton_25 = button(form, "pushButton_25", QRect(10, 80, 75, 75), QStringLiteral("i"), QStringLiteral("insert.png"));
    listWidget = list(form, QRect(30, 560, 400, 200), 14);
    pushButton_8 = button(form, "pushButton_8", QRect(100, 80, 100, 75), QStringLiteral("Update"),
                          QStringLiteral("restore.png"));
    pushButton = button(form, "pushButton", QRect(650, 30, 75, 75), QString(), QStringLiteral("delete.png"));
    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    // Fits between its neighbours: label_9 ends at y 480, this panel at 555, and the list starts
    // at 560.
    widget->setGeometry(30, 480, 400, 75);
    progressBar_2 = new QProgressBar(widget);
    progressBar_2->setObjectName(QStringLiteral("progressBar_2"));
    progressBar_2->setGeometry(0, 35, 400, 35);
    progressBar_2->setValue(0);
    label_6 = FormBuilder::label(widget, "label_6", QRect(0, 0, 400, 35), QString(), 12);
    label_6->setAlignment(Qt::AlignCenter);
    pushButton_26 = button(form, "pushButton_26", QRect(600, 140, 100, 75), QStringLiteral("Restart"),
                           QStringLiteral("insert.png"));

    // Must stay last, since it connects only children that already exist, including those inside
    // the panels. A renamed widget or slot loses its connection with no compile error.
    QMetaObject::connectSlotsByName(form);
}
