/*
 * Builds the 800 x 480 form with fixed positions and untranslated captions, then connects the
 * form's slots by object name. The connection comes last because it looks for children that
 * already exist, and it relies on the exact names given here.
 */
#include "updatejqv7114ui.h"

#include "formbuilder.h"

#include <QMetaObject>

using namespace FormBuilder;

void Ui_UpdateJQV7114::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("UpdateJQV7114"));
    form->resize(800, 480);
    form->setWindowTitle(QStringLiteral("Form"));
    // The selector limits the white to the form itself, so the children do not inherit it.
    form->setStyleSheet(QStringLiteral("QWidget#UpdateJQV7114 { background: white; }"));

    label = FormBuilder::label(form, "label", QRect(30, 10, 631, 60), QString(), 18);
    pushButton = button(form, "pushButton", QRect(690, 10, 75, 75), QString(), QStringLiteral("delete.png"));
    pushButton_25 = button(form, "pushButton_25", QRect(10, 80, 75, 75), QStringLiteral("i"),
                           QStringLiteral("insert.png"), 16);
    pushButton_8 = button(form, "pushButton_8", QRect(100, 80, 100, 75), QStringLiteral("Update"),
                          QStringLiteral("restore.png"), 12);
    label_10 = FormBuilder::label(form, "label_10", QRect(220, 80, 430, 75), QStringLiteral("No Found Programs of Update"), 20);
    pushButton_26 = button(form, "pushButton_26", QRect(680, 90, 100, 75), QStringLiteral("Restart"),
                           QStringLiteral("insert.png"), 12);
    // The theme row starts at 160, 5 pixels below the program row, which ends at 80 + 75 = 155;
    // both rows use the same columns.
    pushButton_23 = button(form, "pushButton_23", QRect(10, 160, 75, 75), QStringLiteral("i"),
                           QStringLiteral("insert.png"), 16);
    pushButton_2 = button(form, "pushButton_2", QRect(100, 160, 100, 75), QStringLiteral("Update"),
                          QStringLiteral("usb.png"), 12);
    label_8 = FormBuilder::label(form, "label_8", QRect(220, 160, 430, 75), QStringLiteral("No Found Thene of Update"), 20);
    // A box frame of line width 0 draws no border and takes no room from the text.
    label_8->setFrameShape(QFrame::Box);
    label_8->setLineWidth(0);
    pushButton_20 = button(form, "pushButton_20", QRect(680, 170, 100, 75), QStringLiteral("Export"),
                           QStringLiteral("insert.png"), 12);
    label_9 = FormBuilder::label(form, "label_9", QRect(20, 260, 630, 70), QString(), 18);
    pushButton_21 = button(form, "pushButton_21", QRect(680, 310, 100, 75), QStringLiteral("Check\nUSB"),
                           QStringLiteral("insert.png"), 12);
    // Ends at 350 + 100 = 450, inside the 480 pixels of height, and at 560 across, clear of the
    // right column that starts at 680.
    listWidget = list(form, QRect(20, 350, 540, 100), 18);

    // Renaming a widget above without its slot breaks the connection with no compile error.
    QMetaObject::connectSlotsByName(form);
}
