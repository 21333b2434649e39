/*
 * Keeps the water parameters between the board's answers and the technician's edits, and builds
 * the request texts for both directions. The caller sets paramIndex, sends readRequest() and hands
 * the answer to storeRead(); edits go through edit(), and a save walks the parameters with
 * nextWritable().
 */
#include "waterparams.h"

namespace {
// 0x1234 becomes "3412"; the mask keeps a negative value to four digits.
QString hex16LowFirst(int v)
{
    const QString h = QStringLiteral("%1").arg(v & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
    return h.mid(2, 2) + h.mid(0, 2);
}

// The unsigned cast gives two's complement: -150 is FFFFFF6A and becomes "6AFFFFFF".
QString hex32LowFirst(int v)
{
    const QString h = QStringLiteral("%1").arg(quint32(v), 8, 16, QLatin1Char('0')).toUpper();
    return h.mid(6, 2) + h.mid(4, 2) + h.mid(2, 2) + h.mid(0, 2);
}
} // namespace

int WaterParams::number(int index)
{
    // Index 22 gives 0x8D, just below the first table's 0x8E.
    if (index <= 22)
        return 0x77 + index;
    return index <= 42 ? 0x8E : 0x8F;
}

int WaterParams::element(int index)
{
    if (index <= 22)
        return 0;
    return index <= 42 ? index - 23 : index - 43;
}

QString WaterParams::readRequest(int index)
{
    return QStringLiteral("2003") + hex16LowFirst(number(index)) + hex16LowFirst(element(index));
}

QString WaterParams::writeRequest(int index, int value)
{
    return QStringLiteral("2004") + hex16LowFirst(number(index)) + hex16LowFirst(element(index)) + hex32LowFirst(value);
}

QString WaterParams::displayText(int index, int value)
{
    if (isHundredths(index))
        return QString::number(value / 100.0, 'f', 2);
    return QString::number(value);
}

void WaterParams::reset()
{
    for (int i = 0; i < kCount; ++i) {
        paramValue[i] = 0;
        paramMin[i] = 0;
        paramMax[i] = 150;
        paramRead[i] = false;
        paramTouched[i] = false;
    }
    skipped.clear();
}

void WaterParams::storeRead(bool ok, int min, int max, int value)
{
    if (paramIndex < 0 || paramIndex >= kCount)
        return;
    // A refused read leaves the old numbers in place but makes the parameter neither editable nor
    // writable.
    paramRead[paramIndex] = ok;
    if (!ok)
        return;
    paramTouched[paramIndex] = false;
    // Without the sign extension 0xFF6A would be 65386 instead of -150, and a negative minimum
    // would exceed its maximum and block editing.
    auto take = [this](int v) { return isSigned16(paramIndex) ? int(qint16(v & 0xFFFF)) : v; };
    paramMin[paramIndex] = take(min);
    paramMax[paramIndex] = take(max);
    paramValue[paramIndex] = take(value);
}

bool WaterParams::editable(int index) const
{
    return index >= 0 && index < kCount && paramRead[index] && paramMin[index] <= paramMax[index];
}

bool WaterParams::inRange(int index) const
{
    return index >= 0 && index < kCount && paramValue[index] >= paramMin[index] && paramValue[index] <= paramMax[index];
}

bool WaterParams::writable(int index) const
{
    return editable(index) && (paramTouched[index] || inRange(index));
}

void WaterParams::edit(int index, int value)
{
    if (!editable(index))
        return;
    // Stored as given, with no clamp to the range; the touched mark alone then satisfies
    // writable().
    paramValue[index] = value;
    paramTouched[index] = true;
}

int WaterParams::nextWritable(int from) const
{
    for (int i = qMax(0, from); i < kCount; ++i)
        if (writable(i))
            return i;
    return -1;
}
