#pragma once

#include <QString>
#include <QtGlobal>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class QWidget;

// The settings form's control tree: 319 controls with absolute design rectangles on a
// 1080 x 1920 portrait form, no layout managers. The pages routines of SettingForm place,
// fill, show and hide them; setupUi leaves every control visible, enabled, at its design
// rectangle, with the design captions. It owns nothing: each control belongs to its parent.
//
// The members are named after the object names and declared in creation order (each
// container's children right after the container).
class Ui_SettingForm
{
public:
    static constexpr int kButtons = 143;
    static constexpr int kLabels = 120;
    static constexpr int kSliders = 41;
    static constexpr int kBars = 10;
    static constexpr int kContainers = 5;

    // The transparent face of most buttons: the page picture shows through.
    static const char *transparentStyle();

    // A picture of the theme that a control can show (ImageTable::hasPicture).
    static bool hasPicture(const QString &path);
    // Shows picture `number` of the theme (at path) on a control, as its border image. A theme
    // that lacks the picture still leaves the control to be seen: a key gets a plain face with
    // its own text or, without one, a mark saying what it does; a page background an opaque
    // page, so that the page under it does not show through.
    static void showPicture(QWidget *w, const QString &path, int number);
    // A caption written on a key's picture: at the design size when it fits, else smaller, so
    // that it keeps clear of the rim the picture draws inside the key (a twentieth of the key's
    // width on each side).
    static void fitCaption(QPushButton *key, int designPoints);
    // The keypad keys have no face of their own: the keypad page's picture draws them under
    // the keys. When the page has no picture of its own, each key shows a face with its board
    // key code, so the menu can still be driven by sight.
    void showKeypadFaces(bool pageDrawsKeys);

    // The form's children (keypad page, theme and video controls, page containers).
    QPushButton *pushButton_2, *pushButton_6, *pushButton_4;
    QLabel *label_6;
    QPushButton *pushButton_10, *pushButton_8, *pushButton_5, *pushButton_9, *pushButton_3;
    QLabel *label_2;
    QPushButton *pushButton_11;
    QListWidget *listWidget;
    QPushButton *pushButton_20;
    QLabel *label;
    QLabel *label_7;
    QPushButton *pushButton;
    QPushButton *pushButton_7;
    QLabel *label_9;
    QWidget *widget;
    QLabel *label_5;
    QProgressBar *progressBar;
    QLabel *label_8;
    QLabel *label_3;
    QPushButton *pushButton_12;
    // Menu page.
    QWidget *widget_2;
    QPushButton *pushButton_13, *pushButton_14, *pushButton_15;
    QLabel *label_4;
    QPushButton *pushButton_98, *pushButton_99;
    // The menu's back key to the keypad page.
    QPushButton *pushButton_143;
    // Parameter page A, counters page and parameter page B: their families by number.
    QWidget *widget_3;
    QWidget *widget_4;
    QWidget *widget_5;

    // Controls by their number (1 for the one without a number); null outside the range.
    QPushButton *button(int n) const;
    QLabel *labelAt(int n) const;
    QSlider *slider(int n) const;
    QProgressBar *bar(int n) const;
    QWidget *container(int n) const;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

private:
    QPushButton *m_buttons[kButtons + 1] = {};
    QLabel *m_labels[kLabels + 1] = {};
    QSlider *m_sliders[kSliders + 1] = {};
    QProgressBar *m_bars[kBars + 1] = {};
    QWidget *m_containers[kContainers + 1] = {};
};
