#pragma once

#include "updateformprofile.h"
#include "updateformstate.h"
#include "updateformwidgets.h"

#include <QString>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QListWidget;
class UpdateFormEngine;

// What every update form is around its engine: a fixed-size widget shown through a frameless
// top-level view at (0, 0) (the view of a rotated panel turns it), its profile, its documented
// state `st` and the engine on both. The view is shown and hidden with the form.
class UpdateFormWindow : public QWidget
{
    Q_OBJECT
public:
    ~UpdateFormWindow() override;

    void setVisible(bool visible) override;

    // For the tests and the panel simulator.
    UpdateFormState &state() { return st; }
    UpdateFormEngine *engine() const { return m_engine; }
    QGraphicsView *graphicsView() const { return view; }

    // The identity file's "code vers. version" line, a line break and its second line.
    static QString identityLines();

    // Names of paths into a list, shown.
    static void showNames(QListWidget *list, const QStringList &paths);

protected:
    UpdateFormWindow();

    // After the form's widgets are set up and its profile chosen: the form at the profile's
    // size in its view (a top-level window whatever the parent), the engine on the form's
    // state and widgets, the update hold released.
    void attach(QWidget *parent, const UpdateFormWidgets &widgets);

    // The exit: the signal code, the update hold released, view and form hidden.
    void exitForm(int signalCode);

    UpdateFormProfile m_profile;
    UpdateFormState st;
    UpdateFormEngine *m_engine = nullptr;
    QGraphicsView *view = nullptr;

private:
    QGraphicsScene *m_scene = nullptr;
    QGraphicsProxyWidget *m_proxy = nullptr;
};
