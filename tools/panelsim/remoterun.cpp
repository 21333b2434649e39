#include "remoterun.h"

#include "boardparameters.h"
#include "boardsim.h"
#include "eventwait.h"
#include "examplekey.h"
#include "launchertouch.h"
#include "ownedfile.h"
#include "remoteservers.h"
#include "simmachine.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using RemoteServers::FtpServer;
using RemoteServers::SshServer;

namespace {
// The orders the server holds for the machine, shipped beside this file.
const char kOrderResource[] = ":/panelsim/remote-common.ini";

QString zelvo(const QString &root)
{
    return root + QStringLiteral("/home/pc/ZELVO");
}

// The lines of a text file; empty when it is missing.
QStringList linesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A session ends with one of these lines: closed after its work, timed out, or failed (the
// failure's last line says when it is tried again).
bool endsSession(const QString &line)
{
    return line.contains(QLatin1String("END CONNECTION")) || line.contains(QLatin1String("CLOSE CONNECTION FTP"))
           || line.contains(QLatin1String("FTP TIMEOUT CONNECTION"))
           || line.contains(QLatin1String("ripeto operazione"));
}

// A parameter memory and an audit for the board jobs to read.
QByteArray boardParameters()
{
    QByteArray data;
    for (int i = 0; i < 512; ++i)
        data.append(char((i * 7 + 3) & 0xFF));
    return data;
}

QByteArray boardAudit()
{
    return "DXS*PANELSIM*VA*V0/6*1\r\nST*001*0001\r\nID1*12345678*JQV7104\r\nVA1*1520*38\r\n"
           "PA1*1*80\r\nPA2*21*1680\r\nSE*6*0001\r\nDXE*1*1\r\n";
}
} // namespace

bool RemoteRun::parseTransport(const QString &word, Transport *transport)
{
    if (word.compare(QLatin1String("ftp"), Qt::CaseInsensitive) == 0)
        *transport = Transport::Ftp;
    else if (word.compare(QLatin1String("sftp"), Qt::CaseInsensitive) == 0)
        *transport = Transport::Sftp;
    else
        return false;
    return true;
}

RemoteRun::RemoteRun(Transport transport, const QString &root)
    : m_transport(transport)
    , m_root(root)
{
}

RemoteRun::~RemoteRun() = default;

QString RemoteRun::serverFolder() const
{
    return m_root + QStringLiteral("/server");
}

QString RemoteRun::sessionLogPath() const
{
    return zelvo(m_root) + QStringLiteral("/LOG/") + QLatin1String(kMachine) + QStringLiteral(".csv");
}

QString RemoteRun::pacePath() const
{
    return m_root + QStringLiteral("/dev-remote-pace");
}

void RemoteRun::clearEarlierRun()
{
    // Only a sandbox of ours: a root without the pace file is left as it is.
    if (!QFileInfo(pacePath()).isFile())
        return;
    QDir(serverFolder()).removeRecursively();
    QDir(zelvo(m_root)).removeRecursively();
    for (const char *file : {"/commands.log", "/programs-output.log", "/dev-remote-pace"})
        QFile::remove(m_root + QLatin1String(file));
}

int RemoteRun::prepare(QTextStream &out, BoardSim &board, SimMachine &machine)
{
    // The FTP server's script lies in the source tree.
    if (qEnvironmentVariableIsEmpty("VM_SOURCE_DIR"))
        qputenv("VM_SOURCE_DIR", PANELSIM_SOURCE_DIR);
    const QString folder = serverFolder();
    const bool sftp = m_transport == Transport::Sftp;
    QString why;
    QString user, password;
    int port = 0;
    if (!QDir().mkpath(folder)) {
        out << "panelsim: cannot make " << folder << Qt::endl;
        return 1;
    }
    if (sftp) {
        if (!SshServer::canRun(&why)) {
            out << "remote: no SFTP server here (" << why << "): skipped" << Qt::endl;
            return kSkipped;
        }
        m_ssh = std::make_unique<SshServer>(folder);
        if (!m_ssh->start(&why) || !m_ssh->makeFolder(QStringLiteral("orders"))) {
            out << "panelsim: cannot start sshd: " << why << Qt::endl;
            return 1;
        }
        user = m_ssh->user;
        password = m_ssh->password;
        port = m_ssh->port;
    } else {
        if (!FtpServer::canRun(&why)) {
            out << "panelsim: no FTP server here: " << why << Qt::endl;
            return 1;
        }
        m_ftp = std::make_unique<FtpServer>(folder);
        if (!m_ftp->start(&why) || !QDir().mkpath(folder + QStringLiteral("/orders"))) {
            out << "panelsim: cannot start the FTP server: " << why << Qt::endl;
            return 1;
        }
        user = m_ftp->user;
        password = m_ftp->password;
        port = m_ftp->port;
    }

    // The server's folder: the machine's orders and the theme archive they name.
    QFile orders(QString::fromLatin1(kOrderResource));
    if (!orders.open(QIODevice::ReadOnly)
        || !OwnedFile::write(folder + QStringLiteral("/orders/common.ini"), orders.readAll())
        || !ExampleKey::writeTheme(folder + QStringLiteral("/orders/Thema.vzk"), &why)) {
        out << "panelsim: cannot fill the server's folder " << folder << " " << why << Qt::endl;
        return 1;
    }

    // The settings as the launcher writes them from a key: rw------- (they hold the password).
    const QString settings = QStringLiteral("Server;127.0.0.1\nUser;%1\nPassword;%2\nPath;orders\nMachine;%3\n"
                                            "UpdateTime;10\nProtocol;%4\nPortNumber;%5")
                                 .arg(user, password, QLatin1String(kMachine),
                                      sftp ? QStringLiteral("sftp") : QStringLiteral("FTP"))
                                 .arg(port);
    const QString cfg = zelvo(m_root) + QStringLiteral("/Remote.cfg");
    if (!OwnedFile::write(cfg, settings.toUtf8(), QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out << "panelsim: cannot write " << cfg << Qt::endl;
        return 1;
    }
    if (sftp && !OwnedFile::write(zelvo(m_root) + QStringLiteral("/known_hosts"), m_ssh->knownHostsLine())) {
        out << "panelsim: cannot write the known-hosts file" << Qt::endl;
        return 1;
    }
    // A development run's pace: the orders follow each other in seconds, not minutes.
    if (!OwnedFile::write(pacePath(),
                          QStringLiteral("first %1\ntick %2\n").arg(firstSessionMs).arg(executorTickMs).toLatin1())) {
        out << "panelsim: cannot write the remote pace" << Qt::endl;
        return 1;
    }

    // The board's parameter memory and audit, for the orders that read them. The front end's
    // own answers (identity, slave boards) stay the simulated machine's.
    m_parameters = std::make_unique<BoardParameters>(board.machine());
    m_parameters->setParameters(boardParameters());
    m_parameters->setAudit(boardAudit());
    machine.install(board.machine());
    board.machine().removeAnswer(BoardProtocol::GPP, QByteArray::fromHex("07"));

    out << "remote: " << (sftp ? "SFTP (sshd)" : "FTP (pyftpdlib)") << " server on 127.0.0.1:" << port
        << ", user " << user << "; its folder: " << folder << Qt::endl;
    out << "remote: order file " << folder << "/orders/common.ini, theme archive " << folder << "/orders/Thema.vzk"
        << Qt::endl;
    out << "remote: settings " << cfg << " (rw-------)";
    if (sftp)
        out << ", server key in " << zelvo(m_root) << "/known_hosts";
    out << Qt::endl;
    out << "remote: first session " << firstSessionMs / 1000 << " s after the launcher builds its remote form, "
        << "order executor every " << executorTickMs / 1000 << " s (on a machine: first session after "
        << (sftp ? 60 : 70) << " s, executor every 70 s)" << Qt::endl;
    return 0;
}

QStringList RemoteRun::Tail::fresh()
{
    QStringList lines = linesOf(path);
    if (lines.size() < seen) // rolled over: start again
        seen = 0;
    const QStringList out = lines.mid(seen);
    seen = lines.size();
    return out;
}

QStringList RemoteRun::executedOrders() const
{
    QStringList lines = linesOf(zelvo(m_root) + QStringLiteral("/RemoteFTP/ESEGUITO/iniEseguito.ini"));
    lines.removeAll(QString());
    return lines;
}

void RemoteRun::takeNewLines(QStringList &pending)
{
    for (Tail &tail : m_tails) {
        for (const QString &line : tail.fresh()) {
            if (tail.tag == QLatin1String("command")) {
                if (line.startsWith(QLatin1String("LaunchGuardian: ")))
                    pending << QStringLiteral("command  ") + line.mid(16);
                continue;
            }
            // "dd/MM/yyyy hh:mm:ss;text" (session) or "dd/MM/yyyy - hh:mm:ss.zzz;text" (launcher):
            // the time of day and the text.
            const int semicolon = line.indexOf(QLatin1Char(';'));
            const QString stamp = line.left(semicolon);
            const QString time = stamp.mid(stamp.lastIndexOf(QLatin1Char(' ')) + 1).left(8);
            pending << tail.tag.leftJustified(9, QLatin1Char(' ')) + time + QLatin1Char(' ') + line.mid(semicolon + 1);
        }
    }
}

QList<int> RemoteRun::noteSettled(QStringList current)
{
    QList<int> settled;
    for (int i = 0; i < m_orders.size(); ++i) {
        Order &order = m_orders[i];
        if (order.done)
            continue;
        // A one-shot order leaves the file when it is settled (a line may stand twice).
        const int index = current.indexOf(order.line);
        if (index >= 0) {
            current.removeAt(index);
            continue;
        }
        order.done = true;
        order.doneMs = m_clock.elapsed();
        settled << i;
    }
    return settled;
}

void RemoteRun::printGroup(QTextStream &out, const QString &title, const QStringList &lines)
{
    out << title << Qt::endl;
    for (const QString &line : lines)
        out << "    " << line << Qt::endl;
}

int RemoteRun::play(QTextStream &out, const QString &shots, SimMachine &machine)
{
    m_clock.start();
    // The session log from its start; of the launcher's log and the recorded commands, what
    // comes from now on.
    m_tails = {Tail{sessionLogPath(), QStringLiteral("session"), 0},
               Tail{zelvo(m_root) + QStringLiteral("/LOG/JQV7103.csv"), QStringLiteral("launcher"), 0},
               Tail{m_root + QStringLiteral("/commands.log"), QStringLiteral("command"), 0}};
    m_tails[1].fresh();
    m_tails[2].fresh();
    out << "remote: following the sessions for at most " << seconds << " s" << Qt::endl;

    QStringList pending;
    bool ordersSeen = false;
    // An order's lines are those logged until it is settled and, when a session closes right
    // after (the log upload that ends most orders), up to that session's end. Orders start at
    // the executor's ticks, well apart, so a session ending soon after belongs to the order.
    struct Cut
    {
        int order;      // index in m_orders; -1 for the session that fetched the order file
        int from;       // the session's end is not among the lines read before the settling
        int upTo;       // the lines read when the settling was seen
        qint64 seenMs;
    };
    QList<Cut> cuts;
    constexpr qint64 kClosingMs = 3000;
    auto finished = [&] {
        if (!ordersSeen || !cuts.isEmpty())
            return false;
        for (const Order &o : qAsConst(m_orders))
            if (!o.done)
                return false;
        return true;
    };
    auto printCut = [&](const Cut &cut, int count) {
        const QStringList lines = pending.mid(0, count);
        pending = pending.mid(count);
        for (Cut &c : cuts) {
            c.from = qMax(0, c.from - count);
            c.upTo = qMax(0, c.upTo - count);
        }
        if (cut.order < 0) {
            printGroup(out, QStringLiteral("the order file is fetched: ") + QString::number(m_orders.size())
                                + QStringLiteral(" orders in home/pc/ZELVO/RemoteFTP/ESEGUITO/iniEseguito.ini"),
                       lines);
            for (const Order &o : qAsConst(m_orders))
                out << "    order: " << o.line << Qt::endl;
        } else {
            const Order &o = m_orders.at(cut.order);
            printGroup(out, QStringLiteral("order ") + o.line + QStringLiteral(" done after ")
                                + QString::number(o.doneMs / 1000) + QStringLiteral(" s:"),
                       lines);
        }
    };
    waitFor(
        [&] {
            const int before = pending.size();
            takeNewLines(pending);
            QStringList current = executedOrders();
            if (!ordersSeen && !current.isEmpty()) {
                ordersSeen = true;
                for (const QString &line : qAsConst(current))
                    m_orders << Order{line};
                cuts << Cut{-1, before, int(pending.size()), m_clock.elapsed()};
            } else if (ordersSeen) {
                for (int order : noteSettled(current))
                    cuts << Cut{order, before, int(pending.size()), m_clock.elapsed()};
            }
            while (!cuts.isEmpty()) {
                const Cut cut = cuts.takeFirst();
                int end = -1;
                for (int i = cut.from; i < pending.size() && end < 0; ++i)
                    if (endsSession(pending.at(i)))
                        end = i;
                if (end >= 0) {
                    printCut(cut, end + 1);
                } else if (m_clock.elapsed() - cut.seenMs > kClosingMs) {
                    printCut(cut, cut.upTo);
                } else {
                    cuts.prepend(cut);
                    break;
                }
            }
            return finished();
        },
        seconds * 1000, 250);

    bool ok = finished();
    if (!ok) {
        if (!ordersSeen)
            out << "remote: no order file was fetched within " << seconds << " s" << Qt::endl;
        for (const Order &o : qAsConst(m_orders))
            if (!o.done)
                out << "order " << o.line << " not done (still in the executed-orders file)" << Qt::endl;
        takeNewLines(pending);
        if (!pending.isEmpty())
            printGroup(out, QStringLiteral("since the last order:"), pending);
    }
    ok = checkResults(out) && ok;
    ok = showForm(out, shots, machine) && ok;
    out << "remote: server folder " << serverFolder() << Qt::endl;
    out << "remote: session log " << sessionLogPath() << Qt::endl;
    out << "remote: executed orders " << zelvo(m_root) << "/RemoteFTP/ESEGUITO/iniEseguito.ini" << Qt::endl;
    return ok ? 0 : 1;
}

bool RemoteRun::checkResults(QTextStream &out)
{
    // What the server received, beside what it held.
    bool prm = false, audit = false, logs = false;
    QDirIterator it(serverFolder(), QDir::Files, QDirIterator::Subdirectories);
    QStringList received;
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString rel = QDir(serverFolder()).relativeFilePath(f.absoluteFilePath());
        if (rel == QLatin1String("orders/common.ini") || rel == QLatin1String("orders/Thema.vzk"))
            continue;
        received << QStringLiteral("%1 (%2 bytes)").arg(rel).arg(f.size());
        prm = prm || rel.endsWith(QLatin1String(".prm"));
        audit = audit || rel.endsWith(QLatin1String("_audit.txt"));
        logs = logs || rel.endsWith(QLatin1String("_JQV7103.csv"));
    }
    received.sort();
    printGroup(out, QStringLiteral("the server received:"), received);
    const QString theme = zelvo(m_root) + QStringLiteral("/QMZ");
    const bool installed = QFileInfo(theme + QStringLiteral("/Config")).isDir();
    out << "theme " << (installed ? "installed: " : "not installed: ") << theme << Qt::endl;
    if (!prm)
        out << "remote: no parameter file (.prm) reached the server" << Qt::endl;
    if (!audit)
        out << "remote: no audit (_audit.txt) reached the server" << Qt::endl;
    if (!logs)
        out << "remote: the launcher's log did not reach the server" << Qt::endl;
    return prm && audit && logs && installed;
}

bool RemoteRun::showForm(QTextStream &out, const QString &shots, SimMachine &machine)
{
    // Code 51, as the update forms' remote-settings key writes it: the launcher shows its remote
    // form, with the settings it read; SHOW LOG opens the session log on it.
    if (!LauncherTouch::sendSignal(m_root, 51)) {
        out << "the launcher did not take code 51" << Qt::endl;
        return false;
    }
    LauncherTouch touch(m_root, shots, machine, out);
    QString error;
    if (!touch.load(QStringLiteral("shot launcher-03-remote-form\ntap pushButton_5\nwait 500\n"
                                   "shot launcher-05-remote-session-log\n"),
                    &error)) {
        out << "panelsim: " << error << Qt::endl;
        return false;
    }
    return touch.play();
}
