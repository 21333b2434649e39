#include "panelshot.h"

#include "mainwindow.h"
#include "screenview.h"

#include <QImage>
#include <QPixmap>

QSize PanelShot::s_screen;

QString PanelShot::screenFile(const QString &file, const QSize &screen)
{
    QString base = file;
    if (base.endsWith(QLatin1String(".png")))
        base.chop(4);
    return base + QStringLiteral("-%1x%2.png").arg(screen.width()).arg(screen.height());
}

bool PanelShot::save(MainWindow &window, QWidget *what, const QString &file)
{
    if (!what->grab().save(file))
        return false;
    if (!s_screen.isValid() || what != &window)
        return true;
    auto *view = dynamic_cast<ScreenView *>(window.screenView);
    return view && view->screenAt(s_screen).save(screenFile(file, s_screen));
}
