#pragma once

#include <QString>

// Names that come from the server (listings, order targets) become local file names only as a
// single plain name: not empty, not "." or "..", no "/" or "\", no control character, a bounded
// length.
struct RemoteNames
{
    static bool isPlainName(const QString &name);
    // The local name of a transfer item: the part after its last "/" when a "/" stands after
    // its first character, else the item; empty when that is not a plain name.
    static QString localName(const QString &item);
};
