#pragma once

#include <QWidget>

// The maintenance form: a mirror of the board's maintenance menu.
class ManutenzioneForm : public QWidget
{
    Q_OBJECT
public:
    explicit ManutenzioneForm(QWidget *parent = nullptr);

    void closeMe();
    void getMessage(int column);
    void getCharDisplay();
    void getColor();
};
