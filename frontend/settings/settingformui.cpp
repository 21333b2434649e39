/*
 * Builds the settings form's control tree and dresses its keys and page backgrounds to suit a
 * theme. setupUi creates the controls through small lambdas that file each pointer in an array
 * under its number, so the loops and the numbered accessors reach the same objects as the named
 * members. It then has retranslateUi set the captions and connects slots by object name. The
 * fallback faces and the caption fitting work from a key's current size and text, so geometry and
 * caption must be in place before they run, and a later change of either calls for another run.
 */
#include "settingformui.h"

#include "imagetable.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace {
// These picture sheets carry no selector, so they apply to the control they are set on and to any
// children it has. The ":/" paths are Qt resources, so the pictures must be built into the
// program.
const char kUsbStyle[] = "background-image: url(:/usb.png);background-position:center center;background-repeat:no-repeat";
const char kRestoreStyle[] =
    "background-image: url(:/restore.png);background-position:center center;background-repeat:no-repeat";
const char kInsertStyle[] =
    "background-image: url(:/insert.png);background-position:center center;background-repeat:no-repeat;";
const char kSliderStyle[] = "height: 80px;";
const char kBarStyle[] = "selection-background-color: rgb(247, 147, 30);";

// The first control of a family has no suffix: n = 1 gives "pushButton", n = 20 gives
// "pushButton_20". Slots connected by name depend on this exact pattern.
QString numbered(const char *base, int n)
{
    return n == 1 ? QLatin1String(base) : QLatin1String(base) + QLatin1Char('_') + QString::number(n);
}

void setPointSize(QWidget *w, int points)
{
    // Zero is the default of the creation helpers and means "no size of its own": the control
    // keeps the font it inherits.
    if (points <= 0)
        return;
    QFont font;
    font.setPointSize(points);
    w->setFont(font);
}

QString tr(const char *text)
{
    // The context must match the one in the translation files; with any other, the lookup falls
    // back to the source text.
    return QCoreApplication::translate("SettingForm", text, nullptr);
}

// What a key does, for a theme that lacks its picture: marks and figures read in any language.
QString markOf(int picture)
{
    // A number that is not listed, 3065 for instance, gives an empty string, and showPicture then
    // leaves the key with a plain face and no caption.
    switch (picture) {
    case 3058:
        return QStringLiteral("ON");
    case 3059:
        return QStringLiteral("OFF");
    case 3060:
        return QStringLiteral("RESET");
    case 3061:
        return QStringLiteral("\u2212");
    case 3062:
        return QStringLiteral("+");
    case 3063:
        return QStringLiteral("\u2715");
    case 3064:
        return QStringLiteral("\u2713");
    case 3066:
        return QStringLiteral("\u21A9");
    default:
        return QString();
    }
}

// The keypad keys and the board key code each sends (there is no key 5: the key in its place
// sends 10).
const int kKeypadCaptions[][2] = {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 10}, {8, 6}, {9, 7}, {10, 8}, {11, 9}};

// A plain key face whose caption fills about half its height and stays inside it.
QString keyFace(const QWidget *key, const QString &caption)
{
    // Starts at 45 % of the height and shrinks until the caption leaves 16 pixels of the width
    // free. A key of 130 x 105 starts at 105 * 45 / 100 = 47 pixels and accepts the first size
    // whose caption is at most 114 wide. At 12 pixels the loop ends without measuring, so a very
    // long caption can still be wider than the key.
    int pixels = qMax(12, key->height() * 45 / 100);
    QFont font = key->font();
    // Measured in bold because the sheet below draws in bold; the regular weight would give too
    // small a width.
    font.setBold(true);
    while (pixels > 12) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).horizontalAdvance(caption) <= key->width() - 16)
            break;
        --pixels;
    }
    return QStringLiteral("QPushButton{border:3px solid #1C70C4;border-radius:12px;background-color:#DBEAFA;"
                          "color:#2D2622;font-weight:bold;font-size:%1px}")
        .arg(pixels);
}

const char kPageFallback[] = "QLabel{background-color:#F4F1EC;border: 0px}";
} // namespace

bool Ui_SettingForm::hasPicture(const QString &path)
{
    return ImageTable::hasPicture(path);
}

// Any widget that is not a push button is handled as a label, in the selector as well as in the
// fallback. The sheet is replaced as a whole on each call, so a control can go from picture to
// fallback and back when the theme changes.
void Ui_SettingForm::showPicture(QWidget *w, const QString &path, int number)
{
    auto *key = qobject_cast<QPushButton *>(w);
    const char *kind = key ? "QPushButton" : "QLabel";
    if (hasPicture(path)) {
        w->setStyleSheet(QLatin1String(kind) + QStringLiteral("{border-image:url(") + path
                         + QStringLiteral(");border: 0px}"));
        // Only a mark put there by this method is removed. Text the key got elsewhere stays and is
        // drawn over the picture.
        if (key && key->property("fallbackCaption").toBool()) {
            key->setText(QString());
            key->setProperty("fallbackCaption", false);
        }
        return;
    }
    if (!key) {
        w->setStyleSheet(QLatin1String(kPageFallback));
        return;
    }
    // A key that writes its own text keeps it; the others say what they do.
    if (key->text().isEmpty() || key->property("fallbackCaption").toBool()) {
        // The property records that the text is a mark, so a later call may replace it with the
        // mark of another picture or clear it. The text has to be set before keyFace, which
        // measures it.
        key->setText(markOf(number));
        key->setProperty("fallbackCaption", true);
    }
    key->setStyleSheet(keyFace(key, key->text()));
}

void Ui_SettingForm::fitCaption(QPushButton *key, int designPoints)
{
    QFont font = key->font();
    // Integer division rounds the rim down: a key 470 wide has 470 / 20 = 23 on each side, which
    // leaves 424 for the caption.
    const int room = key->width() - 2 * (key->width() / 20);
    int points = designPoints;
    // The search starts afresh from the design size, so a shorter caption can grow back on the
    // next call. Size 8 is the floor and is taken without measuring; a design size of 8 or less is
    // used as it is.
    for (; points > 8; --points) {
        font.setPointSize(points);
        if (QFontMetrics(font).horizontalAdvance(key->text()) <= room)
            break;
    }
    font.setPointSize(points);
    key->setFont(font);
}

// Both branches set text and sheet, so the method can be called again after each theme change in
// either direction. The keys must exist, so setupUi comes first.
void Ui_SettingForm::showKeypadFaces(bool pageDrawsKeys)
{
    for (const auto &k : kKeypadCaptions) {
        // The first number of a pair picks the button, the second is its caption: {6, 10} writes
        // "10" on pushButton_6.
        QPushButton *key = m_buttons[k[0]];
        if (pageDrawsKeys) {
            key->setText(QString());
            key->setStyleSheet(QStringLiteral("QPushButton {border:0px}"));
            continue;
        }
        key->setText(QString::number(k[1]));
        key->setStyleSheet(keyFace(key, key->text()));
    }
}

// The text colour has zero alpha as well, so a caption set under this sheet stays unseen until
// another sheet replaces it.
const char *Ui_SettingForm::transparentStyle()
{
    return "background-color: rgba(255, 20, 255, 0);\ncolor: rgba(255,255, 255, 0);\nborder: no-border";
}

// Slot 0 of each array is unused, so a control's number is its index. Before setupUi a number
// inside the range gives null too.
QPushButton *Ui_SettingForm::button(int n) const
{
    return n >= 1 && n <= kButtons ? m_buttons[n] : nullptr;
}

QLabel *Ui_SettingForm::labelAt(int n) const
{
    return n >= 1 && n <= kLabels ? m_labels[n] : nullptr;
}

QSlider *Ui_SettingForm::slider(int n) const
{
    return n >= 1 && n <= kSliders ? m_sliders[n] : nullptr;
}

QProgressBar *Ui_SettingForm::bar(int n) const
{
    return n >= 1 && n <= kBars ? m_bars[n] : nullptr;
}

QWidget *Ui_SettingForm::container(int n) const
{
    return n >= 1 && n <= kContainers ? m_containers[n] : nullptr;
}

// Meant to run once per form: a second run would create a second set of controls and point the
// members at it, with the first set still on the form.
void Ui_SettingForm::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("SettingForm"));
    form->resize(1080, 1920);
    form->setStyleSheet(QString());

    // Creation helpers: parent, object name, design rectangle, then font and style.
    auto makeButton = [this](QWidget *parent, int n, const QRect &r, int points = 0,
                             const char *style = transparentStyle()) {
        auto *b = new QPushButton(parent);
        b->setObjectName(numbered("pushButton", n));
        b->setGeometry(r);
        setPointSize(b, points);
        b->setStyleSheet(QLatin1String(style));
        // Each number may be used only once per family; a second use would overwrite the pointer
        // and leave the earlier control out of reach of the accessors and of retranslateUi.
        m_buttons[n] = b;
        return b;
    };
    auto makeLabel = [this](QWidget *parent, int n, const QRect &r, int points = 0) {
        auto *l = new QLabel(parent);
        l->setObjectName(numbered("label", n));
        l->setGeometry(r);
        setPointSize(l, points);
        m_labels[n] = l;
        return l;
    };
    auto makeSlider = [this](QWidget *parent, int n, const QRect &r) {
        auto *s = new QSlider(parent);
        s->setObjectName(numbered("horizontalSlider", n));
        s->setGeometry(r);
        s->setStyleSheet(QLatin1String(kSliderStyle));
        s->setOrientation(Qt::Horizontal);
        m_sliders[n] = s;
        return s;
    };
    auto makeBar = [this](QWidget *parent, int n, const QRect &r, int value, bool textVisible) {
        auto *p = new QProgressBar(parent);
        p->setObjectName(numbered("progressBar", n));
        p->setGeometry(r);
        // A new progress bar runs from 0 to 100, so the design values 22 and 24 are percentages.
        p->setValue(value);
        p->setTextVisible(textVisible);
        m_bars[n] = p;
        return p;
    };
    auto makeContainer = [this](QWidget *parent, int n, const QRect &r) {
        auto *w = new QWidget(parent);
        w->setObjectName(numbered("widget", n));
        w->setGeometry(r);
        m_containers[n] = w;
        return w;
    };

    const QRect key(10, 900, 130, 105);
    // A container clips its children, so a page parked in this 16 x 16 corner shows only a scrap
    // of its full-size content until it is given its real rectangle.
    const QRect corner(1060, 0, 16, 16);

    // Keypad page and the other children of the form.
    pushButton_2 = makeButton(form, 2, key);
    pushButton_6 = makeButton(form, 6, key);
    pushButton_4 = makeButton(form, 4, key);
    label_6 = makeLabel(form, 6, QRect(650, 260, 59, 15), 12);
    label_6->setFrameShape(QFrame::NoFrame);
    label_6->setTextFormat(Qt::PlainText);
    label_6->setAlignment(Qt::AlignCenter);
    pushButton_10 = makeButton(form, 10, key, 20);
    pushButton_8 = makeButton(form, 8, key, 20);
    pushButton_5 = makeButton(form, 5, key);
    pushButton_9 = makeButton(form, 9, key, 20);
    pushButton_3 = makeButton(form, 3, key);
    label_2 = makeLabel(form, 2, QRect(740, 10, 10, 10), 14);
    label_2->setTextFormat(Qt::AutoText);
    label_2->setAlignment(Qt::AlignCenter);
    pushButton_11 = makeButton(form, 11, QRect(700, 10, 10, 10), 20);
    listWidget = new QListWidget(form);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setGeometry(corner);
    setPointSize(listWidget, 14);
    listWidget->setStyleSheet(QString());
    pushButton_20 = makeButton(form, 20, corner, 14, kInsertStyle);
    label = makeLabel(form, 1, QRect(190, 20, 621, 60), 18);
    label->setStyleSheet(QString());
    label_7 = makeLabel(form, 7, corner, 16);
    pushButton = makeButton(form, 1, corner, 14, kUsbStyle);
    pushButton_7 = makeButton(form, 7, corner, 14, kRestoreStyle);
    label_9 = makeLabel(form, 9, QRect(20, 1600, 1060, 300), 14);
    widget = makeContainer(form, 1, corner);
    label_5 = makeLabel(widget, 5, QRect(0, 10, 700, 50));
    label_5->setCursor(QCursor(Qt::ArrowCursor));
    label_5->setAlignment(Qt::AlignCenter);
    progressBar = makeBar(widget, 1, corner, 24, true);
    label_8 = makeLabel(form, 8, corner, 16);
    label_3 = makeLabel(form, 3, QRect(0, 0, 1080, 1920));
    label_3->setStyleSheet(QString());
    pushButton_12 = makeButton(form, 12, QRect(34, 830, 470, 112), 28);

    // Menu page.
    widget_2 = makeContainer(form, 2, QRect(1060, 20, 16, 16));
    pushButton_13 = makeButton(widget_2, 13, QRect(305, 907, 470, 110), 20);
    pushButton_14 = makeButton(widget_2, 14, QRect(305, 1161, 470, 110), 20);
    pushButton_15 = makeButton(widget_2, 15, QRect(305, 1415, 470, 110), 20);
    label_4 = makeLabel(widget_2, 4, QRect(0, 0, 1080, 1920));
    pushButton_98 = makeButton(widget_2, 98, QRect(305, 399, 470, 110), 20);
    pushButton_99 = makeButton(widget_2, 99, QRect(305, 653, 470, 110), 20);
    pushButton_143 = makeButton(widget_2, 143, QRect(900, 50, 100, 100));

    // Parameter page A: 24 names, the edit key, 49 command and step keys, 21 value labels
    // and 21 sliders, then the keys that follow a change.
    widget_3 = makeContainer(form, 3, corner);
    // Created first, so it lies below its later siblings and needs no lower() call. The
    // backgrounds of widget_4 and widget_5 rely on the same order.
    makeLabel(widget_3, 10, QRect(0, 0, 1080, 1920));
    for (int n = 11; n <= 34; ++n)
        makeLabel(widget_3, n, QRect(104, 50, 300, 50), 14);
    makeButton(widget_3, 16, QRect(850, 50, 100, 50));
    // Number 20 is already taken by the export key, a child of the form itself.
    for (int n = 17; n <= 66; ++n)
        if (n != 20)
            makeButton(widget_3, n, QRect(850, 50, 50, 50));
    for (int n = 35; n <= 55; ++n)
        makeLabel(widget_3, n, QRect(430, 50, 100, 50), 18);
    for (int n = 1; n <= 20; ++n)
        makeSlider(widget_3, n, QRect(550, 50, 250, 50));
    makeSlider(widget_3, 21, QRect(550, 50, 275, 50));
    makeButton(widget_3, 67, QRect(850, 50, 50, 50));
    makeButton(widget_3, 68, QRect(0, 0, 50, 50));
    makeButton(widget_3, 69, QRect(0, 0, 50, 50));
    makeLabel(widget_3, 56, QRect(0, 0, 100, 50), 18);

    // Counters page: names, values, reset keys and bars of the nine counters, the close key,
    // the two wash-log titles and texts, then the cancel and confirm keys of a reset.
    widget_4 = makeContainer(form, 4, corner);
    makeLabel(widget_4, 57, QRect(0, 0, 1080, 1920));
    for (int n = 58; n <= 66; ++n)
        makeLabel(widget_4, n, QRect(104, 50, 300, 50), 14);
    for (int n = 67; n <= 75; ++n)
        makeLabel(widget_4, n, QRect(575, 50, 50, 50), 14);
    for (int n = 70; n <= 78; ++n)
        makeButton(widget_4, n, QRect(640, 50, 50, 50));
    // Bar numbers start at 2 because bar 1 sits in the first container. Label, button and bar
    // numbers are separate series, so label 70 and button 70 are unrelated controls.
    for (int n = 2; n <= 10; ++n) {
        QProgressBar *p = makeBar(widget_4, n, QRect(310, 50, 250, 50), n == 10 ? 22 : 24, false);
        p->setStyleSheet(QLatin1String(kBarStyle));
        if (n == 10) {
            QFont font;
            font.setKerning(true);
            p->setFont(font);
        }
    }
    makeButton(widget_4, 79, QRect(850, 50, 50, 50));
    makeLabel(widget_4, 76, QRect(60, 130, 480, 40), 16)->setAlignment(Qt::AlignCenter);
    makeLabel(widget_4, 77, QRect(540, 1300, 480, 50), 16)->setAlignment(Qt::AlignCenter);
    makeLabel(widget_4, 78, QRect(60, 136, 480, 500), 16)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    makeLabel(widget_4, 79, QRect(540, 1360, 480, 500), 16)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int n = 80; n <= 97; ++n)
        makeButton(widget_4, n, QRect(0, 0, 50, 50));

    // Parameter page B: 20 names, four value labels, the step keys, the close key and the pair
    // that follows a change, 15 more value labels, 20 sliders and the last value label.
    widget_5 = makeContainer(form, 5, QRect(1070, 390, 16, 16));
    makeLabel(widget_5, 80, QRect(0, 0, 1080, 1920));
    for (int n = 81; n <= 100; ++n)
        makeLabel(widget_5, n, QRect(104, 50, 300, 50), 14);
    for (int n = 101; n <= 104; ++n)
        makeLabel(widget_5, n, QRect(104, 50, 300, 50), 18);
    makeButton(widget_5, 100, QRect(850, 50, 100, 50));
    for (int n = 101; n <= 142; ++n)
        makeButton(widget_5, n, QRect(850, 50, 50, 50));
    // With the four labels above and label 120 below, these make 4 + 15 + 1 = 20 value labels, as
    // many as the page has sliders. The slider numbers go on from page A, which ends at 21.
    for (int n = 105; n <= 119; ++n)
        makeLabel(widget_5, n, QRect(430, 50, 100, 50), 18);
    for (int n = 22; n <= 41; ++n)
        makeSlider(widget_5, n, QRect(550, 50, 250, 50));
    makeLabel(widget_5, 120, QRect(0, 0, 100, 50), 18);

    // Stacking: the keypad background lowest, the menu page's picture below its buttons.
    label_3->lower();
    label_4->lower();

    retranslateUi(form);
    // Has to come after the controls are created and named: it searches the form's children and
    // connects their signals to the form's slots called on_<object name>_<signal>.
    QMetaObject::connectSlotsByName(form);
}

// Puts the design captions back, so a call at run time also wipes values, marks and keypad
// captions written since; whoever calls it must fill them in again.
void Ui_SettingForm::retranslateUi(QWidget *form)
{
    form->setWindowTitle(tr("Form"));
    // The loops use every slot from 1 up without a null check, so setupUi must create each number
    // up to kButtons and kLabels. They also have to run before the captions below, which they
    // would otherwise erase.
    for (int n = 1; n <= kButtons; ++n)
        m_buttons[n]->setText(QString());
    for (int n = 1; n <= kLabels; ++n)
        m_labels[n]->setText(QString());
    pushButton_20->setText(tr("Export"));
    pushButton->setText(tr("Update"));
    pushButton_7->setText(tr("Update"));
    label_7->setText(tr("No Found Video of Update"));
    label_8->setText(tr("No Found Thene of Update"));
    for (QPushButton *b : {pushButton_13, pushButton_14, pushButton_15, pushButton_98, pushButton_99})
        b->setText(tr("PushButton"));
    for (int n = 11; n <= 34; ++n)
        m_labels[n]->setText(tr("TextLabel"));
    for (int n = 81; n <= 99; ++n)
        m_labels[n]->setText(tr("TextLabel"));
}
