#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class MainWindow;
class QWidget;

// The touch script's lines for the technician settings form (the board's programming menu):
//   setkey <code>              a finger on the form's keypad key that sends the board's keypad
//                              code <code>: 1-4, 6-9 and 10 (pushButton_2-5, 8-11 and 6)
//   waitsettings open|closed   until the form is open and shown / has handed the board back
//   waitsettings ready         until the form is shown with the board's first status answer
//                              (its language: the form lays its keypad page out again then)
//   waitsetline <text>         until one of the form's two display lines reads the text
// `tap` and `shot` act on the form while it is shown, as on whatever else is on top.
class SettingsTouch
{
public:
    static bool handles(const QString &command);
    static bool valid(const QStringList &words);
    // The key a setkey line presses, or null with the reason when the form does not show it.
    static QWidget *key(MainWindow &window, const QStringList &words, QString *error);
    // The form's key (pushButton_<n>) that sends a keypad code of the board, 0 for none.
    static int buttonForCode(int code);
    // For the waiting lines: the condition that ends the wait and what to say when it does not.
    static std::function<bool()> waitFor(MainWindow &window, const QStringList &words, QString *what);
    static bool isWait(const QString &command);
};
