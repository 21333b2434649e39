/*
 * Handles the payment service's settings and its log. No state is kept between calls: each one
 * builds its path and opens the file afresh, so a change made on disk by another program shows at
 * the next call. save() feeds the bytes now on disk through compose(), which puts the new fields
 * in front of the old remainder.
 */
#include "paymentsettings.h"

#include "atomicfile.h"
#include "clock.h"
#include "locations.h"
#include "rollinglog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {
constexpr qint64 kMaxSettingsSize = 256 * 1024;

// A missing, oversized or unopenable file gives an empty list, just as an empty file does; ok
// tells the two apart.
QStringList readTextLines(const QString &path, bool *ok = nullptr)
{
    QStringList lines;
    QFile file(path);
    const bool opened = QFileInfo(path).isFile() && QFileInfo(path).size() <= kMaxSettingsSize
                        && file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (ok)
        *ok = opened;
    if (!opened)
        return lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}
}

QString PaymentSettings::configIniPath()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/QMZ/Config/Config.ini"));
}

QString PaymentSettings::webpayPath()
{
    return Locations::path(QStringLiteral("/home/pc/ZELVO/QMZ/Config/webpay.ini"));
}

QString PaymentSettings::logPath()
{
    return Locations::logDir() + QStringLiteral("/alipay.csv");
}

bool PaymentSettings::qrPaymentOn()
{
    const QStringList lines = readTextLines(configIniPath());
    // The size test guards at(21), so a file of 21 lines or fewer reads as off. Nothing trims the
    // line: "TRUE" matches, "true " does not.
    return lines.size() > 21 && lines.at(21).toLower() == QLatin1String("true");
}

PaymentSettings::Fields PaymentSettings::read()
{
    const QStringList lines = readTextLines(webpayPath());
    Fields f;
    if (!lines.isEmpty())
        f.tuid = lines.at(0);
    if (lines.size() > 1)
        f.machineKey = lines.at(1);
    return f;
}

QByteArray PaymentSettings::compose(const Fields &fields, const QByteArray &oldContent)
{
    QByteArray out = fields.tuid.toUtf8() + '\n' + fields.machineKey.toUtf8();
    QList<QByteArray> old = oldContent.split('\n');
    // An old file "A\nB\nC\n" splits into A, B, C and an empty last part; with the fields X and Y
    // the result is "X\nY\nC".
    for (int i = 2; i < old.size(); ++i) {
        QByteArray line = old.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == old.size() - 1 && line.isEmpty())
            break; // the old file's last line end
        out += '\n' + line;
    }
    return out;
}

bool PaymentSettings::save(const Fields &fields)
{
    QByteArray old;
    QFile file(webpayPath());
    if (QFileInfo(webpayPath()).isFile() && QFileInfo(webpayPath()).size() <= kMaxSettingsSize
        && file.open(QIODevice::ReadOnly))
        old = file.readAll();
    file.close();
    return AtomicFile::write(webpayPath(), compose(fields, old));
}

bool PaymentSettings::writeLog(const QString &text)
{
    QDir().mkpath(Locations::logDir());
    return RollingLog::appendReadingFile(logPath(), RollingLog::paymentLine(Clock::now(), text));
}
