#pragma once

#include <QPoint>
#include <QString>

// What the phone's remote control asks of the main window. The window owns the cursor, the
// pointer picture, the view, the code entry shared with the on-screen code pages and the
// request queue of the board dialogue; the protocol only decides.
class PhoneRemoteWindow
{
public:
    virtual ~PhoneRemoteWindow() = default;

    // The code entry as the on-screen code pages left it, and the board's two option bits
    // that allow codes beginning with "A" (optionB1) and with "B" (optionB2).
    struct CodeEntry
    {
        QString snackCode;
        int snackStep = 0;
        bool optionB1 = false;
        bool optionB2 = false;
    };
    virtual CodeEntry codeEntry() const = 0;
    // Stores a changed code and shows it on the display lines of the page on screen.
    virtual void setCode(const QString &snackCode, int snackStep) = 0;
    // Sends the code to the board in place of the next status poll (request 22).
    virtual void queueCodeRequest() = 0;

    // Cursor to p, the pointer picture to where the cursor stands, shown and raised, and the
    // inactivity time-out started again.
    virtual void movePointer(const QPoint &p) = 0;
    // Cursor and pointer picture back to p, keyboard focus to the view.
    virtual void pointerBack(const QPoint &p) = 0;
    // A press and release queued at p on the view (after the reply has gone out).
    virtual void tap(const QPoint &p) = 0;

    // A reply payload (hex text) to the phone over the transport it came from.
    virtual void sendReply(const QString &payloadHex, bool lowEnergy) = 0;
};
