#include "itemform.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

ItemForm::ItemForm(QWidget *parent, int id_, int x_, int y_, int w_, int h_, int nPuls_,
                   int font1_, int font2_)
    : QWidget(parent)
    , id(id_)
    , x(x_)
    , y(y_)
    , w(w_)
    , h(h_)
    , nPuls(nPuls_)
    , font1(font1_)
    , font2(font2_)
{
    itemFrame = new QWidget(parent);
    itemFrame->setStyleSheet(QStringLiteral("QWidget{ border:0px }"));
    itemText1 = new QLabel(itemFrame);
    itemText2 = new QLabel(itemFrame);
    itemPic = new QLabel(itemFrame);
    itemPic2 = new QLabel(itemFrame);
    itemPic3 = new QLabel(itemFrame);
    itemPic4 = new QLabel(itemFrame);
    itemScroll = new QScrollArea(itemFrame);
    itemScroll->setStyleSheet(QStringLiteral("background-color:transparent"));
    itemButton = new QPushButton(itemFrame);
    itemButton->setStyleSheet(QStringLiteral("QPushButton {border:0px } QPushButton:focus{border:0px}"));
    for (QLabel *pic : {itemPic, itemPic2, itemPic3, itemPic4})
        pic->setAlignment(Qt::AlignCenter);
    for (QWidget *child : {static_cast<QWidget *>(itemText1), static_cast<QWidget *>(itemText2),
                           static_cast<QWidget *>(itemPic), static_cast<QWidget *>(itemPic2),
                           static_cast<QWidget *>(itemPic3), static_cast<QWidget *>(itemPic4),
                           static_cast<QWidget *>(itemScroll), static_cast<QWidget *>(itemButton)})
        child->hide();
    itemFrame->hide();
    hide();
}
