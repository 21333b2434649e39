#pragma once

#include "boardjobprofile.h"

#include <QObject>
#include <QString>
#include <functional>

class BoardJobEngine;
class QLabel;
class QPushButton;
class UpdateFormEngine;
struct UpdateFormState;

// The board jobs of an update form: its firmware, PRM and UMS Update buttons and the board
// buttons of its right-hand column, run by one board-job engine with the form's profile.
// The engine's texts and colours land on the form's message label and buttons, its log on
// the form's log, the key scan at a job's end is the form's own, and the files of the read
// jobs go to the key the scan found.
class UpdateBoardJobs : public QObject
{
    Q_OBJECT
public:
    // The form's widgets the jobs report on; one left nullptr is passed over.
    struct Buttons
    {
        QWidget *form = nullptr;
        QLabel *versionLabel = nullptr;  // `label_9`
        QPushButton *prmRead = nullptr;  // "EXPORT\nPRM"
        QPushButton *auditRead = nullptr; // "EXPORT\nEVA-DTS"
        QPushButton *auditReset = nullptr; // "RESET\nEVA-DTS"
        QPushButton *prmWrite = nullptr; // Update of the PRM row
        QPushButton *umsWrite = nullptr; // Update of the UMS row
        QPushButton *firmware = nullptr; // Update of the firmware row
    };

    UpdateBoardJobs(const BoardJobProfile &profile, UpdateFormEngine *form, UpdateFormState &state,
                    const Buttons &buttons, QObject *parent = nullptr);
    ~UpdateBoardJobs() override;

    BoardJobEngine *engine() const { return m_engine; }

    // The rows' Update buttons: with a file of the row chosen since the last scan, the job
    // starts on it; otherwise the row's files are listed to choose from.
    void programFirmware();  // firmware row
    void writeParameters();  // PRM row
    void writeUserSettings(); // UMS row
    void exportParameters(); // "EXPORT\nPRM"
    void exportAudit();      // "EXPORT\nEVA-DTS"
    void resetAudit();       // "RESET\nEVA-DTS"
    void resendWrite();      // "WRITE": the current write packet once more
    // The form closes: the running job ends at its next step (its search stops, the link is
    // closed), so nothing reaches the board from a hidden form.
    void closeLink();
    // The form's close while a run writes to the board: `close` runs once the run has ended
    // (true); false when no run writes and the form may close now.
    bool closeWhenDone(std::function<void()> close);

private:
    // The row's chosen file, when one of the row's files is chosen.
    bool chosenIn(bool chosen, const QStringList &files) const;
    void rowButton(QPushButton *update, int mode);
    void keyScan(bool full);
    void takeIdentity();

    UpdateFormEngine *m_form;
    UpdateFormState &m_state;
    Buttons m_buttons;
    BoardJobEngine *m_engine = nullptr;
};
