#pragma once

#include "remoteform.h"

#include <QDateTime>
#include <QFileInfo>
#include <memory>

class SftpLink;

// The remote-management form over SFTP: one blocking session at a time on the GUI thread,
// file contents moved on a pool thread while the GUI thread waits.
class sFtpForm : public RemoteForm
{
    Q_OBJECT
public:
    explicit sFtpForm(QWidget *parent = nullptr);
    ~sFtpForm() override;

    void sFtpConnection();
    void sFtpConnectionT();
    void sendLog() override;
    void downloadFTPIni();
    void downloadFTP(bool multi);
    bool getFile();
    bool putFile();
    void putLog();
    void sendFileS(bool multi);
    void closeConn();
    void errConn();
    static bool dtcompSftp(const QFileInfo &a, const QFileInfo &b);

    std::unique_ptr<SftpLink> sshSession; // the SSH session and its SFTP channel
    bool sessionOpen = false;
    QString fold2Open;                    // the remote folder of the running session
    QString downloadFile;                 // local file of the running download

public slots:
    void sFtpConnect();
    void on_pushButton_4_clicked() override;
    void closeConnTimer() override;

protected:
    void connectRequest() override { sFtpConnect(); }
    void openSession() override { sFtpConnectionT(); }
    bool sessionRunning() const override { return sessionOpen; }
    void dropSessionForNewSettings() override;

private:
    void afterLogin();
    void downloadSignature();
    void runPhase();
    void orderFileCheck();
    void multiDownload(const QString &folder);
    QString remoteOrderFilePath() const;
    QString lastError;
};
