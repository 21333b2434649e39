/*
 * Maps a row offset and a key to a list position, wrapping at both ends.
 */
#include "scrolllist.h"

int ScrollList::modulo(qint64 value, int n)
{
    if (n <= 0)
        return 0;
    const qint64 r = value % n;
    // The C++ remainder takes the sign of the dividend: offset -1, key 0, n 10 gives -4, corrected
    // to 6.
    return int(r < 0 ? r + n : r);
}

int ScrollList::position(int offset, int key, int n)
{
    if (n <= 0 || key < 0 || key >= KeysPerRow || key >= n)
        return -1;
    // 64-bit so that an offset pressed far in either direction cannot overflow.
    return modulo(qint64(KeysPerRow) * offset + key, n);
}

QList<int> ScrollList::shown(int offset, int n)
{
    QList<int> positions;
    for (int key = 0; key < KeysPerRow; ++key) {
        const int p = position(offset, key, n);
        if (p < 0)
            break;
        positions << p;
    }
    return positions;
}
