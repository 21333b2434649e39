#pragma once

#include "remoteform.h"

#include <QDateTime>
#include <QFileInfo>
#include <memory>

class SftpLink;

// The remote-management form over SFTP: one session at a time, its steps in order on the GUI
// thread. Each step that asks the server runs in SftpLink on a worker, bounded, while the GUI
// thread keeps handling timers, processes and signal codes; a request that arrives during
// such a step starts nothing (the executor's tick waits for the end of the session).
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
    // The path on the server of a name inside the session folder; "" for one that leaves it.
    QString serverPath(const QString &name) const;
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
    void update2FTP() override;

protected:
    void connectRequest() override { sFtpConnect(); }
    void openSession() override { sFtpConnectionT(); }
    bool sessionRunning() const override { return sessionOpen || callUnderWay(); }
    void dropSessionForNewSettings() override;

private:
    // A step of the session waits for the server (the GUI thread handles events meanwhile).
    bool callUnderWay() const;
    // The connection is gone (no answer within its bound, or cut): the session fails as a
    // failed connection does, and the order in hand counts the failed try.
    bool connectionLost();
    void runSession();
    void afterLogin();
    void downloadSignature();
    void runPhase();
    void orderFileCheck();
    void multiDownload(const QString &folder);
    QString remoteOrderFilePath() const;
    QString lastError;
    int sessionDepth = 0;      // sFtpConnectionT calls under way (a session's log request nests)
    bool tickDeferred = false; // an executor tick came while the server was being asked
};
