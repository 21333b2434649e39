#pragma once

#include <QByteArray>
#include <QString>

// File names on the server are UTF-8 on both transports, in listings and in requests. A legacy
// server may list a name whose bytes are no UTF-8: the machine reads it as Latin-1 (one
// character a byte, so the check of the name sees every byte and the local file gets a
// readable name) and asks the server for it with the bytes the server listed.
struct ServerName
{
    // The text of a listed name: its UTF-8 reading, or its Latin-1 reading when it is no UTF-8.
    static QString read(const QByteArray &bytes);
    // The bytes are UTF-8 through to their end (a byte-order mark is a character like any other).
    static bool isUtf8(const QByteArray &bytes);
};
