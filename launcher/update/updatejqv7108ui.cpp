/*
 * Builds the JQV7108 form in code, each widget at a fixed position. setupUi creates the widgets,
 * drops the icons of the right column, orders the question's layers, then has retranslateUi put
 * the translated captions in and lets Qt connect the form's slots by object name. That order
 * matters: the last two steps work on widgets that must already exist. The class only keeps
 * pointers to the widgets, and those inside the three panels are placed relative to their panel,
 * not to the form.
 */
#include "updatejqv7108ui.h"

#include "formbuilder.h"

#include <QCoreApplication>
#include <QMetaObject>

using namespace FormBuilder;

namespace {
// The context is spelled out because the widget set is not a QObject and has no tr() of its own.
// Context and source text together are the key into the translation, so changing a letter of
// either loses the translated caption and the source text is shown instead.
QString tr7108(const char *text)
{
    return QCoreApplication::translate("UpdateJQV7108", text);
}
} // namespace

void Ui_UpdateJQV7108::setupUi(QWidget *form)
{
    // A name the caller has already given is kept. The style sheet below selects by object name,
    // so its white background applies only to a form called "UpdateJQV7108".
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("UpdateJQV7108"));
    form->resize(1280, 800);
    // Selecting by name keeps the white on the form itself; a bare "background: white" would be
    // inherited by the buttons and labels inside it too.
    form->setStyleSheet(QStringLiteral("QWidget#UpdateJQV7108 { background: white; }"));

    const QString insert = QStringLiteral("insert.png");
    const QString restore = QStringLiteral("restore.png");
    const QString close = QStringLiteral("delete.png");

    label_9 = FormBuilder::label(form, "label_9", QRect(30, 460, 668, 50), QString(), 14);
    pushButton_25 = button(form, "pushButton_25", QRect(10, 80, 75, 75), QStringLiteral("i"), insert);
    label = FormBuilder::label(form, "label", QRect(30, 10, 620, 60), QString(), 18);
    pushButton_2 = button(form, "pushButton_2", QRect(100, 320, 100, 75), QStringLiteral("Update"), QStringLiteral("usb.png"));
    pushButton_24 = button(form, "pushButton_24", QRect(10, 160, 75, 75), QStringLiteral("i"), insert);
    // This button and pushButton_22 share one 16 x 16 spot at the right edge (1260 + 16 = 1276 of
    // 1280). Siblings stack in order of creation, so where both are visible the later one lies on
    // top and takes the clicks.
    pushButton_21 = button(form, "pushButton_21", QRect(1260, 45, 16, 16), QStringLiteral("Check USB"), insert);
    pushButton_22 = button(form, "pushButton_22", QRect(1260, 45, 16, 16), QStringLiteral("Set Clock"), insert, 11);
    label_11 = FormBuilder::label(form, "label_11", QRect(30, 410, 300, 45), QString(), 16);
    label_7 = FormBuilder::label(form, "label_7", QRect(230, 160, 400, 75), QString(), 16);
    pushButton = button(form, "pushButton", QRect(650, 30, 75, 75), QString(), close);
    listWidget = list(form, QRect(30, 590, 668, 200), 14);
    listWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
    label_8 = FormBuilder::label(form, "label_8", QRect(230, 320, 300, 75), QString(), 16);
    label_10 = FormBuilder::label(form, "label_10", QRect(230, 80, 400, 75), QString(), 16);
    pushButton_23 = button(form, "pushButton_23", QRect(10, 320, 75, 75), QStringLiteral("i"), insert);
    pushButton_20 = button(form, "pushButton_20", QRect(850, 320, 100, 75), QStringLiteral("EXPORT\nQMZ"), insert);
    pushButton_28 = button(form, "pushButton_28", QRect(100, 160, 100, 75), QStringLiteral("Update"), restore);
    pushButton_8 = button(form, "pushButton_8", QRect(100, 80, 100, 75), QStringLiteral("Update"), restore);

    // The panel starts at 16 x 16 while its children are laid out for a far larger one: spinBox_4
    // reaches 230 + 230 = 460 across and 95 + 75 = 170 down. A child is clipped to its parent, so
    // the panel has to be enlarged before the boxes can be used.
    widget_2 = new QWidget(form);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setGeometry(1260, 25, 16, 16);
    spinBox = spin(widget_2, "spinBox", QRect(10, 10, 100, 75), 23, 40);
    spinBox_2 = spin(widget_2, "spinBox_2", QRect(120, 10, 100, 75), 59, 40);
    spinBox_3 = spin(widget_2, "spinBox_3", QRect(230, 10, 100, 75), 59, 40);
    spinBox_4 = spin(widget_2, "spinBox_4", QRect(230, 95, 230, 75), 9999, 40);
    spinBox_5 = spin(widget_2, "spinBox_5", QRect(10, 95, 100, 75), 31, 40);
    spinBox_6 = spin(widget_2, "spinBox_6", QRect(120, 95, 100, 75), 12, 40);
    pushButton_3 = button(widget_2, "pushButton_3", QRect(940, -60, 75, 75), QString(), close);
    pushButton_4 = button(widget_2, "pushButton_4", QRect(380, 15, 75, 75), QString(), close);

    // The strip fits between its neighbours: label_9 ends at 460 + 50 = 510, where it starts, and
    // it ends at 585, just above the list at 590. Inside, label_5 takes the top 35 pixels and the
    // bar the next 35.
    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(30, 510, 668, 75);
    progressBar = new QProgressBar(widget);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(0, 35, 668, 35);
    // A new progress bar has no valid value and shows no percentage; setting 0 makes it start as
    // an empty bar at 0%.
    progressBar->setValue(0);
    label_5 = FormBuilder::label(widget, "label_5", QRect(0, 0, 668, 35), QString(), 12);
    label_5->setAlignment(Qt::AlignCenter);
    label_5->setCursor(Qt::ArrowCursor);

    pushButton_26 = button(form, "pushButton_26", QRect(850, 30, 100, 75), QStringLiteral("RESTART\nSYSTEM"), insert, 14);

    // Like the clock panel, this one is created tiny and clips its contents. Its backdrop label_4
    // already measures 1280 x 800, so enlarging the panel to the window is enough to show the
    // whole question.
    widget_3 = new QWidget(form);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setGeometry(1260, 10, 16, 16);
    label_3 = FormBuilder::label(widget_3, "label_3", QRect(40, 5, 500, 100), QString(), 22);
    label_3->setAlignment(Qt::AlignCenter);
    label_3->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    pushButton_5 = button(widget_3, "pushButton_5", QRect(650, 30, 75, 75), QString(), close);
    pushButton_6 = button(widget_3, "pushButton_6", QRect(850, 30, 100, 75), QString(), QStringLiteral("conferma.png"));
    label_4 = new QLabel(widget_3);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setGeometry(0, 0, 1280, 800);
    // The picture is stretched to the label, so it covers the panel even if its own size differs.
    label_4->setScaledContents(true);
    label_4->setPixmap(FormPictures::pixmap(QStringLiteral("sfondopopup.png"), QSize(1280, 800)));

    pushButton_30 = button(form, "pushButton_30", QRect(850, 560, 100, 75), QStringLiteral("EXPORT\nEVA-DTS"), insert, 14);
    pushButton_9 = button(form, "pushButton_9", QRect(850, 400, 100, 75), QStringLiteral("EXPORT\nREPORT"), restore, 14);
    pushButton_31 = button(form, "pushButton_31", QRect(850, 640, 100, 75), QStringLiteral("RESET\nEVA-DTS"), insert, 14);
    pushButton_10 = button(form, "pushButton_10", QRect(850, 480, 100, 75), QStringLiteral("RESET\nREPORT"), restore, 14);
    label_12 = FormBuilder::label(form, "label_12", QRect(230, 240, 400, 75), QString(), 16);
    pushButton_27 = button(form, "pushButton_27", QRect(10, 240, 75, 75), QStringLiteral("i"), insert);
    pushButton_11 = button(form, "pushButton_11", QRect(100, 240, 100, 75), QStringLiteral("Update"), restore);
    pushButton_7 = button(form, "pushButton_7", QRect(850, 160, 100, 75), QStringLiteral("EXPORT\nPRM"), insert);
    label_13 = FormBuilder::label(form, "label_13", QRect(980, 410, 241, 45), QString(), 16);
    pushButton_32 = button(form, "pushButton_32", QRect(850, 720, 100, 75), QStringLiteral("EXPORT\nLOG"), insert, 14);

    // The right column's two-line captions fill their buttons: the picture stays behind them
    // as the button's face, without an icon beside the text.
    for (QPushButton *b : {pushButton_26, pushButton_7, pushButton_20, pushButton_9, pushButton_10, pushButton_30,
                           pushButton_31, pushButton_32})
        b->setIcon(QIcon());

    // The backdrop lies under the question and its buttons; cancel on top.
    label_4->raise();
    // Each raise() puts its widget above all its siblings, so these calls run from bottom to top.
    // Raising label_4 after them would cover the question and both buttons, and they could not be
    // pressed.
    pushButton_6->raise();
    label_3->raise();
    pushButton_5->raise();

    // Must follow the creation of all widgets, since it uses their pointers without a check.
    retranslateUi(form);
    // Pairs a slot such as on_pushButton_8_clicked with the child whose object name is
    // "pushButton_8". The object names given above are therefore part of the wiring: a renamed
    // widget leaves its slot unconnected, with no compile error.
    QMetaObject::connectSlotsByName(form);
}

// Can run again after a language change, but it also puts the four row labels back to their "No
// Found" texts, whatever they showed before. Widgets not named here, such as pushButton_30, keep
// the text from setupUi.
void Ui_UpdateJQV7108::retranslateUi(QWidget *form)
{
    form->setWindowTitle(tr7108("Form"));
    pushButton_25->setText(tr7108("i"));
    pushButton_2->setText(tr7108("Update"));
    pushButton_24->setText(tr7108("i"));
    pushButton_21->setText(tr7108("Check USB"));
    pushButton_22->setText(tr7108("Set Clock"));
    label_7->setText(tr7108("No Found  File PRM"));
    label_8->setText(tr7108("No Found Thene of Update"));
    label_10->setText(tr7108("No Found Programs of Update"));
    pushButton_23->setText(tr7108("i"));
    pushButton_20->setText(tr7108("EXPORT\nQMZ"));
    pushButton_28->setText(tr7108("Update"));
    pushButton_8->setText(tr7108("Update"));
    pushButton_26->setText(tr7108("RESTART\nSYSTEM"));
    label_3->setText(tr7108("RESTART?"));
    pushButton_9->setText(tr7108("EXPORT\nREPORT"));
    pushButton_10->setText(tr7108("RESET\nREPORT"));
    // QLabel's automatic text format recognises the tags and shows only the sentence. The tags
    // still belong to the translation key, so the entry has to contain them as well.
    label_12->setText(tr7108("<html><head/><body><p>No Found File UMS</p></body></html>"));
    pushButton_27->setText(tr7108("i"));
    pushButton_11->setText(tr7108("Update"));
    pushButton_7->setText(tr7108("EXPORT\nPRM"));
    label_13->setText(tr7108("Export Washing Milk"));
}
