#include "settingform.h"

// The form's pages, board dialogue and files come with the settings subsystem; until then
// it is an empty frameless window.
SettingForm::SettingForm(QWidget *parent)
    : QWidget(parent)
{
}

void SettingForm::showMe()
{
    show();
    raise();
}

void SettingForm::hideMe()
{
    lower();
    hide();
}

void SettingForm::chgStato() {}

void SettingForm::saveLog(QStringList sanitising, QStringList washing)
{
    Q_UNUSED(sanitising);
    Q_UNUSED(washing);
}

void SettingForm::getCharDisplay() {}

void SettingForm::getColor() {}
