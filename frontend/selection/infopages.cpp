/*
 * Works out an info page's message numbers, its text, the size of its label and what closing it
 * leads to. Message numbers are offsets added to the key or snack number, picked first by the
 * option flag and then overridden by the last menu page.
 */
#include "infopages.h"

#include "keynumbers.h"

InfoPages::Messages InfoPages::messages(const Context &c)
{
    const int k = c.keyNumber;
    Messages m;
    if (c.optionInfoFlag) {
        m.description = k < 100 ? k + 179 : ((c.toppingMask & 0x80) ? 2553 : 2538);
    } else {
        m.name = KeyNumbers::nameMessage(k);
        m.description = KeyNumbers::descriptionMessage(k);
    }
    // The page below decides last.
    const bool accessible = c.page == 27;
    const int spiralPage = accessible ? 28 : 9;
    const int menuPage = accessible ? 29 : 10;
    if (c.lastMenuPage == spiralPage) {
        // Replaces both numbers, including a description chosen by the option flag: key 1 gives 43
        // and 93.
        m = {k + 42, k + 92};
    } else if (c.lastMenuPage == menuPage) {
        m = {k + 48, k + 98};
    } else if (!accessible && (c.lastMenuPage == 31 || c.lastMenuPage == 45)) {
        // The snack choice supplies the number here and the key only selects the range: choice 4
        // with key 20 gives 304 and 484.
        const int s = c.snackChoice;
        if (k < 31)
            m = {s + 300, s + 480};
        else if (k < 100)
            m = {s + 1019, s + 1439};
        else
            m = {s + 2559, s + 2566};
    }
    return m;
}

QString InfoPages::text(const QString &name, const QString &description, bool descriptionOnly)
{
    if (descriptionOnly)
        return QStringLiteral("<br>") + description;
    return QStringLiteral("<br>") + name + QStringLiteral("<br><br>") + description;
}

QSize InfoPages::labelSize(const Metrics &m, bool accessible)
{
    const int fitted = accessible ? 25 : 5;
    const QSize fits(m.area.width() - 25, m.area.height() - fitted);
    const int perLine = m.labelWidth - 30;
    // Guards the two divisions below against a zero divisor.
    if (perLine <= 0 || m.lineHeight <= 0)
        return fits;
    // Each break adds a line, and its width is taken out of the running text. With a text width of
    // 1000, three breaks of 20 and 200 per line, 940 / 200 gives 4, plus 3 makes 7 lines.
    const int lines = (m.textWidth - m.brCount * m.brWidth) / perLine + m.brCount;
    if (m.area.height() / m.lineHeight >= lines)
        return fits;
    int height = lines * m.lineHeight;
    // An overflow of up to 5 is squeezed back inside the area: with an area height of 200, 204
    // becomes 193, while 206 is kept.
    if (height > m.area.height() && height <= m.area.height() + 5)
        height = m.area.height() - 7;
    return QSize(m.area.width() - 40, height);
}

InfoPages::Close InfoPages::close(int page, bool dispensing, bool optionInfoFlag, int lastMenuPage)
{
    Close c;
    if (page == 13 && dispensing) {
        if (!optionInfoFlag)
            c.kind = Close::BackToMenuPage;
        return c;
    }
    if (optionInfoFlag)
        c.kind = Close::OptionPage;
    else if (page == 13 && lastMenuPage == 45)
        c.kind = Close::Multitopping;
    else
        c.kind = Close::RedrawBelow;
    return c;
}
