#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The pictures of the update forms ("arrow.png", "delete.png", "restore.png", "usb.png",
// "insert.png", "logoYFM.PNG", "sfondopopup.png", "conferma.png"), drawn in one flat style
// at the size asked for, so they stay sharp on every form size. An unknown name gives an
// empty picture.
class FormPictures
{
public:
    static QPixmap pixmap(const QString &name, const QSize &size);
    static QIcon icon(const QString &name, const QSize &size);
};
