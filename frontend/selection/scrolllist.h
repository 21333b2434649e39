#pragma once

#include <QList>

// The rows of four drink keys of the scrolling pages (60 and 72). An offset counts rows of
// four from the start of the list and may grow without bound either way: the first key shows
// list entry (4 x offset) mod n with the true modulo, so a negative offset counts back from
// the end, and the following keys show the next entries, wrapping. At most min(n, 4) keys.
class ScrollList
{
public:
    static constexpr int KeysPerRow = 4;

    // The true modulo: never negative for a positive n; 0 when n is 0 or less.
    static int modulo(qint64 value, int n);
    // The list position of key `key` (0-3) at `offset`, or -1 when the key shows nothing.
    static int position(int offset, int key, int n);
    // The list positions shown, key by key.
    static QList<int> shown(int offset, int n);
    // Arrows are shown only when the list does not fit on one row.
    static bool arrowsShown(int n) { return n > KeysPerRow; }
};
