// Enabled and disabled looks: the pictures of one page item repainted at an opacity (1.0 for
// a key the customer may press, 0.2 for one that cannot sell now, 0 for the invisible home
// keys of page 59). Whether the key takes presses is its item's enable flag, set beside.
#include "mainwindow.h"

#include "configpaths.h"
#include "itemform.h"
#include "picturecache.h"

#include <QLabel>

QString MainWindow::picturePath(int number) const
{
    if (!config.imagePaths || number < 0 || number >= config.imagePaths->size())
        return QString();
    return config.imagePaths->at(number);
}

void MainWindow::paintPicture(QLabel *label, int number, double opacity)
{
    if (!label)
        return;
    const QString path = picturePath(number);
    // A missing file paints an empty, transparent picture.
    QPixmap picture;
    if (!path.isEmpty() && pagePictures)
        picture = opacity >= 1.0 ? pagePictures->scaled(path, label->size())
                                 : pagePictures->faded(path, label->size(), opacity);
    label->setPixmap(picture);
}

void MainWindow::setOpacityW(int id, double opacity, bool both)
{
    ItemForm *item = pageItem(id);
    if (!item)
        return;
    paintPicture(item->itemPic2, item->getPix1(), opacity);
    if (!both)
        return;
    if (picturePath(item->getPix2()) == ConfigPaths::placeholderImage()) {
        item->itemPic3->hide();
    } else {
        paintPicture(item->itemPic3, item->getPix2(), opacity);
        item->itemPic3->show();
    }
}

void MainWindow::setOpacityWE(int id, double opacity, bool all)
{
    ItemForm *item = pageItem(id);
    if (!item)
        return;
    if (!all) {
        paintPicture(item->itemPic, item->getPix1(), opacity);
        return;
    }
    paintPicture(item->itemPic2, item->getPix1(), opacity);
    paintPicture(item->itemPic3, item->getPix2(), opacity);
    paintPicture(item->itemPic4, item->getPix3(), opacity);
}

void MainWindow::setOpacityWM(int id, double opacity, bool all)
{
    if (all) {
        setOpacityWE(id, opacity, true);
        return;
    }
    if (ItemForm *item = pageItem(id))
        paintPicture(item->itemPic2, item->getPix1(), opacity);
}

void MainWindow::setOpacityS(int id, double opacity)
{
    ItemForm *item = pageItem(id);
    if (!item)
        return;
    paintPicture(item->itemPic, item->getPixB(), opacity);
    paintPicture(item->itemPic2, item->getPix1(), opacity);
    paintPicture(item->itemPic3, item->getPix2(), opacity);
    paintPicture(item->itemPic4, item->getPix3(), opacity);
    item->itemText1->hide();
    item->itemText2->hide();
}
