#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class MainWindow;
class QWidget;

// The touch script's lines for the technician settings form (the board's programming menu):
//   setkey <n>                 a finger on the form's button pushButton_<n> (keypad: 2-6, 8-11)
//   waitsettings open|closed   until the form is open and shown / has handed the board back
//   waitsetline <text>         until one of the form's two display lines reads the text
// `shot` takes the form's screen while the form is shown.
class SettingsTouch
{
public:
    static bool handles(const QString &command);
    static bool valid(const QStringList &words);
    // Runs a line that needs no waiting; false with the reason when it cannot.
    static bool run(MainWindow &window, const QStringList &words, QString *error);
    // For the waiting lines: the condition that ends the wait and what to say when it does not.
    static std::function<bool()> waitFor(MainWindow &window, const QStringList &words, QString *what);
    static bool isWait(const QString &command);
    // What a screenshot takes: the form while it is shown, else the window.
    static QWidget *screen(MainWindow &window);
};
