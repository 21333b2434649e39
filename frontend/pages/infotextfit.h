#pragma once

#include <QSize>
#include <QString>

// The scrolling information texts of the product and option pages: how many lines a text is
// estimated to take in its label, whether it fits the item's frame, and the sizes of the label
// and of its scroll area, by page (sugar question 11/25, confirmation 14/26, topping 15/24,
// multitopping 34 and the option info popups 33/37).
class InfoTextFit
{
public:
    // Font metrics of the label's text: W = width of the whole text as one line (markup
    // included), H = height of one line, B = width of "br", N = number of "<br>"; and the
    // label's own width.
    struct Metrics
    {
        int textWidth = 0;
        int lineHeight = 0;
        int brWidth = 0;
        int breaks = 0;
        int labelWidth = 0;
    };

    struct Result
    {
        bool fits = true;
        int lines = 0;        // estimated lines
        int capacity = 0;     // lines the frame holds
        QSize label;          // placed at (0, 0) of the scroll area
        QSize scroll;         // the scroll area keeps its position
    };

    // Lines = N + (W - N x B) / (label width - margin), one more on pages 24, 25 and 34; the text
    // fits when they are at most frame height / H. A text that does not fit is lines x H high,
    // except that a text 1 to 4 pixels higher than the frame is cut to frame height - 7. A width
    // or line height that leaves nothing to divide by counts as fitting (no scroll).
    static Result fit(int page, const Metrics &m, const QSize &frame, double ratio, double ratioY);
    // Whether `page` has an information text fitted here.
    static bool knows(int page);

    // The vertical scroll bar's style sheet: the standard one, with a minimum handle height on
    // page 14.
    static QString scrollBarStyle(int page);
};
