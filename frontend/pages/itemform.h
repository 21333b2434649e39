#pragma once

#include <QWidget>

#include <QPointer>
#include <QScrollArea>

class QLabel;
class QPushButton;
class ItemForm;

namespace Ui {
class ItemForm;
}

// The scroll area of an item. Only the information items ever use theirs, so it is made the
// first time it is used, in its place among the item's parts (above the pictures, below the
// texts); it reads and converts like a QScrollArea pointer.
class ItemScrollArea
{
public:
    explicit ItemScrollArea(ItemForm *owner)
        : m_owner(owner)
    {
    }
    QScrollArea *get() const;
    QScrollArea *operator->() const { return get(); }
    operator QScrollArea *() const { return get(); }
    bool isMade() const { return !m_area.isNull(); }

private:
    ItemForm *m_owner;
    mutable QPointer<QScrollArea> m_area;
};

// One item of a customer page, built from one row of the page-layout table: a frame on the
// page container holding four pictures, a scroll area, two texts and a touch key. The item
// only carries its numbers; what it shows is decided by page building and page drawing.
class ItemForm : public QWidget
{
    Q_OBJECT

public:
    ItemForm(QWidget *parent, int id, int x, int y, int w, int h, int nPuls, int font1, int font2);
    ~ItemForm() override;

    void setId(int value) { m_id = value; }
    int getId() const { return m_id; }
    void setX(int value) { m_x = value; }
    int getX() const { return m_x; }
    void setY(int value) { m_y = value; }
    int getY() const { return m_y; }
    void setW(int value) { m_w = value; }
    int getW() const { return m_w; }
    void setH(int value) { m_h = value; }
    int getH() const { return m_h; }
    void setEnable(bool value) { m_enable = value; }
    bool isEnable() const { return m_enable; }
    void setnPuls(int value) { m_nPuls = value; }
    int getNpul() const { return m_nPuls; }
    void setFont1(int value) { m_font1 = value; }
    int getFont1() const { return m_font1; }
    void setFont2(int value) { m_font2 = value; }
    int getFont2() const { return m_font2; }
    void setText1(int value) { m_text1 = value; }
    int getText1() const { return m_text1; }
    void setText2(int value) { m_text2 = value; }
    int getText2() const { return m_text2; }
    void setPix(int value) { m_pix = value; }
    int getPix() const { return m_pix; }
    void setPixB(int value) { m_pixB = value; }
    int getPixB() const { return m_pixB; }
    void setPix1(int value) { m_pix1 = value; }
    int getPix1() const { return m_pix1; }
    void setPix2(int value) { m_pix2 = value; }
    int getPix2() const { return m_pix2; }
    void setPix3(int value) { m_pix3 = value; }
    int getPix3() const { return m_pix3; }
    void setPixPrz(int value) { m_pixPrz = value; }
    int getPixPrz() const { return m_pixPrz; }

    // The item's parts; page building and page drawing reach them directly. The frame is a
    // child of the page container, every other part a child of the frame.
    QWidget *itemFrame = nullptr;
    QLabel *itemPic = nullptr;
    QLabel *itemPic2 = nullptr;
    QLabel *itemPic3 = nullptr;
    QLabel *itemPic4 = nullptr;
    ItemScrollArea itemScroll;
    QLabel *itemText1 = nullptr;
    QLabel *itemText2 = nullptr;
    QPushButton *itemButton = nullptr;

private:
    Ui::ItemForm *ui;
    int m_id;
    int m_x;
    int m_y;
    int m_w;
    int m_h;
    bool m_enable = true;
    int m_nPuls;
    int m_font1;
    int m_font2;
    int m_text1 = 0;
    int m_text2 = 0;
    int m_pix = 0;
    int m_pixB = 0;
    int m_pix1 = 0;
    int m_pix2 = 0;
    int m_pix3 = 0;
    int m_pixPrz = 0;
};
