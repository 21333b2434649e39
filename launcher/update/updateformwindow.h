#pragma once

#include <QString>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QListWidget;
class QSize;
class QLabel;
class QWidget;

// What the fixed-size update forms share around the engine: the frameless view that shows
// the form through a scene, the identity lines of the version label and the exit.
namespace UpdateFormWindow {

struct View
{
    QGraphicsView *view = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsProxyWidget *proxy = nullptr;
};
// A frameless top-level view at (0, 0) of the given size holding the form.
View makeView(QWidget *form, QWidget *parent, const QSize &size);

// The identity file's "code vers. version" line, a line break and its second line.
QString identityLines();

// The exit: the signal code, the update hold released, view and form hidden.
void exitForm(QWidget *form, QGraphicsView *view, int signalCode);

// Names of paths into a list, shown.
void showNames(QListWidget *list, const QStringList &paths);

} // namespace UpdateFormWindow
