// The water module's pages of the settings form: the menu, parameter page A (basic and
// complete views), parameter page B (two banks), the counters page with the wash logs. Every
// button sets a pending request for the reply parser or changes the form's copy of the
// parameters; nothing here talks to the board.
#include "settingform.h"

#include "locations.h"
#include "recordmerge.h"
#include "settingformui.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace {
// Lays out and runs the water pages on top of the keypad page, with one widget for each page.
// openMenu resets the parameters and requests a read; the open functions then place a page's
// controls, and setParametri fills them from dlg.params. Presses enter through buttonClicked and
// slider movements through sliderChanged; both edit dlg.params and bring up the cancel and save
// keys. Those keys go through startTransfer, which disables the form and raises a pending flag in
// dlg. The open flags in dlg, parBank and parLoading are shared state: they decide which rows are
// shown and whether a slider signal counts as an edit.
const char kSliderStyle[] =
    "QSlider {min-height: 40px;max-height: 40px;min-width: 250px;max-width: 25px;}"
    "QSlider::groove:horizontal {border: 1px solid #F7931E;height: 25px;background:#F7931E;margin: 2 0 px;"
    "border-radius: 3px;}QSlider::handle:horizontal {background: white;border: 2px solid #F7931E;width: 15px;"
    "margin: -5px 0; border-radius: 3px;}";

const char kReadOnlySlider[] =
    "QSlider::groove:horizontal:disabled {border: 1px solid #BDBDBD;background:#BDBDBD;}"
    "QSlider::handle:horizontal:disabled {border: 2px solid #BDBDBD;}";

// Parameter page A: rows of parameters 1 to 21.
const QList<int> kBasicRows = {1, 4, 18, 19};
// The position in the list sets the height on the page, not the parameter number. Parameter 15 is
// at index 10, so it sits at y 190 + 70 * 10 = 890 and the skipped 11 to 14 leave no gap.
const QList<int> kCompleteRows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20, 21};
// Ten parameters from each of the two tables, alternating row by row.
constexpr int kPageBRows = 20;

// These helpers turn a page A parameter number into its control numbers. Parameter 5 has slider 5,
// name label 17, value label 39, minus key 31 and plus key 32. buttonClicked holds the inverse of
// the key formulas, so they must change together.
int sliderOfA(int k) { return k; }           // horizontalSlider (1) .. horizontalSlider_21
int nameOfA(int k) { return 12 + k; }        // label_13 .. label_33
int valueOfA(int k) { return 34 + k; }       // label_35 .. label_55
int minusOfA(int k) { return 21 + 2 * k; }   // pushButton_23 ..
int plusOfA(int k) { return 22 + 2 * k; }    // .. pushButton_64

// Page B's last row ends at y 1570, page A's at 1360; the cancel and save keys start at 1770.
const QRect kUnsavedLine(140, 1620, 800, 100);

// Parameter page B: row r edits, by bank, a parameter of the first or the second table.
int paramOfRow(int row, int bank)
{
    // Even rows take the first table and odd rows the second. In bank 1, row 0 is parameter 23,
    // row 1 is 43, row 2 is 24 and row 19 is 43 + 9 = 52. In bank 2, row 0 is 33, row 1 is 53 and
    // row 19 is 62.
    const int i = row / 2;
    if (row % 2 == 0)
        return (bank == 2 ? 33 : 23) + i;
    return (bank == 2 ? 53 : 43) + i;
}

// Returns up to ten lines from the end of the file, last line first. With 25 lines it walks from
// index 24 down to 15; with 4 lines qMax stops it at 0, and with none the loop does not run.
QStringList lastRecords(const QString &machinePath)
{
    const QStringList lines = RecordMerge::readLines(Locations::path(machinePath));
    QStringList out;
    for (int i = lines.size() - 1; i >= qMax(lines.size() - 10, 0); --i)
        out << lines.at(i);
    return out;
}
} // namespace

// A hundredths parameter with the raw value 150 reads "1.50"; other parameters show the raw
// integer.
QString SettingForm::valueText(int index, int value)
{
    // The scaled parameters show hundredths, computed in single precision.
    if (WaterParams::isHundredths(index))
        return QString::number(double(float(value) / 100.0f), 'f', 2);
    return QString::number(value);
}

void SettingForm::setPicture(QWidget *w, int imageNumber)
{
    Ui_SettingForm::showPicture(w, image(imageNumber), imageNumber);
}

// Common start of the parameter transfers. The flag is passed by reference, so the caller chooses
// which request in dlg is raised. The skipped list is emptied so that showSkipped cannot name
// parameters from an earlier transfer. The form is still disabled on return.
void SettingForm::startTransfer(int index, bool &flag)
{
    setEnabled(false);
    dlg.params.paramIndex = index;
    dlg.params.skipped.clear();
    flag = true;
}

void SettingForm::closeWaterPages()
{
    // A page that is not shown is not open: a flag left set would keep the board in its menu
    // for a page nobody sees, and the form would never close.
    for (QWidget *page : {ui->widget_2, ui->widget_3, ui->widget_4, ui->widget_5})
        page->hide();
    dlg.menuOpen = dlg.paramShortOpen = dlg.paramFullOpen = dlg.countersOpen = false;
    // The pages' "not saved" line goes with them; the status line is the keypad page's again.
    if (m_unsavedShown) {
        // Clears the label only when showSkipped wrote it, so that another status text there
        // survives.
        ui->label->clear();
        ui->label->hide();
    }
    m_unsavedShown = false;
}

void SettingForm::captionMenu()
{
    // The two arrays run in parallel: text i belongs to key i, and the loop bound must match their
    // length.
    const int texts[] = {2709, 2710, 2714, 2715, 2716};
    QPushButton *keys[] = {ui->pushButton_98, ui->pushButton_99, ui->pushButton_13, ui->pushButton_14, ui->pushButton_15};
    for (int i = 0; i < 5; ++i) {
        keys[i]->setText(message(texts[i]));
        Ui_SettingForm::fitCaption(keys[i], 20);
        setPicture(keys[i], 3055);
    }
}

void SettingForm::closeMenu()
{
    dlg.menuOpen = false;
    ui->widget_2->hide();
}

// Returns the pages to a known start: no page but the menu flagged open, no bank chosen, page rows
// hidden and the parameter copy reset. Edits that were not saved are therefore dropped on the way
// back to the menu.
void SettingForm::openMenu()
{
    setPicture(ui->label_4, 3056);
    ui->label_4->show();
    captionMenu();
    // The menu's way back to the keypad page, where the other pages have theirs.
    ui->button(143)->setGeometry(900, 50, 100, 100);
    setPicture(ui->button(143), 3066);
    ui->button(143)->show();
    ui->pushButton_98->show();
    ui->pushButton_99->show();
    ui->pushButton_13->setVisible(flags.showBasicParams);
    ui->pushButton_14->setVisible(flags.showFullParams);
    ui->pushButton_15->setVisible(flags.showCounters);
    ui->widget_2->setGeometry(0, 0, 1080, 1920);
    ui->widget_2->show();
    ui->widget_2->raise();
    dlg.menuOpen = true;
    dlg.paramShortOpen = dlg.paramFullOpen = dlg.countersOpen = false;
    // With no bank selected, setParametri leaves page B's controls alone and sliderChanged does
    // not store their movements.
    parBank = 0;
    clearModifica();
    parLoading = false;
    dlg.params.reset();
    ui->label->hide();
    m_unsavedShown = false;
    // Comes after params.reset(), so the read request is raised on a copy that has already been
    // cleared.
    startTransfer(0, dlg.readAllPending);
}

void SettingForm::openPageA(bool complete)
{
    // The flags must be set before setParametri below, because showPar picks its list of rows from
    // them.
    dlg.paramShortOpen = !complete;
    dlg.paramFullOpen = complete;
    dlg.menuOpen = dlg.countersOpen = false;
    ui->widget_2->hide();
    setPicture(ui->labelAt(10), 3057);
    ui->labelAt(10)->show();

    const QList<int> &rows = complete ? kCompleteRows : kBasicRows;
    auto nameStyle = [](QLabel *l) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setWordWrap(true);
    };
    ui->labelAt(11)->setText(message(2717));
    ui->labelAt(12)->setText(message(2718));
    nameStyle(ui->labelAt(11));
    nameStyle(ui->labelAt(12));
    ui->labelAt(11)->setGeometry(95, 50, 315, 50);
    ui->button(16)->setGeometry(550, 50, 100, 50);
    ui->button(17)->setGeometry(670, 50, 50, 50);
    ui->button(18)->setGeometry(750, 50, 50, 50);
    ui->labelAt(12)->setGeometry(95, 120, 315, 50);
    ui->button(19)->setGeometry(550, 120, 100, 50);
    ui->button(21)->setGeometry(670, 120, 50, 50);
    ui->button(22)->setGeometry(750, 120, 50, 50);
    for (int r = 0; r < rows.size(); ++r) {
        const int k = rows.at(r);
        const int y = 190 + 70 * r;
        QLabel *name = ui->labelAt(nameOfA(k));
        // Parameter captions follow the caption of label 12, message 2718: parameter 1 uses 2719
        // and parameter 21 uses 2739.
        name->setText(message(2718 + k));
        nameStyle(name);
        name->setGeometry(95, y, 315, 50);
        ui->labelAt(valueOfA(k))->setGeometry(430, y, 100, 50);
        if (complete)
            ui->labelAt(valueOfA(k))->setAlignment(Qt::AlignCenter);
        ui->button(minusOfA(k))->setGeometry(600, y, 50, 50);
        ui->slider(sliderOfA(k))->setGeometry(670, y, 250, 50);
        ui->slider(sliderOfA(k))->setStyleSheet(QLatin1String(kSliderStyle));
        ui->button(plusOfA(k))->setGeometry(950, y, 50, 50);
        setPicture(ui->button(minusOfA(k)), 3061);
        setPicture(ui->button(plusOfA(k)), 3062);
    }
    ui->button(66)->setGeometry(900, 50, 100, 100);
    ui->button(68)->setGeometry(390, 1770, 100, 100);
    ui->button(69)->setGeometry(590, 1770, 100, 100);
    setPicture(ui->button(16), 3059);
    for (int n : {17, 21, 68})
        setPicture(ui->button(n), 3063);
    for (int n : {18, 22, 69})
        setPicture(ui->button(n), 3064);
    setPicture(ui->button(19), 3060);
    setPicture(ui->button(66), 3066);
    ui->labelAt(11)->show();
    ui->button(16)->show();
    // Loads the values and then shows or hides the rows according to parameter 0. While that is 0,
    // the page keeps just its background, the first caption, button 16 and the back key.
    setParametri();
    ui->widget_3->setGeometry(0, 0, 1080, 1920);
    ui->widget_3->show();
    ui->widget_3->raise();
}

// Both banks reuse the same twenty rows of controls. No open flag changes here: menuOpen stays as
// openMenu left it, and parBank is what marks the bank in use.
void SettingForm::openPageB(int bank)
{
    parBank = bank;
    ui->widget_2->hide();
    setPicture(ui->labelAt(80), 3057);
    ui->labelAt(80)->show();
    for (int r = 0; r < kPageBRows; ++r) {
        const int y = 190 + 70 * r;
        QLabel *name = ui->labelAt(81 + r);
        // Bank 1, row 1 is parameter 43, so its caption is message 2778 + 43 = 2821.
        name->setText(message(2778 + paramOfRow(r, bank)));
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setWordWrap(true);
        name->setGeometry(95, y, 315, 50);
        QLabel *value = ui->labelAt(101 + r);
        value->setAlignment(Qt::AlignCenter);
        value->setGeometry(430, y, 100, 50);
        ui->button(100 + 2 * r)->setGeometry(600, y, 50, 50);
        setPicture(ui->button(100 + 2 * r), 3061);
        ui->slider(22 + r)->setGeometry(670, y, 250, 50);
        ui->slider(22 + r)->setStyleSheet(QLatin1String(kSliderStyle));
        ui->button(101 + 2 * r)->setGeometry(950, y, 50, 50);
        setPicture(ui->button(101 + 2 * r), 3062);
    }
    ui->button(140)->setGeometry(900, 50, 100, 100);
    ui->button(141)->setGeometry(390, 1770, 100, 100);
    ui->button(142)->setGeometry(590, 1770, 100, 100);
    setPicture(ui->button(140), 3066);
    setPicture(ui->button(141), 3063);
    setPicture(ui->button(142), 3064);
    setParametri();
    // Must follow setParametri: loading the sliders can run sliderChanged, which shows these two
    // keys although the technician changed nothing.
    ui->button(141)->hide();
    ui->button(142)->hide();
    ui->widget_5->setGeometry(0, 0, 1080, 1920);
    ui->widget_5->show();
    ui->widget_5->raise();
}

// Rows run from 0 to 8. The reset key 70 + i and the cancel key 80 + i share a position, so
// resetPul has to make sure that one of them is hidden.
void SettingForm::openCounters()
{
    dlg.countersOpen = true;
    dlg.menuOpen = dlg.paramShortOpen = dlg.paramFullOpen = false;
    ui->widget_2->hide();
    setPicture(ui->labelAt(57), 3068);
    ui->labelAt(57)->show();
    for (int i = 0; i < 9; ++i) {
        const int y = 175 + 70 * i;
        QLabel *name = ui->labelAt(58 + i);
        name->setText(message(2745 + i));
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setWordWrap(true);
        name->setGeometry(95, y, 315, 50);
        ui->bar(2 + i)->setGeometry(430, 182 + 70 * i, 250, 35);
        ui->labelAt(67 + i)->setGeometry(700, y, 150, 50);
        ui->button(70 + i)->setGeometry(870, y, 100, 50);
        setPicture(ui->button(70 + i), 3060);
        ui->button(80 + i)->setGeometry(870, y, 50, 50);
        setPicture(ui->button(80 + i), 3063);
        ui->button(89 + i)->setGeometry(950, y, 50, 50);
        setPicture(ui->button(89 + i), 3064);
    }
    ui->button(79)->setGeometry(900, 50, 100, 100);
    setPicture(ui->button(79), 3066);
    setDecontatori();
    resetPul();
    ui->labelAt(76)->setGeometry(60, 1300, 480, 40);
    ui->labelAt(77)->setGeometry(540, 1300, 480, 40);
    ui->labelAt(78)->setGeometry(60, 1360, 480, 500);
    ui->labelAt(79)->setGeometry(540, 1360, 480, 500);
    ui->labelAt(76)->setText(message(2756));
    ui->labelAt(77)->setText(message(2757));
    for (int n = 76; n <= 79; ++n)
        ui->labelAt(n)->show();
    getSanificazione();
    getLavaggi();
    ui->widget_4->setGeometry(0, 0, 1080, 1920);
    ui->widget_4->show();
    ui->widget_4->raise();
}

void SettingForm::getSanificazione()
{
    QString text;
    for (const QString &line : lastRecords(QStringLiteral("/home/pc/ZELVO/LOG/Sanificazione.csv")))
        text += line + QStringLiteral("\n\n");
    ui->labelAt(78)->setText(text);
}

void SettingForm::getLavaggi()
{
    QString text;
    for (const QString &line : lastRecords(QStringLiteral("/home/pc/ZELVO/LOG/Lavaggi.csv")))
        text += line + QStringLiteral("\n\n");
    ui->labelAt(79)->setText(text);
}

// Shows the rows of the open view of page A and does nothing when neither view is open, as on page
// B.
void SettingForm::showPar()
{
    const QList<int> *rows = dlg.paramFullOpen ? &kCompleteRows : dlg.paramShortOpen ? &kBasicRows : nullptr;
    if (!rows)
        return;
    ui->labelAt(12)->show();
    ui->button(19)->show();
    ui->button(66)->show();
    for (int k : *rows) {
        ui->labelAt(nameOfA(k))->show();
        ui->labelAt(valueOfA(k))->show();
        ui->button(minusOfA(k))->show();
        ui->button(plusOfA(k))->show();
        ui->slider(sliderOfA(k))->show();
    }
    // Hides the answer, cancel and save keys, which loading the sliders may have brought up. A
    // caller that wants some of them visible must show them after this call.
    for (int n : {17, 18, 21, 22, 68, 69})
        ui->button(n)->hide();
    // A second pass, so that the sliders end up above their sibling controls in the stacking
    // order.
    for (int k : *rows)
        ui->slider(sliderOfA(k))->raise();
}

// Hides the controls of page A and the counters page except those tested for here. The children
// also include objects that are not widgets, which the cast turns into null. Only visibility
// changes: edits already made to the parameters stay in dlg.params.
void SettingForm::clearModifica()
{
    for (QObject *o : ui->widget_3->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w != ui->labelAt(10) && w != ui->labelAt(11) && w != ui->button(16) && w != ui->button(66))
            w->hide();
    }
    for (QObject *o : ui->widget_4->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w != ui->labelAt(57) && w != ui->button(79))
            w->hide();
    }
    ui->button(66)->show();
    ui->button(79)->show();
}

void SettingForm::loadSlider(QSlider *slider, QWidget *minus, QWidget *plus, int k)
{
    const WaterParams &p = dlg.params;
    // A value outside its range stays what the board reported: the slider shows the nearest
    // end and the label the value itself. Only a parameter the technician can change takes
    // presses; one whose read failed, or whose range the board cannot hold, is shown only.
    slider->setMinimum(p.paramMin[k]);
    slider->setMaximum(p.paramMax[k]);
    // The range has to be set first, because QSlider clamps a value to its current range. With an
    // old range of 0 to 10, a value of 50 set too early would end up as 10 even if the new range
    // reached 100.
    slider->setValue(p.paramValue[k]);
    const bool editable = p.editable(k);
    for (QWidget *w : {static_cast<QWidget *>(slider), minus, plus})
        w->setEnabled(editable);
    // A row shown only looks it: a grey slider and no step keys. A theme without the step keys'
    // pictures still shows keys the technician can see.
    slider->setStyleSheet(QLatin1String(kSliderStyle) + (editable ? QString() : QLatin1String(kReadOnlySlider)));
    const QString noKey = editable ? QString()
                                   : QStringLiteral("QPushButton:disabled{border-image:none;border:0px;"
                                                    "background:transparent;color:transparent}");
    setPicture(minus, 3061);
    setPicture(plus, 3062);
    // Appended after setPicture, so that for a disabled key this rule comes later in the sheet
    // than the picture's rule.
    minus->setStyleSheet(minus->styleSheet() + noKey);
    plus->setStyleSheet(plus->styleSheet() + noKey);
}

QString SettingForm::parameterText(int k) const
{
    // A parameter the board did not report has no value to show.
    return dlg.params.paramRead[k] ? valueText(k, dlg.params.paramValue[k]) : QStringLiteral("--");
}

// Copies dlg.params to the controls in two passes, first sliders and keys, then texts. All 21
// sliders of page A are loaded whichever page is open; page B's rows are loaded only when a bank
// is chosen.
void SettingForm::setParametri()
{
    WaterParams &p = dlg.params;
    // Loading never changes the model: the handlers the sliders run meanwhile store nothing.
    parLoading = true;
    for (int k = 1; k <= 21; ++k)
        loadSlider(ui->slider(sliderOfA(k)), ui->button(minusOfA(k)), ui->button(plusOfA(k)), k);
    const bool bank = parBank == 1 || parBank == 2;
    if (bank) {
        for (int r = 0; r < kPageBRows; ++r)
            loadSlider(ui->slider(22 + r), ui->button(100 + 2 * r), ui->button(101 + 2 * r), paramOfRow(r, parBank));
    }
    parLoading = false;
    // The texts come after the sliders because sliderChanged has meanwhile written the clamped
    // slider value into the labels. This pass puts back the reported value, or "--" for a
    // parameter that was not read.
    for (int k = 1; k <= 21; ++k)
        ui->labelAt(valueOfA(k))->setText(parameterText(k));
    if (bank) {
        for (int r = 0; r < kPageBRows; ++r)
            ui->labelAt(101 + r)->setText(parameterText(paramOfRow(r, parBank)));
    }
    ui->button(16)->setEnabled(p.editable(0));
    if (p.paramValue[0] != 0) {
        setPicture(ui->button(16), 3058);
        showPar();
    } else {
        setPicture(ui->button(16), 3059);
        clearModifica();
    }
}

// Fills the counter rows from the two lists the board's replies left in dlg. With either list
// empty it returns before showing anything, so rows hidden by clearModifica stay hidden.
void SettingForm::setDecontatori()
{
    // The shorter list decides, so neither is read past its end.
    const int n = qMin(9, qMin(dlg.counterWords.size(), dlg.counterLongs.size()));
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        const int limit = dlg.counterWords.at(i);
        int value = dlg.counterLongs.at(i);
        // Counters 4 and 5 count seconds; they show whole hours.
        if (i == 3 || i == 4)
            value /= 3600;
        ui->labelAt(67 + i)->setText(QString::number(value) + QLatin1Char('/') + QString::number(limit));
        QProgressBar *bar = ui->bar(2 + i);
        bar->setRange(0, 100);
        // For the two counters in seconds the value is already in hours here, and the limit is
        // used unconverted: 7200 seconds against a limit of 10 shows 2/10 and a bar of 80.
        bar->setValue(counterBar(value, limit));
        for (QWidget *w : std::initializer_list<QWidget *>{ui->labelAt(58 + i), ui->labelAt(67 + i), bar, ui->button(70 + i)})
            w->setEnabled(limit != 0);
    }
    for (int i = 0; i < 9; ++i) {
        ui->labelAt(58 + i)->show();
        ui->labelAt(67 + i)->show();
        ui->bar(2 + i)->show();
        ui->bar(2 + i)->setTextVisible(true);
    }
}

// Percentage still left before the limit, cut to a whole number: 30 of 120 gives 75, and 1 of 3
// gives 66. A limit of 0 is caught first to avoid dividing by zero, and a counter past its limit
// shows an empty bar.
int SettingForm::counterBar(int value, int limit)
{
    if (limit == 0 || value > limit)
        return 0;
    return int(100.0f - float(value) / float(limit) * 100.0f);
}

// Puts the nine counter rows back to their single reset key, with cancel and confirm hidden.
void SettingForm::resetPul()
{
    for (int n = 1; n <= 9; ++n) {
        ui->button(69 + n)->show();
        ui->button(79 + n)->hide();
        ui->button(88 + n)->hide();
    }
}

void SettingForm::showSkipped()
{
    // A save does not write a parameter whose read failed: the technician sees which.
    const QList<int> &skipped = dlg.params.skipped;
    if (skipped.isEmpty())
        return;
    QStringList numbers;
    for (int i : skipped)
        numbers << QString::number(i);
    ui->label->setText(QStringLiteral("NON SALVATI: ") + numbers.join(QStringLiteral(", ")));
    // Below the last row of either page and above its cancel and save keys, where no caption is.
    ui->label->setGeometry(kUnsavedLine);
    ui->label->setAlignment(Qt::AlignCenter);
    ui->label->setWordWrap(true);
    ui->label->show();
    // Tells closeWaterPages that the text in the label belongs to these pages and must be removed
    // with them.
    m_unsavedShown = true;
    ui->label->raise();
}

// The order of the tests matters: a number that keypadCode accepts goes to the keypad and reaches
// nothing below. The ranges for repeated rows come next, and the switch handles the single keys.
void SettingForm::buttonClicked(int n)
{
    int code = 0;
    if (keypadCode(n, &code)) {
        keypad(code);
        return;
    }
    if (n >= 23 && n <= 64) {
        const bool plus = n % 2 == 0;
        stepParameter(plus ? (n - 22) / 2 : (n - 21) / 2, plus, false);
        return;
    }
    if (n >= 100 && n <= 139) {
        // Whole-number division pairs the keys: 102 and 103 both give row 1, and the odd one is
        // the plus.
        const int row = (n - 100) / 2;
        stepParameter(row, n % 2 == 1, true);
        return;
    }
    if (n >= 70 && n <= 78) {
        // Closes any confirmation left open on another row, so at most one counter shows its
        // cancel and confirm keys.
        resetPul();
        ui->button(n)->hide();
        ui->button(n + 10)->show();
        ui->button(n + 19)->show();
        return;
    }
    if (n >= 80 && n <= 97) {
        const int row = n <= 88 ? n - 79 : n - 88;
        ui->button(69 + row)->show();
        ui->button(79 + row)->hide();
        ui->button(88 + row)->hide();
        if (n >= 89) {
            // The index sent is counted from 1: key 89 resets counter 1 and key 97 counter 9.
            dlg.counterResetIndex = row;
            dlg.counterResetPending = true;
            setEnabled(false);
        }
        return;
    }
    switch (n) {
    case 12:
        openMenu();
        break;
    case 13:
    case 14:
        openPageA(n == 14);
        break;
    case 15:
        openCounters();
        break;
    case 16:
        if (!dlg.params.editable(0))
            break;
        if (dlg.params.paramValue[0] == 0) {
            dlg.params.edit(0, 1);
            setPicture(ui->button(16), 3058);
            showPar();
        } else {
            dlg.params.edit(0, 0);
            setPicture(ui->button(16), 3059);
            clearModifica();
        }
        // Shown after the branch above, since both showPar and clearModifica hide these two keys.
        ui->button(17)->show();
        ui->button(18)->show();
        break;
    case 17:
        startTransfer(0, dlg.readAllPending);
        break;
    case 18:
        startTransfer(0, dlg.writeOnePending);
        break;
    case 19:
        ui->button(21)->show();
        ui->button(22)->show();
        break;
    case 21:
        ui->button(21)->hide();
        ui->button(22)->hide();
        break;
    case 22:
        // Does not go through startTransfer, so paramIndex and the skipped list keep their values.
        setEnabled(false);
        dlg.paramCommandPending = true;
        break;
    case 66:
        ui->widget_3->hide();
        // The click comes back into this function as 12 and runs openMenu, which clears the page's
        // open flag and reads the parameters again.
        ui->pushButton_12->click();
        break;
    case 68:
    case 69:
        // Both branches are bool members, so the conditional yields the member itself and
        // startTransfer can set it through its reference.
        startTransfer(0, n == 68 ? dlg.readAllPending : dlg.writeAllPending);
        ui->button(68)->hide();
        ui->button(69)->hide();
        break;
    case 79:
        ui->widget_4->hide();
        ui->pushButton_12->click();
        break;
    case 98:
    case 99:
        openPageB(n == 98 ? 1 : 2);
        break;
    case 143:
        closeMenu();
        break;
    case 140:
        ui->widget_5->hide();
        ui->pushButton_12->click();
        break;
    case 141:
    case 142:
        // Starts at 23, the lowest parameter of page B, for either bank, although bank 2 begins at
        // 33.
        startTransfer(23, n == 141 ? dlg.readAllPending : dlg.writeAllPending);
        ui->button(141)->hide();
        ui->button(142)->hide();
        break;
    default:
        break;
    }
}

// For page A, row is already the parameter number; for page B it is the row on the page, from 0 to
// 19, which paramOfRow translates with the bank.
void SettingForm::stepParameter(int row, bool plus, bool pageB)
{
    const int k = pageB ? paramOfRow(row, parBank == 2 ? 2 : 1) : row;
    if (k < 0 || k >= WaterParams::kCount)
        return;
    WaterParams &p = dlg.params;
    // A press at the end of the range returns before the cancel and save keys appear, so they do
    // not announce a change that was not made.
    if (!p.editable(k) || (plus ? p.paramValue[k] >= p.paramMax[k] : p.paramValue[k] <= p.paramMin[k]))
        return;
    ui->button(pageB ? 141 : 68)->show();
    ui->button(pageB ? 142 : 69)->show();
    // A step from a value the board reported outside the range lands on the range's edge.
    p.edit(k, qBound(p.paramMin[k], p.paramValue[k] + (plus ? 1 : -1), p.paramMax[k]));
    if (pageB) {
        ui->labelAt(101 + row)->setText(QString::number(p.paramValue[k]));
        ui->slider(22 + row)->setValue(p.paramValue[k]);
    } else {
        // The label is written directly because setValue emits nothing if the slider already
        // stands there. With a range of 0 to 10 and a reported 50, the slider is at 10; a minus
        // press edits the value to 10, the slider does not move, and only this line replaces the
        // 50.
        ui->labelAt(valueOfA(k))->setText(valueText(k, p.paramValue[k]));
        ui->slider(sliderOfA(k))->setValue(p.paramValue[k]);
    }
}

// Runs for dragging, for the setValue calls in stepParameter and for the loading in setParametri.
// The label and the keys are updated in each case; only the edit is held back while loading.
void SettingForm::sliderChanged(int n, int value)
{
    if (n >= 1 && n <= 21) {
        ui->button(68)->show();
        ui->button(69)->show();
        // Without this test, loading a reported value outside its range would store the clamped
        // slider position over it.
        if (!parLoading)
            dlg.params.edit(n, value);
        ui->labelAt(valueOfA(n))->setText(valueText(n, value));
        return;
    }
    const int row = n - 22;
    if (row < 0 || row >= kPageBRows)
        return;
    ui->button(141)->show();
    ui->button(142)->show();
    // paramOfRow treats any bank other than 2 as bank 1, so without the bank test a movement with
    // no bank chosen would edit bank 1's parameters.
    if (!parLoading && (parBank == 1 || parBank == 2))
        dlg.params.edit(paramOfRow(row, parBank), value);
    ui->labelAt(101 + row)->setText(QString::number(value));
}
