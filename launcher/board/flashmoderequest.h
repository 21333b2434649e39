#pragma once

#include <QString>

// The 8-byte request that puts the board's loader into flash programming. Its value belongs
// to the board's maker, so it is a launcher setting, "board/flashModeRequest" in
// "/home/pc/ZELVO/LaunchGuardian.ini": 16 hex digits. There is no built-in value: without a
// valid setting a firmware job that may need the request is refused before it starts.
class FlashModeRequest
{
public:
    // The request as 16 upper-case hex digits, or an empty text when the setting is missing
    // or not 8 bytes of hex.
    static QString hex();
    // What is wrong with the setting, for the log (names the setting and its file); empty when
    // the setting holds a valid request.
    static QString fault();
    static QString settingsPath();
    static QString settingKey() { return QStringLiteral("board/flashModeRequest"); }
};
