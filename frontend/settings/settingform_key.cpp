// The settings form's USB key: the scan of the keys under the mount folder, the theme archive
// install and export, and the copy of the key's advert videos. Archives are read and written in
// process by the theme operations the launcher uses too; every long step (an extraction, the
// packing of the export, one video) runs off the GUI thread, so the board dialogue and the
// screen go on meanwhile.
#include "settingform.h"

#include "backgroundstep.h"
#include "keyjobreport.h"
#include "locations.h"
#include "settingformui.h"
#include "settingkeyscan.h"
#include "themearchive.h"
#include "themeinstall.h"
#include "videocopy.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString blanksToUnderscores(QString name)
{
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name;
}

// Where the key controls sit on the keypad page, above the board's display lines: the theme
// key with what the scan found under it, the video key likewise, the export key, the list of
// archives to choose from and the copy's progress. The keys lie on the page's card, below its
// title band (which ends at y 166 on the default theme), not across its edge.
const QRect kThemeKey(60, 185, 300, 120);
const QRect kThemeResult(40, 310, 340, 50);
const QRect kVideoKey(390, 185, 300, 120);
const QRect kVideoResult(370, 310, 340, 50);
const QRect kExportKey(720, 185, 300, 120);
const QRect kArchiveList(60, 375, 960, 260);
const QRect kCopyPopup(190, 640, 700, 150);
const QRect kCopyBar(20, 75, 660, 60);
// The status line's own place on the keypad page (the water pages move it below their rows).
const QRect kStatusLine(190, 20, 621, 60);
} // namespace

ThemeArchiveProfile SettingForm::themeProfile() const
{
    ThemeArchiveProfile profile = ThemeArchiveProfile::settingsQmz();
    profile.folders.temp = Locations::path(qmzTempPath);
    profile.folders.backup = Locations::path(qmzBackupPath);
    profile.folders.live = Locations::path(qmzPath);
    return profile;
}

KeyJobReport SettingForm::statusReport()
{
    // Texts of a step that runs off the GUI thread reach the status line through the event
    // loop; the form waits for a running step before it goes, so the line is still there.
    QLabel *status = ui->label;
    KeyJobReport report;
    report.status = [status](const QString &text) {
        QMetaObject::invokeMethod(status, [status, text] { status->setText(text); }, Qt::QueuedConnection);
    };
    return report;
}

void SettingForm::showStatus(const QString &text)
{
    ui->label->setText(text);
    ui->label->show();
}

bool SettingForm::keyJobRunning() const
{
    return m_keyStep->isRunning() || m_copying;
}

void SettingForm::setKeyControlsEnabled(bool enabled)
{
    ui->pushButton->setEnabled(enabled);
    ui->pushButton_20->setEnabled(enabled);
    ui->listWidget->setEnabled(enabled);
    ui->pushButton_7->setEnabled(enabled && !keyVideoList.isEmpty());
}

void SettingForm::showKeyPanel()
{
    // The key controls belong to the keypad page and show only while a key is there.
    const std::initializer_list<QWidget *> controls{ui->pushButton, ui->pushButton_7, ui->pushButton_20,
                                                   ui->label_7, ui->label_8};
    ui->label->setGeometry(kStatusLine);
    ui->label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->label->setWordWrap(false);
    if (!m_keyPresent) {
        for (QWidget *w : controls)
            w->hide();
        ui->listWidget->hide();
        return;
    }
    ui->pushButton->setGeometry(kThemeKey);
    ui->pushButton_7->setGeometry(kVideoKey);
    ui->pushButton_20->setGeometry(kExportKey);
    ui->label_8->setGeometry(kThemeResult);
    ui->label_7->setGeometry(kVideoResult);
    ui->listWidget->setGeometry(kArchiveList);
    ui->widget->setGeometry(kCopyPopup);
    ui->progressBar->setGeometry(kCopyBar);
    for (QLabel *result : {ui->label_7, ui->label_8}) {
        result->setAlignment(Qt::AlignCenter);
        result->setWordWrap(true);
    }
    dressKeyButtons();
    for (QWidget *w : controls) {
        w->show();
        w->raise();
    }
    ui->label->show();
    ui->label->raise();
}

void SettingForm::dressKeyButtons()
{
    // The keys' pictures go beside their captions rather than under them, so both can be
    // read; the first press gives each key its plain text style as it always did.
    const struct
    {
        QPushButton *button;
        const char *picture;
    } keys[] = {{ui->pushButton, ":/usb.png"}, {ui->pushButton_7, ":/restore.png"}, {ui->pushButton_20, ":/insert.png"}};
    for (const auto &key : keys) {
        if (!key.button->icon().isNull())
            continue;
        key.button->setIcon(QIcon(QLatin1String(key.picture)));
        key.button->setIconSize(QSize(64, 64));
        if (key.button->styleSheet().contains(QLatin1String("background-image")))
            key.button->setStyleSheet(QStringLiteral(" color:black"));
    }
    // The copy's popup is a white card that the page's picture does not show through.
    ui->widget->setAttribute(Qt::WA_StyledBackground, true);
    ui->widget->setStyleSheet(QStringLiteral("#widget { background-color: white; border: 2px solid gray; }"));
}

void SettingForm::refreshKey()
{
    if (keyJobRunning())
        return;
    // A key pulled or put in while the launcher had the screen: what was listed is gone.
    if (archiveCount != 0 && !QFileInfo(keyDir).isDir())
        archiveCount = 0;
    if (archiveCount == 0)
        scanKey();
    showKeyPanel();
}

// ---- the scan and the install -----------------------------------------------------------------

void SettingForm::on_pushButton_clicked()
{
    if (keyJobRunning())
        return;
    ui->pushButton->setStyleSheet(QStringLiteral(" color:black"));
    ui->label_9->setText(versionText());
    ui->label_9->show();
    if (archiveCount == 0) {
        scanKey();
        return;
    }
    if (archiveCount == 1) {
        archivePath = archiveList.value(0);
        archiveName = blanksToUnderscores(fileNameOf(archivePath));
        extractQMZ();
        return;
    }
    if (archiveChosen) {
        extractQMZ();
        return;
    }
    ui->listWidget->show();
    ui->listWidget->raise();
}

void SettingForm::scanKey()
{
    keyVideoList.clear();
    keyVideoCount = 0;
    archiveChosen = false;
    ui->listWidget->clear();
    archiveList.clear();
    archiveCount = 0;

    const SettingKeyOffer offer = SettingKeyScan::scan(Locations::path(mountPath));
    m_keyPresent = offer.keyFound;
    if (offer.keyFound) {
        // A scan without a key keeps the last key folder; the export then finds no key.
        keyDir = offer.keyDir;
        dlg.usbActive = true;
    }
    for (const QString &path : offer.archives) {
        archiveList << path;
        ui->listWidget->addItem(fileNameOf(path));
        ++archiveCount;
    }
    if (archiveCount > 0)
        ui->label_8->setText(QStringLiteral("Found Theme of Update"));
    keyVideoList = offer.videos;
    keyVideoCount = keyVideoList.size();
    ui->pushButton_7->setEnabled(keyVideoCount > 0);
    if (keyVideoCount > 0)
        ui->label_7->setText(QStringLiteral("Found ") + QString::number(keyVideoCount) + QStringLiteral(" video of Update"));
    showKeyPanel();
}

void SettingForm::itemClick(QListWidgetItem *item)
{
    if (!item || keyJobRunning())
        return;
    ui->label->clear();
    archivePath.clear();
    // With several archives of one name the last one is taken.
    for (const QString &path : qAsConst(archiveList)) {
        if (fileNameOf(path) == item->text())
            archivePath = path;
    }
    archiveName = blanksToUnderscores(item->text());
    archiveChosen = true;
}

void SettingForm::extractQMZ()
{
    const ThemeArchiveProfile profile = themeProfile();
    const QString archive = archivePath;
    const QByteArray password = archivePassword.toUtf8();
    const KeyJobReport report = statusReport();
    showStatus(profile.openText);
    setKeyControlsEnabled(false);
    // The archive is checked entry by entry, extracted into a fresh folder and checked again
    // before the back-up is refreshed and the live theme replaced; any failure leaves both.
    const auto work = [profile, archive, password, report] {
        return int(ThemeInstall::install(profile, archive, password, report));
    };
    m_keyStep->start(work, [this, profile](int result) {
        setKeyControlsEnabled(true);
        if (result != int(ThemeInstall::Result::Installed)) {
            showStatus(profile.errorText);
            return;
        }
        showStatus(profile.okText);
        ui->pushButton->setStyleSheet(QStringLiteral("color:lime"));
    });
}

bool SettingForm::checkQMZ() const
{
    return ThemeArchive::checkQMZ(themeProfile().folders);
}

bool SettingForm::backUpQMZ()
{
    return ThemeArchive::backUpQMZ(themeProfile().folders);
}

bool SettingForm::copyFileQMZ()
{
    const ThemeArchiveProfile profile = themeProfile();
    const bool installed = ThemeArchive::copyFileQMZ(profile.folders, ThemeArchive::EmptyFiles::Copy).installed;
    showStatus(installed ? profile.okText : profile.errorText);
    if (installed)
        ui->pushButton->setStyleSheet(QStringLiteral("color:lime"));
    return installed;
}

// ---- the export -------------------------------------------------------------------------------

void SettingForm::on_pushButton_20_clicked()
{
    if (keyJobRunning())
        return;
    const ThemeArchiveProfile profile = themeProfile();
    ui->pushButton_20->setStyleSheet(QStringLiteral("PushButton { color:black}"));
    showStatus(QString());
    showStatus(profile.exportWaitText);
    // No key folder found by the last scan: nowhere to write, and the export says so.
    const QString key = m_keyPresent ? keyDir : QString();
    const QByteArray password = archivePassword.toUtf8();
    const KeyJobReport report = statusReport();
    setKeyControlsEnabled(false);
    const auto work = [profile, key, password, report] {
        return int(ThemeInstall::exportTo(profile, key, password, report));
    };
    m_keyStep->start(work, [this](int done) {
        setKeyControlsEnabled(true);
        if (!done)
            return;
        ui->pushButton_20->setStyleSheet(QStringLiteral(" color:lime"));
        // The new archive shows in the key's list.
        archiveCount = 0;
        on_pushButton_clicked();
    });
}

// ---- the video copy -----------------------------------------------------------------------------

void SettingForm::on_pushButton_7_clicked()
{
    if (keyJobRunning())
        return;
    ui->pushButton_7->setStyleSheet(QStringLiteral("PushButton { color:black}"));
    ui->label->clear();
    copyIndex = 0;
    // A key without videos leaves the machine's videos as they are.
    if (keyVideoList.isEmpty())
        return;
    ui->progressBar->setMaximum(keyVideoList.size());
    ui->progressBar->setValue(0);
    ui->progressBar->show();
    ui->widget->show();
    ui->widget->raise();
    // The machine's videos are replaced, not completed; the new set takes their place only
    // once it is whole, so a copy cut short by the form's close leaves the old set.
    m_videoCopy = std::make_unique<VideoCopy>(Locations::path(videoPath));
    m_copying = true;
    setKeyControlsEnabled(false);
    // One connection each however often the copy starts: each video is copied once. The next
    // step comes from the event loop, so the steps never nest.
    connect(this, &SettingForm::endSingleFile, this, &SettingForm::slotCopyFile,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(this, &SettingForm::endCopy, this, &SettingForm::stopCopy, Qt::UniqueConnection);
    VideoCopy *copy = m_videoCopy.get();
    const QStringList sources = keyVideoList;
    m_keyStep->start([copy, sources] { return int(copy->start(sources)); },
                     [this](int started) {
                         if (!started) {
                             failCopy();
                             return;
                         }
                         emit endSingleFile();
                     });
}

void SettingForm::slotCopyFile()
{
    if (!m_copying || !m_videoCopy || m_keyStep->isRunning())
        return;
    VideoCopy *copy = m_videoCopy.get();
    if (copy->atEnd()) {
        m_keyStep->start([copy] { return int(copy->finish()); },
                         [this](int done) {
                             if (!done) {
                                 failCopy();
                                 return;
                             }
                             emit endCopy();
                         });
        return;
    }
    ui->progressBar->setValue(copyIndex);
    ui->progressBar->show();
    ui->widget->show();
    ui->label_5->setText(copy->currentName());
    ui->label_5->show();
    m_keyStep->start([copy] { return int(copy->copyNext()); },
                     [this](int step) {
                         if (step == int(VideoCopy::Step::Failed)) {
                             failCopy();
                             return;
                         }
                         // A link or a name that cannot be a playlist line is left out.
                         ++copyIndex;
                         emit endSingleFile();
                     });
}

void SettingForm::stopCopy()
{
    disconnect(this, &SettingForm::endCopy, this, &SettingForm::stopCopy);
    m_copying = false;
    m_videoCopy.reset();
    ui->widget->hide();
    ui->pushButton_7->setStyleSheet(QStringLiteral(" color:lime"));
    setKeyControlsEnabled(true);
}

void SettingForm::failCopy()
{
    // The new set could not be made whole: the machine keeps its videos, and the technician
    // sees that the copy did not happen.
    disconnect(this, &SettingForm::endCopy, this, &SettingForm::stopCopy);
    m_copying = false;
    m_videoCopy.reset();
    ui->widget->hide();
    ui->pushButton_7->setStyleSheet(QStringLiteral(" color:red"));
    showStatus(QStringLiteral("VIDEO COPY ERROR"));
    setKeyControlsEnabled(true);
}
