/*
 * Turns one text line of the layout table into integers and those into scaled rectangles.
 * LayoutRow does the parsing and clamping once, in its constructor; ScaledRow::from() then reads
 * the columns through value() and places the parts relative to the item with subRect(). Since
 * value() answers 0 for a column it does not hold, short rows need no special handling.
 */
#include "layoutrow.h"

#include <QStringList>
#include <QtGlobal>

LayoutRow::LayoutRow(const QString &line)
    : m_values(FieldCount - 1, 0)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    // Splitting an empty string still yields one empty field, so the empty line is counted as 0
    // separately.
    m_fieldCount = line.isEmpty() ? 0 : fields.size();
    const int numeric = qMin(fields.size(), FieldCount - 1);
    for (int i = 0; i < numeric; ++i) {
        bool ok = false;
        const int v = fields.at(i).trimmed().toInt(&ok, 10);
        // A number too large for an int fails the conversion and becomes 0, while a readable
        // coordinate is clamped: 20000 becomes 15360. Other columns keep their value, as they are
        // not positions.
        m_values[i] = !ok ? 0 : isCoordinate(i) ? qBound(-CoordinateLimit, v, CoordinateLimit) : v;
    }
    if (fields.size() > Note)
        m_note = fields.at(Note);
}

bool LayoutRow::isCoordinate(int column)
{
    switch (column) {
    case X: case Y: case W: case H:
    case Pic1X: case Pic1Y: case Pic1W: case Pic1H:
    case Pic2X: case Pic2Y: case Pic2W: case Pic2H:
    case Pic3X: case Pic3Y: case Pic3W: case Pic3H:
    case Label1X: case Label1Y: case Label1W: case Label1H:
    case Label2X: case Label2Y: case Label2W: case Label2H:
        return true;
    default:
        return false;
    }
}

int LayoutRow::value(int column) const
{
    // The note column also ends here and gives 0, because m_values stops one short of FieldCount.
    if (column < 0 || column >= m_values.size())
        return 0;
    return m_values.at(column);
}

// firstColumn must be the x column of a group, as y, width and height are read from the three
// columns after it.
QRect ScaledRow::subRect(const LayoutRow &row, const LayoutScale &scale, int firstColumn)
{
    const float itemX = static_cast<float>(row.value(LayoutRow::X)) * scale.ratio;
    const float itemY = static_cast<float>(row.value(LayoutRow::Y)) * scale.ratioY;
    const float subX = static_cast<float>(row.value(firstColumn)) * scale.ratio;
    const float subY = static_cast<float>(row.value(firstColumn + 1)) * scale.ratioY;
    // The difference is truncated, not the two positions. With ratio 0.5, item x 101 and part x
    // 152 give 76.0 - 50.5 = 25.5, so 25; truncating first would give 26.
    const int left = qAbs(static_cast<int>(subX - itemX));
    const int top = qAbs(static_cast<int>(subY - itemY));
    return QRect(left, top, scale.sx(row.value(firstColumn + 2)), scale.sy(row.value(firstColumn + 3)));
}

ScaledRow ScaledRow::from(const LayoutRow &row, const LayoutScale &scale)
{
    ScaledRow s;
    s.item = QRect(scale.sx(row.value(LayoutRow::X)), scale.sy(row.value(LayoutRow::Y)),
                   scale.sx(row.value(LayoutRow::W)), scale.sy(row.value(LayoutRow::H)));
    s.pic1 = subRect(row, scale, LayoutRow::Pic1X);
    s.pic2 = subRect(row, scale, LayoutRow::Pic2X);
    s.pic3 = subRect(row, scale, LayoutRow::Pic3X);
    s.label1 = subRect(row, scale, LayoutRow::Label1X);
    s.label2 = subRect(row, scale, LayoutRow::Label2X);
    return s;
}
