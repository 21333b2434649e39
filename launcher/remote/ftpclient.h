#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

class QIODevice;
class QThread;
class FtpWorker;

// One entry of a folder listing.
class FtpUrlInfo
{
public:
    QString name() const { return m_name; }             // as the machine reads it (ServerName)
    QByteArray serverName() const { return m_serverName; } // as the server listed it
    bool isFile() const { return m_file; }
    bool isDir() const { return m_dir; }
    qint64 size() const { return m_size; }
    QDateTime lastModified() const { return m_modified; }

    QString m_name;
    QByteArray m_serverName;
    bool m_file = false;
    bool m_dir = false;
    qint64 m_size = -1;
    QDateTime m_modified;
};
Q_DECLARE_METATYPE(FtpUrlInfo)

// An FTP client with the command surface of Qt's former QFtp module, on libcurl: every call
// queues a command and returns its id; the commands run one after the other on a worker
// thread that keeps one control connection for the session, and each completion arrives as
// commandFinished(id, error) on the owner's thread, listings as listInfo, transfers as
// dataTransferProgress.
//
// How the steps map onto libcurl: connectToHost only looks the host name up (the connection is
// made with the login, which libcurl does in one step); login connects and logs in (a refused
// or dropped connection reports NotConnected); cd checks the folder on the server and makes it
// the folder of the following commands; list reads the folder with MLSD; get and put move one
// file; close ends the connection with QUIT.
class FtpClient : public QObject
{
    Q_OBJECT
public:
    enum State { Unconnected, HostLookup, Connecting, Connected, LoggedIn, Closing };
    enum Error { NoError, UnknownError, HostNotFound, ConnectionRefused, NotConnected };
    enum Command { None, SetTransferMode, SetProxy, ConnectToHost, Login, Close, List, Cd, Get, Put };
    enum TransferType { Binary, Ascii };

    explicit FtpClient(QObject *parent = nullptr);
    ~FtpClient() override;

    int connectToHost(const QString &host, quint16 port = 21);
    int login(const QString &user, const QString &password);
    int close();
    int list(const QString &dir = QString());
    int cd(const QString &dir);
    // The file by the bytes the server knows it by (names are UTF-8; a listed name that is not
    // is asked for with its listed bytes). The device must stay alive until the command has
    // finished.
    int get(const QByteArray &file, QIODevice *device, TransferType type = Binary);
    int put(QIODevice *device, const QString &file, TransferType type = Binary);
    // Stops the running command and drops the queued ones.
    void abort();

    State state() const { return m_state; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    Command currentCommand() const { return m_current.command; }
    bool hasPendingCommands() const { return !m_queue.isEmpty(); }

signals:
    void commandStarted(int id);
    void commandFinished(int id, bool error);
    void listInfo(const FtpUrlInfo &info);
    void dataTransferProgress(qint64 done, qint64 total);
    void stateChanged(int state);
    void done(bool error);

private:
    struct Pending
    {
        int id = 0;
        Command command = None;
        QString text;    // host, user or folder
        QByteArray file; // the file of a get or a put, as the server is asked for it
        QString secret;  // the password of a login
        int port = 0;
        QPointer<QIODevice> device;
        QByteArray payload;
    };
    int enqueue(Pending p);
    void startNext();
    void onWorkerFinished(int id, int error, const QString &text);
    void onWorkerData(const QByteArray &data);
    void setState(State s);

    QThread *m_thread = nullptr;
    FtpWorker *m_worker = nullptr;
    QQueue<Pending> m_queue;
    Pending m_current;
    bool m_busy = false;
    int m_nextId = 1;
    State m_state = Unconnected;
    Error m_error = NoError;
    QString m_errorString;
    QString m_host;
    int m_port = 21;
    QString m_folder; // the folder of the following commands ("" is the login folder)
};
