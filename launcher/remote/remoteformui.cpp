/*
 * Builds the form's child widgets in code and fills in their fixed captions. Helpers create the
 * named, placed and styled children; setupUi calls them in a set order, keeps the pointers in the
 * members, then has retranslateUi write the texts and Qt connect the slots. The parent widgets own
 * their children, so the members are plain pointers that must not outlive the form. Order of
 * creation counts, because a later sibling lies above an earlier one.
 */
#include "remoteformui.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
// A negative weight, the default, leaves the weight of a fresh QFont as it is.
QFont font(int points, int weight = -1)
{
    QFont f;
    f.setPointSize(points);
    if (weight >= 0)
        f.setWeight(weight);
    return f;
}

// With points at 0 no font is set and the label keeps the inherited one; an empty align keeps
// QLabel's own alignment.
QLabel *label(QWidget *parent, const char *name, int x, int y, int w, int h, int points,
              Qt::Alignment align = {})
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    if (points > 0)
        l->setFont(font(points));
    if (align)
        l->setAlignment(align);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, int x, int y, int w = 120, int h = 50)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    b->setFont(font(12, 50));
    b->setAcceptDrops(false);
    return b;
}

QTextEdit *field(QWidget *parent, const char *name, int x, int y, int w, int h, int points)
{
    auto *e = new QTextEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, h);
    e->setFont(font(points));
    // Both bars stay off, as they would take up room in a box just 30 pixels high.
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Pasted formatting is dropped and only its plain text comes in.
    e->setAcceptRichText(false);
    return e;
}

QScrollArea *scroll(QWidget *parent, const char *name, const char *contentName, int x, int y,
                    QWidget **content)
{
    auto *a = new QScrollArea(parent);
    a->setObjectName(QLatin1String(name));
    a->setGeometry(x, y, 700, 450);
    a->setStyleSheet(QString());
    a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area now fits the inner widget to its viewport, so the 698 x 448 set below is only a
    // starting size.
    a->setWidgetResizable(true);
    *content = new QWidget();
    (*content)->setObjectName(QLatin1String(contentName));
    (*content)->setGeometry(0, 0, 698, 448);
    // The inner widget is created without a parent; setWidget makes the area its owner.
    a->setWidget(*content);
    return a;
}
} // namespace

// Call it once per form: another call would add a second set of children and leave the members
// pointing at that set alone.
void Ui_RemoteForm::setupUi(QWidget *form, bool labelBeforeMachineField)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("Form"));
    form->resize(1080, 1920);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;

    // The :: is needed because inside this class the member label hides the helper of the same
    // name.
    label_14 = ::label(form, "label_14", 150, 450, 495, 30, 12, left);
    scrollArea = scroll(form, "scrollArea", "scrollAreaWidgetContents", 20, 590, &scrollAreaWidgetContents);
    label_6 = ::label(form, "label_6", 20, 360, 100, 30, 12, centre);
    label_13 = ::label(form, "label_13", 150, 420, 495, 30, 12, left);
    label_2 = ::label(form, "label_2", 10, 10, 700, 50, 25);
    pushButton_6 = button(form, "pushButton_6", 520, 240);
    label = ::label(form, "label", 140, 245, 40, 40, 0);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    label_4 = ::label(form, "label_4", 20, 240, 100, 50, 12);
    label_10 = ::label(form, "label_10", 20, 450, 100, 30, 12, centre);
    label_8 = ::label(form, "label_8", 20, 420, 100, 30, 12, centre);
    label_5 = ::label(form, "label_5", 20, 310, 50, 30, 12, centre);
    pushButton_5 = button(form, "pushButton_5", 390, 300);
    label_15 = ::label(form, "label_15", 150, 480, 495, 30, 12, left);
    label_9 = ::label(form, "label_9", 20, 480, 100, 30, 12, centre);
    listWidget_3 = new QListWidget(form);
    listWidget_3->setObjectName(QStringLiteral("listWidget_3"));
    listWidget_3->setGeometry(10, 90, 500, 150);
    label_12 = ::label(form, "label_12", 150, 390, 495, 30, 12, left);
    label_11 = ::label(form, "label_11", 150, 360, 500, 30, 12, left);
    pushButton_4 = button(form, "pushButton_4", 390, 240);
    label_16 = ::label(form, "label_16", 90, 310, 200, 30, 12, centre);
    label_7 = ::label(form, "label_7", 20, 390, 100, 30, 12, centre);
    exit = button(form, "exit", 860, 110, 100, 100);
    exit->setStyleSheet(QStringLiteral("border-image: url(:/delete.png);"));
    pushButton_7 = button(form, "pushButton_7", 660, 240);
    pushButton_8 = button(form, "pushButton_8", 520, 300);

    // From y 1420 the 450-pixel area ends at 1870, inside the 1920 page.
    scrollArea_2 = scroll(form, "scrollArea_2", "scrollAreaWidgetContents_2", 20, 1420, &scrollAreaWidgetContents_2);
    label_17 = ::label(form, "label_17", 20, 1190, 161, 30, 14, left);
    label_18 = ::label(form, "label_18", 20, 1230, 140, 30, 14, left);
    label_19 = ::label(form, "label_19", 20, 1280, 140, 30, 14, centre);
    pushButton_9 = button(form, "pushButton_9", 20, 1340);
    textEdit = field(form, "textEdit", 180, 1230, 500, 30, 11);
    textEdit_2 = field(form, "textEdit_2", 180, 1280, 500, 30, 11);
    pushButton_10 = button(form, "pushButton_10", 600, 1340);
    pushButton_11 = button(form, "pushButton_11", 470, 1340);

    label_20 = ::label(form, "label_20", 20, 510, 100, 30, 12, centre);
    label_21 = ::label(form, "label_21", 150, 510, 495, 30, 12, left);
    label_22 = ::label(form, "label_22", 20, 540, 100, 30, 12, centre);
    label_23 = ::label(form, "label_23", 150, 540, 495, 30, 12, left);
    // label_3 starts at x 800 and the field ends at 150 + 495 = 645, so they do not overlap: the
    // flag changes the order of the children, not the look.
    if (labelBeforeMachineField)
        label_3 = ::label(form, "label_3", 800, 300, 240, 50, 12);
    // Same rectangle as label_15: the editor, created later, covers it.
    textEdit_3 = field(form, "textEdit_3", 150, 480, 495, 30, 12);
    if (!labelBeforeMachineField)
        label_3 = ::label(form, "label_3", 800, 300, 240, 50, 12);
    pushButton_12 = button(form, "pushButton_12", 680, 470);
    pushButton_13 = button(form, "pushButton_13", 660, 300);
    pushButton_14 = button(form, "pushButton_14", 790, 240);

    retranslateUi(form);
    // Slots are matched against the object names of children that exist now, so a widget made or
    // named after this call gets no connection.
    QMetaObject::connectSlotsByName(form);
}

// Needs the widgets from setupUi, since the members start as null.
void Ui_RemoteForm::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Form"));
    // A repeat call also wipes any text put into these labels since the last one.
    for (QLabel *l : {label_14, label_13, label_2, label, label_15, label_12, label_11, label_16,
                      label_21, label_23, label_3})
        l->clear();
    exit->setText(QString());
    label_6->setText(QStringLiteral("Server"));
    label_4->setText(QStringLiteral("Server"));
    label_5->setText(QStringLiteral("FTP"));
    label_7->setText(QStringLiteral("UserName"));
    label_8->setText(QStringLiteral("Password"));
    label_9->setText(QStringLiteral("Machine"));
    label_10->setText(QStringLiteral("Path"));
    label_20->setText(QStringLiteral("Protocol"));
    label_22->setText(QStringLiteral("Port"));
    label_17->setText(QStringLiteral("WeChat/Alipay"));
    // QLabel detects the markup by itself and shows just TUID.
    label_18->setText(QStringLiteral("<html><head/><body><p>TUID</p></body></html>"));
    label_19->setText(QStringLiteral("MACHINE KEY"));
    pushButton_4->setText(QStringLiteral("TEST CONN"));
    pushButton_5->setText(QStringLiteral("SHOW LOG"));
    pushButton_6->setText(QStringLiteral("NETWORK"));
    pushButton_7->setText(QStringLiteral("TIME ZONE"));
    pushButton_8->setText(QStringLiteral("RESET\nNETWORK"));
    pushButton_9->setText(QStringLiteral("SHOW LOG"));
    pushButton_10->setText(QStringLiteral("SAVE"));
    pushButton_11->setText(QStringLiteral("KEYBOARD"));
    pushButton_12->setText(QStringLiteral("KEYBOARD"));
    pushButton_13->setText(QStringLiteral("TIME"));
    pushButton_14->setText(QStringLiteral("RESET TIME"));
}
