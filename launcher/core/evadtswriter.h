#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// EVA-DTS event files for the telemetry gateway of machine type 3: one small file per
// exchange-folder job, in the gateway's events folder, numbered by a counter that survives
// restarts in "/home/pc/numberF.txt". The launcher never reads the event files back.
class EvaDtsWriter
{
public:
    struct Services
    {
        std::function<void(const QString &)> writeLog;
    };

    explicit EvaDtsWriter(Services services = {});

    // The counter as the launcher's start sets it: "000000", then the first line of the
    // counter file when that line is a decimal number.
    void loadNumber();
    QString evaNumber() const { return m_evaNumber; }

    // Writes the event file for this job's outcome and advances the counter, whether or not
    // the event file could be written.
    void writeEVA(const QString &code, bool ok);

    // The whole event file as written at the given moment.
    static QByteArray eventFile(const QString &code, bool ok, const QDateTime &when);
    // CRC-16/ARC of the text, as four upper-case hexadecimal digits.
    static QString getCRC16(const QString &text);

    static QString eventsFolder();
    static QString counterFile();

private:
    void log(const QString &text) const;

    Services m_services;
    QString m_evaNumber = QStringLiteral("000000");
};
