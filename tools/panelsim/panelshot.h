#pragma once

#include <QSize>
#include <QString>

class MainWindow;
class QWidget;

// The simulator's pictures of the panel. Each is the window as the pages are laid out
// (1080 x 1920); with a machine screen set (--screen), a second picture beside it,
// "<name>-<W>x<H>.png", shows what that screen shows: the pages scaled to fit, centred.
class PanelShot
{
public:
    static void setScreen(const QSize &screen) { s_screen = screen; }
    static QSize screen() { return s_screen; }
    // Saves `what` (the window, or a technician form shown over it) to `file`, and the
    // machine screen's picture beside it when `what` is the window. False when a file
    // cannot be written.
    static bool save(MainWindow &window, QWidget *what, const QString &file);
    // "<name>-800x480.png" for "<name>.png".
    static QString screenFile(const QString &file, const QSize &screen);

private:
    static QSize s_screen;
};
