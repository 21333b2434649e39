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

bool RemoteRun::loadOrders(const QString &path, QString *error)
{
    // The launcher takes no order file above 1 MiB; a folder or a pipe is no order file.
    constexpr qint64 kMaxOrderFile = 1024 * 1024;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists()) {
        *error = path + QStringLiteral(": no such file");
        return false;
    }
    if (!info.isFile()) {
        *error = path + QStringLiteral(": not a regular file");
        return false;
    }
    if (info.size() > kMaxOrderFile) {
        *error = path + QStringLiteral(": over 1 MiB, more than the launcher takes");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    m_orderText = file.read(kMaxOrderFile + 1);
    if (m_orderText.size() > kMaxOrderFile) {
        *error = path + QStringLiteral(": over 1 MiB, more than the launcher takes");
        return false;
    }
    m_orderSource = info.absoluteFilePath();
    m_ownOrders = true;
    return true;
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
    if (m_orderSource.isEmpty()) {
        QFile orders(QString::fromLatin1(kOrderResource));
        if (!orders.open(QIODevice::ReadOnly)) {
            out << "panelsim: the shipped order file is missing from the program" << Qt::endl;
            return 1;
        }
        m_orderText = orders.readAll();
        m_orderSource = QStringLiteral("tools/panelsim/remote-common.ini");
    }
    if (!OwnedFile::write(folder + QStringLiteral("/orders/common.ini"), m_orderText)
        || !ExampleKey::writeTheme(folder + QStringLiteral("/orders/Thema.vzk"), &why)) {
        out << "panelsim: cannot fill the server's folder " << folder << " " << why << Qt::endl;
        return 1;
    }

    // What a sandbox used before holds already: the run follows what comes after.
    m_sessionLinesBefore = linesOf(sessionLogPath()).size();
    m_ordersBefore = QFileInfo(executedOrdersPath()).lastModified();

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
    out << "remote: order file " << folder << "/orders/common.ini (from " << m_orderSource << "), theme archive "
        << folder << "/orders/Thema.vzk" << Qt::endl;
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

QString RemoteRun::executedOrdersPath() const
{
    return zelvo(m_root) + QStringLiteral("/RemoteFTP/ESEGUITO/iniEseguito.ini");
}

QStringList RemoteRun::executedOrders() const
{
    QStringList lines = linesOf(executedOrdersPath());
    lines.removeAll(QString());
    return lines;
}

void RemoteRun::look()
{
    m_timeline.beginLook(m_clock.elapsed());
    for (Tail &tail : m_tails) {
        const QList<OrderTimeline::Line> lines = m_timeline.read(tail.source, tail.fresh());
        if (tail.source != OrderTimeline::Source::Session)
            continue;
        for (const OrderTimeline::Line &line : lines) {
            const QString ignored = OrderOutcome::ignoredSection(line.text);
            if (!ignored.isEmpty() && !m_ignoredSections.contains(ignored))
                m_ignoredSections << ignored;
        }
    }
}

QList<int> RemoteRun::noteSettled(QStringList current)
{
    QList<int> settled;
    for (int i = 0; i < m_orders.size(); ++i) {
        Order &order = m_orders[i];
        if (order.settled)
            continue;
        // An order leaves the file when it is settled (a line may stand twice).
        const int index = current.indexOf(order.line);
        if (index >= 0) {
            current.removeAt(index);
            continue;
        }
        order.settled = true;
        order.settledMs = m_clock.elapsed();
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

QStringList RemoteRun::shown(const QList<OrderTimeline::Line> &lines)
{
    QStringList out;
    for (const OrderTimeline::Line &line : lines)
        out << line.shown();
    return out;
}

void RemoteRun::settle(const OrderTimeline::Group &group)
{
    // The lines are those of the order in hand, the first one to leave the file; what left
    // with it is its partner, dropped with an order given up or refused, or an order the
    // launcher settled on the same tick without a word.
    Order &first = m_orders[group.orders.first()];
    first.outcome = OrderOutcome::read(first.line, group.sessionTexts(), true);
    const bool dropsPartner = first.outcome.kind == OrderOutcome::Kind::GivenUp
                              || first.outcome.kind == OrderOutcome::Kind::NameRefused;
    for (int k = 1; k < group.orders.size(); ++k) {
        Order &o = m_orders[group.orders.at(k)];
        o.outcome = dropsPartner && OrderOutcome::isPartnerOf(o.line, first.line)
                        ? OrderOutcome::droppedWithOrder(first.line)
                        : OrderOutcome::read(o.line, {}, true);
    }
}

void RemoteRun::printOrderGroup(QTextStream &out, const OrderTimeline::Group &group)
{
    const QStringList lines = shown(group.lines);
    if (group.orders.isEmpty()) {
        printGroup(out, QStringLiteral("the order file is fetched: ") + QString::number(m_orders.size())
                            + QStringLiteral(" orders in home/pc/ZELVO/RemoteFTP/ESEGUITO/iniEseguito.ini"),
                   lines);
        for (const Order &o : qAsConst(m_orders))
            out << "    order: " << o.line << Qt::endl;
        return;
    }
    settle(group);
    for (int k = 0; k < group.orders.size(); ++k) {
        const Order &o = m_orders.at(group.orders.at(k));
        printGroup(out, QStringLiteral("order ") + o.line + QStringLiteral(": ") + o.outcome.text()
                            + QStringLiteral(" (settled after ") + QString::number(o.settledMs / 1000)
                            + QStringLiteral(" s)") + (k == 0 && !lines.isEmpty() ? QStringLiteral(":") : QString()),
                   k == 0 ? lines : QStringList());
    }
}

int RemoteRun::play(QTextStream &out, const QString &shots, SimMachine &machine)
{
    m_clock.start();
    // The session log since the launcher started; of the launcher's log and the recorded
    // commands, what comes from now on. They are looked at in this order: the session log last.
    m_tails = {Tail{zelvo(m_root) + QStringLiteral("/LOG/JQV7103.csv"), OrderTimeline::Source::Launcher},
               Tail{m_root + QStringLiteral("/commands.log"), OrderTimeline::Source::Command},
               Tail{sessionLogPath(), OrderTimeline::Source::Session, m_sessionLinesBefore}};
    m_tails[0].fresh();
    m_tails[1].fresh();
    out << "remote: following the sessions for at most " << seconds << " s" << Qt::endl;

    bool ordersSeen = false;
    // Every order has left the file and what its settling set off has come.
    auto finished = [&] {
        if (!ordersSeen || !m_timeline.quiet())
            return false;
        for (const Order &o : qAsConst(m_orders))
            if (!o.settled)
                return false;
        return true;
    };
    waitFor(
        [&] {
            look();
            QStringList current = executedOrders();
            // An order file of no orders at all leaves the executed-orders file empty.
            // The launcher writes the file anew from each order file it fetches, also when it
            // holds no orders at all.
            const QFileInfo executed(executedOrdersPath());
            const bool fetched = executed.exists() && executed.lastModified() != m_ordersBefore;
            if (!ordersSeen && fetched) {
                ordersSeen = true;
                for (const QString &line : qAsConst(current))
                    m_orders << Order{line};
                m_timeline.settle({});
            } else if (ordersSeen) {
                const QList<int> settled = noteSettled(current);
                if (!settled.isEmpty())
                    m_timeline.settle(settled);
            }
            for (const OrderTimeline::Group &group : m_timeline.takeReady())
                printOrderGroup(out, group);
            return finished();
        },
        seconds * 1000, 250);

    const bool done = finished();
    if (!done) {
        if (!ordersSeen)
            out << "remote: no order file was fetched within " << seconds << " s" << Qt::endl;
        look();
    }
    // The orders not printed yet (the last one, or one whose session had not closed when the
    // time ran out) with what came so far.
    QList<OrderTimeline::Line> rest;
    for (const OrderTimeline::Group &group : m_timeline.takeAll(&rest))
        printOrderGroup(out, group);
    if (!done) {
        // The order still in the file that was tried: its lines since the last settling.
        const OrderTimeline::Group inHand{{}, rest};
        bool first = true;
        for (Order &o : m_orders) {
            if (o.settled)
                continue;
            o.outcome = OrderOutcome::read(o.line, first ? inHand.sessionTexts() : QStringList(), false);
            first = false;
        }
        if (!rest.isEmpty())
            printGroup(out, QStringLiteral("since the last order:"), shown(rest));
    }
    const bool received = checkResults(out);
    const bool outcomesOk = printOutcomes(out);
    const bool formShown = showForm(out, shots, machine);
    out << "remote: server folder " << serverFolder() << Qt::endl;
    out << "remote: session log " << sessionLogPath() << Qt::endl;
    out << "remote: executed orders " << executedOrdersPath() << Qt::endl;
    const bool ok = ordersSeen && outcomesOk && received && formShown;
    out << "remote: exit status " << (ok ? 0 : 1) << Qt::endl;
    return ok ? 0 : 1;
}

bool RemoteRun::printOutcomes(QTextStream &out)
{
    int done = 0, failed = 0, notRun = 0;
    out << "outcomes:" << Qt::endl;
    for (const Order &o : qAsConst(m_orders)) {
        out << "    order " << o.line << ": " << o.outcome.text() << Qt::endl;
        if (o.outcome.failed())
            ++failed;
        else if (o.outcome.kind == OrderOutcome::Kind::NotRun)
            ++notRun;
        else
            ++done;
    }
    // The sections the launcher dropped, as its parsing of the order file logged them.
    for (const QString &header : qAsConst(m_ignoredSections))
        out << "    section " << header << ": ignored section, its lines are not orders" << Qt::endl;
    out << "remote: " << m_orders.size() << " orders: " << done << " done, " << failed << " failed, " << notRun
        << " not run with them; " << m_ignoredSections.size() << " ignored section(s)" << Qt::endl;
    return failed == 0;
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
    // The shipped order file reads the board and sends the logs: those files must have come.
    // An operator's own orders are judged by their outcomes alone.
    if (m_ownOrders)
        return true;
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
