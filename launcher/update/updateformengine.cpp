/*
 * Runs an update form: it scans the USB key, shows what it found as rows and a file list, and
 * carries out the installs, copies and exports behind the buttons. checkUP() fills the form's
 * state, listRow() shows a row's files, itemClick() records the pick in selectedPath, and the
 * install methods act on that pick. Jobs run in the GUI thread and call letEventsRun() between
 * steps, so other slots can run in the middle of a method. A form may leave widgets out, hence the
 * null checks.
 */
#include "updateformengine.h"

#include "archivepassword.h"
#include "bluetoothname.h"
#include "clock.h"
#include "commandrunner.h"
#include "frontendinstall.h"
#include "installcopy.h"
#include "keymountcleaner.h"
#include "launcherglobals.h"
#include "launcherlog.h"
#include "locations.h"
#include "logexport.h"
#include "mounttable.h"
#include "themearchive.h"
#include "themeinstall.h"
#include "updatekeyscan.h"
#include "updatepackage.h"
#include "videocopy.h"
#include "ziparchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

Q_LOGGING_CATEGORY(lcUpdateForm, "vm.update.form")

namespace {

// Upper limit, in bytes, on what is read of an identity file. A longer file is cut at 65536 bytes,
// possibly in the middle of a line.
constexpr qint64 kIdentityReadLimit = 64 * 1024;

// A path that is missing, is no regular file or cannot be opened gives an empty list, so callers
// treat it like an empty file. Text mode turns CR LF line ends into plain LF before the split.
QStringList readLines(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.read(kIdentityReadLimit)).split(QLatin1Char('\n'));
    // A final newline leaves an empty last piece: "a\nb\n" splits into "a", "b" and "". An empty
    // file splits into one empty string and so ends as an empty list, which readVersionText()
    // relies on before it takes the first line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString fileName(const QString &path)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString blanksToUnderscores(QString text)
{
    return text.replace(QLatin1Char(' '), QLatin1Char('_'));
}

void setStyle(QWidget *widget, const QString &style)
{
    if (widget)
        widget->setStyleSheet(style);
}

} // namespace

// Text colour on a button without losing the button's own look.
void UpdateFormEngine::setButtonColour(QPushButton *button, const QString &colourRule)
{
    if (!button)
        return;
    // A button that came with a sheet of its own keeps it in this property from the first call on.
    // Each later colour is added to that sheet, not to the one set last.
    QString style = button->property("vmBaseStyle").toString();
    if (style.isEmpty()) {
        style = button->styleSheet();
        button->setProperty("vmBaseStyle", style);
    }
    // The added rule stands last, so its colour wins over an earlier rule of the same specificity.
    button->setStyleSheet(style + QStringLiteral(" QPushButton { ") + colourRule + QStringLiteral(" }"));
}

namespace {

void setVisibleIf(QWidget *widget, bool on)
{
    if (widget)
        widget->setVisible(on);
}

void setEnabledIf(QWidget *widget, bool on)
{
    if (widget)
        widget->setEnabled(on);
}

QString monthName(int month)
{
    static const char *const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    // A month outside 1 to 12 becomes "jan", so the index never leaves the table.
    return QString::fromLatin1(month >= 1 && month <= 12 ? names[month - 1] : names[0]);
}

} // namespace

UpdateFormEngine::UpdateFormEngine(const UpdateFormProfile &profile, UpdateFormState &state,
                                   const UpdateFormWidgets &widgets, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_state(state)
    , m_w(widgets)
{
}

UpdateFormEngine::~UpdateFormEngine() = default;

// ---- messages and log ----

void UpdateFormEngine::writeLog(const QString &text) const
{
    // These lines obey the profile's switch; logInstall() writes its lines whatever the switch
    // says.
    if (m_profile.writesLog)
        LauncherLog::append(LauncherLog::path(), text, Clock::now(), false);
}

void UpdateFormEngine::showMessage(const QString &text, const QString &style)
{
    if (!m_w.message)
        return;
    m_w.message->setText(text);
    // Without a style the label keeps the colour it has. After a red error a plain text would
    // therefore stay red, which is why jobs pass "color:black" with their first message.
    if (!style.isEmpty())
        m_w.message->setStyleSheet(style);
}

void UpdateFormEngine::letEventsRun(int milliseconds) const
{
    // User input and timers are delivered here too, so a button's slot can run before this
    // returns. Callers either disable the form first or test their state again afterwards, as
    // copyNextVideo() does with m_videoCopy.
    QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

KeyJobReport UpdateFormEngine::messageReport()
{
    // The callbacks hold a bare pointer to this object, so a report must not be used after the
    // engine is gone. Status texts come without a style and keep the colour the job set before it.
    KeyJobReport report;
    report.log = [this](const QString &text) { writeLog(text); };
    report.status = [this](const QString &text) { showMessage(text); };
    report.pause = [this](int ms) { letEventsRun(ms); };
    return report;
}

void UpdateFormEngine::enableForm(bool on)
{
    setEnabledIf(m_w.form, on);
}

QByteArray UpdateFormEngine::themePassword() const
{
    return ArchivePassword::forTheme(m_profile.theme);
}

QByteArray UpdateFormEngine::packagePassword()
{
    return ArchivePassword::forPackage(QString::fromLatin1(kLauncherCode));
}

// ---- version text and key scan ----

void UpdateFormEngine::readVersionText()
{
    // Example: a first line "ABC;1.2" becomes "ABC vers. 1.2", and each further line is added
    // below it. value() gives an empty string for a missing field, so a line without a semicolon
    // ends in " vers. " and nothing more. The lines of def.txt follow, also when the first file is
    // missing.
    m_state.versionText.clear();
    const QStringList identity = readLines(Locations::zelvo() + QStringLiteral("/applicazione.txt"));
    if (!identity.isEmpty()) {
        const QStringList fields = identity.first().split(QLatin1Char(';'));
        m_state.versionText = fields.value(0) + QStringLiteral(" vers. ") + fields.value(1);
        for (const QString &line : identity.mid(1))
            m_state.versionText += QLatin1Char('\n') + line;
    }
    for (const QString &line : readLines(Locations::zelvo() + QStringLiteral("/Default/def.txt")))
        m_state.versionText += QLatin1Char('\n') + line;
}

QString UpdateFormEngine::versionLabelText() const
{
    return QString::fromLatin1(kLauncherCode) + QStringLiteral(" vers. ") + QString::fromLatin1(kLauncherVersion)
           + QLatin1Char('\n') + m_state.versionText;
}

void UpdateFormEngine::setRow(int row, bool found)
{
    const UpdateFormWidgets::Row &r = m_w.rows[row];
    // The Update button goes dark even when files were found. It is lit again by itemClick() once
    // a file is picked, or by checkUPActingAtOnce() for forms that act without a pick.
    setEnabledIf(r.update, false);
    setEnabledIf(r.arrow, found);
    setVisibleIf(r.arrow, found);
    if (r.label)
        r.label->setText(QString::fromLatin1(found ? r.found : r.notFound));
}

void UpdateFormEngine::checkUP()
{
    if (m_w.versionLabel) {
        m_w.versionLabel->setText(versionLabelText());
        m_w.versionLabel->show();
    }
    // Cleared on every call, also when the call stops early below: the video row then copies
    // again (a scan that stops early only refreshes the version label).
    const bool keepDeleteMark = m_state.deleteVideosMark;
    m_state.deleteVideosMark = false;
    // A themeCount other than 0 doubles as the mark that the key has been scanned. A key without
    // themes is scanned anew on each call, and code that wants a full scan sets the count to 0
    // first, as exportTheme() and the board jobs do.
    if (m_state.themeCount != 0) {
        // A scan that stops early keeps what the last full scan found on the key.
        m_state.deleteVideosMark = keepDeleteMark;
        return;
    }

    m_state.softwareFiles.clear();
    m_state.videoFiles.clear();
    m_state.videoCount = 0;
    // The picks fall together with the lists, since the files they named may be gone from the key.
    // An Update button pressed after this has no pick to act on.
    m_state.themeChosen = m_state.softwareChosen = m_state.firmwareChosen = m_state.prmChosen = m_state.umsChosen = false;
    if (m_w.list && m_w.list->count() > 0) {
        // Clearing a list can change its current item and so fire the signal behind
        // currentItemChanged(). While listReady is false that slot ignores it instead of taking it
        // as a pick.
        m_state.listReady = false;
        m_w.list->clear();
        m_state.listReady = true;
    }
    m_state.themeFiles.clear();
    m_state.firmwareFiles.clear();
    m_state.prmFiles.clear();
    m_state.umsFiles.clear();
    m_state.btNames.clear();

    const UpdateKeyOffer offer = UpdateKeyScan::scan(m_profile);
    // themeCount is still 0 here, so the next call scans again and notices a key plugged in
    // meanwhile.
    if (!offer.mountFolderFound) {
        setEnabledIf(m_w.videoButton, false); // no key: no videos to copy
        return;
    }
    m_state.themeFiles = offer.themeFiles;
    m_state.softwareFiles = offer.softwareFiles;
    m_state.firmwareFiles = offer.firmwareFiles;
    m_state.prmFiles = offer.prmFiles;
    m_state.umsFiles = offer.umsFiles;
    m_state.videoFiles = offer.videoFiles;
    m_state.btNames = offer.btNames;
    m_state.themeCount = offer.themeFiles.size();
    m_state.softwareCount = offer.softwareFiles.size();
    m_state.videoCount = offer.videoFiles.size();
    // A scan that names no root keeps the one known before, so the exports still have a target
    // path.
    if (!offer.keyRoot.isEmpty())
        m_state.keyRoot = offer.keyRoot;

    setRow(UpdateFormWidgets::Theme, !offer.themeFiles.isEmpty());
    setRow(UpdateFormWidgets::Software, !offer.softwareFiles.isEmpty());
    reportRefusedPrograms(offer.refusedPrograms);
    setRow(UpdateFormWidgets::Firmware, !offer.firmwareFiles.isEmpty());
    setRow(UpdateFormWidgets::Prm, !offer.prmFiles.isEmpty());
    setRow(UpdateFormWidgets::Ums, !offer.umsFiles.isEmpty());
    setVisibleIf(m_w.bluetooth, !offer.btNames.isEmpty());

    // The delete mark is not looked at without a video folder; it was set to false above and stays
    // so.
    if (!offer.videoFolderFound) {
        setEnabledIf(m_w.videoButton, false);
        return;
    }
    const bool videos = !offer.videoFiles.isEmpty();
    setEnabledIf(m_w.videoButton, videos);
    // The placeholder is replaced by hand, so a profile text without one passes unchanged. A text
    // like "%1 videos" with 3 files becomes "3 videos".
    if (m_w.videoLabel)
        m_w.videoLabel->setText(videos ? QString(m_profile.videoFoundText)
                                             .replace(QLatin1String("%1"), QString::number(offer.videoFiles.size()))
                                       : m_profile.videoNoneText);
    // Comes after the video count because it overrides it: the button must work on a key with the
    // mark and no videos, as videoButton() then deletes instead of copying.
    if (offer.deleteVideosMark) {
        setEnabledIf(m_w.videoButton, true);
        if (m_w.videoLabel)
            m_w.videoLabel->setText(QStringLiteral("Delete ALL Video (no Player)"));
        m_state.deleteVideosMark = true;
    }
}

void UpdateFormEngine::reportRefusedPrograms(const QStringList &refused)
{
    // A technician who put a program on the key and finds "No Software Update found" learns
    // why on the message line; once per key, so the scans after a job leave its message alone.
    if (refused == m_state.refusedPrograms)
        return;
    // An empty list is remembered too. When the key is taken away and a scan finds nothing
    // refused, the same refused files are reported again the next time they appear.
    m_state.refusedPrograms = refused;
    if (refused.isEmpty())
        return;
    for (const QString &file : refused)
        writeLog(QStringLiteral("Not a program, not listed: ") + file);
    // The first file on the line ("name (why)"), wrapped; the log holds every one.
    const QString first = refused.first();
    // An entry is a name, ": " and a reason. For "x.bin: too short" the colon is at 5, so left(5)
    // is the name and mid(7) the reason, and the line reads "Not a program: x.bin (too short)".
    // With three refused files " and 2 more" follows.
    const int colon = first.indexOf(QStringLiteral(": "));
    QString text = QStringLiteral("Not a program: ") + first.left(colon) + QStringLiteral(" (") + first.mid(colon + 2)
                   + QLatin1Char(')');
    if (refused.size() > 1)
        text += QStringLiteral(" and %1 more").arg(refused.size() - 1);
    if (m_w.message)
        m_w.message->setWordWrap(true);
    showMessage(text, QStringLiteral("color:red"));
}

void UpdateFormEngine::checkUPActingAtOnce()
{
    // Taken before checkUP(), which changes the count: afterwards a full scan that found themes
    // would look like one that stopped early. After an early stop the buttons keep the state they
    // have.
    const bool full = m_state.themeCount == 0;
    checkUP();
    if (!full)
        return;
    setEnabledIf(m_w.rows[UpdateFormWidgets::Theme].update, !m_state.themeFiles.isEmpty());
    setEnabledIf(m_w.rows[UpdateFormWidgets::Software].update, !m_state.softwareFiles.isEmpty());
}

// ---- file list ----

QStringList *UpdateFormEngine::rowFiles(int mode)
{
    switch (mode) {
    case UpdateFormWidgets::Theme: return &m_state.themeFiles;
    case UpdateFormWidgets::Software: return &m_state.softwareFiles;
    case UpdateFormWidgets::Firmware: return &m_state.firmwareFiles;
    case UpdateFormWidgets::Prm: return &m_state.prmFiles;
    case UpdateFormWidgets::Ums: return &m_state.umsFiles;
    // A mode that is no file row, such as the Bluetooth listing, gives null; listRow() and
    // itemClick() stop on it.
    default: return nullptr;
    }
}

bool *UpdateFormEngine::rowChosen(int mode)
{
    // Must know the same modes as rowFiles(). itemClick() tests the result of rowFiles() alone and
    // then writes through this pointer without a test of its own.
    switch (mode) {
    case UpdateFormWidgets::Theme: return &m_state.themeChosen;
    case UpdateFormWidgets::Software: return &m_state.softwareChosen;
    case UpdateFormWidgets::Firmware: return &m_state.firmwareChosen;
    case UpdateFormWidgets::Prm: return &m_state.prmChosen;
    case UpdateFormWidgets::Ums: return &m_state.umsChosen;
    default: return nullptr;
    }
}

void UpdateFormEngine::fillList(const QStringList &names)
{
    // Held false until the list is filled, so that neither clearing nor adding items counts as a
    // pick by the user.
    m_state.listReady = false;
    if (m_w.list) {
        m_w.list->clear();
        for (const QString &name : names)
            m_w.list->addItem(name);
    }
    setVisibleIf(m_w.listCaption, true);
    setVisibleIf(m_w.list, true);
    m_state.listReady = true;
}

void UpdateFormEngine::hideList()
{
    setVisibleIf(m_w.listCaption, false);
    setVisibleIf(m_w.list, false);
}

void UpdateFormEngine::listRow(int mode)
{
    const QStringList *files = rowFiles(mode);
    if (!files)
        return;
    m_state.listMode = mode;
    QStringList names;
    for (const QString &path : *files)
        names << fileName(path);
    // With this profile setting no Update button works while files are listed; the click on a file
    // lights the one of its row.
    if (m_profile.listGreysUpdate) {
        for (int row = UpdateFormWidgets::Theme; row < UpdateFormWidgets::RowCount; ++row)
            setEnabledIf(m_w.rows[row].update, false);
    }
    fillList(names);
}

void UpdateFormEngine::itemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    showMessage(QString());
    if (m_state.listMode == 6) {
        if (m_state.btChosen)
            return; // one name per listing
        // Set before upBluetooth(), which lets events run: a second signal from the list that
        // arrives in between would otherwise write the name and reboot twice. listBluetooth()
        // clears it for the next listing.
        m_state.btChosen = true;
        for (const QString &name : qAsConst(m_state.btNames)) {
            if (name == item->text()) {
                upBluetooth(name);
                return;
            }
        }
        return;
    }
    QStringList *files = rowFiles(m_state.listMode);
    if (!files)
        return;
    m_state.selectedPath.clear();
    for (const QString &path : qAsConst(*files)) {
        if (fileName(path) == item->text())
            m_state.selectedPath = path; // the last match wins
    }
    // Blanks are replaced in the name alone, so "my theme.zip" is carried as "my_theme.zip".
    // selectedPath keeps its blanks, because it has to open the file as it is called on the key.
    m_state.selectedName = blanksToUnderscores(item->text());
    *rowChosen(m_state.listMode) = true;
    setEnabledIf(m_w.rows[m_state.listMode].update, true);
}

void UpdateFormEngine::currentItemChanged(QListWidgetItem *current)
{
    // Lets a change of the current item, by keyboard for instance, count like a click. The item
    // may be null when nothing is current; itemClick() returns on that.
    if (m_w.list && m_w.list->count() > 0 && m_state.listReady)
        itemClick(current);
}

// ---- clock ----

QString UpdateFormEngine::dateArgument(int day, int month, int year)
{
    // Day 5, month 3, year 2024 gives "05mar2024". A month by name cannot be mistaken for the day.
    return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')) + monthName(month) + QString::number(year);
}

QString UpdateFormEngine::timeArgument(int hours, int minutes)
{
    // 9 hours and 5 minutes give "09:05".
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

void UpdateFormEngine::readDataOra()
{
    // The two clock flags keep reading and writing apart. Setting a spin box emits its change
    // signal; where that leads to writeDataOra(), clockReading makes it return, so showing the
    // time does not set it. The other way round, a refresh during a write leaves the values being
    // sent alone.
    if (m_state.clockWriting)
        return;
    m_state.clockReading = true;
    const QDateTime now = Clock::now();
    const QString date = now.toString(QStringLiteral("dd_MM_yyyy"));
    const QString time = now.toString(QStringLiteral("hh:mm:ss"));
    const QStringList t = time.split(QLatin1Char(':'));
    const QStringList d = date.split(QLatin1Char('_'));
    // The hour box stands for all six: a form has the whole set or none. The other five are used
    // here and in writeDataOra() without a test of their own.
    if (m_w.hour) {
        m_w.hour->setValue(t.value(0).toInt());
        m_w.minute->setValue(t.value(1).toInt());
        m_w.second->setValue(t.value(2).toInt());
        m_w.day->setValue(d.value(0).toInt());
        m_w.month->setValue(d.value(1).toInt());
        m_w.year->setValue(d.value(2).toInt());
    }
    const QString display = d.value(0) + QLatin1Char('/') + d.value(1) + QLatin1Char('/') + d.value(2)
                            + QLatin1Char(' ') + t.value(0) + QLatin1Char(':') + t.value(1);
    // The text has no seconds, for example "05/03/2024 09:07", so with frequent refreshes the
    // label changes about once a minute.
    if (m_w.clockDisplay && m_w.clockDisplay->text() != display)
        m_w.clockDisplay->setText(display);
    m_state.clockReading = false;
}

void UpdateFormEngine::writeDataOra()
{
    if (m_state.clockReading || !m_w.hour)
        return;
    m_state.clockWriting = true;
    // Built from the spin boxes' integers only: nothing typed reaches the command.
    auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QList<QStringList> commands; // program first, then its arguments
    // For 5 March 2024, 09:07:30, DateSetMinute sends "2024-03-05 09:07:00" in one call,
    // DateSetDigits sends "20240305" and then "09:07:30", and SudoDateSet sends "05mar2024" and
    // then "09:07". Where there are two calls the date must go first: GNU date sets the time to
    // midnight when it is given a date alone, so a time sent earlier would be lost.
    switch (m_profile.clockCommand) {
    case UpdateFormProfile::ClockCommand::DateSetMinute:
        // One call that GNU date takes: the shown local date and minute, seconds 0.
        commands << QStringList{QStringLiteral("date"), QStringLiteral("-s"),
                                QString::number(m_w.year->value()) + QLatin1Char('-') + two(m_w.month->value())
                                    + QLatin1Char('-') + two(m_w.day->value()) + QLatin1Char(' ')
                                    + two(m_w.hour->value()) + QLatin1Char(':') + two(m_w.minute->value())
                                    + QStringLiteral(":00")};
        break;
    case UpdateFormProfile::ClockCommand::DateSetDigits:
        commands << QStringList{QStringLiteral("date"), QStringLiteral("-s"),
                                QString::number(m_w.year->value()) + two(m_w.month->value()) + two(m_w.day->value())}
                 << QStringList{QStringLiteral("date"), QStringLiteral("-s"),
                                two(m_w.hour->value()) + QLatin1Char(':') + two(m_w.minute->value())
                                    + QLatin1Char(':') + two(m_w.second->value())};
        break;
    case UpdateFormProfile::ClockCommand::SudoDateSet:
        commands << QStringList{QStringLiteral("sudo"), QStringLiteral("date"), QStringLiteral("-s"),
                                dateArgument(m_w.day->value(), m_w.month->value(), m_w.year->value())}
                 << QStringList{QStringLiteral("sudo"), QStringLiteral("date"), QStringLiteral("-s"),
                                timeArgument(m_w.hour->value(), m_w.minute->value())};
        break;
    }
    bool refused = false;
    for (const QStringList &command : qAsConst(commands)) {
        const CommandResult result = CommandRunner::instance()->run(command.first(), command.mid(1));
        // One failed command marks the whole change as refused, also when a later one succeeds. A
        // command that never started or did not finish counts like a non-zero exit code.
        refused = refused || !result.started || !result.finished || result.exitCode != 0;
    }
    // A clock the system would not take must not look set.
    if (refused)
        showMessage(QStringLiteral("SET CLOCK ERROR"), QStringLiteral("color:red"));
    m_state.clockWriting = false;
}

void UpdateFormEngine::runPrivileged(const QString &program, const QStringList &arguments) const
{
    // The command's result is dropped, so callers cannot tell from here whether it worked.
    if (m_profile.privilegedWithSudo)
        CommandRunner::instance()->run(QStringLiteral("sudo"), QStringList{program} + arguments);
    else
        CommandRunner::instance()->run(program, arguments);
}

void UpdateFormEngine::writeHardwareClock()
{
    // Copies the system time into the hardware clock, so that it is still right after the panel
    // was switched off. It has to run after writeDataOra(), or the old time is stored.
    runPrivileged(QStringLiteral("hwclock"), {QStringLiteral("--systohc")});
    setVisibleIf(m_w.clockPanel, false);
}

// ---- videos ----

bool UpdateFormEngine::videoButton()
{
    if (m_videoCopy)
        return false; // one copy at a time: a second press would copy every video twice
    setVisibleIf(m_w.listCaption, false);
    setVisibleIf(m_w.list, false);
    enableForm(false);
    // Tested before the video list, so a key that carries both the mark and videos deletes and
    // copies nothing. The false returned here tells the caller that no copy is running.
    if (m_state.deleteVideosMark) {
        writeLog(QStringLiteral("Elimino Video caricati da USB "));
        InstallCopy::removeTree(m_profile.videoFolder);
        setButtonColour(m_w.videoButton, QStringLiteral("color:lime"));
        enableForm(true);
        return false;
    }
    // No key, or a key without videos: the machine's videos stay as they are.
    if (m_state.videoFiles.isEmpty()) {
        setEnabledIf(m_w.videoButton, false);
        enableForm(true);
        return false;
    }
    // From here the form is busy copying (the pauses below let a close come round).
    m_videoCopy = std::make_unique<VideoCopy>(m_profile.videoFolder);
    writeLog(QStringLiteral("Copio Video da USB "));
    if (m_w.progressText && !m_profile.videoProgressShowsName)
        m_w.progressText->setText(QStringLiteral("COPING VIDEO FROM USB..."));
    setButtonColour(m_w.videoButton, QStringLiteral("color:black"));
    showMessage(QString(), QStringLiteral("color:black"));
    letEventsRun();
    m_state.videoIndex = 0;
    upJqvKey = true;
    if (m_w.progressBar) {
        m_w.progressBar->setMaximum(m_state.videoFiles.size());
        m_w.progressBar->setValue(0);
        m_w.progressBar->show();
    }
    setVisibleIf(m_w.progressPanel, true);
    letEventsRun();
    // The new set is built beside the old one and takes its place only once it is whole.
    enableForm(true);
    // Events ran just above, so the copy may have been dropped by a close; the pointer is tested
    // again before it is used, here and for the error text.
    if (!m_videoCopy || !m_videoCopy->start(m_state.videoFiles)) {
        failVideoCopy(m_videoCopy ? m_videoCopy->errorString() : QString());
        return false;
    }
    // True means a copy is under way and copyNextVideo() has to be called until it ends: once for
    // each video and once more to put the new set in place, so four times for three videos.
    return true;
}

void UpdateFormEngine::copyNextVideo()
{
    if (!m_videoCopy)
        return;
    // Reached on the call after the last video. finish() puts the new set in place of the old one,
    // and videosDone() is sent after that has worked, not when the last file is copied.
    if (m_videoCopy->atEnd()) {
        if (!m_videoCopy->finish()) {
            failVideoCopy(m_videoCopy->errorString());
            return;
        }
        // m_videoCopy is still set at this point. endVideoCopy() has to follow, or videoButton()
        // goes on refusing a new copy.
        emit videosDone();
        return;
    }
    if (m_w.progressBar) {
        m_w.progressBar->setValue(m_state.videoIndex);
        m_w.progressBar->show();
        // The file is copied inside this same call, which holds up the event loop; what the user
        // should see meanwhile has to be drawn before it starts.
        m_w.progressBar->repaint();
    }
    setVisibleIf(m_w.progressPanel, true);
    // The text names the video being copied and the bar the number already done: with index 0 of 3
    // the text ends in "1/3" and the bar stands at 0.
    if (m_w.progressText)
        m_w.progressText->setText(m_profile.videoProgressShowsName
                                      ? m_videoCopy->currentName()
                                      : QStringLiteral("COPING VIDEO FROM USB ") + QString::number(m_state.videoIndex + 1)
                                            + QLatin1Char('/') + QString::number(m_state.videoFiles.size()));
    letEventsRun();
    // The form may have given the copy up while events ran (closed and replaced).
    if (!m_videoCopy)
        return;
    if (m_videoCopy->copyNext() == VideoCopy::Step::Failed) {
        failVideoCopy(m_videoCopy->errorString());
        return;
    }
    ++m_state.videoIndex;
    emit videoCopied();
}

void UpdateFormEngine::endVideoCopy()
{
    // Empties the slot that videoButton() tests, which allows the next copy.
    m_videoCopy.reset();
    setVisibleIf(m_w.progressPanel, false);
    setButtonColour(m_w.videoButton, QStringLiteral("color:lime"));
    letEventsRun();
}

void UpdateFormEngine::failVideoCopy(const QString &why)
{
    // The machine keeps the videos it had: the new set never became whole.
    m_videoCopy.reset();
    writeLog(QStringLiteral("Errore copia Video da USB: ") + why);
    setVisibleIf(m_w.progressPanel, false);
    setButtonColour(m_w.videoButton, QStringLiteral("color:red"));
    showMessage(QStringLiteral("VIDEO COPY ERROR"), QStringLiteral("color:red"));
}

// ---- logs and keys ----

void UpdateFormEngine::exportLogs()
{
    const QDateTime now = Clock::now();
    // Beside the export folder, with its stamp; a missing alarm folder or a failed copy
    // does not stop the export.
    if (m_profile.logExportCopiesAlarms && QFileInfo(m_state.keyRoot).isDir()) {
        const QString alarms = Locations::zelvo() + QStringLiteral("/RemoteFTP/Alarm");
        if (QFileInfo(alarms).isDir()
            && !LogExport::copyTreeToKey(alarms, m_state.keyRoot + QStringLiteral("/Alarm_") + LogExport::stamp(now)))
            qCWarning(lcUpdateForm) << "alarm folder not copied";
    }
    QString error;
    switch (LogExport::exportTo(m_state.keyRoot, now, m_profile.logExportCopiesSystemFiles)) {
    case LogExport::Result::LogFolderFailed: error = QStringLiteral("SAVE LOG ERROR"); break;
    case LogExport::Result::SystemLogFailed: error = QStringLiteral("SAVE LOG SYSTEM ERROR"); break;
    case LogExport::Result::GrubFailed: error = QStringLiteral("SAVE GRUB FILE ERROR"); break;
    case LogExport::Result::SwapFailed: error = QStringLiteral("SAVE SWAP FILE ERROR"); break;
    case LogExport::Result::Done: break;
    }
    if (!error.isEmpty()) {
        showMessage(error);
        return;
    }
    // Turns green for a complete export alone; each other result has set a text and returned
    // above.
    setButtonColour(m_w.logExport, QStringLiteral("color:lime"));
}

void UpdateFormEngine::exportWaterLogs()
{
    setButtonColour(m_w.waterLogs, QStringLiteral("color:black"));
    // A log that does not exist is passed over without a message. Lavaggi.csv is copied as
    // Lavaggi_ with a time stamp before .csv, so exports with different stamps stand side by side
    // on the key.
    for (const char *name : {"Sanificazione", "Lavaggi"}) {
        const QString source = Locations::logDir() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".csv");
        if (QFileInfo::exists(source))
            LogExport::copyToKey(source, m_state.keyRoot + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('_')
                                             + LogExport::waterStamp(Clock::now()) + QStringLiteral(".csv"));
    }
    setButtonColour(m_w.waterLogs, QStringLiteral("color:lime"));
}

void UpdateFormEngine::clearUsb()
{
    const KeyMountCleaner::Outcome outcome = KeyMountCleaner::clear(Locations::path(m_profile.keyMount));
    for (const QString &kept : outcome.kept)
        qCDebug(lcUpdateForm).noquote() << "resta montata o non rimovibile:" << kept;
}

// ---- Bluetooth ----

void UpdateFormEngine::listBluetooth()
{
    setButtonColour(m_w.bluetooth, QStringLiteral("color:black"));
    letEventsRun();
    // 6 is the listing mode by which itemClick() knows a Bluetooth name from a file row; here the
    // pick starts the change at once, with no Update button in between.
    m_state.listMode = 6;
    m_state.btChosen = false;
    fillList(m_state.btNames);
}

void UpdateFormEngine::upBluetooth(const QString &name)
{
    enableForm(false);
    setButtonColour(m_w.bluetooth, QStringLiteral("color:black"));
    letEventsRun();
    const QString host = BluetoothName::hostName(name);
    qCDebug(lcUpdateForm).noquote() << "scrivo " << host;
    if (!BluetoothName::write(host)) {
        // Nothing would change at the restart: the technician sees why and keeps the panel up.
        qCDebug(lcUpdateForm) << "Errore scrittura";
        showMessage(QStringLiteral("BLUETOOTH NAME ERROR"), QStringLiteral("color:red"));
        enableForm(true);
        return;
    }
    qCDebug(lcUpdateForm).noquote() << "FINE " << host;
    enableForm(true);
    // Sent before the command, while the program is surely still running, so that the form can
    // react before the panel goes down.
    emit rebooting();
    CommandRunner::instance()->run(QStringLiteral("sudo"), {QStringLiteral("reboot")});
}

// ---- theme archive ----

void UpdateFormEngine::installThemeButton()
{
    setButtonColour(m_w.rows[UpdateFormWidgets::Theme].update, QStringLiteral("color:black"));
    setVisibleIf(m_w.listCaption, false);
    setVisibleIf(m_w.list, false);
    if (m_state.themeFiles.isEmpty())
        return;
    // A single theme needs no pick and is installed at the first press. With several, the first
    // press shows the list, itemClick() records the pick, and the second press installs it.
    if (m_state.themeCount <= 1) {
        enableForm(false);
        m_state.selectedPath = m_state.themeFiles.first();
        m_state.selectedName = blanksToUnderscores(fileName(m_state.selectedPath));
        extractQMZ();
        return;
    }
    m_state.listMode = UpdateFormWidgets::Theme;
    if (m_state.themeChosen) {
        enableForm(false);
        extractQMZ();
        return;
    }
    QStringList names;
    for (const QString &path : qAsConst(m_state.themeFiles))
        names << fileName(path);
    fillList(names);
}

void UpdateFormEngine::extractQMZ()
{
    const ThemeArchiveProfile &theme = m_profile.theme;
    writeLog(theme.logExtract + m_state.selectedPath);
    showMessage(theme.openText, QStringLiteral("color:black"));
    letEventsRun();
    upJqvKey = true;
    // The front end is stopped before the install starts, so it is not running while the theme is
    // replaced.
    CommandRunner::instance()->run(QStringLiteral("killall"), {QStringLiteral("JQVMORVANE")});
    const ThemeInstall::Result result =
        ThemeInstall::install(theme, m_state.selectedPath, themePassword(), messageReport());
    if (result == ThemeInstall::Result::Installed) {
        showMessage(theme.okText);
        setButtonColour(m_w.rows[UpdateFormWidgets::Theme].update, QStringLiteral("color:lime"));
        letEventsRun();
        writeLog(theme.logInstalled);
        // Profiles without an identity code leave the identity file alone. A failure here goes to
        // the warnings only, because the theme itself is already installed.
        if (!theme.identityThemeCode.isEmpty()
            && !ThemeArchive::upDateInfoQMZ(ThemeArchive::identityFile(), theme.identityThemeCode))
            qCWarning(lcUpdateForm) << "identity file not rewritten";
    } else {
        writeLog(theme.logError);
        // The general text is the fallback: the two narrower results get a text of their own just
        // where the profile has one.
        QString text = theme.errorText;
        if (result == ThemeInstall::Result::Incomplete && !theme.incompleteText.isEmpty())
            text = theme.incompleteText;
        else if (result == ThemeInstall::Result::NotSwapped && !theme.notInstalledText.isEmpty())
            text = theme.notInstalledText;
        showMessage(text);
    }
    // Success and failure both come through here, which undoes the enableForm(false) of
    // installThemeButton(); a return added above would leave the form locked.
    enableForm(true);
}

void UpdateFormEngine::exportTheme()
{
    setButtonColour(m_w.themeExport, QStringLiteral("color:black"));
    showMessage(QString(), QStringLiteral("color:black"));
    enableForm(false);
    // The mount folder can exist with no key mounted on it, and files written there would land on
    // the panel's own disk. Profiles that ask for this test stop before anything is written.
    if (m_profile.exportNeedsMountedKey && !MountTable::mountedAtOrBelow(Locations::path(m_profile.keyMount))) {
        const ThemeArchiveProfile &theme = m_profile.theme;
        showMessage(theme.exportNoKeyText.isEmpty() ? theme.exportErrorText : theme.exportNoKeyText);
        enableForm(true);
        return;
    }
    const bool done = ThemeInstall::exportTo(m_profile.theme, m_state.keyRoot, themePassword(), messageReport());
    if (done) {
        setButtonColour(m_w.themeExport, QStringLiteral("color:lime"));
        // Makes the next checkUP() a full scan, which can then list the archive just written.
        // exportRescans runs that scan at once; after a failed export the count is cleared only if
        // the profile asks for it.
        m_state.themeCount = 0;
        if (m_profile.exportRescans)
            checkUP();
    } else if (m_profile.failedExportRescans) {
        m_state.themeCount = 0;
    }
    enableForm(true);
}

// ---- programs and update packages ----

void UpdateFormEngine::installSoftwareButton()
{
    setVisibleIf(m_w.listCaption, false);
    setVisibleIf(m_w.list, false);
    if (m_state.softwareCount == 0)
        return;
    enableForm(false);
    m_state.listMode = UpdateFormWidgets::Software;
    // Without a pick the press just hides the list. Forms that should show the programs instead go
    // through listOrInstallSoftware().
    if (m_state.softwareChosen)
        upDateJQV();
    enableForm(true);
}

void UpdateFormEngine::listOrInstallSoftware()
{
    if (m_state.softwareCount < 1)
        return;
    m_state.listMode = UpdateFormWidgets::Software;
    if (m_state.softwareChosen) {
        installSoftwareButton();
        return;
    }
    listRow(UpdateFormWidgets::Software);
}

bool UpdateFormEngine::upDateJQV()
{
    writeLog(QStringLiteral("Aggiorno JQVMORVANE "));
    showMessage(QStringLiteral("UPDATE..."), QStringLiteral("color:black"));
    letEventsRun();
    // selectedPath is shared by the rows and may hold a file of another one, so the program is
    // looked up by name among the software files. If it is not there, the method ends with the
    // front end still running.
    const QString name = fileName(m_state.selectedPath);
    QString path;
    for (const QString &candidate : qAsConst(m_state.softwareFiles)) {
        if (fileName(candidate) == name) {
            path = candidate;
            break;
        }
    }
    if (path.isEmpty()) {
        enableForm(true);
        return false;
    }
    showMessage(QStringLiteral("UPDATE ") + name);
    // Packages branch off before checkProgram(), which is meant for a single program file. Where
    // the profile offers no packages, a file with a package name goes through that check like the
    // others.
    if (m_profile.offersPackages && FrontEndInstall::isPackageName(name)) {
        upJqvKey = true;
        updateAll(path);
        enableForm(true);
        return true;
    }
    // Refused before the running front end is stopped: it runs on with the old program.
    QString error;
    if (!FrontEndInstall::checkProgram(path, &error)) {
        logInstall(QStringLiteral("UpDate JQVMORVANE rifiutato ") + name + QStringLiteral(": ") + error);
        showMessage(QStringLiteral("UPDATE ERROR: ") + error);
        enableForm(true);
        return false;
    }
    upJqvKey = true;
    runPrivileged(QStringLiteral("killall"), {QStringLiteral("JQVMORVANE")});
    // Temporary file, flush and rename in the programs folder: a failed copy keeps the old
    // front end.
    if (InstallCopy::copyFile(path, FrontEndInstall::installedPath(), InstallCopy::kProgramMode, &error)) {
        showMessage(QStringLiteral("UPDATE OK"));
        writeLog(QStringLiteral("UpDate JQVMORVANE OK "));
    } else {
        qCWarning(lcUpdateForm).noquote() << error;
        logInstall(QStringLiteral("UpDate JQVMORVANE Errore installazione file: ") + error);
        showMessage(QStringLiteral("UPDATE ERROR"));
    }
    enableForm(true);
    // True says that an update was attempted, not that it worked: a failed copy ends here as well.
    // False means it stopped before the front end was touched.
    return true;
}

void UpdateFormEngine::updateAll(const QString &path)
{
    logInstall(QStringLiteral("Estraggo file ") + path);
    auto caption = [this](const QString &text) {
        if (m_w.listCaption)
            m_w.listCaption->setText(text);
    };
    ZipArchive archive;
    // Opened here just to read the comment, whose first line names the panel code the package is
    // for. The archive is closed again before UpdatePackage::install() gets the same path.
    if (!archive.open(path)) {
        logInstall(QStringLiteral("UPDATE ALL ERROR ") + archive.errorString());
        caption(QStringLiteral("UPDATE ALL ERROR"));
        return;
    }
    const QString forCode = archive.commentFirstLine();
    archive.close();
    // Compared with case; a package without comment fits every panel.
    if (!forCode.isEmpty() && forCode != m_profile.applicationCode) {
        logInstall(QStringLiteral("UPDATE ALL ERROR FILE package for ") + UpdatePackage::logSafe(forCode));
        caption(QStringLiteral("UPDATE ALL ERROR FILE"));
        return;
    }
    // The package's steps show on the list caption, not on the message line.
    KeyJobReport report = installReport();
    // Replaces the status callback of installReport(), while its log and pause callbacks stay in
    // use.
    report.status = caption;
    const QByteArray password = packagePassword();
    UpdatePackage::install(path, rotazione, password, password + "_2", report);
}

void UpdateFormEngine::logInstall(const QString &text) const
{
    // Leaves out the writesLog test of writeLog(), so installs and their errors are recorded on
    // forms that otherwise log nothing.
    LauncherLog::append(LauncherLog::path(), text, Clock::now(), false);
}

KeyJobReport UpdateFormEngine::installReport()
{
    KeyJobReport report = messageReport();
    // Swaps the log callback alone; status and pause remain those of messageReport().
    report.log = [this](const QString &text) { logInstall(text); };
    return report;
}
