#pragma once

// The order the order file's sort gave before it was made fast: a stable insertion sort with
// the same comparison. The reference the fast sort must agree with, in the tests and the fuzz
// target.
#include "orderbook.h"

#include <QStringList>

inline QStringList insertionSorted(QStringList lines)
{
    for (int i = 1; i < lines.size(); ++i) {
        const QString v = lines.at(i);
        int j = i;
        while (j > 0 && OrderBook::orderPair(v, lines.at(j - 1))) {
            lines[j] = lines.at(j - 1);
            --j;
        }
        lines[j] = v;
    }
    return lines;
}
