#pragma once

#include "keyjobreport.h"
#include "updateformprofile.h"
#include "updateformstate.h"
#include "updateformwidgets.h"

#include <QObject>
#include <QString>

#include <memory>

class QListWidgetItem;
class QPushButton;
class UpdateBoardJobs;
class VideoCopy;

// What the six update forms share, run on one form's state and widgets as its profile says:
// the key scan and its rows, the file list and the choice of an entry, the clock, the video
// copy, the log exports, CLEAR USB, the Bluetooth name, the program and update-package
// installs and the theme-archive install and export. The forms' documented slots call these
// and add only what is their own.
class UpdateFormEngine : public QObject
{
    Q_OBJECT
public:
    UpdateFormEngine(const UpdateFormProfile &profile, UpdateFormState &state, const UpdateFormWidgets &widgets,
                     QObject *parent = nullptr);
    // A video copy still under way is given up: the machine keeps its videos.
    ~UpdateFormEngine() override;

    const UpdateFormProfile &profile() const { return m_profile; }

    // Construction: `versionText` from the identity file and the fallback copy's identity.
    void readVersionText();
    QString versionLabelText() const;

    // Key scan.
    void checkUP();
    // The scan of the forms whose Update buttons act at once on what a full scan found (one
    // archive is installed without a list; programs are listed first by their button).
    void checkUPActingAtOnce();

    // File list.
    void listRow(int mode);
    void hideList(); // list caption and list
    void itemClick(QListWidgetItem *item);
    void currentItemChanged(QListWidgetItem *current);

    // Clock.
    void readDataOra();
    void writeDataOra();
    void writeHardwareClock();
    // "sudo" first on the PC panels; the ARM panels run the program itself.
    void runPrivileged(const QString &program, const QStringList &arguments) const;
    static QString dateArgument(int day, int month, int year); // "05mar2024"
    static QString timeArgument(int hours, int minutes);       // "07:05"

    // Videos: the Update button deletes the videos, or starts a copy (one at a time) and
    // returns true; the form then runs the steps. Each step copies one video and emits
    // videoCopied, or emits videosDone when none is left; a playlist that cannot be written
    // stops the copy with neither. endVideoCopy closes a copy that is done.
    bool videoButton();
    void copyNextVideo();
    void endVideoCopy();
    // A video copy is under way: the form is busy.
    bool copyingVideos() const { return m_videoCopy != nullptr; }

    // The video copy's chain on a form with the documented signals and slots: every step,
    // and the end, runs after the last has returned.
    template <class Form>
    void chainVideoCopy(Form *form)
    {
        connect(this, &UpdateFormEngine::videoCopied, form, &Form::endSingleFile);
        connect(this, &UpdateFormEngine::videosDone, form, &Form::endCopy);
        connect(form, &Form::endSingleFile, form, &Form::slotCopyFile, Qt::QueuedConnection);
        connect(form, &Form::endCopy, form, &Form::stopCopy, Qt::QueuedConnection);
    }

    // Logs and keys.
    void exportLogs();
    void exportWaterLogs();
    void clearUsb();

    // Bluetooth names.
    void listBluetooth();
    void upBluetooth(const QString &name);

    // Installs.
    void installThemeButton();
    void extractQMZ();
    void exportTheme();
    void installSoftwareButton();
    // The programs' Update button of the forms that list programs first: even a single
    // program is tapped in the list before it is installed.
    void listOrInstallSoftware();
    // False when nothing was tried: no such program, or a file refused before the front end
    // was stopped (the front end runs on).
    bool upDateJQV();
    void updateAll(const QString &path);

    // Messages and log.
    void writeLog(const QString &text) const;
    void showMessage(const QString &text, const QString &style = QString());
    void letEventsRun(int milliseconds = 500) const;
    KeyJobReport messageReport();
    // Installs of programs and packages log to the launcher log on every form (also on the
    // forms that keep no log otherwise), so each refusal can be traced to its reason.
    void logInstall(const QString &text) const;
    KeyJobReport installReport();
    // Text colour on a button, keeping the button's own look.
    static void setButtonColour(QPushButton *button, const QString &colourRule);

    QByteArray themePassword() const;
    static QByteArray packagePassword();

    // Board jobs plug in here (not owned).
    void setBoardJobs(UpdateBoardJobs *jobs) { m_boardJobs = jobs; }
    UpdateBoardJobs *boardJobs() const { return m_boardJobs; }

signals:
    // The machine restarts (Bluetooth name applied).
    void rebooting();
    void videoCopied();
    void videosDone();

private:
    void setRow(int row, bool found);
    // Shows and logs the files named like a program that the key scan refused, once per key.
    void reportRefusedPrograms(const QStringList &refused);
    void failVideoCopy(const QString &why);
    void enableForm(bool on);
    void fillList(const QStringList &paths);
    QStringList *rowFiles(int mode);
    bool *rowChosen(int mode);

    UpdateFormProfile m_profile;
    UpdateFormState &m_state;
    UpdateFormWidgets m_w;
    UpdateBoardJobs *m_boardJobs = nullptr;
    std::unique_ptr<VideoCopy> m_videoCopy;
};
