/*
 * Exchanges one decimal code through a small file and chooses the answer to a code. read hands the
 * file's text to parse, write replaces it, and reply only picks an answer, leaving the writing to
 * its caller.
 */
#include "signalmailbox.h"

#include "atomicfile.h"
#include "locations.h"

#include <QFile>

QString SignalMailbox::path()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/signal.txt"));
}

int SignalMailbox::parse(const QByteArray &text)
{
    QByteArray first = text;
    // Text after the first line is ignored: "40\r\nabc" is cut to "40\r" here and to "40" by the
    // chop below.
    const int nl = first.indexOf('\n');
    if (nl >= 0)
        first.truncate(nl);
    if (first.endsWith('\r'))
        first.chop(1);
    bool ok = false;
    const int v = first.toInt(&ok, 10);
    return ok ? v : 0;
}

int SignalMailbox::read()
{
    QFile f(path());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // A code is a few digits; a larger file is not a code.
    return parse(f.read(64));
}

bool SignalMailbox::write(int code)
{
    return AtomicFile::write(path(), QByteArray::number(code));
}

bool LauncherCodes::actsOn(int code)
{
    switch (code) {
    case 10: case 11: case 12: case 13: case 16: case 21:
    case 40: case 41: case 42: case 43: case 44: case 45: case 70:
        return true;
    default:
        return false;
    }
}

LauncherCodes::Reply LauncherCodes::reply(int code, bool initDone)
{
    if (!actsOn(code))
        return Reply::None;
    if (code == 40 || code == 42)
        return Reply::Fifty;
    // Tested after actsOn, so 21 counts as a code acted on even while it gets no answer.
    if (code == 21 && !initDone)
        return Reply::None;
    return Reply::Zero;
}
