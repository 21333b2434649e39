/*
 * Ties the board link to the technician's screen. The constructor loads the tables, builds the
 * keypad page and sends the first request; each reply then passes through responceSerialS and
 * parserRx to SettingDialogue::handle, and applyDecision carries out the result and sends the next
 * request. Keypad presses, the USB change and the counter timer only set flags in dlg, which a
 * later reply picks up, so that requests do not overlap. Closing goes through handBack, which cuts
 * the link to this form before the last poll goes out.
 */
#include "settingform.h"

#include "archivepassword.h"
#include "backgroundstep.h"
#include "configpaths.h"
#include "frontendglobals.h"
#include "identityfile.h"
#include "lcdcharmap.h"
#include "locations.h"
#include "recordmerge.h"
#include "screenview.h"
#include "serialzelvo.h"
#include "signalfile.h"
#include "settingformui.h"
#include "videocopy.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {
// The keypad page's design is a 768 x 1280 form: x and widths scale by ratioS, y by ratioSY,
// heights by ratioSY plus 5 pixels.
QRect scaled(int x, int y, int w, int h)
{
    // Fractions are cut off: the key at 36, 798 sized 130 x 105 becomes 50, 1197 sized 182 x 162.
    return QRect(int(x * ratioS), int(y * ratioSY), int(w * ratioS), int(ratioSY * h + 5));
}

// Ties a button number, as ui->button takes it, to its place in the design and the code sent to
// the board. Button 7 is not part of the keypad.
struct KeypadKey
{
    int button;
    int x, y;
    int code;
};
// There is no key 5 on the board's keypad: the key at its place sends 10.
const KeypadKey kKeypad[] = {
    {2, 36, 798, 1},  {3, 177, 798, 2}, {4, 318, 798, 3},  {5, 459, 798, 4},  {6, 601, 798, 10},
    {8, 106, 916, 6}, {9, 247, 916, 7}, {10, 389, 916, 8}, {11, 530, 916, 9},
};
} // namespace

SettingForm::SettingForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_SettingForm)
{
    ui->setupUi(this);
    // These are 1080 / 768 and 1920 / 1280. They must be set before the keypad page is drawn,
    // since scaled reads them.
    ratioS = 1.40625f;
    ratioSY = 1.5f;
    setCostanti();
    getColor();
    getConf();
    setGeometry(0, 0, 1080, 1920);
    setWindowTitle(QStringLiteral("JQV7104"));
    ui->widget->hide();
    // parserRx drops every reply while this is false.
    isSetMan = true;

    // Shown as the customer pages are: whole and centred on a screen smaller than the form.
    view = ScreenView::forForm(this, parent);
    view->showFullScreen();

    clearForm();
    // Makes the first status reply count as the board's first language. Until then the texts come
    // from column 1, the column of language 0.
    dlg.boardLanguage = 255;
    getMessage(1);
    getImage();
    getCharDisplay();

    timerReadPar = new QTimer(this);
    timerReadDec = new QTimer(this);
    timerReadPar->setInterval(1000);
    timerReadDec->setInterval(3000);
    connect(timerReadPar, &QTimer::timeout, this, &SettingForm::readPar);
    connect(timerReadDec, &QTimer::timeout, this, &SettingForm::readDec);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &SettingForm::itemClick);
    m_keyStep = new BackgroundStep(this);
    // Connected before the first request goes out, so that its reply reaches this form.
    if (sZelvo) {
        connect(sZelvo, &SerialZelvo::sendData, this, &SettingForm::responceSerialS);
        m_linked = true;
    }

    archiveCount = 0;
    keyVideoCount = 0;
    // click() runs the connected slots at once, so the scan for a key is over before usbActive is
    // tested below.
    ui->pushButton->click();
    setBackGround();
    ui->label_9->setGeometry(ui->label_9->x(), 1530, ui->label_9->width(), ui->label_9->height());

    if (dlg.usbActive) {
        // A key is mounted: the launcher's USB management takes the screen first.
        SignalFile::write(14);
        // The dialogue runs on while the form is hidden, starting with the display and leaving out
        // the version requests.
        send(SettingDialogue::displayRequest(dlg));
        hide();
        view->hide();
    } else {
        SignalFile::write(22);
        // Step 8 makes the first reply count as the master's version; the slaves and then the
        // display follow from there.
        dlg.step = 8;
        send(QStringLiteral("08"));
        showProg();
    }
}

SettingForm::~SettingForm()
{
    // A step of the key (extraction, export, one video) finishes before its form goes.
    m_keyStep->waitForFinished();
    releaseLink();
    // The view lets go of the form before it goes.
    delete view;
    delete ui;
}

// May be called twice, as it is when a closed form is destroyed after handBack: m_linked lets the
// second call do nothing.
void SettingForm::releaseLink()
{
    if (m_linked && sZelvo)
        disconnect(sZelvo, &SerialZelvo::sendData, this, &SettingForm::responceSerialS);
    m_linked = false;
}

void SettingForm::sendCmd(const QString &request, int mode)
{
    // Without a link the request is dropped silently, although the caller has already set its
    // step.
    if (sZelvo)
        sZelvo->sendPkt(request, mode);
}

void SettingForm::send(const QString &request)
{
    // An empty request means that the decision has nothing to send.
    if (!request.isEmpty())
        sendCmd(request, 0);
}

void SettingForm::setTimerIntervals(int readParMs, int readDecMs)
{
    timerReadPar->setInterval(readParMs);
    timerReadDec->setInterval(readDecMs);
}

// ---- shell ---------------------------------------------------------------------------------

void SettingForm::setCostanti()
{
    basePath = ConfigPaths::basePath();
    imageDir = basePath + QStringLiteral("/QMZ/Image/");
    immFile = QStringLiteral("/QMZ/Config/immZBQ8147.csv");
    backFile = QStringLiteral("/QMZ/Config/backZBQ8147.csv");
    back2File = QStringLiteral("/QMZ/Config/back2ZBQ8147.csv");
    mountPath = QStringLiteral("/media/pc");
    qmzTempPath = basePath + QStringLiteral("/QMZ_Temp");
    qmzBackupPath = basePath + QStringLiteral("/QMZ_BackUP");
    qmzPath = basePath + QStringLiteral("/QMZ");
    videoPath = basePath + QStringLiteral("/Video");
    archivePassword = QStringLiteral("ZBQ8147") + ArchivePassword::suffix();
    messages.clear();
    imagePaths.clear();
    // Runs before getConf in the constructor; the other way round, this would wipe the flag just
    // read.
    flags.showWaterMenu = false;
    dlg.menuOpen = dlg.paramShortOpen = dlg.paramFullOpen = dlg.countersOpen = false;
}

// Hides everything first, so that each page shows only the widgets it needs.
void SettingForm::clearForm()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->label, ui->label_2, ui->label_5, ui->label_6, ui->label_7,
                                                       ui->label_8, ui->label_9, ui->widget, ui->listWidget,
                                                       ui->pushButton, ui->pushButton_20})
        w->hide();
    for (int n = 2; n <= 11; ++n)
        ui->button(n)->hide();
}

QString SettingForm::pictureStyle(const char *widget, int imageNumber) const
{
    return QLatin1String(widget) + QStringLiteral("{border-image:url(") + image(imageNumber)
           + QStringLiteral(");border: 0px}");
}

void SettingForm::setBackGround()
{
    Ui_SettingForm::showPicture(ui->label_3, image(225), 225);
}

// Also closes the water pages, which is why takeBoardLanguage calls the two drawing steps itself
// instead.
void SettingForm::showProg()
{
    drawKeypadPage();
    closeWaterPages();
    showKeyPanel();
}

void SettingForm::drawKeypadPage()
{
    QFont font = ui->label_6->font();
    font.setFamily(QStringLiteral("Courier New"));
    // A fixed-width font gives each character of the board's display the same width.
    font.setPointSize(20);
    const QString style = QStringLiteral("QLabel {color:") + textColour + QLatin1Char('}');
    ui->label_2->setGeometry(scaled(244, 670, 280, 30));
    ui->label_6->setGeometry(scaled(244, 705, 280, 30));
    for (QLabel *line : {ui->label_2, ui->label_6}) {
        line->setFont(font);
        line->setStyleSheet(style);
        line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        line->show();
    }
    ui->label_9->show();
    for (const KeypadKey &k : kKeypad) {
        QPushButton *b = ui->button(k.button);
        b->setGeometry(scaled(k.x, k.y, 130, 105));
        b->show();
    }
    ui->showKeypadFaces(Ui_SettingForm::hasPicture(image(225)));
    // The key to the water menu appears only when the module flags allow it; the else branch hides
    // one left from an earlier drawing.
    if (flags.showWaterMenu) {
        ui->pushButton_12->setText(message(2713));
        Ui_SettingForm::fitCaption(ui->pushButton_12, 28);
        Ui_SettingForm::showPicture(ui->pushButton_12, image(3055), 3055);
        ui->pushButton_12->show();
    } else {
        ui->pushButton_12->hide();
    }
}

void SettingForm::showMe()
{
    // The form sits inside view, so showing, raising and hiding act on the view and not on the
    // form.
    view->show();
    view->raise();
    refreshKey();
}

void SettingForm::hideMe()
{
    view->lower();
    view->hide();
}

void SettingForm::chgStato()
{
    // The next status or display reply sends the USB return, unless a key is waiting. usbActive
    // also lets the form close when the board leaves its menu with a page still open.
    dlg.usbReturnPending = true;
    dlg.usbActive = true;
}

void SettingForm::handBack()
{
    // The link is cut first, so that the reply to the poll below does not come to this form. The
    // poll keeps the dialogue with the board going for whoever listens next.
    releaseLink();
    isSetMan = false;
    send(SettingDialogue::statusPoll(dlg));
}

// Runs inside the handling of a reply, so the form is not deleted directly: deleteLater waits for
// the event loop, after the calls still on the stack have returned.
void SettingForm::closeMe()
{
    handBack();
    hideMe();
    dlg.usbActive = false;
    // Nothing refers to a closed form: the next programming menu gets a new one.
    deleteLater();
}

// Empty slot by design: the key is looked for by the version key's scan (on_pushButton_clicked).
void SettingForm::openUsb() {}

// ---- readers -------------------------------------------------------------------------------

void SettingForm::getColor()
{
    textColour = SettingTables::colourFromStyleRow(fontMan);
}

void SettingForm::getConf()
{
    SettingTables::readModuleFlags(flags);
}

void SettingForm::getMessage(int column)
{
    messages = SettingTables::readMessages(column);
}

void SettingForm::getImage()
{
    imagePaths = SettingTables::readImages();
}

void SettingForm::getCharDisplay()
{
    lcdChars = LcdCharMap::load();
}

void SettingForm::changeLingua(int language)
{
    // The caller sends the next request: one request to the board is outstanding at a time.
    formLanguage = language;
    // Languages count from 0 and text columns from 1, so language 2 reads column 3.
    getMessage(language + 1);
    showProg();
    // applyDecision puts its chosen step back after this call; without that, the reply to its
    // request would be read as a status.
    dlg.step = 0;
}

void SettingForm::takeBoardLanguage(int language)
{
    // The board's language as its first status answer tells it, not a change of language: the
    // keypad page takes its texts, and a menu the technician opened before the answer stays
    // open (its read of the parameters goes on) with its captions in that language.
    formLanguage = language;
    getMessage(language + 1);
    drawKeypadPage();
    showKeyPanel();
    if (dlg.menuOpen)
        captionMenu();
}

// ---- the board dialogue ----------------------------------------------------------------------

void SettingForm::responceSerialS(QString text)
{
    // A link error closes the form whatever page is open. The parameter timer is stopped so that
    // readPar sends nothing more, and the page flags are cleared before the dialogue is handed
    // back.
    if (text == QLatin1String("ERR")) {
        setEnabled(true);
        timerReadPar->stop();
        dlg.menuOpen = dlg.paramShortOpen = dlg.paramFullOpen = dlg.countersOpen = false;
        handBack();
        close();
        view->close();
        deleteLater();
        return;
    }
    // Not taken as a reply: the step stays as it is and the awaited answer is still to come.
    if (text == QLatin1String("NEW"))
        return;
    parserRx(text);
}

void SettingForm::parserRx(const QString &reply)
{
    // Replies that arrive after handBack are ignored.
    if (!isSetMan)
        return;
    applyDecision(SettingDialogue::handle(reply, dlg, lcdChars));
}

void SettingForm::applyDecision(const SettingDecision &d)
{
    if (d.applyLanguage) {
        // The request the dialogue chose goes out, with its step; the language change sends
        // nothing of its own.
        const int chosen = dlg.step;
        if (d.firstLanguage)
            takeBoardLanguage(d.language);
        else
            changeLingua(d.language);
        dlg.step = chosen;
    }
    // Leaves before the send at the end, because closeMe has already sent the last poll.
    if (d.close) {
        closeMe();
        return;
    }
    if (d.showDisplay) {
        ui->label_2->setText(d.line1);
        ui->label_6->setText(d.line2);
    }
    // Kept in a member because the slave lines come with a later reply, and showVersions joins
    // both. An empty line replaces an older one too.
    if (d.masterRead)
        fwMaster = d.masterLine;
    if (d.versionsDone)
        showVersions(d);
    if (d.paramsLoaded) {
        setParametri();
        showSkipped();
    }
    if (d.countersLoaded)
        setDecontatori();
    if (d.logsRead)
        saveLog(d.sanitising, d.washing);
    if (d.enableForm)
        setEnabled(true);
    if (d.startReadParTimer)
        timerReadPar->start();
    if (d.startReadDecTimer)
        timerReadDec->start();
    // Comes last, when labels, pages and files are up to date. It sends nothing after step 30,
    // where readPar takes over.
    send(d.request);
}

QString SettingForm::identityPath()
{
    return Locations::path(ConfigPaths::basePath() + QStringLiteral("/applicazione.txt"));
}

QString SettingForm::versionText() const
{
    QString text = QLatin1String(kApplicationCode) + QStringLiteral(" - vers. ") + QLatin1String(kApplicationVersion);
    QFile file(identityPath());
    if (QFileInfo(identityPath()).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // At most 65536 bytes are read. The file's first line is left out, as the program's own
        // code and version stand in its place; without the file only that line is shown.
        const QStringList lines = QString::fromLocal8Bit(file.read(1 << 16)).split(QLatin1Char('\n'));
        for (int i = 1; i < lines.size(); ++i)
            text += QLatin1Char('\n') + lines.at(i);
    }
    return text;
}

void SettingForm::showVersions(const SettingDecision &d)
{
    // The file is written before versionText reads it back, so the label shows the new board
    // lines. A failed write is only logged, and the label is still set.
    if (d.writeIdentity) {
        const QString bt = IdentityFile::btNameFromMachineInfo(Locations::path(QStringLiteral("/etc/machine-info")));
        const QString boards = (QStringList{fwMaster} + d.slaveLines).join(QLatin1Char('\n'));
        if (!IdentityFile::write(identityPath(), bt, boards))
            qDebug() << "Errore scrittura " << identityPath();
    }
    ui->label_9->setText(versionText());
    ui->label_9->show();
}

void SettingForm::readPar()
{
    // Makes the repeating timer fire once per start. The read may be sent directly here because
    // step 30 left no request outstanding.
    timerReadPar->stop();
    dlg.params.paramIndex = 0;
    send(SettingDialogue::readTar(dlg));
}

void SettingForm::readDec()
{
    // Only a flag is set, since status polling has gone on during the wait and a request may be
    // outstanding. A later status reply sends the counter read.
    timerReadDec->stop();
    dlg.countersReadPending = true;
}

void SettingForm::saveLog(QStringList sanitising, QStringList washing)
{
    RecordMerge::mergeIntoFile(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/Sanificazione.csv")), sanitising);
    RecordMerge::mergeIntoFile(Locations::path(QStringLiteral("/home/pc/ZELVO/LOG/Lavaggi.csv")), washing);
}

// ---- keypad -----------------------------------------------------------------------------

void SettingForm::keypad(int code)
{
    // A key pressed again before it went out only replaces the waiting one.
    SettingDialogue::pressKey(dlg, code);
}

// A press outside the area from 140 to 940 across and 260 to 1660 down closes the open menu and is
// consumed; the edges themselves count as inside. Presses that a child widget accepts do not come
// here.
bool SettingForm::event(QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && dlg.menuOpen) {
        const QPointF p = static_cast<QMouseEvent *>(e)->localPos();
        const int x = qRound(p.x());
        const int y = qRound(p.y());
        if (x < 140 || x > 940 || y < 260 || y > 1660) {
            closeMenu();
            return true;
        }
    }
    return QWidget::event(e);
}

// Looks up the code by button number: button 6 gives 10. For a button outside the keypad, such as
// 7, the result is false and *code is left untouched.
bool SettingForm::keypadCode(int button, int *code)
{
    for (const KeypadKey &k : kKeypad) {
        if (k.button == button) {
            *code = k.code;
            return true;
        }
    }
    return false;
}
