/*
 * Turns rows of the text-style table into label settings and coloured rich text. A row is split at
 * semicolons into a TextStyle, and getString applies it to the label and returns the text inside a
 * font tag without setting it. The caller then passes that result to showText, which puts it on
 * the label. The styler keeps just a pointer to the table, so the table must outlive it.
 */
#include "textstyler.h"

#include <QFrame>
#include <QLabel>
#include <QStringList>

TextStyle TextStyle::parse(const QString &row)
{
    TextStyle s;
    const QStringList fields = row.split(QLatin1Char(';'));
    if (fields.size() < 2 || fields.at(1).isEmpty())
        return s;
    const QStringList font = fields.at(1).split(QLatin1Char(','));
    if (font.size() < 3)
        return s;
    s.valid = true;
    // A size that is not a number becomes 0, which getString takes as "keep the label's size".
    s.pointSize = font.at(1).trimmed().toInt();
    s.colour = colourOf(row);
    s.alignment = fields.size() > 3 ? fields.at(3) : QString();
    return s;
}

qint64 TextStyle::colourOf(const QString &row)
{
    // The font field is not looked at, so a row that is no valid style can still lend its colour.
    const QStringList fields = row.split(QLatin1Char(';'));
    if (fields.size() < 3)
        return 0;
    bool ok = false;
    const int value = fields.at(2).trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString TextStyle::colourText(qint64 colour)
{
    if (colour == 0)
        return QStringLiteral("000000");
    // The number is widened with its sign, so -65536 becomes FFFFFFFFFFFF0000 and the last six
    // digits give FF0000. Small values are padded: 255 gives 0000FF.
    const QString hex = QString::number(static_cast<quint64>(colour), 16).toUpper().rightJustified(6, QLatin1Char('0'));
    return hex.right(6);
}

Qt::Alignment TextStyle::alignmentOf(const QString &word)
{
    if (word == QLatin1String("TopLeft"))
        return Qt::AlignLeft | Qt::AlignTop;
    if (word == QLatin1String("TopCenter"))
        return Qt::AlignHCenter | Qt::AlignTop;
    if (word == QLatin1String("MiddleLeft"))
        return Qt::AlignLeft | Qt::AlignVCenter;
    // Unknown and empty words end here too, centred both ways.
    return Qt::AlignHCenter | Qt::AlignVCenter;
}

TextStyler::TextStyler(const QList<QString> *styles, QString fontFamily, std::function<int(int)> fontOfItem)
    : m_styles(styles)
    , m_fontFamily(std::move(fontFamily))
    , m_fontOfItem(std::move(fontOfItem))
{
}

QString TextStyler::getString(const QString &text, int style, int mode, QLabel *label) const
{
    TextStyle s;
    if (m_styles && style >= 0 && style < m_styles->size())
        s = TextStyle::parse(m_styles->at(style));
    qint64 colour = s.valid ? s.colour : 0;

    if (mode > 1 && m_styles && m_fontOfItem) {
        // The item's colour replaces that of the style; without such an item or row, the style's
        // own colour stays.
        const int colourStyle = m_fontOfItem(mode);
        if (colourStyle >= 0 && colourStyle < m_styles->size())
            colour = TextStyle::colourOf(m_styles->at(colourStyle));
    }

    // The display lines and the credit are styled again at every board answer: word wrap and
    // frame are only set where they differ, since setting them repaints the label even when
    // nothing changes (font, alignment and text are compared by the label itself).
    if (label) {
        QFont font = label->font();
        font.setFamily(m_fontFamily);
        // An invalid style still carries the default of 10 points, so the label gets that size.
        if (s.pointSize > 0)
            font.setPointSize(s.pointSize);
        label->setFont(font);
        if (!label->wordWrap())
            label->setWordWrap(true);
        if (label->frameStyle() != 1)
            label->setFrameStyle(1);
        label->setAlignment(TextStyle::alignmentOf(s.valid ? s.alignment : QString()));
    }

    QString colourWord;
    // Black text turns white in this mode alone; in the others a colour of 0 gives "#000000".
    if (mode == 1 && colour == 0)
        colourWord = QStringLiteral("white");
    else
        colourWord = QLatin1Char('#') + TextStyle::colourText(colour);
    return QStringLiteral("<font color = ") + colourWord + QStringLiteral(" >") + text + QStringLiteral("</font>");
}

void TextStyler::showText(QLabel *label, const QString &styledText)
{
    if (!label || label->text() == styledText)
        return;
    label->setText(styledText);
    // The height for the label's own width is the layout the label draws with.
    if (label->textFormat() != Qt::PlainText)
        label->heightForWidth(label->width());
}
