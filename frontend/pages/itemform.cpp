#include "itemform.h"
#include "ui_itemform.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {
const char kRulesProperty[] = "itemFormRules";

void addContainerRules(QWidget *container)
{
    if (!container || container->property(kRulesProperty).toBool())
        return;
    container->setProperty(kRulesProperty, true);
    container->setStyleSheet(container->styleSheet() + QLatin1Char('\n') + ItemForm::containerStyleSheet());
}
} // namespace

QString ItemForm::containerStyleSheet()
{
    return QStringLiteral("QWidget#itemFrame, QWidget#itemFrame QWidget { border:0px }\n"
                          "QPushButton#itemButton { border:0px } QPushButton#itemButton:focus { border:0px }\n"
                          "QScrollArea#itemScroll, QScrollArea#itemScroll QWidget { background-color:transparent }");
}

QScrollArea *ItemScrollArea::get() const
{
    if (!m_area && m_owner && m_owner->itemFrame) {
        m_area = new QScrollArea(m_owner->itemFrame);
        m_area->setObjectName(QStringLiteral("itemScroll"));
        m_area->hide();
        if (m_owner->itemText1)
            m_area->stackUnder(m_owner->itemText1);
    }
    return m_area;
}

ItemForm::ItemForm(QWidget *parent, int id, int x, int y, int w, int h, int nPuls, int font1, int font2)
    : QWidget(parent)
    , itemScroll(this)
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

    addContainerRules(parent);
    itemFrame = new QWidget(parent);
    itemFrame->setObjectName(QStringLiteral("itemFrame"));
    itemFrame->setAttribute(Qt::WA_DeleteOnClose);

    itemPic = new QLabel(itemFrame);
    itemPic2 = new QLabel(itemFrame);
    itemPic3 = new QLabel(itemFrame);
    itemPic4 = new QLabel(itemFrame);
    itemText1 = new QLabel(itemFrame);
    itemText2 = new QLabel(itemFrame);
    itemButton = new QPushButton(itemFrame);
    itemButton->setObjectName(QStringLiteral("itemButton"));
    for (QLabel *pic : {itemPic, itemPic2, itemPic3, itemPic4})
        pic->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    for (QWidget *part : {static_cast<QWidget *>(itemPic), static_cast<QWidget *>(itemPic2),
                          static_cast<QWidget *>(itemPic3), static_cast<QWidget *>(itemPic4),
                          static_cast<QWidget *>(itemText1), static_cast<QWidget *>(itemText2),
                          static_cast<QWidget *>(itemButton), itemFrame})
        part->hide();
}

ItemForm::~ItemForm()
{
    delete ui;
}
