#pragma once

#include "orderoutcome.h"
#include "ordertimeline.h"

#include <QDateTime>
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
// and the executed-orders file until every order has left that file (or the time is over) and
// prints, order by order, its outcome as the session log tells it (done, failed and given up,
// name refused, not run with an order given up) with the lines of the session log, the
// launcher's log and the recorded commands that the order produced, placed by their time. An
// operator's own order file may stand in for the shipped one. The server's folder stays in the
// sandbox.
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

    // The operator's own order file in place of the shipped one (a relative path from the
    // current folder): a readable regular file of at most the launcher's 1 MiB; false with
    // the reason otherwise.
    bool loadOrders(const QString &path, QString *error);

    // A sandbox an earlier remote run used (its pace file is there) is cleared of what that
    // run left - the server's folder with what it received, the panel's folder with its logs,
    // executed orders, installed theme and signal file, the records of commands and output -
    // so that every run starts alike and checks only what it did itself.
    void clearEarlierRun();
    // Starts the server, fills its folder and writes the sandbox's settings; 0 when the
    // launcher can start, else the run's exit status.
    int prepare(QTextStream &out, BoardSim &board, SimMachine &machine);
    // Once the home page is up: follows the sessions and prints what became of each order,
    // then shows the remote form and its session log (pictures into shots); 0 when no order
    // failed and, for the shipped order file, the server received the uploads and the theme
    // is installed.
    int play(QTextStream &out, const QString &shots, SimMachine &machine);

    QString serverFolder() const;
    QString sessionLogPath() const;

private:
    // A record that grows while the launcher runs (a log rewritten whole, or the command
    // record); the lines not seen yet.
    struct Tail
    {
        QString path;
        OrderTimeline::Source source;
        int seen = 0;
        QStringList fresh();
    };
    struct Order
    {
        QString line;
        bool settled = false;
        qint64 settledMs = -1;
        OrderOutcome outcome;
    };

    QString executedOrdersPath() const;
    QString pacePath() const;
    QStringList executedOrders() const;
    // One look at the records: their new lines into the timeline, the launcher's log and the
    // commands before the session log (the timeline's order within a second rests on it).
    void look();
    // The orders that have left the executed-orders file since the last look.
    QList<int> noteSettled(QStringList current);
    // Reads the outcomes of the orders that left the file together, from the lines of the
    // first of them, the order in hand.
    void settle(const OrderTimeline::Group &group);
    // An order's group: its outcome and its lines; for the fetch of the order file, the orders.
    void printOrderGroup(QTextStream &out, const OrderTimeline::Group &group);
    void printGroup(QTextStream &out, const QString &title, const QStringList &lines);
    static QStringList shown(const QList<OrderTimeline::Line> &lines);
    // What the server received and whether the theme is installed; false when the shipped
    // order file's uploads or theme are missing.
    bool checkResults(QTextStream &out);
    // Every order's outcome and the ignored sections; false when an order failed.
    bool printOutcomes(QTextStream &out);
    bool showForm(QTextStream &out, const QString &shots, SimMachine &machine);

    const Transport m_transport;
    const QString m_root;
    QByteArray m_orderText;   // the order file the server holds; the shipped one when empty
    QString m_orderSource;    // where it came from, for the printout
    bool m_ownOrders = false; // the operator's file (--orders), not the shipped one
    // A sandbox used before: the session log's lines and the executed-orders file's time then.
    int m_sessionLinesBefore = 0;
    QDateTime m_ordersBefore;
    QStringList m_ignoredSections; // the headers of the sections the launcher dropped
    std::unique_ptr<RemoteServers::FtpServer> m_ftp;
    std::unique_ptr<RemoteServers::SshServer> m_ssh;
    std::unique_ptr<BoardParameters> m_parameters;
    QList<Order> m_orders;
    QList<Tail> m_tails;
    OrderTimeline m_timeline;
    QElapsedTimer m_clock;
};
