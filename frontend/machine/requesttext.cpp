/*
 * Builds the hex texts of board requests: a group code, then a request code and parameters where
 * the request has them. Numbers that need no more than the selected drink come from fixed; the
 * other builders take their values as arguments. Requests 21 and 22 share paymentField, so both
 * report payment alike. An empty result means that no text could be built.
 */
#include "requesttext.h"

namespace {
const char *const kGroupData = "0A";  // cmd0A
const char *const kGroupUser = "0B";  // cmd0B
const char *const kSlaves = "07";     // cmd07
const char *const kIdentity = "08";   // cmd08
const char *const kMachine = "20";    // cmd20
} // namespace

QString RequestText::hex8(int value)
{
    // The mask keeps the field at two digits: 256 becomes "00" and -1 becomes "FF".
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

bool RequestText::hasFixedText(int n)
{
    // The default drink 0 turns 37 and 57 into "0A11FF", which is still not empty, so the test
    // holds for them too.
    return !fixed(n).isEmpty();
}

QString RequestText::fixed(int n, int selectedDrink)
{
    const QString data = QLatin1String(kGroupData);
    switch (n) {
    case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 9:
    case 11: case 12: case 13: case 14: case 15: case 16:
        return data + hex8(n);
    case 31:
        return data + QStringLiteral("1501");
    // The drink goes out counted from zero: drink 3 gives "0A1102".
    case 37:
    case 57:
        // Both ask for the multi-topping data of the selected drink (code 0x11).
        return data + QStringLiteral("11") + hex8(selectedDrink - 1);
    case 24:
        return QLatin1String(kGroupUser) + QStringLiteral("0400");
    case 47:
        return QLatin1String(kSlaves);
    case 48:
        return QLatin1String(kIdentity);
    case 52:
        return QLatin1String(kGroupUser) + QStringLiteral("0D");
    case 60:
        return QLatin1String(kMachine) + QStringLiteral("05");
    default:
        return QString();
    }
}

QString RequestText::statusPoll(int pollParam2, int pollParam1)
{
    return QLatin1String(kGroupData) + QStringLiteral("00") + hex8(pollParam2) + hex8(pollParam1);
}

QString RequestText::paymentField(const SelectionFields &f)
{
    // A selection that goes out with QR payment on has been paid by QR: the board must not
    // wait for money as well, whatever an earlier payment-system choice left behind.
    if (f.qrPayEnabled)
        return QStringLiteral("01");
    return f.payPopupEnabled ? hex8(f.payChoice) : QStringLiteral("00");
}

QString RequestText::personalisationField(const SelectionFields &f)
{
    // Each kind has its own two-digit slot, and a second kind can fill only a later slot than the
    // first. Kind 1 at level 2 with second kind 3 at level 4 gives "020004"; kind 2 with second
    // kind 1 drops the second level.
    switch (f.personalKind) {
    case 1:
        if (f.personalKind2 == 2)
            return hex8(f.personalLevel) + hex8(f.personalLevel2) + QStringLiteral("00");
        if (f.personalKind2 == 3)
            return hex8(f.personalLevel) + QStringLiteral("00") + hex8(f.personalLevel2);
        return hex8(f.personalLevel) + QStringLiteral("0000");
    case 2:
        return QStringLiteral("00") + hex8(f.personalLevel)
               + (f.personalKind2 == 3 ? hex8(f.personalLevel2) : QStringLiteral("00"));
    case 3:
        return QStringLiteral("0000") + hex8(f.personalLevel);
    default:
        return QStringLiteral("000000");
    }
}

QString RequestText::selection(const SelectionFields &f)
{
    // A mug counts only while its option flag is off: both mugs on with only optionA3 set gives
    // "01".
    int mugBits = 0;
    if (f.mug1On && !f.optionA2)
        mugBits |= 1;
    if (f.mug2On && !f.optionA3)
        mugBits |= 2;
    return QLatin1String(kGroupUser) + QStringLiteral("01") + hex8(f.selectedDrink) + hex8(f.sugarLevel)
           + QStringLiteral("00") + hex8(f.toppingState) + hex8(mugBits) + personalisationField(f)
           + paymentField(f) + hex8(f.toppingChoice) + QStringLiteral("000000");
}

QString RequestText::selectionCode(const QString &code, bool codeReady, const SelectionFields &payment)
{
    QString codeField;
    if (codeReady) {
        // A ready code is sent unchanged, digit case included, so it must already be whole hex
        // bytes.
        if (code.isEmpty() || code.size() % 2 != 0)
            return QString();
        for (const QChar c : code) {
            const ushort u = c.unicode();
            const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
            if (!hex)
                return QString();
        }
        codeField = code;
    } else {
        // Characters after the third are ignored: "A1z9" sends "41317a".
        if (code.size() < 3)
            return QString();
        for (int i = 0; i < 3; ++i) {
            const ushort u = code.at(i).unicode();
            // The width of 2 below is only a minimum, so a character above 0xFF would take more
            // digits and shift the payment field.
            if (u < 0x10 || u > 0xFF)
                return QString();
            // Character codes go out in lower-case digits, as the board expects them.
            codeField += QStringLiteral("%1").arg(u, 2, 16, QLatin1Char('0'));
        }
    }
    return QLatin1String(kGroupUser) + QStringLiteral("02") + codeField + paymentField(payment);
}

QString RequestText::language(int requestedLanguage)
{
    return QLatin1String(kGroupUser) + QStringLiteral("03") + hex8(requestedLanguage);
}
