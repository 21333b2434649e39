#pragma once

#include "phonelinkstate.h"
#include "phoneremotewindow.h"

#include <QString>

// The phone's remote control: reads one message (the hex text of a whole frame), acts on it
// through the window and answers with the state reply, which tells the phone the keypad the
// machine offers and the code typed so far.
//
// Message (byte positions in the frame): 0-1 length, 2 marker 0x50, 3 command 1,
// 4 sub-command (0 key, 1 and 2 move, 3 pointer back), 5 key code, 6-7 x, 8-9 y (low byte
// first), then the sum. Frames of 10 bytes or fewer are short messages.
class PhoneRemote
{
public:
    PhoneRemote(PhoneLinkState &state, PhoneRemoteWindow &window);

    static constexpr int kMarker = 0x50;
    static constexpr int kRemoteCommand = 1;
    static constexpr int kTapKey = 1;
    static constexpr int kFirstDigitKey = 37;  // digits 0 to 9: 37 to 46
    static constexpr int kLetterAKey = 47;
    static constexpr int kLetterBKey = 48;
    static constexpr int kShortMessageDigits = 20;  // 10 bytes
    static const QString kShortReply;               // "50FE"

    // Handles one message from either transport.
    void showMessage(const QString &frameHex);

    // 1: no code entry, 2: letters "A" and "B", 3: one letter, implied.
    static int keypadKind(bool optionB1, bool optionB2);
    // 50 00, the keypad kind, the code's characters padded with blanks to 3, 16 blanks.
    static QString stateReply(const QString &snackCode, bool optionB1, bool optionB2);

    // A phone connected over the given transport: it becomes the current one.
    void connected(bool lowEnergy);
    // What the departure of a phone on the given transport does.
    enum class Leave {
        Ignore,             // not the current transport's phone
        End,                // the connection state ends
        EndAndAdvertise,    // ends, and Low Energy advertising starts again
    };
    Leave leaves(bool lowEnergy) const;
    void endConnBt();

private:
    void key(int code);
    void keypad(int code);
    void reply(const QString &payloadHex);

    PhoneLinkState &m_state;
    PhoneRemoteWindow &m_window;
};
