/*
 * Runs the maintenance menu as a chain in which each answer names the next request. start() asks
 * for the function mask, then onReply alternates between status and display polls. The current
 * step alone decides how an answer is read, so step has to change together with each request.
 * press() only queues a function, because a request may still be outstanding; onReply sends it in
 * place of the next poll.
 */
#include "maintenancedialogue.h"

#include "maintenancereply.h"

QString MaintenanceDialogue::start()
{
    step = StepFunctions;
    return QStringLiteral("0A09");
}

void MaintenanceDialogue::press(int function)
{
    funcPending = true;
    funcNumber = function;
}

QString MaintenanceDialogue::release()
{
    step = StepStatus;
    return QStringLiteral("0A00");
}

QString MaintenanceDialogue::functionRequest()
{
    step = StepFunction;
    return MaintenanceReply::functionRequest(funcNumber);
}

MaintenanceDialogue::Outcome MaintenanceDialogue::onReply(const QString &reply, const QList<int> &lcdChars)
{
    Outcome out;
    switch (step) {
    case StepFunctions:
        out.kind = Kind::Functions;
        out.functions = MaintenanceReply::enabledFunctions(reply);
        step = StepStatus;
        out.request = QStringLiteral("0A00");
        break;
    case StepStatus: {
        out.kind = Kind::Status;
        const MaintenanceReply::Status s = MaintenanceReply::status(reply);
        machineMode = s.mode;
        // A language change waits while a function is queued, so the redraw never drops it.
        if (s.language != boardLanguage && !funcPending) {
            // When this is skipped for a queued function, boardLanguage keeps its old value, so a
            // later status answer still shows the difference.
            boardLanguage = s.language;
            out.newLanguage = s.language;
        }
        statusWord = s.statusWord;
        // Leaving the menu and giving the screen back come before a queued function, which is then
        // not sent and stays pending.
        if (machineMode != MaintenanceReply::MaintenanceMode) {
            out.release = Release::Close;
            out.request = release();
        } else if (statusWord & MaintenanceReply::GiveBackBit) {
            out.release = Release::Hide;
            out.request = release();
        } else if (funcPending) {
            out.request = functionRequest();
        } else {
            step = StepDisplay;
            out.request = QStringLiteral("0A04");
        }
        break;
    }
    case StepDisplay:
        out.kind = Kind::Display;
        MaintenanceReply::displayLines(reply, lcdChars, &out.line1, &out.line2);
        if (funcPending) {
            out.request = functionRequest();
        } else {
            step = StepStatus;
            out.request = QStringLiteral("0A00");
        }
        break;
    case StepFunction:
        // The answer's content is not examined: its arrival at this step is what ends the
        // function.
        out.kind = Kind::FunctionDone;
        funcPending = false;
        step = StepStatus;
        out.request = QStringLiteral("0A00");
        break;
    // An unknown step returns the default outcome, Ignore with an empty request, so no further
    // poll is named.
    default:
        break;
    }
    return out;
}
