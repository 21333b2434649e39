/*
 * Turns a frame from the phone into calls on the window and a reply. showMessage() sorts out short
 * messages, handles pointer moves itself and gives key codes to key(), which passes the code-entry
 * keys on to keypad(). The pointer position lives in the shared link state, so a tap or a
 * pointer-back message acts at the position of the last move.
 */
#include "phoneremote.h"

#include <QPoint>

const QString PhoneRemote::kShortReply = QStringLiteral("50FE");

namespace {
// Byte i of a frame's hex text; 0 where the text ends or is not hex.
int byteAt(const QString &hex, int i)
{
    // Past the end of the text midRef() is empty and the conversion fails, so a field missing from
    // a frame reads as 0.
    bool ok = false;
    const int value = hex.midRef(2 * i, 2).toInt(&ok, 16);
    return ok ? value : 0;
}

QString hexByte(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

bool isDigitKey(int code)
{
    return code >= PhoneRemote::kFirstDigitKey && code < PhoneRemote::kFirstDigitKey + 10;
}
}

PhoneRemote::PhoneRemote(PhoneLinkState &state, PhoneRemoteWindow &window)
    : m_state(state), m_window(window)
{
}

void PhoneRemote::showMessage(const QString &frameHex)
{
    // The transport's "ERR BT" text has six characters, so it would take this path too. Without a
    // connected phone a short message gets no answer.
    if (frameHex.size() <= kShortMessageDigits) {
        if (m_state.phoneConnected)
            reply(kShortReply);
        return;
    }
    if (byteAt(frameHex, 2) != kMarker || byteAt(frameHex, 3) != kRemoteCommand)
        return;

    switch (byteAt(frameHex, 4)) {
    case 0:
        key(byteAt(frameHex, 5));
        break;
    case 1:
    case 2:
        // Low byte first: 2C 01 gives 0x2C + 256 = 300.
        m_state.xC = byteAt(frameHex, 6) | (byteAt(frameHex, 7) << 8);
        m_state.yC = byteAt(frameHex, 8) | (byteAt(frameHex, 9) << 8);
        m_window.movePointer(QPoint(m_state.xC, m_state.yC));
        break;
    case 3:
        m_window.pointerBack(QPoint(m_state.xC, m_state.yC));
        break;
    default:
        break;  // answered, nothing else
    }
    // Read after the switch, so the reply carries the code as the key just handled left it.
    const PhoneRemoteWindow::CodeEntry entry = m_window.codeEntry();
    reply(stateReply(entry.snackCode, entry.optionB1, entry.optionB2));
}

void PhoneRemote::key(int code)
{
    // Handled before the repeat check, so taps can follow one another without a release between
    // them. The flag is set before tap() so that the queued press already counts as the phone's.
    if (code == kTapKey) {
        m_state.remoteTouch = true;
        m_window.tap(QPoint(m_state.xC, m_state.yC));
        return;
    }
    // Code 0 is stored like a key and so acts as the release. Typing the digit 1 twice takes 38,
    // 0, 38; a plain 38, 38 counts once.
    if (code == m_state.lastRemoteKey)
        return;
    // Only the keys of the phone's keypad count: any other code would reach the board's
    // code request as a negative or two-digit "digit".
    if (code != 0 && !isDigitKey(code) && code != kLetterAKey && code != kLetterBKey)
        return;
    m_state.lastRemoteKey = code;
    if (code != 0)
        keypad(code);
}

void PhoneRemote::keypad(int code)
{
    const PhoneRemoteWindow::CodeEntry entry = m_window.codeEntry();
    if (!entry.optionB1 && !entry.optionB2)
        return;
    QString snackCode = entry.snackCode;
    int step = entry.snackStep;
    bool changed = false;
    bool queue = false;
    const bool digit = isDigitKey(code);
    const QString d = digit ? QString::number(code - kFirstDigitKey) : QString();

    // With both letters offered, the letter has to come first: keys 47, 41, 39 build "A", "A4",
    // "A42" while step goes 1, 2, 3. A digit at step 0 or a letter later on changes nothing.
    if (entry.optionB1 && entry.optionB2) {
        if (!digit && step == 0) {
            snackCode = code == kLetterAKey ? QStringLiteral("A") : QStringLiteral("B");
            step = 1;
            changed = true;
        } else if (digit && (step == 1 || step == 2)) {
            snackCode += d;
            ++step;
            changed = true;
        }
    } else {
        // One option: its letter is implied by the first digit.
        const QString letter = entry.optionB1 ? QStringLiteral("A") : QStringLiteral("B");
        const int letterKey = entry.optionB1 ? kLetterAKey : kLetterBKey;
        if (code == letterKey && step == 0) {
            snackCode = letter;
            step = 1;
            changed = true;
        } else if (digit && step == 0) {
            // The digit brings its letter along, so step jumps from 0 to 2: key 41 gives "A4" when
            // option A is the one offered.
            snackCode = letter + d;
            step = 2;
            changed = true;
        } else if (digit && (step == 1 || step == 2)) {
            snackCode += d;
            ++step;
            changed = true;
        } else if (digit && step == 3) {
            queue = true;  // the complete code is sent again
        }
    }
    if (changed) {
        m_window.setCode(snackCode, step);
        // The third character completes the code. setCode() runs first, so the window already
        // holds the full code when the request is queued.
        queue = step == 3;
    }
    if (queue)
        m_window.queueCodeRequest();
}

void PhoneRemote::reply(const QString &payloadHex)
{
    m_window.sendReply(payloadHex, m_state.bleClient);
}

int PhoneRemote::keypadKind(bool optionB1, bool optionB2)
{
    if (optionB1 && optionB2)
        return 2;
    if (optionB1 || optionB2)
        return 3;
    return 1;
}

QString PhoneRemote::stateReply(const QString &snackCode, bool optionB1, bool optionB2)
{
    // Code "A4" with both options gives 50 00 02 41 34 20 and then 16 blanks. Up to three
    // characters the payload stays at 22 bytes.
    QString out = QStringLiteral("5000") + hexByte(keypadKind(optionB1, optionB2));
    const QByteArray code = snackCode.toLatin1();
    for (const char c : code)
        out += hexByte(quint8(c));
    for (int i = code.size(); i < 3; ++i)
        out += QStringLiteral("20");
    for (int i = 0; i < 16; ++i)
        out += QStringLiteral("20");
    return out;
}

void PhoneRemote::connected(bool lowEnergy)
{
    m_state.phoneConnected = true;
    m_state.bleClient = lowEnergy;
}

PhoneRemote::Leave PhoneRemote::leaves(bool lowEnergy) const
{
    if (lowEnergy)
        return m_state.bleClient ? Leave::End : Leave::Ignore;
    // bleClient is also false when no phone is there, so a classic departure must check
    // phoneConnected as well.
    return !m_state.bleClient && m_state.phoneConnected ? Leave::EndAndAdvertise : Leave::Ignore;
}

void PhoneRemote::endConnBt()
{
    m_state.phoneConnected = false;
    m_state.bleClient = false;
}
