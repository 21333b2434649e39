#pragma once

#include "itemform.h"
#include "mainwindow.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>

// Page items placed by hand, the way page building leaves them, for tests of code that
// draws on a few items without building all pages: an item at its id in pageItems, its
// frame on the page container with the given rectangle, picture and text labels filling
// the frame (the picture label on the left part when a sub-picture area is asked for).
namespace PageItemFixture {

inline ItemForm *place(MainWindow &w, int id, QWidget *page, const QRect &frame, int nPuls = 0)
{
    while (w.pages.pageItems->size() <= id)
        w.pages.pageItems->append(nullptr);
    delete (*w.pages.pageItems)[id];
    auto *item = new ItemForm(page, id, 0, 0, 0, 0, nPuls, 0, 0);
    item->itemFrame->setGeometry(frame);
    item->itemFrame->setAttribute(Qt::WA_StyledBackground); // a style sheet colour shows
    const QRect inside(0, 0, frame.width(), frame.height());
    item->itemPic->setGeometry(inside);
    item->itemPic2->setGeometry(inside.adjusted(frame.width() / 4, frame.height() / 8,
                                                -frame.width() / 4, -frame.height() / 2));
    item->itemText1->setGeometry(inside.adjusted(20, frame.height() * 2 / 3, -20, -20));
    item->itemText1->setAlignment(Qt::AlignCenter);
    QFont font = item->itemText1->font();
    font.setPixelSize(36);
    item->itemText1->setFont(font);
    item->itemButton->setGeometry(inside);
    (*w.pages.pageItems)[id] = item;
    return item;
}

// A flat placeholder picture with its role written on it.
inline QString makePicture(const QString &folder, const QString &name, const QColor &colour,
                           const QString &caption, const QSize &size = QSize(400, 300))
{
    QDir().mkpath(folder);
    QPixmap picture(size);
    picture.fill(colour);
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(qMax(10, qMin(size.width() / 10, size.height() / 8)));
    p.setFont(f);
    p.drawRoundedRect(QRect(QPoint(8, 8), size - QSize(16, 16)), 20, 20);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap, caption);
    p.end();
    const QString path = QDir(folder).filePath(name);
    picture.save(path);
    return path;
}

inline void setEntry(QStringList *list, int index, const QString &value)
{
    while (list->size() <= index)
        list->append(QString());
    (*list)[index] = value;
}

} // namespace PageItemFixture
