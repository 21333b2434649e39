/*
 * Runs the full-screen maintenance page: it loads texts, pictures and settings, then talks to the
 * board and draws the functions the board enables. The constructor sends the first request; a
 * reply enters responceSerialM, then parserRx applies the outcome that dialogue gives and sends
 * the next request, so one is on the line at a time. Button presses are handed to dialogue without
 * sending. drawItemM draws from enabledFuncs, or from shownFuncs once a group is chosen, while
 * page and currentGroup record what is on screen. Closing waits for an outstanding reply, then
 * handBack releases the board and deletes the form.
 */
#include "manutenzioneform.h"

#include "configpaths.h"
#include "configtablereader.h"
#include "frontendglobals.h"
#include "imagetable.h"
#include "lcdcharmap.h"
#include "locations.h"
#include "maintenancelog.h"
#include "maintenancepaging.h"
#include "maintenancetexts.h"
#include "manutenzioneformui.h"
#include "serialzelvo.h"
#include "signalfile.h"

#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
// Coordinates in this file are pixels of this layout. Those passed through
// MaintenancePaging::scaled follow ratioM and ratioMY, both 1 here; the literal setGeometry calls
// for arrows, overlays and help pictures do not, and would stay where they are under another
// ratio.
constexpr int kDesignWidth = 1080;
constexpr int kDesignHeight = 1920;

// The lines of a table: the file when it reads, else the built-in copy.
TableText tableText(const QString &machinePath, const QString &builtIn)
{
    return ConfigTableReader::read(machinePath, builtIn, ConfigTableReader::NoMarkCodec::System);
}

// Hides the label and makes its text transparent but keeps the text. Whoever shows it again must
// set a colour as well, as placeDisplayLines, drawFunction and drawGroup do; a picture label such
// as the background needs only show.
void resetLabel(QLabel *l)
{
    l->hide();
    QFont f = l->font();
    f.setPointSize(14);
    l->setFont(f);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("QLabel {color:transparent}"));
}
} // namespace

ManutenzioneForm::ManutenzioneForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_ManutenzioneForm)
{
    // 1-2. The form, the path table and the board.
    ui->setupUi(this);
    ratioM = 1.0f;
    ratioMY = 1.0f;
    // Must come before the readers in step 7: it sets the paths they open and resets the fields
    // they fill.
    setCostanti();
    dialogue.funcPending = false;
    isSetMan = true;

    // 3. A frameless window over the whole 1080 x 1920 panel, shown as the customer pages are:
    // whole and centred on a screen smaller than the form.
    setGeometry(0, 0, int(kDesignWidth * ratioM), int(kDesignHeight * ratioMY));
    view = ScreenView::forForm(this);
    view->showFullScreen();

    // 4. The launcher treats the machine as busy while the form is open.
    sendSignalEroga(true);

    // 5-6. Everything starts hidden; function and map buttons queue through buttonClick.
    static const QStringList kOwnSlots = {QStringLiteral("bDx"), QStringLiteral("bSx"), QStringLiteral("buttMap"),
                                          QStringLiteral("bPic"), QStringLiteral("bRet"), QStringLiteral("bImg")};
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->hide();
        const QString name = b->objectName();
        if (!kOwnSlots.contains(name) && !name.startsWith(QLatin1String("bFunz_"))
            && !name.startsWith(QLatin1String("bGruppo_")))
            connect(b, &QPushButton::clicked, this, &ManutenzioneForm::buttonClick);
    }
    for (QLabel *l : findChildren<QLabel *>())
        resetLabel(l);

    // 7. Texts, pictures and settings, in Italian until the board says otherwise.
    dialogue.boardLanguage = 255;
    language = 0;
    getConf();
    getMessage(language + 1);
    getMessageMan(language + 1);
    getColor();
    // setBackGround and the arrows below take pictures by position from the list this fills, so it
    // must run before them.
    getImage();
    setBackGround();
    getCharDisplay();
    getMappa();

    // 8. Fixed places of the arrows, the map and help buttons; overlays closed.
    ui->bDx->setGeometry(800, 1700, 92, 58);
    ui->bDx->hide();
    ui->bSx->setGeometry(188, 1700, 92, 58);
    ui->bSx->hide();
    ui->showArrows(Locations::path(MaintenanceTexts::text(images, 321)));
    ui->showKeyFaces();
    ui->buttMap->setGeometry(30, 85, 140, 126);
    ui->buttMap->show();
    ui->popupMap->hide();
    ui->bPic->setGeometry(894, 71, 130, 130);
    if (picButtonOn) {
        ui->bPic->show();
        ui->bPic->raise();
    }
    ui->wMan2->hide();
    connect(ui->buttMap, &QPushButton::clicked, this, &ManutenzioneForm::openMap);

    // 9-10. The board's dialogue: the mask of enabled functions first.
    dialogue.machineMode = 0;
    dialogue.statusWord = 0;
    // The connection is made before the first request goes out, so its reply cannot be missed.
    // Without a link object the form still opens, but gets no replies to fill it.
    if (sZelvo)
        connect(sZelvo, &SerialZelvo::sendData, this, &ManutenzioneForm::responceSerialM);
    connect(ui->bDx, &QPushButton::clicked, this, &ManutenzioneForm::changeP1);
    connect(ui->bSx, &QPushButton::clicked, this, &ManutenzioneForm::changeP2);
    sendCmd(dialogue.start(), 0);
}

ManutenzioneForm::~ManutenzioneForm()
{
    delete ui;
}

// ---- dialogue --------------------------------------------------------------------------------

void ManutenzioneForm::sendCmd(const QString &request, int mode)
{
    // Set before sending, so that a reply delivered during sendPkt finds the flag set and can
    // clear it. closeMe reads it to learn whether a request is still on the line.
    m_awaiting = true;
    if (sZelvo)
        sZelvo->sendPkt(request, mode);
}

void ManutenzioneForm::sendSignalEroga(bool on)
{
    SignalFile::write(on ? 22 : 23);
}

void ManutenzioneForm::responceSerialM(QString reply)
{
    if (m_released)
        return;
    // NEW does not count as an answer: it leaves m_awaiting set, so a close goes on waiting for
    // the real reply.
    if (reply == QLatin1String("NEW")) {
        qCDebug(lcMaintenance) << "Attendo nuovo pacchetto in Manutenzione";
        return;
    }
    m_awaiting = false;
    // A close that came while a request was out hands the board back now that it answered
    // (or the link gave up on it).
    if (m_closing) {
        // Tested before ERR and parserRx, so the late reply is neither drawn nor followed by a new
        // request; the release goes out in its place.
        handBack();
        return;
    }
    if (reply == QLatin1String("ERR")) {
        closeMe();
        return;
    }
    parserRx(reply);
}

void ManutenzioneForm::parserRx(const QString &reply)
{
    const MaintenanceDialogue::Outcome out = dialogue.onReply(reply, lcdChars);
    switch (out.kind) {
    case MaintenanceDialogue::Kind::Functions:
        // The order matters: getGrpMan passes enabledFuncs to the group parser and may turn
        // groupsOn off, so the mask is stored first and groupsOn is tested only afterwards. With
        // groups on, currentGroup 0 makes drawItemM show the group buttons alone.
        enabledFuncs = out.functions;
        getGrpMan();
        currentGroup = 0;
        if (groupsOn)
            setGrpCorrente();
        drawItemM(0);
        break;
    case MaintenanceDialogue::Kind::Status:
        if (out.newLanguage >= 0)
            changeLingua(out.newLanguage);
        if (out.release == MaintenanceDialogue::Release::Close) {
            // The return drops out.request, because closeMe sends the release itself and two
            // requests must not overlap.
            closeMe();
            return;
        }
        if (out.release == MaintenanceDialogue::Release::Hide) {
            // The board wants the screen: let go of the link and hide; the main window gets the
            // answer to this poll and may open a new form later.
            m_released = true;
            // Disconnected before sending, so the answer to out.request does not come back here.
            // The object is only hidden, not deleted; a later closeMe finds m_released set and
            // deletes it.
            if (sZelvo)
                disconnect(sZelvo, &SerialZelvo::sendData, this, &ManutenzioneForm::responceSerialM);
            isSetMan = false;
            sendCmd(out.request, 0);
            hide();
            return;
        }
        break;
    case MaintenanceDialogue::Kind::Display:
        ui->label_2->setText(out.line1);
        ui->label_3->setText(out.line2);
        // The help panel covers the display lines; its own two lines repeat them.
        ui->label_DM1->setText(out.line1);
        ui->label_DM2->setText(out.line2);
        break;
    case MaintenanceDialogue::Kind::FunctionDone:
    case MaintenanceDialogue::Kind::Ignore:
        break;
    }
    if (!out.request.isEmpty())
        sendCmd(out.request, 0);
}

// Takes one of three ways: an already released form is just closed and deleted, one with a request
// outstanding is hidden and left to responceSerialM, and otherwise the board is handed back at
// once. m_released must be tested first, because the request sent after a release leaves
// m_awaiting set for good.
void ManutenzioneForm::closeMe()
{
    if (m_released) {
        close();
        deleteLater();
        return;
    }
    isSetMan = false;
    hide();
    if (m_awaiting) {
        // One request at a time: the status poll that hands the board back goes out when the
        // board has answered the request still on the line. (The main window, told by the
        // launcher to yield the screen, holds the board itself meanwhile.)
        m_closing = true;
        return;
    }
    handBack();
}

void ManutenzioneForm::handBack()
{
    // Set first, so that neither a late reply nor a second closeMe sends the release again.
    m_released = true;
    m_closing = false;
    if (sZelvo)
        disconnect(sZelvo, &SerialZelvo::sendData, this, &ManutenzioneForm::responceSerialM);
    sendCmd(dialogue.release(), 0);
    close();
    // deleteLater waits for the event loop. handBack can be running inside responceSerialM, a slot
    // of this very object, which must return before the object goes.
    deleteLater();
}

// ---- readers ---------------------------------------------------------------------------------

void ManutenzioneForm::setCostanti()
{
    // The file names below get basePath in front when they are read; imageDir already includes it
    // and ends in a slash, so a picture name can be appended directly.
    basePath = ConfigPaths::basePath();
    servFile = QStringLiteral("/QMZ/Config/ServZBQ8147.csv");
    messFile = QStringLiteral("/QMZ/Config/MessZBQ8147.csv");
    imageDir = basePath + QStringLiteral("/QMZ/Image/");
    immFile = QStringLiteral("/QMZ/Config/immZBQ8147.csv");
    immManFile = QStringLiteral("/QMZ/Config/immMan.csv");
    backFile = QStringLiteral("/QMZ/Config/backZBQ8147.csv");
    configFile = QStringLiteral("/QMZ/Config/Config.ini");
    grpManFile = QStringLiteral("/QMZ/Config/GruopMan.ini");
    enabledFuncs.clear();
    funcTexts.clear();
    messTexts.clear();
    helpPictures.clear();
    groupNumbers.clear();
    groupFuncs = MaintenanceGroups::Lists(MaintenanceGroups::GroupCount);
    shownFuncs.clear();
    map = MaintenanceMap::Settings();
    mapOpen = false;
    picButtonOn = false;
    groupsOn = true;
    page = 0;
    currentGroup = 0;
}

QStringList ManutenzioneForm::readConfigLines(bool *read) const
{
    // An installed Config.ini that does not read gives nothing: the built-in copy is only for a
    // machine without one.
    const QString local = Locations::path(basePath + configFile);
    // Success is reported apart from the lines, so callers need not guess from an empty list. On
    // false, getConf leaves its flags off and getMappa keeps the map defaults from setCostanti.
    QByteArray bytes;
    *read = ConfigTableReader::readBytes(local, &bytes)
            || (!QFileInfo::exists(local) && ConfigTableReader::readBytes(ConfigPaths::builtInConfig(), &bytes));
    return *read ? ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::System) : QStringList();
}

void ManutenzioneForm::getConf()
{
    // Cleared before reading, so an unreadable Config.ini leaves groups off, although setCostanti
    // had set groupsOn to true.
    picButtonOn = false;
    groupsOn = false;
    groupNumbers.clear();
    bool read = false;
    const QStringList lines = readConfigLines(&read);
    if (!read)
        return;
    const MaintenanceTexts::FormFlags flags = MaintenanceTexts::formFlags(lines);
    picButtonOn = flags.picButtonOn;
    groupsOn = flags.groupsOn;
    groupNumbers = flags.groupNumbers;
}

void ManutenzioneForm::getMessage(int column)
{
    const TableText table = tableText(basePath + servFile, ConfigPaths::builtInServices());
    if (table.source == TableText::Nothing)
        qCDebug(lcMaintenance) << "non esiste...";
    funcTexts = MaintenanceTexts::languageColumn(table.lines, column, MaintenanceTexts::FunctionTexts);
}

void ManutenzioneForm::getMessageMan(int column)
{
    const TableText table = tableText(basePath + messFile, ConfigPaths::builtInMessages());
    messTexts = MaintenanceTexts::languageColumn(table.lines, column, MaintenanceTexts::MessageTexts);
}

void ManutenzioneForm::changeLingua(int newLanguage)
{
    language = newLanguage;
    // Group 0 takes a grouped form back to its group buttons; an ungrouped one restarts at page 0.
    // enabledFuncs is kept, so the board need not send its mask again.
    currentGroup = 0;
    getMessage(language + 1);
    getMessageMan(language + 1);
    if (groupsOn)
        setGrpCorrente();
    // The items of the old language go first, so no button of another group or page stays
    // on screen, still pressable, under the new ones.
    hideDrawnItems();
    drawItemM(0);
}

QStringList ManutenzioneForm::getListFileImg(const QString &path, bool keepParent)
{
    return ImageTable::getListFileImg(path, keepParent);
}

void ManutenzioneForm::getImage()
{
    images.clear();
    const ImageTable::FolderIndex folder = ImageTable::indexFolder(getListFileImg(imageDir, false));
    // images is one list addressed by position: the taken lines of immFile first, then those of
    // backFile. With 300 taken from the first, the second starts at images[300]. Skipped lines use
    // no position, so adding or removing a taken line moves the pictures after it, and the fixed
    // positions 226 and 321 depend on that order.
    auto readTable = [&](const QString &file, const QString &builtIn, bool skipZeroIndex) {
        const TableText table = tableText(basePath + file, builtIn);
        const bool fromFile = table.source == TableText::FromFile;
        for (const QString &line : table.lines) {
            const QStringList fields = line.split(QLatin1Char(';'));
            if (fields.size() < 2 || fields.at(0).startsWith(QLatin1Char('/'))
                || (skipZeroIndex && fields.at(0).startsWith(QLatin1Char('0'))))
                continue;
            const QString &name = fields.at(1);
            if (!fromFile) {
                images.append(ConfigPaths::builtInImageFolder() + name);
                continue;
            }
            // A name not in the folder keeps its installed path.
            images.append(ImageTable::matchFolder(name, folder, imageDir, imageDir + name));
        }
    };
    readTable(immFile, ConfigPaths::builtInImm(), false);
    readTable(backFile, ConfigPaths::builtInBack(), true);
}

void ManutenzioneForm::getCharDisplay()
{
    lcdChars = LcdCharMap::load(ConfigPaths::builtInLcd());
}

void ManutenzioneForm::getGrpMan()
{
    groupFuncs = MaintenanceGroups::Lists(MaintenanceGroups::GroupCount);
    const QString local = Locations::path(basePath + grpManFile);
    // Without the group file the form falls back to one plain list of the enabled functions. A
    // file that exists but does not read leaves the groups empty, and checkGrp then works on those
    // empty lists.
    if (!QFileInfo::exists(local)) {
        groupsOn = false;
        return;
    }
    QByteArray bytes;
    if (ConfigTableReader::readBytes(local, &bytes))
        groupFuncs = MaintenanceGroups::parse(
            ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::System), enabledFuncs);
    checkGrp();
}

void ManutenzioneForm::getColor()
{
    qint64 v = 0;
    // The text colour falls back to 0, written 000000, and the captions fall back to the text
    // colour. With -65536 in fontMan and no usable fontSet, both become #FF0000.
    if (!MaintenanceTexts::styleColour(fontMan, &v))
        v = 0;
    textColour = QStringLiteral("#") + MaintenanceTexts::colourHex(v);
    qint64 caption = v;
    if (!MaintenanceTexts::styleColour(fontSet, &caption))
        caption = v;
    captionColour = QStringLiteral("#") + MaintenanceTexts::colourHex(caption);
}

// ---- functions, groups and display lines ----------------------------------------------------

QPixmap ManutenzioneForm::loadPicture(const QString &path) const
{
    if (path.isEmpty() || path == QLatin1String("NULL"))
        return QPixmap();
    return QPixmap(Locations::path(path));
}

void ManutenzioneForm::setBackGround()
{
    const QPixmap picture = loadPicture(MaintenanceTexts::text(images, 226));
    // The picture grows or shrinks until one side fits. For 540 x 1200 the factors are 2 and 1.6;
    // the smaller wins, giving 864 x 1920, centred across with its top at the top edge.
    ui->label->setPixmap(picture.isNull() ? QPixmap()
                                          : picture.scaled(kDesignWidth, kDesignHeight, Qt::KeepAspectRatio,
                                                           Qt::FastTransformation));
    ui->label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    ui->label->show();
}

void ManutenzioneForm::placeDisplayLines(QLabel *line1, QLabel *line2)
{
    line1->setGeometry(MaintenancePaging::scaled(QRect(336, 94, 564, 44), ratioM, ratioMY));
    line2->setGeometry(MaintenancePaging::scaled(QRect(336, 148, 564, 44), ratioM, ratioMY));
    // Both lines start from label_2's font, so the form and the help panel show the display alike.
    // The size, colour and show undo what resetLabel did.
    QFont f = ui->label_2->font();
    f.setFamily(QStringLiteral("Courier New"));
    f.setPointSize(24);
    for (QLabel *l : {line1, line2}) {
        l->setStyleSheet(QStringLiteral("QLabel {color:") + textColour + QStringLiteral("}"));
        l->setFont(f);
        l->show();
    }
}

void ManutenzioneForm::drawFunction(int n, int k, bool inGroup)
{
    // n is the function number and indexes the widget tables, which are used from 1, so it is
    // checked first; k is only the place on the page. Function 9 as the second item of a page uses
    // captions[9] and place 1.
    if (n < 1 || n > Ui_ManutenzioneForm::FunctionCount)
        return;
    const MaintenancePaging::Item item =
        inGroup ? MaintenancePaging::Item::GroupFunction : MaintenancePaging::Item::Function;
    QLabel *caption = ui->captions[n];
    caption->setGeometry(MaintenancePaging::scaled(MaintenancePaging::captionRect(item, k), ratioM, ratioMY));
    caption->setStyleSheet(QStringLiteral("QLabel {color:") + captionColour + QStringLiteral("}"));
    caption->setText(MaintenanceTexts::text(funcTexts, n));
    caption->show();
    QPushButton *button = ui->functions[n];
    button->setGeometry(MaintenancePaging::scaled(MaintenancePaging::buttonRect(item, k), ratioM, ratioMY));
    button->show();
    button->raise();
}

void ManutenzioneForm::drawGroup(int g, int k)
{
    if (g < 1 || g > Ui_ManutenzioneForm::GroupCount)
        return;
    const MaintenancePaging::Item item = MaintenancePaging::Item::Group;
    QLabel *caption = ui->groupCaptions[g];
    caption->setGeometry(MaintenancePaging::scaled(MaintenancePaging::captionRect(item, k), ratioM, ratioMY));
    // The group colours are stored without #, unlike captionColour. The chosen group differs only
    // by colour, so currentGroup must be set before drawing.
    caption->setStyleSheet(QStringLiteral("QLabel {color:#") + (g == currentGroup ? grpColourSEL : grpColourNS)
                           + QStringLiteral("}"));
    // Group 3 takes message 2693. The "Message n" filling stops at 148 entries, so a message table
    // that ends earlier leaves the group's caption empty.
    caption->setText(MaintenanceTexts::text(messTexts, MaintenanceTexts::GroupCaptionBase + g));
    caption->show();
    QPushButton *button = ui->groupButtons[g];
    button->setGeometry(MaintenancePaging::scaled(MaintenancePaging::buttonRect(item, k), ratioM, ratioMY));
    button->show();
    button->raise();
}

// Shows items but hides only the arrows. A caller that changes page, group or language must hide
// the old items first, as changePage, chooseGroup and changeLingua do.
void ManutenzioneForm::drawItemM(int newPage)
{
    placeDisplayLines(ui->label_2, ui->label_3);
    ui->bDx->hide();
    ui->bSx->hide();

    const QList<int> *list = &enabledFuncs;
    if (groupsOn) {
        // The group colours come from their own style rows; a row without a colour field
        // takes the captions' colour.
        qint64 v = 0;
        const QString captionHex = captionColour.mid(1);
        grpColourNS = MaintenanceTexts::colourField(fontGrpNS, &v) ? MaintenanceTexts::colourHex(v) : captionHex;
        grpColourSEL = MaintenanceTexts::colourField(fontGrpSEL, &v) ? MaintenanceTexts::colourHex(v) : captionHex;
        for (int i = 0; i < groupNumbers.size() && i < MaintenanceGroups::GroupCount; ++i)
            drawGroup(groupNumbers.at(i), i);
        if (currentGroup == 0) {
            raiseOverlays();
            return;
        }
        list = &shownFuncs;
    }
    page = newPage;
    const MaintenancePaging::Range range = MaintenancePaging::page(groupsOn, newPage, list->size());
    // i walks the list and k the page: if range.start is 12, list entry 12 is drawn at place 0.
    for (int i = range.start, k = 0; i < range.end; ++i, ++k)
        drawFunction(list->at(i), k, groupsOn);
    if (range.next) {
        ui->bDx->show();
        ui->bDx->raise();
    }
    if (range.previous) {
        ui->bSx->show();
        ui->bSx->raise();
    }
    raiseOverlays();
}

// Items drawn later are raised over everything; an open overlay stays on top of them.
void ManutenzioneForm::raiseOverlays()
{
    if (mapOpen)
        ui->popupMap->raise();
    // isVisibleTo asks whether the panel would show with the form, so it also holds while the form
    // itself is hidden. The help panel is raised last and so lies above the map.
    if (ui->wMan2->isVisibleTo(this))
        ui->wMan2->raise();
}

void ManutenzioneForm::hideDrawnItems()
{
    for (int n = 1; n <= Ui_ManutenzioneForm::FunctionCount; ++n) {
        ui->functions[n]->hide();
        ui->captions[n]->hide();
    }
    for (int g = 1; g <= Ui_ManutenzioneForm::GroupCount; ++g) {
        ui->groupButtons[g]->hide();
        ui->groupCaptions[g]->hide();
    }
    ui->bDx->hide();
    ui->bSx->hide();
}

void ManutenzioneForm::clearLabel()
{
    for (QPushButton *b : findChildren<QPushButton *>())
        b->hide();
    // The labels lose their look here, the background included, so setBackGround must follow. The
    // display lines come back only with the drawItemM call that chooseGroup makes next; their text
    // is kept.
    for (QLabel *l : findChildren<QLabel *>())
        resetLabel(l);
    setBackGround();
    ui->buttMap->show();
    ui->buttMap->raise();
    ui->bPic->show();
    ui->bPic->raise();
}

void ManutenzioneForm::buttonClick()
{
    if (mapOpen)
        return;
    auto *b = qobject_cast<QPushButton *>(sender());
    if (!b || !findChildren<QPushButton *>().contains(b))
        return;
    const QString name = b->objectName();
    if (!name.startsWith(QLatin1String("pushButton_")))
        return;
    bool ok = false;
    // The number is what follows the last underscore: pushButton_12 gives 12.
    const int n = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1).toInt(&ok);
    if (!ok || n < 1 || n > Ui_ManutenzioneForm::FunctionCount)
        return;
    // Nothing is sent here, since a request may be on the line; parserRx sends whatever dialogue
    // asks for after a reply.
    dialogue.press(n);
}

bool ManutenzioneForm::funEn(int n) const
{
    return MaintenanceGroups::funEn(n, enabledFuncs);
}

bool ManutenzioneForm::grpEn(int g) const
{
    return MaintenanceGroups::grpEn(g, groupFuncs);
}

void ManutenzioneForm::setGrpCorrente()
{
    // A group that is not enabled leaves shownFuncs as it was rather than emptying it.
    if (grpEn(currentGroup))
        shownFuncs = MaintenanceGroups::functionsOf(currentGroup, groupFuncs);
}

void ManutenzioneForm::checkGrp()
{
    groupNumbers = MaintenanceGroups::checkGrp(groupNumbers, groupFuncs, &groupsOn);
}

void ManutenzioneForm::chooseGroup(int g)
{
    if (mapOpen)
        return;
    // Set before drawing: drawGroup colours the chosen group by it, and drawItemM lists shownFuncs
    // only when it is not 0.
    currentGroup = g;
    shownFuncs = MaintenanceGroups::functionsOf(g, groupFuncs);
    clearLabel();
    drawItemM(0);
}

// ---- page arrows ------------------------------------------------------------------------------

void ManutenzioneForm::changePage(bool forward)
{
    if (mapOpen)
        return;
    for (QPushButton *b : findChildren<QPushButton *>())
        b->hide();
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName() != QLatin1String("label"))
            l->hide();
    const int to = forward ? MaintenancePaging::nextPage(page, groupsOn)
                           : MaintenancePaging::previousPage(page, groupsOn);
    if (to >= 0)
        drawItemM(to);
    ui->buttMap->show();
    ui->buttMap->raise();
    ui->bPic->show();
    ui->bPic->raise();
}

void ManutenzioneForm::changeP1()
{
    changePage(true);
}

void ManutenzioneForm::changeP2()
{
    changePage(false);
}

// ---- help pictures ----------------------------------------------------------------------------

void ManutenzioneForm::openMan2()
{
    helpPictures.clear();
    const QStringList names = getListFileImg(imageDir, false);
    const QString local = Locations::path(basePath + immManFile);
    if (!QFileInfo::exists(local)) {
        qCDebug(lcMaintenance) << "No file QMZ man2";
    } else {
        QByteArray bytes;
        if (ConfigTableReader::readBytes(local, &bytes))
            helpPictures = MaintenanceTexts::helpPictures(
                ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::System), names, imageDir);
    }
    // Entry 0 is the panel's background and the pictures start at entry 1, so with fewer than two
    // entries there is nothing to show and the panel stays closed.
    if (helpPictures.size() < 2)
        return;

    placeDisplayLines(ui->label_DM1, ui->label_DM2);
    // Copied so that the panel starts with the current message; otherwise these lines would wait
    // for the next Display reply.
    ui->label_DM1->setText(ui->label_2->text());
    ui->label_DM2->setText(ui->label_3->text());
    ui->bRet->setGeometry(894, 71, 130, 130);
    ui->bRet->show();
    ui->wMan2->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    const QPixmap back = loadPicture(helpPictures.at(0));
    ui->back_M2->setPixmap(back.isNull() ? QPixmap()
                                         : back.scaled(kDesignWidth, kDesignHeight, Qt::KeepAspectRatio,
                                                       Qt::FastTransformation));
    ui->back_M2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    ui->back_M2->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    ui->back_M2->show();
    ui->bPic->hide();
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->objectName().startsWith(QLatin1String("bFunz_")))
            b->hide();

    // Three columns 320 apart and three rows 550 apart; with 270 x 480 pictures this leaves gaps
    // of 50 and 70 and equal side margins of 85. Entry 5 uses kGrid[4], at 405, 824.
    static const QPoint kGrid[Ui_ManutenzioneForm::HelpThumbnails] = {
        {85, 274}, {405, 274}, {725, 274}, {85, 824}, {405, 824}, {725, 824}, {85, 1374}, {405, 1374}, {725, 1374}};
    for (int j = 1; j < helpPictures.size() && j <= Ui_ManutenzioneForm::HelpThumbnails; ++j) {
        if (helpPictures.at(j) == QLatin1String("NULL"))
            continue;
        const QPixmap picture = loadPicture(helpPictures.at(j));
        const QPixmap thumb = picture.isNull() ? QPixmap()
                                               : picture.scaled(270, 480, Qt::KeepAspectRatio, Qt::FastTransformation);
        QPushButton *b = ui->thumbnails[j];
        b->setGeometry(QRect(kGrid[j - 1], QSize(270, 480)));
        b->setIcon(QIcon(thumb));
        b->setIconSize(thumb.size());
        b->show();
    }
    ui->wMan2->show();
    ui->wMan2->raise();
}

void ManutenzioneForm::showPicture(int n)
{
    // n is a position in helpPictures, where 0 is the background. One outside the list gives an
    // empty path and so an empty picture, which a click on bImg closes like any other.
    const QPixmap picture = loadPicture(MaintenanceTexts::text(helpPictures, n));
    const QPixmap large = picture.isNull()
                              ? QPixmap()
                              : picture.scaled(kDesignWidth, kDesignHeight, Qt::KeepAspectRatio, Qt::FastTransformation);
    ui->bImg->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    ui->bImg->setIcon(QIcon(large));
    ui->bImg->setIconSize(large.size());
    ui->bImg->show();
    ui->bImg->raise();
}

void ManutenzioneForm::on_bPic_clicked()
{
    openMan2();
}

void ManutenzioneForm::on_bImg_clicked()
{
    ui->bImg->hide();
}

void ManutenzioneForm::on_bRet_clicked()
{
    ui->bPic->show();
    ui->bPic->raise();
    ui->wMan2->hide();
}

// ---- selection map ----------------------------------------------------------------------------

void ManutenzioneForm::getMappa()
{
    bool read = false;
    const QStringList lines = readConfigLines(&read);
    if (read)
        MaintenanceMap::parse(map, lines);
}

void ManutenzioneForm::openMap()
{
    const MaintenanceMap::ButtonLook reset = MaintenanceMap::resetLook();
    // The reset runs on closing as well as on opening, so an earlier sub-page choice does not
    // survive; setLabel then shows the buttons of the boxes that have sub-pages.
    for (int k = 1; k <= MaintenanceMap::Boxes; ++k) {
        applyLooks(k, {reset, reset, reset});
        for (int j = 1; j <= 3; ++j)
            ui->subButtons[j][k]->hide();
    }
    if (mapOpen) {
        mapOpen = false;
        ui->showMapKey(false);
        showLabel(false);
        ui->popupMap->hide();
        return;
    }
    mapOpen = true;
    ui->showMapKey(true);
    setLabel();
    showLabel(true);
    ui->popupMap->setGeometry(225, 275, 630, 910);
    ui->popupMap->setStyleSheet(MaintenanceMap::overlayStyle());
    ui->popupMap->show();
    ui->popupMap->raise();
}

void ManutenzioneForm::applyLooks(int box, const MaintenanceMap::Looks &looks)
{
    for (int j = 1; j <= 3; ++j) {
        ui->subButtons[j][box]->setStyleSheet(looks[j - 1].style);
        ui->subButtons[j][box]->setEnabled(looks[j - 1].enabled);
    }
}

void ManutenzioneForm::fillBoxCells(int box)
{
    QString text;
    for (int n = 1; n <= Ui_ManutenzioneForm::CellsPerBox; ++n)
        if (MaintenanceMap::entry(map.slotList, MaintenanceMap::slotIndex(box, n), &text))
            ui->cells[box][n]->setText(text);
}

void ManutenzioneForm::fillSubPage(int box, int subPage)
{
    QString text;
    // Only the cells named by subPageCells change with the sub-page, and a cell whose entry is not
    // found keeps its present text.
    for (int n : MaintenanceMap::subPageCells())
        if (MaintenanceMap::entry(map.subSlots, MaintenanceMap::subIndex(box, subPage, n), &text))
            ui->cells[box][n]->setText(text);
}

void ManutenzioneForm::setLabel()
{
    // The count caption is meant to be read: it gets the name labels' look (the form's start
    // leaves every label's text transparent).
    ui->num_famiglie->setStyleSheet(MaintenanceMap::nameStyle());
    ui->num_famiglie->setText(MaintenanceTexts::text(messTexts, 144) + QLatin1Char(' ')
                              + QString::number(map.families));
    for (int k = 1; k <= MaintenanceMap::Boxes; ++k) {
        ui->boxNames[k]->setStyleSheet(MaintenanceMap::nameStyle());
        ui->boxNames[k]->setText(MaintenanceTexts::text(messTexts, 145) + QLatin1Char(' ') + QString::number(k));
    }
    ui->nomeDir->setStyleSheet(MaintenanceMap::nameStyle());
    ui->nomeDir->setText(MaintenanceTexts::text(messTexts, 146));
    for (int k = 1; k <= MaintenanceMap::Boxes; ++k)
        ui->frames[k]->setStyleSheet(MaintenanceMap::frameStyle(MaintenanceMap::boxInUse(k, map.families)));
    ui->sfDir->setStyleSheet(MaintenanceMap::frameStyle(map.directMode));
    for (int k = 1; k <= MaintenanceMap::Boxes; ++k)
        for (int n = 1; n <= Ui_ManutenzioneForm::CellsPerBox; ++n)
            ui->cells[k][n]->setStyleSheet(MaintenanceMap::cellStyle());
    for (int n = 1; n <= Ui_ManutenzioneForm::DirectCells; ++n)
        ui->directCells[n]->setStyleSheet(MaintenanceMap::cellStyle());

    for (int k = 1; k <= MaintenanceMap::Boxes; ++k) {
        // A box with at most one sub-page is filled from slotList; with two or more, its first
        // page comes from subSlots and its three buttons appear.
        const int subs = MaintenanceMap::subCount(map, k);
        if (subs <= 1) {
            fillBoxCells(k);
            continue;
        }
        for (int j = 1; j <= 3; ++j)
            ui->subButtons[j][k]->show();
        const bool inUse = MaintenanceMap::boxInUse(k, map.families);
        // A box not in use keeps the reset look that openMap gave its buttons just before, though
        // its first page is still filled in.
        if (inUse)
            applyLooks(k, MaintenanceMap::openingLooks(subs, inUse));
        fillSubPage(k, 1);
    }
    QString text;
    for (int n = 1; n <= Ui_ManutenzioneForm::DirectCells; ++n)
        if (MaintenanceMap::entry(map.slotList, MaintenanceMap::directIndex(n), &text))
            ui->directCells[n]->setText(text);
}

void ManutenzioneForm::showLabel(bool visible)
{
    QList<QLabel *> labels = {ui->num_famiglie, ui->sfDir, ui->nomeDir};
    for (int k = 1; k <= MaintenanceMap::Boxes; ++k) {
        labels << ui->frames[k] << ui->boxNames[k];
        for (int n = 1; n <= Ui_ManutenzioneForm::CellsPerBox; ++n)
            labels << ui->cells[k][n];
    }
    for (int n = 1; n <= Ui_ManutenzioneForm::DirectCells; ++n)
        labels << ui->directCells[n];
    // resetLabel hid these labels one by one, and Qt keeps an explicitly hidden child hidden when
    // its parent is shown. Showing popupMap alone would therefore not bring them up.
    for (QLabel *l : labels)
        l->setVisible(visible);
}

void ManutenzioneForm::showSubPage(int box, int subPage)
{
    const int subs = MaintenanceMap::subCount(map, box);
    if (subs < 2)
        return;
    for (int j = 1; j <= 3; ++j)
        ui->subButtons[j][box]->show();
    applyLooks(box, MaintenanceMap::pageLooks(subs, subPage));
    fillSubPage(box, subPage);
}
