#pragma once

#include <QSize>
#include <QString>

// The info popups over a page (13, and the accessible 27): which name and description they
// show for the key pressed, how their text label is sized in its scroll area, and where
// closing them returns to.
class InfoPages
{
public:
    struct Context
    {
        int page = 13;              // 13 or 27
        int keyNumber = 0;          // `selectedButton`
        bool optionInfoFlag = false;   // opened from a topping page: a description only
        int toppingMask = 0;        // topping flags of the selected drink (bit 0x80: spiral numbering)
        int lastMenuPage = 0;       // the page below
        int snackChoice = 0;        // the linked product whose info key was pressed
    };
    struct Messages
    {
        int name = 0;               // 0: no name line
        int description = 0;
    };
    static Messages messages(const Context &context);
    // "<br>" + name + "<br><br>" + description, or "<br>" + description without a name line.
    static QString text(const QString &name, const QString &description, bool descriptionOnly);

    // The label's size: the text is estimated at L = (W - R x B) / (labelWidth - 30) + R lines
    // of height H (W the text's width on one line, B the width of "br", R the number of
    // "<br>"). A text that does not fit the area gets a label L lines high (one just over the
    // area's height is trimmed to fit); one that fits fills the area less a margin. A label
    // too narrow to measure or a line height of 0 counts as fitting.
    struct Metrics
    {
        int textWidth = 0;
        int brWidth = 0;
        int brCount = 0;
        int lineHeight = 0;
        int labelWidth = 0;
        QSize area;
    };
    static QSize labelSize(const Metrics &m, bool accessible);

    // Closing page 13 or 27.
    struct Close
    {
        enum Kind {
            Nothing,            // dispensing: the page below stays as it is
            BackToMenuPage,     // dispensing: only the current page goes back to the page below
            OptionPage,         // redraw and show the topping page that opened the info
            Multitopping,       // the multitopping page below becomes current again
            RedrawBelow,        // redraw the page below with the customer's choices kept
        };
        Kind kind = Nothing;
    };
    static Close close(int page, bool dispensing, bool optionInfoFlag, int lastMenuPage);
};
