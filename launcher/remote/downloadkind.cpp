/*
 * Sorts downloaded files by name alone, the first matching rule winning, and tells which kinds
 * count as code.
 */
#include "downloadkind.h"

DownloadKind::Kind DownloadKind::of(const QString &name, const QString &programPrefix)
{
    const QString lower = name.toLower();
    // A signature is never installed as what it signs ("jqvupdate_a.zip.sig" is no package).
    if (name.endsWith(QLatin1String(".sig")))
        return Signature;
    if (lower.endsWith(QLatin1String(".vzk")))
        return Theme;
    // The prefix must be given in lower case, as it is compared with the lowered name. A dot
    // anywhere in the name rules a program out.
    if (lower.startsWith(programPrefix) && !name.contains(QLatin1Char('.')))
        return Program;
    if (lower.startsWith(QLatin1String("jqvupdate")) && !lower.contains(QLatin1String("jqv7103")))
        return Package;
    for (const char *ext : {".mp4", ".wmv", ".mpeg", ".avi"}) {
        if (name.endsWith(QLatin1String(ext)))
            return Video;
    }
    if (name.endsWith(QLatin1String(".cfg")))
        return Settings;
    for (const char *ext : {".ums", ".prm", ".mhx"}) {
        if (lower.endsWith(QLatin1String(ext)))
            return BoardFile;
    }
    return Unhandled;
}

bool DownloadKind::isCode(const QString &name, const QString &programPrefix)
{
    const Kind k = of(name, programPrefix);
    // Of the board files only ".mhx" counts as code; ".ums" and ".prm" do not.
    return k == Program || k == Package || (k == BoardFile && name.toLower().endsWith(QLatin1String(".mhx")));
}
