#pragma once

#include <QList>
#include <QString>
#include <Qt>
#include <functional>

class QLabel;

// One row of the text-style table as the styling uses it: point size, colour (a signed 32-bit
// ARGB number) and alignment word. A row counts as a style only when its font field is not
// empty and has at least three comma parts; otherwise the defaults stay.
struct TextStyle
{
    int pointSize = 10;
    qint64 colour = 0;
    QString alignment = QStringLiteral("MiddleCenter");
    bool valid = false;

    static TextStyle parse(const QString &row);
    // The colour field of a row alone (third field), 0 when missing or not a number.
    static qint64 colourOf(const QString &row);
    // Six upper-case hexadecimal digits: the low 24 bits of the colour.
    static QString colourText(qint64 colour);
    static Qt::Alignment alignmentOf(const QString &word);
};

// Styles labels with the rows of the text-style table and wraps texts in their colour:
// the styling routine behind getString and getStringVexo.
class TextStyler
{
public:
    // styles: the rows of the table (element n is style n); fontOfItem gives font1 of the page
    // item with a layout id, or -1 when there is no such item (colour mode above 1).
    TextStyler(const QList<QString> *styles, QString fontFamily,
               std::function<int(int)> fontOfItem = std::function<int(int)>());

    void setFontFamily(const QString &family) { m_fontFamily = family; }
    QString fontFamily() const { return m_fontFamily; }

    // Applies style `style` to `label` (font size and family, word wrap, frame, alignment) and
    // returns "<font color = C >text</font>". mode 0: the style's colour; mode 1: "white" for a
    // colour of 0; mode above 1: a layout id whose item's first style gives the colour.
    QString getString(const QString &text, int style, int mode, QLabel *label) const;
    QString getStringVexo(const QString &text, int style, QLabel *label) const
    {
        return getString(text, style, 0, label);
    }

    // Shows a styled text (as getString returns it) on a label, laid out at once. A label lays
    // out a new rich text the first time it draws it, and that layout asks for the label to be
    // drawn again; laid out here, it joins the drawing the new text asks for anyway, so the
    // label is drawn once. The same text again changes nothing and draws nothing.
    static void showText(QLabel *label, const QString &styledText);

private:
    const QList<QString> *m_styles;
    QString m_fontFamily;
    std::function<int(int)> m_fontOfItem;
};
