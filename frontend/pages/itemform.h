#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

// One item of a customer page: a box (itemFrame) on the page container with two text
// labels, four picture labels, a scroll area and a flat touch key, plus the numbers of the
// texts, pictures and styles the page drawing fills it with.
class ItemForm : public QWidget
{
    Q_OBJECT
public:
    ItemForm(QWidget *parent, int id, int x, int y, int w, int h, int nPuls, int font1, int font2);

    void setText1(int v) { text1 = v; }
    void setText2(int v) { text2 = v; }
    void setPix(int v) { pix = v; }
    void setPixB(int v) { pixB = v; }
    void setPix1(int v) { pix1 = v; }
    void setPix2(int v) { pix2 = v; }
    void setPix3(int v) { pix3 = v; }
    void setPixPrz(int v) { pixPrz = v; }
    void setnPuls(int v) { nPuls = v; }
    void setFont1(int v) { font1 = v; }
    void setFont2(int v) { font2 = v; }

    int getText1() const { return text1; }
    int getText2() const { return text2; }
    int getPix() const { return pix; }
    int getPix1() const { return pix1; }
    int getFont1() const { return font1; }
    int getFont2() const { return font2; }

    QWidget *itemFrame = nullptr;
    QLabel *itemText1 = nullptr;
    QLabel *itemText2 = nullptr;
    QLabel *itemPic = nullptr;
    QLabel *itemPic2 = nullptr;
    QLabel *itemPic3 = nullptr;
    QLabel *itemPic4 = nullptr;
    QScrollArea *itemScroll = nullptr;
    QPushButton *itemButton = nullptr;

    int id = 0;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int nPuls = 0;
    int font1 = 0;
    int font2 = 0;
    bool enable = true;
    int text1 = 0;
    int text2 = 0;
    int pix = 0;
    int pixB = 0;
    int pix1 = 0;
    int pix2 = 0;
    int pix3 = 0;
    int pixPrz = 0; // set by page building
};
