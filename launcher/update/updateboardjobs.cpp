/*
 * Joins one board-job engine to an update form. The constructor fills a BoardJobUi with callbacks,
 * through which the engine's texts, colours, log lines and key scans reach the form. A press on an
 * Update button passes rowButton() and chosenIn(), then either starts a job on the picked file or
 * lists the row's files. The pick and the file lists live in the state shared with the form; that
 * state and the form engine must stay alive as long as jobs can call back.
 */
#include "updateboardjobs.h"

#include "boardjobengine.h"
#include "serialzelvo.h"
#include "updateformengine.h"
#include "updateformstate.h"
#include "updateformwidgets.h"

#include <QLabel>
#include <QPushButton>

namespace {
QPushButton *buttonOf(const UpdateBoardJobs::Buttons &b, BoardJobUi::Button which)
{
    switch (which) {
    case BoardJobUi::Button::PrmRead: return b.prmRead;
    case BoardJobUi::Button::AuditRead: return b.auditRead;
    case BoardJobUi::Button::AuditReset: return b.auditReset;
    case BoardJobUi::Button::PrmWrite: return b.prmWrite;
    case BoardJobUi::Button::UmsWrite: return b.umsWrite;
    case BoardJobUi::Button::Firmware: return b.firmware;
    }
    return nullptr;
}
} // namespace

UpdateBoardJobs::UpdateBoardJobs(const BoardJobProfile &profile, UpdateFormEngine *form, UpdateFormState &state,
                                 const Buttons &buttons, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_state(state)
    , m_buttons(buttons)
{
    BoardJobUi ui;
    ui.status = [this](const QString &text, const QString &style) { m_form->showMessage(text, style); };
    ui.buttonStyle = [this](BoardJobUi::Button which, const QString &style) {
        UpdateFormEngine::setButtonColour(buttonOf(m_buttons, which), style);
    };
    ui.showButton = [this](BoardJobUi::Button which, bool shown) {
        if (QPushButton *b = buttonOf(m_buttons, which))
            b->setVisible(shown);
    };
    ui.setEnabled = [this](bool on) {
        if (m_buttons.form)
            m_buttons.form->setEnabled(on);
    };
    ui.eventPass = [this] { m_form->letEventsRun(); };
    ui.log = [this](const QString &text) { m_form->writeLog(text); };
    ui.keyScan = [this](bool full) { keyScan(full); };
    ui.versionLabel = [this](const QString &text) {
        takeIdentity();
        if (m_buttons.versionLabel)
            m_buttons.versionLabel->setText(text);
    };
    // Asked for at the time of use, not copied into the engine, because a later scan can find the
    // key under another root.
    ui.keyRoot = [this] { return m_state.keyRoot; };
    m_engine = new BoardJobEngine(profile, ui, this);
}

UpdateBoardJobs::~UpdateBoardJobs() = default;

// The board's identity from the last probe answer is the form's version text from then on.
void UpdateBoardJobs::takeIdentity()
{
    // An empty answer leaves the version text the form read from its files.
    if (!m_engine->versionText.isEmpty())
        m_state.versionText = m_engine->versionText;
}

void UpdateBoardJobs::keyScan(bool full)
{
    // Has to come before checkUP(), which builds the version label from this text.
    takeIdentity();
    // The read jobs' new file is listed only by a scan that runs in full.
    if (full)
        m_state.themeCount = 0;
    m_form->checkUP();
}

// A row's chosen flag stays true until the next full scan, so it is not enough. Example: a PRM
// file is clicked, then a firmware file. prmChosen is still true, but selectedPath is now the
// firmware file; the PRM button finds it missing from prmFiles and lists its files instead of
// writing the wrong one.
bool UpdateBoardJobs::chosenIn(bool chosen, const QStringList &files) const
{
    // The chosen path is shared by every row: it counts only when it is one of this row's.
    return chosen && !m_state.selectedPath.isEmpty() && files.contains(m_state.selectedPath);
}

void UpdateBoardJobs::rowButton(QPushButton *update, int mode)
{
    UpdateFormEngine::setButtonColour(update, QStringLiteral(" color:black"));
    m_form->hideList();
    // Each press starts with a fresh count of probe attempts, whatever the job before it used up.
    m_engine->probeRetries = 0;
    m_state.listMode = mode;
}

void UpdateBoardJobs::programFirmware()
{
    rowButton(m_buttons.firmware, UpdateFormWidgets::Firmware);
    if (chosenIn(m_state.firmwareChosen, m_state.firmwareFiles)) {
        m_engine->importMHX(m_state.selectedPath, m_state.selectedName);
        return;
    }
    m_form->listRow(UpdateFormWidgets::Firmware);
}

void UpdateBoardJobs::writeParameters()
{
    rowButton(m_buttons.prmWrite, UpdateFormWidgets::Prm);
    if (chosenIn(m_state.prmChosen, m_state.prmFiles)) {
        // Reset just here, where a press really starts a write; a press that lists files leaves
        // the count alone.
        m_engine->prmRestarts = 0;
        m_engine->importPRM(m_state.selectedPath, m_state.selectedName);
        return;
    }
    m_form->listRow(UpdateFormWidgets::Prm);
}

void UpdateBoardJobs::writeUserSettings()
{
    rowButton(m_buttons.umsWrite, UpdateFormWidgets::Ums);
    if (chosenIn(m_state.umsChosen, m_state.umsFiles)) {
        m_engine->umsRestarts = 0;
        m_engine->importUMS(m_state.selectedPath, m_state.selectedName);
        return;
    }
    m_form->listRow(UpdateFormWidgets::Ums);
}

void UpdateBoardJobs::exportParameters()
{
    m_engine->startPrmRead();
}

void UpdateBoardJobs::exportAudit()
{
    m_engine->startAuditRead();
}

void UpdateBoardJobs::resetAudit()
{
    m_engine->startAuditReset();
}

void UpdateBoardJobs::resendWrite()
{
    m_engine->resendPacket();
}

void UpdateBoardJobs::closeLink()
{
    m_engine->cancel();
}

bool UpdateBoardJobs::closeWhenDone(std::function<void()> close)
{
    return m_engine->closeWhenDone(std::move(close));
}
