#include "updateformwindow.h"

#include "launcherglobals.h"
#include "locations.h"
#include "signalfile.h"

#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>

namespace UpdateFormWindow {

View makeView(QWidget *form, QWidget *parent, const QSize &size)
{
    View v;
    v.view = new QGraphicsView(parent);
    v.view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    v.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v.view->setFrameShape(QFrame::NoFrame);
    v.view->setGeometry(0, 0, size.width(), size.height());
    v.scene = new QGraphicsScene(v.view);
    v.view->setScene(v.scene);
    v.proxy = v.scene->addWidget(form);
    return v;
}

QString identityLines()
{
    QFile file(Locations::zelvo() + QStringLiteral("/applicazione.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("\n");
    const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(QLatin1Char('\n'));
    const QStringList fields = lines.value(0).split(QLatin1Char(';'));
    return fields.value(0) + QStringLiteral(" vers. ") + fields.value(1) + QLatin1Char('\n') + lines.value(1);
}

void exitForm(QWidget *form, QGraphicsView *view, int signalCode)
{
    upJqvKey = false;
    SignalFile::write(signalCode);
    if (view)
        view->hide();
    form->hide();
}

void showNames(QListWidget *list, const QStringList &paths)
{
    list->clear();
    for (const QString &path : paths)
        list->addItem(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    list->show();
}

} // namespace UpdateFormWindow
