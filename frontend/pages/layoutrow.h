#pragma once

#include <QRect>
#include <QString>
#include <QVector>

// One line of the page-layout table, read as the numbers of its columns. The table has 37
// ";"-separated fields a row; every field read as a number is a base-10 integer, and an empty,
// missing or non-numeric field counts as 0.
class LayoutRow
{
public:
    enum Column {
        Id = 0, X = 1, Y = 2, W = 3, H = 4, Background = 5,
        Pic1X = 6, Pic1Y = 7, Pic1W = 8, Pic1H = 9, Pic1 = 10,
        Pic2X = 11, Pic2Y = 12, Pic2W = 13, Pic2H = 14, Pic2 = 15,
        Pic3X = 16, Pic3Y = 17, Pic3W = 18, Pic3H = 19, Pic3 = 20,
        Label1X = 21, Label1Y = 22, Label1W = 23, Label1H = 24, Text1 = 25, Label1Background = 26, Font1 = 27,
        Label2X = 28, Label2Y = 29, Label2W = 30, Label2H = 31, Text2 = 32, Label2Background = 33, Font2 = 34,
        Key = 35, Note = 36
    };
    static constexpr int FieldCount = 37;
    // Rows with fewer fields than this are not complete rows of the table; page building pads
    // them with empty fields (and says so) rather than dropping them, so that later rows keep
    // their positions.
    static constexpr int MinimumFields = 36;
    // Positions and sizes are kept within this many layout pixels either way (eight screens
    // of 1920): far enough to place an item off the screen, near enough that scaling and
    // the sums of the page building never overflow an int.
    static constexpr int CoordinateLimit = 8 * 1920;
    static bool isCoordinate(int column);

    explicit LayoutRow(const QString &line);

    int fieldCount() const { return m_fieldCount; }
    bool isComplete() const { return m_fieldCount >= MinimumFields; }
    int value(int column) const;
    QString note() const { return m_note; }

private:
    QVector<int> m_values;
    QString m_note;
    int m_fieldCount = 0;
};

// The scale of the window against the 1080 x 1920 layout screen: x and widths by ratio, y and
// heights by ratioY, every product in single precision and truncated toward zero.
struct LayoutScale
{
    float ratio = 1.0f;
    float ratioY = 1.0f;

    int sx(int value) const { return static_cast<int>(static_cast<float>(value) * ratio); }
    int sy(int value) const { return static_cast<int>(static_cast<float>(value) * ratioY); }
};

// The scaled rectangles of one row: the item in page coordinates, its pictures and labels as
// offsets inside the item (the absolute value of the truncated difference of the scaled
// positions, the subtraction done in single precision).
struct ScaledRow
{
    QRect item;
    QRect pic1;
    QRect pic2;
    QRect pic3;
    QRect label1;
    QRect label2;

    static ScaledRow from(const LayoutRow &row, const LayoutScale &scale);
    static QRect subRect(const LayoutRow &row, const LayoutScale &scale, int firstColumn);
};
