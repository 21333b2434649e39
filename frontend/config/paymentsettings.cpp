/*
 * Supplies the payment serial and the two service addresses from a main file and a separate retry
 * file. The defaults are filled in first, and each value found then replaces its own default, so a
 * missing or short file still gives a complete result.
 */
#include "paymentsettings.h"

#include "configtablereader.h"
#include "locations.h"

QString PaymentSettings::defaultMachineSn()
{
    return QStringLiteral("PVHN73920481526");
}

QString PaymentSettings::defaultServerUrl()
{
    return QStringLiteral("http://127.0.0.1:8909");
}

QString PaymentSettings::defaultRetryBaseUrl()
{
    return QStringLiteral("http://127.0.0.1");
}

QString PaymentSettings::retryPath()
{
    return ConfigPaths::full(QStringLiteral("/QMZ/Config/webpayRetry.ini"));
}

PaymentSettings::Result PaymentSettings::read(const QString &machinePath, const QString &retryMachinePath)
{
    Result result;
    result.machineSn = defaultMachineSn();
    result.serverUrl = defaultServerUrl();
    result.retryBaseUrl = defaultRetryBaseUrl();
    QByteArray retryBytes;
    // The retry file is read first, because a missing main file ends the method early.
    if (ConfigTableReader::readBytes(Locations::path(retryMachinePath), &retryBytes)) {
        const QStringList lines =
            ConfigTableReader::decodeLines(retryBytes, ConfigTableReader::NoMarkCodec::System);
        if (!lines.isEmpty() && !lines.first().trimmed().isEmpty())
            result.retryBaseUrl = lines.first().trimmed();
    }
    QByteArray bytes;
    if (!ConfigTableReader::readBytes(Locations::path(machinePath), &bytes))
        return result;
    result.fileRead = true;
    const QStringList lines = ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::System);
    // Index 0 is skipped; two lines give only the serial, three also the address.
    if (lines.size() > 1)
        result.machineSn = lines.at(1);
    if (lines.size() > 2)
        result.serverUrl = lines.at(2);
    return result;
}
