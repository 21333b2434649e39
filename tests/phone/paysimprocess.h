#pragma once

// The payment service of tools/paysim, started for one test on 127.0.0.1 on a free port and
// stopped with it. Answers are scripted and the requests it received are read back through
// its standard input and output, one JSON line each way.
#include "testenvironment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class PaySimProcess
{
public:
    ~PaySimProcess() { stop(); }

    // False with errorString() when the service did not come up within the wait.
    bool start(const QStringList &extraArguments = {})
    {
        const QString script = TestEnvironment::sourceDir() + QStringLiteral("/tools/paysim/paysim.py");
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{script, QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
        if (!m_process.waitForStarted(10000)) {
            m_error = QStringLiteral("python3 did not start");
            return false;
        }
        const QByteArray line = readLine();
        if (!line.startsWith("PORT ")) {
            m_error = QStringLiteral("no port line: ") + QString::fromUtf8(line)
                      + QString::fromUtf8(m_process.readAllStandardError());
            return false;
        }
        m_port = line.mid(5).trimmed().toInt();
        return m_port > 0;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("{\"cmd\":\"quit\"}\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    QString errorString() const { return m_error; }
    int port() const { return m_port; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // Answers to give next at an endpoint ("types", "order", "query", "report", "soap").
    bool queue(const QString &endpoint, const QJsonArray &answers)
    {
        QJsonObject cmd{{"cmd", "queue"}, {"endpoint", endpoint}, {"answers", answers}};
        return command(cmd).value(QStringLiteral("ok")).toBool();
    }
    static QJsonObject answer(const QJsonValue &body, int status = 200, double delay = 0)
    {
        QJsonObject a{{"body", body}, {"status", status}};
        if (delay > 0)
            a.insert(QStringLiteral("delay"), delay);
        return a;
    }
    static QJsonObject rawAnswer(const QString &text, int status = 200)
    {
        return QJsonObject{{"body", text}, {"status", status}, {"raw", true}};
    }

    // Forgets queued answers and received requests.
    bool clear() { return command(QJsonObject{{"cmd", "clear"}}).value(QStringLiteral("ok")).toBool(); }

    // The requests received so far, oldest first.
    QJsonArray log() { return command(QJsonObject{{"cmd", "log"}}).value(QStringLiteral("log")).toArray(); }
    // Those of one endpoint.
    QList<QJsonObject> requests(const QString &endpoint)
    {
        QList<QJsonObject> out;
        for (const QJsonValue &v : log()) {
            if (v.toObject().value(QStringLiteral("endpoint")).toString() == endpoint)
                out << v.toObject();
        }
        return out;
    }

private:
    QByteArray readLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return QByteArray();
        }
        return m_process.readLine();
    }

    QJsonObject command(const QJsonObject &cmd)
    {
        m_process.write(QJsonDocument(cmd).toJson(QJsonDocument::Compact) + '\n');
        m_process.waitForBytesWritten(5000);
        return QJsonDocument::fromJson(readLine()).object();
    }

    QProcess m_process;
    QString m_error;
    int m_port = 0;
};
