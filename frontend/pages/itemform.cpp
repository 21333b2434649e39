#include "itemform.h"
#include "ui_itemform.h"

#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QProxyStyle>
#include <QScrollArea>

namespace {

// The look of the item keys: nothing at all, in every state, so the key lies invisible over the
// item's pictures and texts (a style sheet with no border and no background gives the same
// look, at a much higher cost for 1,600 keys).
class ItemKeyStyle : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_PushButton || element == CE_PushButtonBevel)
            return;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect || element == PE_PanelButtonCommand || element == PE_FrameDefaultButton)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QStyle *itemKeyStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new ItemKeyStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

QScrollArea *ItemScrollArea::get() const
{
    if (!m_area && m_owner && m_owner->itemFrame) {
        m_area = new QScrollArea(m_owner->itemFrame);
        m_area->setObjectName(QStringLiteral("itemScroll"));
        m_area->setStyleSheet(QStringLiteral("background-color:transparent"));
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
    itemButton->setStyle(itemKeyStyle());
    itemButton->setFocusPolicy(Qt::NoFocus);
    // The texts are boxed by their styling; the box has no line, as the frame has no border.
    itemText1->setLineWidth(0);
    itemText2->setLineWidth(0);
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
