/*
 * Builds the 1080 x 1920 JQV7104 form at fixed pixel positions and tells the engine and the board
 * jobs which widget plays which role. Local helpers give buttons, labels and spin boxes a common
 * look, and setupUi places them row by row, then the panels that lie over them. Creation order
 * matters, because a later sibling is stacked above an earlier one. formWidgets and
 * boardJobButtons only copy pointers, so they are valid only after setupUi has run, and the
 * widgets stay owned by their Qt parents.
 */
#include "updatejqv7104ui.h"

#include "formpictures.h"

#include <QMetaObject>

namespace {

const QString kButtonStyle = QStringLiteral(
    "QPushButton { background: #eef2f6; border: 2px solid #9aa8b6; border-radius: 10px; }"
    "QPushButton:pressed { background: #cfd9e3; }"
    "QPushButton:disabled { background: #dde3e9; border-color: #c3ccd5; }");

// Creates a styled button whose icon and font size follow from its caption and geometry. The
// object name must match the member name, as slots are connected through it. An empty picture name
// leaves the button without an icon.
QPushButton *button(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                    const QString &picture)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    b->setText(caption);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(kButtonStyle);
    if (!picture.isEmpty()) {
        // A button without caption shows its picture alone, centred and large.
        const int side = caption.isEmpty() ? qMin(geometry.width(), geometry.height()) - 16 : 34;
        // With a caption the icon is 34 pixels wide; alone it takes the shorter side less 16, so a
        // 100 x 75 arrow button gets 59 and a 100 x 100 one gets 84.
        b->setIconSize(QSize(side, side));
        b->setIcon(FormPictures::icon(picture, QSize(side, side)));
    }
    QFont f = b->font();
    int longest = 0;
    for (const QString &line : caption.split(QLatin1Char('\n')))
        longest = qMax(longest, line.size());
    // Small type is for captions of three or more lines or with a line over 8 characters.
    // "BLUETOOTH" has 9 and gets 10 points, as does the three-line "WATER\nMODULE\nLOG";
    // "SYSTEM\nRESTART" has two lines, the longest 7, and gets 12.
    f.setPointSize(caption.count(QLatin1Char('\n')) >= 2 || longest > 8 ? 10 : 12);
    f.setBold(true);
    b->setFont(f);
    return b;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &text, int points)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setText(text);
    QFont f = l->font();
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

// Creates a spin box that starts at 0 and clamps to its limits: setting 75 in a box with maximum
// 59 gives 59.
QSpinBox *spin(QWidget *parent, const char *name, const QRect &geometry, int maximum)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setGeometry(geometry);
    s->setRange(0, maximum);
    s->setAlignment(Qt::AlignCenter);
    QFont f = s->font();
    f.setPointSize(36);
    s->setFont(f);
    return s;
}

} // namespace

void Ui_UpdateJQV7104::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("UpdateJQV7104"));
    form->resize(1080, 1920);
    form->setWindowTitle(QStringLiteral("Form"));
    // A child widget does not paint its own background unless asked to. The palette passes down to
    // the children, so widget_2, which also fills its background, gets the same colour.
    form->setAutoFillBackground(true);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, QColor(0xf7, 0xf9, 0xfb));
    form->setPalette(pal);

    const QString arrow = QStringLiteral("arrow.png");
    const QString restore = QStringLiteral("restore.png");
    const QString usb = QStringLiteral("usb.png");
    const QString insert = QStringLiteral("insert.png");

    label = makeLabel(form, "label", QRect(70, 0, 771, 91), QString(), 20);
    pushButton = button(form, "pushButton", QRect(860, 110, 100, 100), QString(), QStringLiteral("delete.png"));

    // These helpers fix the columns, so a row is described by its y alone: text at x 30, arrow at
    // 430, update at 590, and the separate right-hand column at 850. They capture by reference and
    // are used only inside setupUi.
    auto rowLabel = [&](const char *name, int y, const QString &text) {
        QLabel *l = makeLabel(form, name, QRect(30, y, 330, 100), text, 16);
        l->setWordWrap(true);
        return l;
    };
    auto arrowButton = [&](const char *name, int y) {
        return button(form, name, QRect(430, y, 100, 75), QString(), arrow);
    };
    auto updateButton = [&](const char *name, int y, const QString &picture) {
        return button(form, name, QRect(590, y, 130, 100), QStringLiteral("Update"), picture);
    };
    auto rightButton = [&](const char *name, int y, const QString &caption, const QString &picture) {
        return button(form, name, QRect(850, y, 130, 100), caption, picture);
    };

    // Rows are 100 high and 110 apart, leaving a gap of 10; the arrow is only 75 high and sits 10
    // below the top of its row, so the row at 110 has its arrow at 120. A row's role comes from
    // formWidgets: from top to bottom software, video, theme, firmware, PRM and UMS.
    label_10 = rowLabel("label_10", 110, QStringLiteral("Software Update not Found"));
    pushButton_25 = arrowButton("pushButton_25", 120);
    pushButton_8 = updateButton("pushButton_8", 110, restore);
    label_7 = rowLabel("label_7", 220, QStringLiteral("No video Found"));
    pushButton_24 = arrowButton("pushButton_24", 230);
    pushButton_7 = updateButton("pushButton_7", 220, restore);
    pushButton_32 = rightButton("pushButton_32", 220, QString(), QStringLiteral("logoYFM.PNG"));
    label_8 = rowLabel("label_8", 330, QStringLiteral("QMZ fil enot Found"));
    pushButton_23 = arrowButton("pushButton_23", 340);
    pushButton_2 = updateButton("pushButton_2", 330, usb);
    pushButton_20 = rightButton("pushButton_20", 330, QStringLiteral("EXPORT\nVZK"), insert);
    label_13 = rowLabel("label_13", 440, QStringLiteral("Software Update not Found"));
    pushButton_27 = arrowButton("pushButton_27", 450);
    pushButton_12 = updateButton("pushButton_12", 440, restore);
    pushButton_35 = rightButton("pushButton_35", 440, QStringLiteral("BLUETOOTH"), insert);
    label_12 = rowLabel("label_12", 550, QStringLiteral("No video Found"));
    pushButton_26 = arrowButton("pushButton_26", 560);
    pushButton_11 = updateButton("pushButton_11", 550, restore);
    pushButton_29 = rightButton("pushButton_29", 550, QStringLiteral("EXPORT\nPRM"), insert);
    label_14 = rowLabel("label_14", 660, QStringLiteral("PRM file not Found"));
    pushButton_28 = arrowButton("pushButton_28", 670);
    pushButton_4 = updateButton("pushButton_4", 660, usb);
    pushButton_34 = rightButton("pushButton_34", 660, QStringLiteral("WATER\nMODULE\nLOG"), insert);
    pushButton_31 = rightButton("pushButton_31", 820, QStringLiteral("RESET\nEVA-DTS"), insert);
    pushButton_30 = rightButton("pushButton_30", 930, QStringLiteral("EXPORT\nEVA-DTS"), insert);
    pushButton_9 = rightButton("pushButton_9", 1040, QStringLiteral("SYSTEM\nLOG"), restore);
    pushButton_10 = rightButton("pushButton_10", 1150, QStringLiteral("SYSTEM\nRESTART"), restore);
    pushButton_33 = rightButton("pushButton_33", 1260, QStringLiteral("TEST\nTOUCH"), insert);

    widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("widget"));
    // The left column continues below the rows without overlap: this panel ends at 960, the
    // caption spans 970 to 1020, and the list 1030 to 1360. The bar and its text are placed
    // relative to the panel.
    widget->setGeometry(20, 840, 800, 120);
    progressBar = new QProgressBar(widget);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(60, 60, 700, 40);
    progressBar->setValue(24);
    label_5 = makeLabel(widget, "label_5", QRect(60, 10, 700, 50), QString(), 16);

    label_2 = makeLabel(form, "label_2", QRect(20, 970, 800, 50), QStringLiteral("SELECT FILE AND PRESS UPDATE"), 18);
    listWidget = new QListWidget(form);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setGeometry(20, 1030, 800, 330);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont listFont = listWidget->font();
    listFont.setPointSize(20);
    listWidget->setFont(listFont);

    pushButton_22 = button(form, "pushButton_22", QRect(20, 1370, 100, 75), QStringLiteral("SET\nCLOCK"), insert);
    label_11 = makeLabel(form, "label_11", QRect(140, 1370, 841, 75), QString(), 28);
    // Takes the area from 1450 to 1900, part of which the clock panel covers when open. Word wrap
    // and top alignment let a text of several lines fill it from the top.
    label_9 = makeLabel(form, "label_9", QRect(20, 1450, 1040, 450), QString(), 16);
    label_9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_9->setWordWrap(true);

    widget_2 = new QWidget(form);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setGeometry(20, 1450, 1040, 340);
    // The panel lies over label_9, whose text would show between the spin boxes without a filled
    // background.
    widget_2->setAutoFillBackground(true);
    spinBox = spin(widget_2, "spinBox", QRect(20, 10, 200, 150), 23);
    spinBox_2 = spin(widget_2, "spinBox_2", QRect(290, 10, 200, 150), 59);
    spinBox_3 = spin(widget_2, "spinBox_3", QRect(560, 10, 200, 150), 59);
    // The number order differs from the screen order: the lower row is day (spinBox_5), month
    // (spinBox_6) and then the wider year box (spinBox_4).
    spinBox_5 = spin(widget_2, "spinBox_5", QRect(20, 180, 200, 150), 31);
    spinBox_6 = spin(widget_2, "spinBox_6", QRect(290, 180, 200, 150), 12);
    spinBox_4 = spin(widget_2, "spinBox_4", QRect(560, 180, 400, 150), 9999);
    pushButton_3 = button(widget_2, "pushButton_3", QRect(950, 10, 75, 75), QString(), QStringLiteral("delete.png"));

    // An overlay as large as the form, stacked above everything created so far. Nothing here hides
    // it, so it covers the rows until other code does. Its picture label_4 is created first and
    // therefore lies behind the overlay's own text and buttons, which can be seen only while the
    // overlay is shown.
    widget_3 = new QWidget(form);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setGeometry(0, 0, 1080, 1920);
    label_4 = new QLabel(widget_3);
    label_4->setObjectName(QStringLiteral("label_4"));
    label_4->setGeometry(0, 0, 1080, 1920);
    label_4->setPixmap(FormPictures::pixmap(QStringLiteral("sfondopopup.png"), QSize(1080, 1920)));
    pushButton_6 = button(widget_3, "pushButton_6", QRect(850, 1150, 130, 100), QString(), QStringLiteral("conferma.png"));
    label_3 = makeLabel(widget_3, "label_3", QRect(40, 5, 1000, 100), QString(), 28);
    label_3->setStyleSheet(QStringLiteral("color: white"));
    pushButton_5 = button(widget_3, "pushButton_5", QRect(860, 110, 100, 100), QString(), QStringLiteral("delete.png"));
    pushButton_14 = button(widget_3, "pushButton_14", QRect(850, 440, 130, 100), QStringLiteral("CLEAR\nUSB"), restore);

    // Created after the overlay, so these two buttons lie above it unless something raises the
    // overlay.
    pushButton_21 = button(form, "pushButton_21", QRect(980, 1840, 100, 75), QStringLiteral("Check USB"), QString());
    pushButton_13 = button(form, "pushButton_13", QRect(1000, 20, 80, 81), QStringLiteral("WRITE"), QString());

    // Must follow the creation of all widgets: it looks up existing children by object name,
    // however deeply nested, and skips those added later.
    QMetaObject::connectSlotsByName(form);
}

// Hands the engine its widgets by role. Each row is filled in the order of the struct's members:
// label, arrow, update button, text when found, text when not found. Swapping the two buttons
// would still compile, as both have the same type.
UpdateFormWidgets Ui_UpdateJQV7104::formWidgets(QWidget *form)
{
    UpdateFormWidgets w;
    w.form = form;
    w.message = label;
    w.listCaption = label_2;
    w.list = listWidget;
    w.progressPanel = widget;
    w.progressBar = progressBar;
    w.progressText = label_5;
    w.versionLabel = label_9;
    w.clockDisplay = label_11;
    w.clockPanel = widget_2;
    w.hour = spinBox;
    w.minute = spinBox_2;
    w.second = spinBox_3;
    w.day = spinBox_5;
    w.month = spinBox_6;
    w.year = spinBox_4;
    w.rows[UpdateFormWidgets::Theme] = {label_8, pushButton_23, pushButton_2, "VZK file found",
                                        "No VZK file found"};
    w.rows[UpdateFormWidgets::Software] = {label_10, pushButton_25, pushButton_8,
                                           "Software Update found", "No Software Update found"};
    w.rows[UpdateFormWidgets::Firmware] = {label_13, pushButton_27, pushButton_12,
                                           "Firmware update found", "No Firmware update found"};
    w.rows[UpdateFormWidgets::Prm] = {label_12, pushButton_26, pushButton_11, "PRM file found",
                                      "No PRM found"};
    w.rows[UpdateFormWidgets::Ums] = {label_14, pushButton_28, pushButton_4, "UMS file found",
                                      "No UMS file found"};
    // Videos have no entry in rows, only a label and an update button; the arrow of that row,
    // pushButton_24, is not handed over.
    w.videoLabel = label_7;
    w.videoButton = pushButton_7;
    w.themeExport = pushButton_20;
    w.bluetooth = pushButton_35;
    w.logExport = pushButton_9;
    w.waterLogs = pushButton_34;
    w.touchTest = pushButton_33;
    return w;
}

// The board jobs report on the message label, the version label and the buttons of their
// jobs; the form builds the link with them, but nothing is opened before a job starts.
UpdateBoardJobs::Buttons Ui_UpdateJQV7104::boardJobButtons(QWidget *form)
{
    // Four widgets here are also in the set from formWidgets: label_9 and the update buttons of
    // the PRM, UMS and firmware rows. A text or state that the jobs set on them changes the very
    // widget the engine holds.
    UpdateBoardJobs::Buttons b;
    b.form = form;
    b.versionLabel = label_9;
    b.prmRead = pushButton_29;
    b.auditRead = pushButton_30;
    b.auditReset = pushButton_31;
    b.prmWrite = pushButton_11;
    b.umsWrite = pushButton_4;
    b.firmware = pushButton_12;
    return b;
}
