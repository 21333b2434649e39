/*
 * Puts a form into a graphics scene, so that an ordinary QWidget can be shown turned, and keeps
 * the scene's view in step with the form. A subclass builds its widgets and fills m_profile first
 * and then calls attach, which creates view, scene, proxy and engine; until then view and m_engine
 * are null. Afterwards setVisible and exitForm act on the form and its view together.
 */
#include "updateformwindow.h"

#include "launcherglobals.h"
#include "locations.h"
#include "signalfile.h"
#include "updateformengine.h"

#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>

UpdateFormWindow::UpdateFormWindow()
    : QWidget(nullptr)
{
}

UpdateFormWindow::~UpdateFormWindow()
{
    // The view's scene would otherwise delete the form a second time.
    if (m_proxy)
        m_proxy->setWidget(nullptr);
    delete view;
}

void UpdateFormWindow::attach(QWidget *parent, const UpdateFormWidgets &widgets)
{
    const QSize size = m_profile.size;
    setGeometry(0, 0, size.width(), size.height());
    view = new QGraphicsView(parent);
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setFrameShape(QFrame::NoFrame);
    const QSize viewSize = m_profile.viewSize.isEmpty() ? size : m_profile.viewSize;
    view->setGeometry(0, 0, viewSize.width(), viewSize.height());
    m_scene = new QGraphicsScene(view);
    view->setScene(m_scene);
    // A scene embeds only a widget without a parent, so the constructor passes nullptr to QWidget
    // and the caller's parent goes to the view instead.
    m_proxy = m_scene->addWidget(this);
    if (m_profile.viewRotation != 0)
        view->rotate(m_profile.viewRotation);

    m_engine = new UpdateFormEngine(m_profile, st, widgets, this);
    upJqvKey = false;
}

void UpdateFormWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!view)
        return;
    // An already visible view is left alone, so showing the form again does not raise it over
    // other windows.
    if (visible && !view->isVisible()) {
        view->show();
        view->raise();
    } else if (!visible) {
        view->hide();
    }
}

QString UpdateFormWindow::identityLines()
{
    QFile file(Locations::zelvo() + QStringLiteral("/applicazione.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("\n");
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(QLatin1Char('\n'));
    // value() gives an empty string past the end, so a short file is no error: a lone "A;1.2"
    // becomes "A vers. 1.2" with an empty second line.
    const QStringList fields = lines.value(0).split(QLatin1Char(';'));
    return fields.value(0) + QStringLiteral(" vers. ") + fields.value(1) + QLatin1Char('\n') + lines.value(1);
}

void UpdateFormWindow::exitForm(int signalCode)
{
    upJqvKey = false;
    SignalFile::write(signalCode);
    if (view)
        view->hide();
    hide();
}

void UpdateFormWindow::showNames(QListWidget *list, const QStringList &paths)
{
    list->clear();
    // Without a slash lastIndexOf gives -1 and mid(0) keeps the whole path.
    for (const QString &path : paths)
        list->addItem(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    list->show();
}
