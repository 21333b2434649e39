/*
 * Assembles a typed code one key at a time, works out direct codes and linked product numbers, and
 * decides what happens to a code left behind. No state is kept here: type() updates the caller's
 * Typing, whose code and step must change together, and the other functions return their answer
 * for the caller to apply.
 */
#include "selectioncode.h"

#include "requesttext.h"

SelectionCode::Key SelectionCode::type(Typing &t, QChar key, Groups groups)
{
    if (key == QLatin1Char('A') || key == QLatin1Char('B')) {
        const bool present = key == QLatin1Char('A') ? groups.a : groups.b;
        if (t.step != 0 || !present)
            return Key::Ignored;
        t.code = QString(key);
        t.step = 1;
        return Key::Shown;
    }
    // isDigit() also accepts digits of other scripts; the second test leaves only '0' to '9'.
    if (!key.isDigit() || key.unicode() > '9')
        return Key::Ignored;
    // Group B is never implied: with group B present the customer always types the letter.
    if (key != QLatin1Char('0') && groups.a && !groups.b && t.step == 0) {
        t.code = QStringLiteral("A") + key;
        t.step = 2;
        return Key::Shown;
    }
    if (t.step != 1 && t.step != 2)
        return Key::Ignored;
    t.code += key;
    ++t.step;
    return t.step == 3 ? Key::Complete : Key::Shown;
}

QChar SelectionCode::page31Key(int action)
{
    static const char keys[] = "A12345B67890";
    if (action < 13 || action > 24)
        return QChar();
    // Action 13 gives 'A', 19 gives 'B' and 24 gives '0'.
    return QChar::fromLatin1(keys[action - 13]);
}

QString SelectionCode::spiralCode(int k)
{
    if (k < 1 || k > 55)
        return QString();
    // The limit of 55 keeps 200 + k within two hexadecimal digits, as 255 is FF.
    return QStringLiteral("%1").arg(200 + k, 2, 16, QLatin1Char('0')).toUpper() + QStringLiteral("0000");
}

SelectionCode::Linked SelectionCode::linkedProduct(int sb, int k)
{
    Linked l;
    if (k < 1 || k > 6 || sb < 1)
        return l;
    // Drink key 2 with product 3 gives 24 + 6 + 328 = 358 and choice 9. From drink key 31 the
    // choices start again at 1.
    if (sb <= 30) {
        l.codeEntry = 12 * sb + 2 * k + 328;
        l.snackChoice = 6 * (sb - 1) + k;
    } else if (sb <= 99) {
        l.codeEntry = 12 * (sb - 31) + 2 * k + 1320;
        l.snackChoice = 6 * (sb - 31) + k;
    } else {
        l.codeEntry = 2 * k + 3350;
        l.snackChoice = k;
    }
    return l;
}

bool SelectionCode::sendable(const QString &code, bool ready)
{
    // One rule for what request 22 can carry: the one that builds it.
    return !RequestText::selectionCode(code, ready, SelectionFields()).isEmpty();
}

SelectionCode::Timer SelectionCode::onTimer(const TimerInputs &in)
{
    // Tested first, so a payment under way takes precedence over the page and the dispensing
    // state.
    if (in.qrPayEnabled && in.payState != 0)
        return Timer::Keep;
    // The code stays while it is being confirmed.
    if (in.currentPage == 41 || in.currentPage == 42)
        return Timer::Poll;
    if (in.statusByte10 > 0)
        return in.dispensing && in.dispensing2 ? Timer::Clear : Timer::Poll;
    if (in.statusByte10 < 0)
        return Timer::Poll;
    return in.codeEntry != 0 ? Timer::Poll : Timer::Clear;
}
