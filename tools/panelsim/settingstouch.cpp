/*
 * Checks and carries out the touch script's lines that act on the technician settings form. A
 * line's words pass valid first; key and waitFor then index them without checking again. key only
 * finds the button and leaves the tap to its caller, while waitFor returns a condition that the
 * caller tests again and again until it holds or the time is up.
 */
#include "settingstouch.h"

#include "mainwindow.h"
#include "settingform.h"
#include "settingformui.h"
#include "touchscript.h"

#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>

namespace {
SettingForm *shownForm(MainWindow &window)
{
    SettingForm *form = window.settingForm;
    // The form counts as shown only once its view exists and is visible; a form object without a
    // visible view gives null.
    return form && form->view && form->view->isVisible() ? form : nullptr;
}
} // namespace

bool SettingsTouch::handles(const QString &command)
{
    return command == QLatin1String("setkey") || isWait(command);
}

bool SettingsTouch::isWait(const QString &command)
{
    return command == QLatin1String("waitsettings") || command == QLatin1String("waitsetline");
}

int SettingsTouch::buttonForCode(int code)
{
    // The form's keypad: each key sends one of the board's keypad codes (there is no code 5).
    static const int kButtons[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {10, 6}, {6, 8}, {7, 9}, {8, 10}, {9, 11}};
    // Code 6 gives 8 and code 10 gives 6; code 5 is in no pair and falls through to 0.
    for (const auto &pair : kButtons)
        if (pair[0] == code)
            return pair[1];
    return 0;
}

bool SettingsTouch::valid(const QStringList &words)
{
    const QString &cmd = words.first();
    if (cmd == QLatin1String("setkey")) {
        bool ok = false;
        // value() gives an empty string when the code is missing, so toInt fails and the line is
        // refused without an index out of range.
        const int code = words.value(1).toInt(&ok);
        return words.size() == 2 && ok && buttonForCode(code) > 0;
    }
    if (cmd == QLatin1String("waitsettings"))
        return words.size() == 2
            && (words.at(1) == QLatin1String("open") || words.at(1) == QLatin1String("ready")
                || words.at(1) == QLatin1String("closed"));
    return words.size() >= 2;
}

QWidget *SettingsTouch::key(MainWindow &window, const QStringList &words, QString *error)
{
    SettingForm *form = shownForm(window);
    const int n = buttonForCode(words.at(1).toInt());
    QPushButton *button = form ? form->ui->button(n) : nullptr;
    if (!button || !button->isVisibleTo(form) || !form->isEnabled()) {
        *error = QStringLiteral("the settings form shows no key for the board's key code %1 (pushButton_%2)")
                     .arg(words.at(1))
                     .arg(n);
        return nullptr;
    }
    return button;
}
std::function<bool()> SettingsTouch::waitFor(MainWindow &window, const QStringList &words, QString *what)
{
    // "ready" is taken first because the branch below reads every word but "open" as "closed".
    if (words.first() == QLatin1String("waitsettings") && words.at(1) == QLatin1String("ready")) {
        // The board's first status answer brings its language, and the form lays its keypad
        // page out again with it (a water page opened before it closes).
        *what = QStringLiteral("the settings form did not get the board's first status answer");
        return [&window] {
            SettingForm *form = shownForm(window);
            return form && form->dlg.boardLanguage != 255;
        };
    }
    if (words.first() == QLatin1String("waitsettings")) {
        const bool open = words.at(1) == QLatin1String("open");
        *what = open ? QStringLiteral("the settings form did not open") : QStringLiteral("the settings form did not close");
        // A form that exists but is not visible ends neither wait.
        return [&window, open] { return open ? shownForm(window) != nullptr : !window.settingForm; };
    }
    const QString text = words.mid(1).join(QLatin1Char(' '));
    *what = QStringLiteral("the settings form's display did not read \"%1\"").arg(text);
    // The text is copied into the condition, which outlives this call; the form is looked up anew
    // at each test.
    return [&window, text] {
        SettingForm *form = shownForm(window);
        return form && (form->ui->label_2->text().trimmed() == text || form->ui->label_6->text().trimmed() == text);
    };
}
