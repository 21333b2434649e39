#include "panelshot.h"

#include "mainwindow.h"
#include "manutenzioneform.h"
#include "screenview.h"
#include "settingform.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>

QSize PanelShot::s_screen;

QString PanelShot::screenFile(const QString &file, const QSize &screen)
{
    QString base = file;
    if (base.endsWith(QLatin1String(".png")))
        base.chop(4);
    return base + QStringLiteral("-%1x%2.png").arg(screen.width()).arg(screen.height());
}

namespace {
// The view that shows a window or form: the window's own, or the one whose scene carries it.
ScreenView *viewOf(MainWindow &window, QWidget *what)
{
    if (what == &window)
        return dynamic_cast<ScreenView *>(window.screenView);
    const QGraphicsProxyWidget *proxy = what->graphicsProxyWidget();
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty())
        return nullptr;
    return dynamic_cast<ScreenView *>(proxy->scene()->views().first());
}

bool shown(const ScreenView *view)
{
    return view && view->isVisible() && view->carried() && view->carried()->widget();
}
} // namespace

bool PanelShot::save(MainWindow &window, QWidget *what, const QString &file)
{
    if (!write(what->grab().toImage(), file))
        return false;
    if (!s_screen.isValid())
        return true;
    const ScreenView *view = viewOf(window, what);
    return view && write(view->screenAt(s_screen), screenFile(file, s_screen));
}

bool PanelShot::write(const QImage &picture, const QString &file)
{
    // Written aside and renamed into place: a reader never meets half a PNG.
    QSaveFile png(file);
    return png.open(QIODevice::WriteOnly) && picture.save(&png, "PNG") && png.commit();
}

QImage PanelShot::onScreen(const QImage &drawn, const QSize &screen)
{
    QImage image(screen, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QRect target = ScreenView::fitRect(screen, drawn.size()) & image.rect();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal s = ScreenView::fitScale(screen, drawn.size());
    painter.drawImage(QRectF(target), drawn, QRectF(QPointF(0, 0), QSizeF(target.size()) / s));
    return image;
}

bool PanelShot::addScreenPicture(const QString &file)
{
    if (!s_screen.isValid())
        return true;
    const QImage drawn(file);
    return !drawn.isNull() && write(onScreen(drawn, s_screen), screenFile(file, s_screen));
}

ScreenView *PanelShot::topView(MainWindow &window)
{
    // A form's view goes off the screen when the form hides (the launcher took the screen,
    // the board asked for it back) and with the form.
    if (window.manutenzioneForm && shown(window.manutenzioneForm->view))
        return window.manutenzioneForm->view;
    if (window.settingForm && shown(window.settingForm->view))
        return window.settingForm->view;
    return dynamic_cast<ScreenView *>(window.screenView);
}

QWidget *PanelShot::carried(ScreenView *view)
{
    return view && view->carried() ? view->carried()->widget() : nullptr;
}
