#pragma once

#include <QList>
#include <QString>

// The maintenance form's side of the board dialogue: one request outstanding at a time, and
// every answer read according to the step the form is at. The form applies the outcome (draws,
// closes, hides) and sends the request it names.
//
//   step 9  enabled-functions mask -> draw page 0, step 0, "0A00"
//   step 0  status: mode not 1 -> close; bit 0x0800 -> hide; function pending -> step 20, the
//           function; else step 4, "0A04"
//   step 4  display lines -> function pending ? step 20, the function : step 0, "0A00"
//   step 20 function answered -> clear the pending function, step 0, "0A00"
class MaintenanceDialogue
{
public:
    enum class Kind { Ignore, Functions, Status, Display, FunctionDone };
    enum class Release { None, Close, Hide };

    struct Outcome
    {
        Kind kind = Kind::Ignore;
        QList<int> functions;     // Functions: the enabled functions, ascending
        int newLanguage = -1;     // Status: the board's new language, -1 when unchanged
        Release release = Release::None;
        QString line1, line2;     // Display
        QString request;          // sent once the outcome is applied; empty: nothing
    };

    static constexpr int StepFunctions = 9;
    static constexpr int StepStatus = 0;
    static constexpr int StepDisplay = 4;
    static constexpr int StepFunction = 20;

    // The first request: the mask of enabled functions.
    QString start();
    Outcome onReply(const QString &reply, const QList<int> &lcdChars);
    // A function button: the request goes out at the next answer; a second press before that
    // replaces the number.
    void press(int function);
    // The dialogue is handed back: the closing status poll's answer goes to the main window.
    QString release();

    int step = StepFunctions;
    bool funcPending = false;
    int funcNumber = 0;
    int machineMode = 0;
    int statusWord = 0;
    int boardLanguage = 255; // none received yet

private:
    QString functionRequest();
};
