#pragma once

#include "ftpclient.h"
#include "remoteform.h"
#include "stagedfile.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <memory>

// The remote-management form over FTP: one session object at a time, driven by the
// completions of its commands.
class FtpForm2_0 : public RemoteForm
{
    Q_OBJECT
public:
    explicit FtpForm2_0(QWidget *parent = nullptr);
    ~FtpForm2_0() override;

    // The FTP form keeps no debug log.
    void writeLogDebug(const QString &) override {}

    void FtpConnection();
    void FtpConnectionT();
    void downloadFTP(bool multi);
    void downloadFTPIni();
    void closeConn();
    void sendLog() override;
    void sendLogEnd();
    void sendFile();
    static bool dtcomp(const QFileInfo &a, const QFileInfo &b);

    QTimer *timerResetSerialGUI = nullptr;
    QPointer<FtpClient> ftp;
    int connectId = 0;
    bool restoreInterval = false;
    std::unique_ptr<StagedFile> downloadFile;
    std::unique_ptr<QFile> uploadFile;
    QString sentAlarm;        // the alarm file of the running put (phase 10)
    int alarmEntriesSeen = 0; // the alarm folder's listing taken before that put

public slots:
    void FtpConnect();
    void transferFTP(qint64 done, qint64 total);
    void slotCommandFinished(int id, bool error);
    void requestFinished(const FtpUrlInfo &info);
    void on_pushButton_4_clicked() override;
    void closeConnTimer() override;
    void resetSerialGUI();

protected:
    void connectRequest() override { FtpConnect(); }
    void openSession() override { FtpConnectionT(); }
    bool sessionRunning() const override { return connectId != 0; }
    void dropSessionForNewSettings() override;
    QString programPrefix() const override
    {
        return machineType == 5 || machineType == 8 ? QStringLiteral("jqv7113") : QStringLiteral("jqv7104");
    }

private:
    void commandFailed();
    void completed(FtpClient::Command command);
    void afterList();
    void afterGet();
    void afterPut();
    void endOfSession();
    void putSingleSave();
    void dropSession();
    bool openDownload(const QString &localPath);
    bool finishDownload();
    QString remoteName(const QString &n, bool multi) const;
};
