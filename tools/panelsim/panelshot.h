#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class MainWindow;
class QWidget;
class ScreenView;

// The simulator's pictures of the panel. Each is the window or form as it is laid out
// (1080 x 1920); with a machine screen set (--screen), a second picture beside it,
// "<name>-<W>x<H>.png", shows what that screen shows: the window or form scaled to fit, centred.
class PanelShot
{
public:
    static void setScreen(const QSize &screen) { s_screen = screen; }
    static QSize screen() { return s_screen; }
    // Saves `what` (the window, or a technician form shown over it) to `file`, and the
    // machine screen's picture beside it, drawn by the view that shows `what`. False when a
    // file cannot be written.
    static bool save(MainWindow &window, QWidget *what, const QString &file);
    // Writes a picture as a PNG, whole or not at all (aside, then renamed into place).
    static bool write(const QImage &picture, const QString &file);
    // "<name>-800x480.png" for "<name>.png".
    static QString screenFile(const QString &file, const QSize &screen);
    // A picture drawn by another program (the launcher's forms) as a screen of that size shows
    // it: whole, scaled down evenly when it is larger, centred on black.
    static QImage onScreen(const QImage &drawn, const QSize &screen);
    // Beside a picture another program drew into `file`, the machine screen's picture of it
    // (--screen); true when there is none to write or it is written.
    static bool addScreenPicture(const QString &file);

    // What the panel shows on top, where a finger lands: a technician form's own view while it
    // is shown (the maintenance form over the settings form), else the window's view.
    static ScreenView *topView(MainWindow &window);
    // The window or form that view carries.
    static QWidget *carried(ScreenView *view);

private:
    static QSize s_screen;
};
