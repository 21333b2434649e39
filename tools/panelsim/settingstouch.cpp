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

bool SettingsTouch::valid(const QStringList &words)
{
    const QString &cmd = words.first();
    if (cmd == QLatin1String("setkey")) {
        bool ok = false;
        const int n = words.value(1).toInt(&ok);
        return words.size() == 2 && ok && n >= 1 && n <= Ui_SettingForm::kButtons;
    }
    if (cmd == QLatin1String("waitsettings"))
        return words.size() == 2 && (words.at(1) == QLatin1String("open") || words.at(1) == QLatin1String("closed"));
    return words.size() >= 2;
}

bool SettingsTouch::run(MainWindow &window, const QStringList &words, QString *error)
{
    SettingForm *form = shownForm(window);
    QPushButton *button = form ? form->ui->button(words.at(1).toInt()) : nullptr;
    if (!button || !button->isVisibleTo(form) || !form->isEnabled()) {
        *error = QStringLiteral("the settings form shows no pushButton_%1").arg(words.at(1));
        return false;
    }
    // A finger on the button itself, at its centre.
    TouchScript::pressAt(button, button->rect().center());
    return true;
}

std::function<bool()> SettingsTouch::waitFor(MainWindow &window, const QStringList &words, QString *what)
{
    if (words.first() == QLatin1String("waitsettings")) {
        const bool open = words.at(1) == QLatin1String("open");
        *what = open ? QStringLiteral("the settings form did not open") : QStringLiteral("the settings form did not close");
        return [&window, open] { return open ? shownForm(window) != nullptr : !window.settingForm; };
    }
    const QString text = words.mid(1).join(QLatin1Char(' '));
    *what = QStringLiteral("the settings form's display did not read \"%1\"").arg(text);
    return [&window, text] {
        SettingForm *form = shownForm(window);
        return form && (form->ui->label_2->text().trimmed() == text || form->ui->label_6->text().trimmed() == text);
    };
}

QWidget *SettingsTouch::screen(MainWindow &window)
{
    SettingForm *form = shownForm(window);
    return form ? static_cast<QWidget *>(form) : static_cast<QWidget *>(&window);
}
