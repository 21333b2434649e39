#include "itemform.h"
#include "ui_itemform.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

ItemForm::ItemForm(QWidget *parent, int id, int x, int y, int w, int h, int nPuls, int font1, int font2)
    : QWidget(parent)
    , ui(new Ui::ItemForm)
    , m_id(id)
    , m_x(x)
    , m_y(y)
    , m_w(w)
    , m_h(h)
    , m_nPuls(nPuls)
    , m_font1(font1)
    , m_font2(font2)
{
    ui->setupUi(this);
    // The item widget itself only owns the numbers; everything visible lives in the frame.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();

    itemFrame = new QWidget(parent);
    itemFrame->setAttribute(Qt::WA_DeleteOnClose);
    itemFrame->setStyleSheet(QStringLiteral("QWidget{ border:0px }"));

    itemPic = new QLabel(itemFrame);
    itemPic2 = new QLabel(itemFrame);
    itemPic3 = new QLabel(itemFrame);
    itemPic4 = new QLabel(itemFrame);
    itemScroll = new QScrollArea(itemFrame);
    itemText1 = new QLabel(itemFrame);
    itemText2 = new QLabel(itemFrame);
    itemButton = new QPushButton(itemFrame);

    itemButton->setStyleSheet(QStringLiteral("QPushButton {border:0px } QPushButton:focus{border:0px}"));
    itemScroll->setStyleSheet(QStringLiteral("background-color:transparent"));
    for (QLabel *pic : {itemPic, itemPic2, itemPic3, itemPic4})
        pic->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    for (QWidget *part : {static_cast<QWidget *>(itemPic), static_cast<QWidget *>(itemPic2),
                          static_cast<QWidget *>(itemPic3), static_cast<QWidget *>(itemPic4),
                          static_cast<QWidget *>(itemText1), static_cast<QWidget *>(itemText2),
                          static_cast<QWidget *>(itemButton), static_cast<QWidget *>(itemScroll), itemFrame})
        part->hide();
}

ItemForm::~ItemForm()
{
    delete ui;
}
