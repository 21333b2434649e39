#pragma once

#include <QString>

// Names that come from the server (listings, order targets) become local file names, or paths
// asked of the server, only part by part: every "/"-separated part is one plain name - not
// empty, not "." or "..", no "\", no control character, valid UTF-16 (no half of a surrogate
// pair alone), a bounded length. This one check
// serves every place a name from outside is used.
struct RemoteNames
{
    static bool isPlainName(const QString &name);
    // A name that may hold folders ("SUB/*.EXT", "PARAM/P1.prm") as the path it names inside
    // the remote folder: one leading "/" means the remote folder itself on every transport and
    // is dropped; every other part must be a plain name. Empty when one is not (".." or "."
    // anywhere, an empty part such as "a//b" or a trailing "/", a control character).
    static QString insidePath(const QString &name);
    // The local name of a transfer item: the last part of its path inside the remote folder;
    // empty when the item is no such path.
    static QString localName(const QString &item);
    // A name for a log line: control characters and lone surrogate halves shown as "?".
    static QString shown(const QString &name);
};
