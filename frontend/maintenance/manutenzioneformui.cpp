/*
 * Builds the maintenance form's widget tree in code and gives its keys their faces. setupUi makes
 * the widgets bottom to top, so the order of its calls is the stacking order of siblings;
 * retranslateUi then sets the starting texts, and connectSlotsByName ties the form's
 * on_..._clicked slots to the object names. Pointers go into arrays whose slot 0 stays null, so
 * loops run from 1. Each widget is deleted by its parent, not by this class. showKeyFaces belongs
 * after setupUi, because retranslateUi empties the marks it writes.
 */
#include "manutenzioneformui.h"

#include "imagetable.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>

namespace {
// Widgets the form's code places before it first shows them keep a small placeholder.
const QRect kPlaceholder(1000, 1000, 16, 16);
const QRect kLinePlaceholder(1000, 1000, 59, 15);

const QString kBorderless = QStringLiteral("border:0px ");
const QString kCellStyle = QStringLiteral("background-color: rgb(255,255,255);");
const QString kFrameStyle = QStringLiteral("background-color: gray");
const QString kNameStyle = QStringLiteral("background-color: transparent");

// Box k's frame and name label, and the x of its cell columns and the y of its cell rows.
struct BoxPlace
{
    // Positions are in popupMap's coordinates, not relative to the frame: moving a box means
    // changing frame, name, columns and rows together.
    int frameX, frameY, nameX, nameY;
    int columns[3];
    int rows[3];
};
// Entry k - 1 holds box k, three boxes across and two down. Columns step by 65 for cells 60 wide,
// so box 2 has its cells from x 222 to 412 inside a frame from 217 to 417.
const BoxPlace kBoxes[Ui_ManutenzioneForm::BoxCount] = {
    {10, 60, 15, 65, {15, 80, 145}, {93, 157, 220}},
    {217, 60, 222, 65, {222, 287, 352}, {93, 157, 220}},
    {425, 60, 430, 65, {430, 495, 560}, {93, 157, 220}},
    {10, 295, 15, 300, {15, 80, 145}, {328, 393, 456}},
    {217, 295, 222, 300, {222, 287, 352}, {328, 393, 456}},
    {425, 295, 430, 300, {430, 495, 560}, {328, 393, 456}},
};
// Three cells across, five down: direct cell 8 has column 7 % 3 = 1 and row 7 / 3 = 2, so it
// stands at 295, 693.
const int kDirectColumns[3] = {230, 295, 360};
const int kDirectRows[5] = {565, 630, 693, 757, 820};

// Changes a copy of the widget's font, so the family stays; bold is only switched on here, never
// off.
void setPointSize(QWidget *w, int size, bool bold = false)
{
    QFont f = w->font();
    f.setPointSize(size);
    if (bold)
        f.setBold(true);
    w->setFont(f);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    return l;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &rect, const QString &style)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    // A null style leaves the button without a style sheet of its own; the S buttons and the help
    // thumbnails pass one.
    if (!style.isNull())
        b->setStyleSheet(style);
    return b;
}

QLabel *makeCell(QWidget *parent, const QString &name, int x, int y)
{
    QLabel *cell = makeLabel(parent, name, QRect(x, y, 60, 60));
    setPointSize(cell, 14);
    cell->setStyleSheet(kCellStyle);
    cell->setAlignment(Qt::AlignCenter);
    return cell;
}

// Ui_ManutenzioneForm is no QObject and has no tr of its own. This one searches the
// ManutenzioneForm context and gives back the source text when there is no translation.
QString tr(const char *text)
{
    return QCoreApplication::translate("ManutenzioneForm", text);
}

// A light key with a dark rim and a large dark mark, readable over any page picture.
QString keyFace(int markPixels)
{
    // The size in the style sheet takes precedence over a point size set on the button's font.
    return QStringLiteral("QPushButton{border:3px solid #3C3836;border-radius:18px;background-color:#FFFFFF;"
                          "color:#3C3836;font-weight:bold;font-size:%1px}")
        .arg(markPixels);
}

const QString kMapMark = QStringLiteral("\u25A6");    // a grid: the map of the selections
const QString kCloseMark = QStringLiteral("\u2715");  // closes the open map
const QString kHelpMark = QStringLiteral("?");
const QString kReturnMark = QStringLiteral("\u21A9"); // back from the help panel
} // namespace

QString Ui_ManutenzioneForm::cellName(int box, int cell)
{
    return box == 1 ? QStringLiteral("bev%1").arg(cell) : QStringLiteral("bev%1_%2").arg(box).arg(cell);
}

// The page comes first, the reverse of showSubPage(box, page): s2f5 is page 2 of box 5. The name
// must match the slot on_s2f5_clicked, or the button stays unconnected.
QString Ui_ManutenzioneForm::subButtonName(int page, int box)
{
    return QStringLiteral("s%1f%2").arg(page).arg(box);
}

// Cells are numbered 1, 2, 7 / 3, 4, 8 / 5, 6, 9 by position.
int Ui_ManutenzioneForm::cellColumn(int cell)
{
    // Cells 1 to 6 fill the two left columns row by row, 7 to 9 run down the third: cell 4 gives 3
    // % 2 = 1.
    if (cell >= 7)
        return 2;
    return (cell - 1) % 2;
}

int Ui_ManutenzioneForm::cellRow(int cell)
{
    // Cell 4 gives 3 / 2 = 1 and cell 8 gives 8 - 7 = 1, so both stand in the middle row.
    if (cell >= 7)
        return cell - 7;
    return (cell - 1) / 2;
}

QString Ui_ManutenzioneForm::backgroundStyle()
{
    // border-image stretches the picture to the widget's size, so one style serves labels of
    // different sizes.
    return QStringLiteral("border-image: url(:/QMZ/Image/manutenzione.jpg);\nborder:0px");
}

// Assumes a closed map. After another retranslateUi this has to run again, and showMapKey(true)
// after it if the map is open.
void Ui_ManutenzioneForm::showKeyFaces()
{
    showMapKey(false);
    bPic->setText(kHelpMark);
    bPic->setStyleSheet(keyFace(72));
    bRet->setText(kReturnMark);
    bRet->setStyleSheet(keyFace(72));
}

void Ui_ManutenzioneForm::showMapKey(bool mapOpen)
{
    buttMap->setText(mapOpen ? kCloseMark : kMapMark);
    buttMap->setStyleSheet(keyFace(mapOpen ? 64 : 72));
}

// With a theme picture the style sheet names no font, so the arrows keep the 30 point bold of
// setupUi; the plain face sets 40 pixels instead.
void Ui_ManutenzioneForm::showArrows(const QString &picturePath)
{
    const QString style = ImageTable::hasPicture(picturePath)
                              ? QStringLiteral("QPushButton{ border-image:url(") + picturePath + QStringLiteral(")}")
                              : keyFace(40);
    bDx->setStyleSheet(style);
    bSx->setStyleSheet(style);
}

// last is included. Working in ranges lets setupUi place other widgets between them in the stack;
// its calls together must cover 1 to FunctionCount, since retranslateUi dereferences each entry.
void Ui_ManutenzioneForm::makeFunctionRange(QWidget *form, int first, int last)
{
    for (int n = first; n <= last; ++n)
        functions[n] = makeButton(form, QStringLiteral("pushButton_%1").arg(n), kPlaceholder, kBorderless);
}

void Ui_ManutenzioneForm::makeCaptionRange(QWidget *form, int first, int last)
{
    // label, label_2 and label_3 are taken, so numbering starts three later: function 15 has the
    // caption label_18.
    for (int n = first; n <= last; ++n)
        captions[n] = makeLabel(form, QStringLiteral("label_%1").arg(n + 3), kPlaceholder);
}

// Buttons come first, so the captions of the same call lie above them. The captions start at full
// form size with the page background and would cover what was made earlier until they are placed.
void Ui_ManutenzioneForm::makeGroupRange(QWidget *form, int first, int last)
{
    for (int g = first; g <= last; ++g)
        groupButtons[g] = makeButton(form, QStringLiteral("bGruppo_%1").arg(g), kPlaceholder, kBorderless);
    for (int g = first; g <= last; ++g) {
        groupCaptions[g] = makeLabel(form, QStringLiteral("lGruppo_%1").arg(g), QRect(0, 0, 1080, 1920));
        groupCaptions[g]->setStyleSheet(backgroundStyle());
    }
}

// The selection map's children, made bottom to top so that creation order is stacking order:
// the count caption, the frames, the name labels, the family cells, the direct box and the
// S buttons above the cells they cover.
void Ui_ManutenzioneForm::makeMap(QWidget *form)
{
    popupMap = new QWidget(form);
    popupMap->setObjectName(QStringLiteral("popupMap"));
    popupMap->setGeometry(0, 0, 1080, 1920);

    num_famiglie = makeLabel(popupMap, QStringLiteral("num_famiglie"), QRect(10, 0, 500, 50));
    setPointSize(num_famiglie, 14);
    for (int k = 1; k <= BoxCount; ++k) {
        const BoxPlace &p = kBoxes[k - 1];
        frames[k] = makeLabel(popupMap, QStringLiteral("sf%1").arg(k), QRect(p.frameX, p.frameY, 200, 225));
        frames[k]->setStyleSheet(kFrameStyle);
    }
    for (int k = 1; k <= BoxCount; ++k) {
        const BoxPlace &p = kBoxes[k - 1];
        boxNames[k] = makeLabel(popupMap, QStringLiteral("nomeF%1").arg(k), QRect(p.nameX, p.nameY, 190, 25));
        setPointSize(boxNames[k], 14);
        boxNames[k]->setStyleSheet(kNameStyle);
    }
    // Cell 8 of box 2 has column 2 and row 1, which gives x 352 and y 157.
    for (int k = 1; k <= BoxCount; ++k) {
        const BoxPlace &p = kBoxes[k - 1];
        for (int n = 1; n <= CellsPerBox; ++n)
            cells[k][n] = makeCell(popupMap, cellName(k, n), p.columns[cellColumn(n)], p.rows[cellRow(n)]);
    }
    sfDir = makeLabel(popupMap, QStringLiteral("sfDir"), QRect(225, 530, 200, 370));
    sfDir->setStyleSheet(kFrameStyle);
    for (int n = 1; n <= DirectCells; ++n)
        directCells[n] = makeCell(popupMap, QStringLiteral("dir%1").arg(n), kDirectColumns[(n - 1) % 3],
                                  kDirectRows[(n - 1) / 3]);
    nomeDir = makeLabel(popupMap, QStringLiteral("nomeDir"), QRect(230, 537, 190, 25));
    setPointSize(nomeDir, 14);
    nomeDir->setStyleSheet(kNameStyle);
    // S1, S2 and S3 lie over cells 1, 2 and 7: the box's first row.
    static const int kCoveredCell[4] = {0, 1, 2, 7};
    // Reads the geometry back from finished cells, so it must follow their loop; the shared parent
    // lets the coordinates carry over. S3 of box 1 takes cell 7's place at 145, 93. The index
    // order is [page][box], while cells uses [box][cell].
    for (int k = 1; k <= BoxCount; ++k) {
        for (int j = 1; j <= 3; ++j) {
            const QRect over = cells[k][kCoveredCell[j]]->geometry();
            subButtons[j][k] = makeButton(popupMap, subButtonName(j, k), over, QString());
            setPointSize(subButtons[j][k], 14);
        }
    }
}

// The help-picture panel's children, bottom to top: background, return key, the nine
// thumbnails, the two text lines and the full-screen picture.
void Ui_ManutenzioneForm::makeHelpPanel(QWidget *form)
{
    // A parent clips its children: those placed at 1000, 1000 in this 16 x 16 panel cannot be seen
    // until the panel and they are given real places.
    wMan2 = new QWidget(form);
    wMan2->setObjectName(QStringLiteral("wMan2"));
    wMan2->setGeometry(kPlaceholder);
    back_M2 = makeLabel(wMan2, QStringLiteral("back_M2"), kPlaceholder);
    bRet = makeButton(wMan2, QStringLiteral("bRet"), kPlaceholder, kBorderless);
    for (int n = 1; n <= HelpThumbnails; ++n)
        thumbnails[n] = makeButton(wMan2, QStringLiteral("bFunz_%1").arg(n), kPlaceholder, QString());
    label_DM1 = makeLabel(wMan2, QStringLiteral("label_DM1"), kLinePlaceholder);
    setPointSize(label_DM1, 24);
    label_DM2 = makeLabel(wMan2, QStringLiteral("label_DM2"), kLinePlaceholder);
    setPointSize(label_DM2, 24);
    bImg = makeButton(wMan2, QStringLiteral("bImg"), kPlaceholder, kBorderless);
}

// Meant to run once per form: a second call would make a second set of widgets and overwrite the
// pointers to the first.
void Ui_ManutenzioneForm::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ManutenzioneForm"));
    form->resize(1080, 1920);

    label = makeLabel(form, QStringLiteral("label"), QRect(0, 0, 1080, 1920));
    label->setStyleSheet(backgroundStyle());
    makeFunctionRange(form, 1, 40);
    label_2 = makeLabel(form, QStringLiteral("label_2"), kLinePlaceholder);
    setPointSize(label_2, 24);
    label_3 = makeLabel(form, QStringLiteral("label_3"), kLinePlaceholder);
    setPointSize(label_3, 24);
    makeCaptionRange(form, 1, 40);
    bDx = makeButton(form, QStringLiteral("bDx"), kPlaceholder, QStringLiteral(""));
    setPointSize(bDx, 30, true);
    bSx = makeButton(form, QStringLiteral("bSx"), kPlaceholder, QStringLiteral(""));
    setPointSize(bSx, 30, true);
    makeFunctionRange(form, 41, 80);
    makeCaptionRange(form, 41, 80);
    makeMap(form);
    // Made after popupMap, so the key lies above the map that fills the form and can still be
    // pressed to close it.
    buttMap = makeButton(form, QStringLiteral("buttMap"), kPlaceholder, kBorderless);
    makeHelpPanel(form);
    bPic = makeButton(form, QStringLiteral("bPic"), kPlaceholder, kBorderless);
    makeGroupRange(form, 1, 6);
    makeGroupRange(form, 7, 12);
    // Here the captions come first, so functions 81 to 120 lie above their captions, the reverse
    // of the two earlier ranges.
    makeCaptionRange(form, 81, 120);
    makeFunctionRange(form, 81, 120);

    retranslateUi(form);
    // Has to follow the creation of the widgets: it searches the children that exist now, by
    // object name.
    QMetaObject::connectSlotsByName(form);
}

// Also a reset: run on a filled form, it empties captions, display lines and key marks, which must
// then be written again.
void Ui_ManutenzioneForm::retranslateUi(QWidget *form)
{
    form->setWindowTitle(tr("Form"));
    num_famiglie->setText(tr("Numero Famiglie:"));
    for (int k = 1; k <= BoxCount; ++k) {
        boxNames[k]->setText(tr("Famiglia"));
        for (int n = 1; n <= CellsPerBox; ++n)
            cells[k][n]->setText(tr("OFF"));
        subButtons[1][k]->setText(tr("S1"));
        subButtons[2][k]->setText(tr("S2"));
        subButtons[3][k]->setText(tr("S3"));
    }
    nomeDir->setText(tr("Famiglia"));
    for (int n = 1; n <= DirectCells; ++n)
        directCells[n]->setText(tr("OFF"));
    bDx->setText(tr("\u2192"));
    bSx->setText(tr("\u2190"));

    // Every other label and button starts without text; the form fills them at run time.
    label->setText(QString());
    label_2->setText(QString());
    label_3->setText(QString());
    for (int n = 1; n <= FunctionCount; ++n) {
        functions[n]->setText(QString());
        captions[n]->setText(QString());
    }
    for (int g = 1; g <= GroupCount; ++g) {
        groupButtons[g]->setText(QString());
        groupCaptions[g]->setText(QString());
    }
    buttMap->setText(QString());
    bPic->setText(QString());
    for (QLabel *l : {back_M2, label_DM1, label_DM2, sfDir})
        l->setText(QString());
    for (int k = 1; k <= BoxCount; ++k)
        frames[k]->setText(QString());
    for (QPushButton *b : {bRet, bImg})
        b->setText(QString());
    for (int n = 1; n <= HelpThumbnails; ++n)
        thumbnails[n]->setText(QString());
}
