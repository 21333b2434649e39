#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>

class BoardSim;
class BoardParameters;
class QTextStream;
class SimMachine;

namespace RemoteServers {
class FtpServer;
class SshServer;
}

// The operator's side of the launcher run: a management server of our own on 127.0.0.1
// (FTP: pyftpdlib; SFTP: OpenSSH's sshd, which checks passwords only as root) whose folder
// "orders" holds the machine's order file common.ini and the example theme archive; the
// sandbox's Remote.cfg (0600) and, for SFTP, its known-hosts file pointing at it; a board with
// a parameter memory and an audit to read. Once the launcher runs, the run follows its sessions
// and the executed-orders file until every order has been carried out (or the time is over)
// and prints, order by order, the lines of the session log, the launcher's log and the
// recorded commands that the order produced. The server's folder stays in the sandbox.
class RemoteRun
{
public:
    enum class Transport { Ftp, Sftp };
    // The exit status of a run whose server cannot run here (SFTP without root).
    static constexpr int kSkipped = 77;
    // The machine's name on the server, and so the name of its session log.
    static constexpr const char *kMachine = "PANELSIM";

    // "ftp" or "sftp", any case.
    static bool parseTransport(const QString &word, Transport *transport);

    RemoteRun(Transport transport, const QString &root);
    ~RemoteRun();

    int seconds = 240;     // how long the sessions may take once the home page is up
    int firstSessionMs = 15000; // after the remote form is built (the machine: 70 s FTP, 60 s SFTP)
    int executorTickMs = 10000; // the machine: 70 s

    // A sandbox an earlier remote run used (its pace file is there) is cleared of what that
    // run left - the server's folder with what it received, the panel's folder with its logs,
    // executed orders, installed theme and signal file, the records of commands and output -
    // so that every run starts alike and checks only what it did itself.
    void clearEarlierRun();
    // Starts the server, fills its folder and writes the sandbox's settings; 0 when the
    // launcher can start, else the run's exit status.
    int prepare(QTextStream &out, BoardSim &board, SimMachine &machine);
    // Once the home page is up: follows the sessions and prints what each order did, then
    // shows the remote form and its session log (pictures into shots); 0 when every order was
    // carried out and the server received the uploads.
    int play(QTextStream &out, const QString &shots, SimMachine &machine);

    QString serverFolder() const;
    QString sessionLogPath() const;

private:
    // A source of lines that grows while the launcher runs (a log rewritten whole, or the
    // command record); the lines not seen yet.
    struct Tail
    {
        QString path;
        QString tag;
        int seen = 0;
        QStringList fresh();
    };
    struct Order
    {
        QString line;
        bool done = false;
        qint64 doneMs = -1;
    };

    QString pacePath() const;
    QStringList executedOrders() const;
    void takeNewLines(QStringList &pending);
    // The orders that have left the executed-orders file since the last look.
    QList<int> noteSettled(QStringList current);
    void printGroup(QTextStream &out, const QString &title, const QStringList &lines);
    bool checkResults(QTextStream &out);
    bool showForm(QTextStream &out, const QString &shots, SimMachine &machine);

    const Transport m_transport;
    const QString m_root;
    std::unique_ptr<RemoteServers::FtpServer> m_ftp;
    std::unique_ptr<RemoteServers::SshServer> m_ssh;
    std::unique_ptr<BoardParameters> m_parameters;
    QList<Order> m_orders;
    QList<Tail> m_tails;
    QElapsedTimer m_clock;
};
