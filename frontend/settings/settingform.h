#pragma once

#include <QStringList>
#include <QWidget>

// The technician settings form: a remote of the board's programming menu.
class SettingForm : public QWidget
{
    Q_OBJECT
public:
    explicit SettingForm(QWidget *parent = nullptr);

    void showMe();
    void hideMe();
    void chgStato();
    void saveLog(QStringList sanitising, QStringList washing);
    void getCharDisplay();
    void getColor();
};
