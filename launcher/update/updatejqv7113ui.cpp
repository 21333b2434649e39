/*
 * Builds the JQV7104 widget set first, then moves two of its buttons and removes three.
 */
#include "updatejqv7113ui.h"

void Ui_UpdateJQV7113::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("UpdateJQV7113"));
    Ui_UpdateJQV7104::setupUi(form);
    pushButton_20->setGeometry(850, 340, 130, 100);
    pushButton_29->setGeometry(850, 560, 130, 100);
    // Deleting a button also ends its connections; the pointer is cleared so that nobody uses it
    // afterwards.
    for (QPushButton **absent : {&pushButton_35, &pushButton_34, &pushButton_14}) {
        delete *absent;
        *absent = nullptr;
    }
    listWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
}
