#include "manutenzioneform.h"

#include "frontendglobals.h"

// The form's functions, board dialogue and selection map come with the maintenance
// subsystem; until then it is an empty frameless window that hands the board back on close.
ManutenzioneForm::ManutenzioneForm(QWidget *parent)
    : QWidget(parent)
{
}

void ManutenzioneForm::closeMe()
{
    isSetMan = false;
    close();
}

void ManutenzioneForm::getMessage(int column)
{
    Q_UNUSED(column);
}

void ManutenzioneForm::getCharDisplay() {}

void ManutenzioneForm::getColor() {}
