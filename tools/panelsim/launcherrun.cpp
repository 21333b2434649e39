#include "launcherrun.h"

#include "boardloader.h"
#include "boardparameters.h"
#include "boardsim.h"
#include "eventwait.h"
#include "launchertouch.h"
#include "ownedfile.h"
#include "panelshot.h"
#include "remoterun.h"
#include "sandboxcommandrunner.h"
#include "simmachine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <functional>

#include <signal.h>
#include <unistd.h>

namespace {
// The children of a process, from /proc.
QList<qint64> childrenOf(qint64 pid)
{
    QList<qint64> out;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(task) + QStringLiteral("/children"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &word : f.readAll().simplified().split(' ')) {
            if (!word.isEmpty())
                out << word.toLongLong();
        }
    }
    return out;
}

// The front end: the launcher's child running the sandbox's JQVMORVANE.
qint64 frontEndPid(qint64 launcherPid)
{
    for (qint64 child : childrenOf(launcherPid)) {
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(child));
        if (cmd.open(QIODevice::ReadOnly) && cmd.readAll().contains("JQVMORVANE"))
            return child;
    }
    return 0;
}

// How often the front end has asked for the page cache to be dropped, which it does a few
// seconds after each building of its pages (the sandbox records the command, never runs it).
int pageBuildsSettled(const QString &root)
{
    QFile log(root + QStringLiteral("/commands.log"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    int count = 0;
    for (const QByteArray &line : log.readAll().split('\n')) {
        const QString command = SandboxCommandRunner::readLine(QString::fromUtf8(line)).command;
        if (command.startsWith(QLatin1String("JQVMORVANE: ")) && command.contains(QLatin1String("drop_caches")))
            ++count;
    }
    return count;
}

// A picture of one colour (a window whose pages are not drawn yet).
bool isPlain(const QImage &image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// User and system CPU time of a process so far, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    // Fields after the command name (which may hold blanks) start after the last ')'.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong(); // utime, stime
}
}

namespace {
// The machine type of the panel that runs an application code: the launcher opens the form by
// the code and closes it by the machine type, so the run plays the panel the form is made for.
int machineTypeFor(const QString &code)
{
    if (code == QLatin1String("JQV7113"))
        return 5;
    if (code == QLatin1String("JQV7102"))
        return 2;
    if (code == QLatin1String("JQV7105"))
        return 3;
    if (code == QLatin1String("JQV7108"))
        return 4;
    if (code == QLatin1String("JQV7114"))
        return 7;
    return 0; // JQV7104 and anything else
}

// The application codes of the PC panels, whose launcher logs and manages remotely, finds keys
// as folders under "media/pc" and tests the board's LED itself.
bool isPcPanelCode(const QString &code)
{
    const int type = machineTypeFor(code);
    return type == 0 || type == 5;
}

// Copies a key folder into the sandbox: folders and regular files, links left out.
bool copyKey(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isSymLink())
            continue;
        if (entry.isDir() ? !copyKey(entry.absoluteFilePath(), target)
                          : !QFile::copy(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}
}

bool LauncherRun::openUpdateForm(QTextStream &out, SimMachine &machine, BoardLoader &loader)
{
    // The launcher picks the form by the application code of the identity file.
    QFile identity(root + QStringLiteral("/home/pc/ZELVO/applicazione.txt"));
    QStringList lines;
    if (identity.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(identity.readAll()).split(QLatin1Char('\n'));
    identity.close();
    const QStringList fields = lines.value(0).split(QLatin1Char(';'));
    QStringList first{formCode, fields.value(1)};
    first += fields.mid(2);
    if (lines.isEmpty())
        lines << QString();
    lines[0] = first.join(QLatin1Char(';'));
    QSaveFile rewrite(identity.fileName());
    if (!rewrite.open(QIODevice::WriteOnly) || rewrite.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0
        || !rewrite.commit()) {
        out << "panelsim: cannot write " << identity.fileName() << Qt::endl;
        return false;
    }
    // A PC panel's desktop mounts the key as a folder under "media/pc"; on the ARM panels udev's
    // script mounts it on "media" itself and the key device appears (the launcher's watcher
    // thread looks for both).
    const bool pcPanel = isPcPanelCode(formCode);
    const QString key = pcPanel ? root + QStringLiteral("/media/pc/") + QFileInfo(keyFolder).fileName()
                                : root + QStringLiteral("/media");
    if (!copyKey(keyFolder, key)) {
        out << "panelsim: cannot copy the key folder to " << key << Qt::endl;
        return false;
    }
    QFile device(root + QStringLiteral("/dev/usba"));
    if (!pcPanel && !device.open(QIODevice::WriteOnly)) {
        out << "panelsim: cannot write " << device.fileName() << Qt::endl;
        return false;
    }
    device.close();
    // What pulling the key takes away again: the key's folder, or on the ARM types what it laid
    // on "media" and its device.
    if (pcPanel) {
        m_keyCopies << key;
    } else {
        for (const QString &entry : QDir(keyFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            m_keyCopies << key + QLatin1Char('/') + entry;
        m_keyCopies << device.fileName();
    }
    out << "key put in: " << key << " (machine type " << machineTypeFor(formCode) << ")" << Qt::endl;
    // The form opens at once (the launcher logs it; the front end takes the signal code at
    // once) and scans the key 2 s later.
    const QString log = root + QStringLiteral("/home/pc/ZELVO/LOG/JQV7103.csv");
    auto opened = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(";Apro gestione USB");
    };
    // Only the forms of the PC panels log their opening; the others open as fast.
    if (isPcPanelCode(formCode) && !waitFor(opened, 20000)) {
        out << "the launcher did not open its update form" << Qt::endl;
        return false;
    }
    waitFor([] { return false; }, 3000);
    LauncherTouch touch(root, shots, machine, out);
    // The JQV7114 form (800 x 480) is smaller than the launcher's own window: drawn by name.
    if (formCode == QLatin1String("JQV7114"))
        touch.formName = QStringLiteral("Update") + formCode;
    touch.keyFolders = m_keyCopies;
    touch.flashRows = [&loader] { return loader.rowsWritten(); };
    if (!touch.shoot(QStringLiteral("launcher-04-update-form")))
        return false;
    if (!touchText.isEmpty()) {
        QString error;
        if (!touch.load(touchText, &error)) {
            out << "panelsim: launcher touch script: " << error << Qt::endl;
            return false;
        }
        if (!touch.play())
            return false;
    }
    return true;
}

// The launcher's supervision at work: the idle CPU of both programs, then a crash of the front
// end (SIGKILL) and its restart by the launcher.
int LauncherRun::superviseDemo(QTextStream &out, qint64 launcherPid, qint64 fe, SimMachine &machine,
                               const std::function<void(const QString &)> &shoot)
{
    int result = 0;
    // Idle: both programs wait on their signal-file watchers and the front end polls the board.
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const qint64 l0 = cpuTicks(launcherPid), f0 = cpuTicks(fe);
    QElapsedTimer idle;
    idle.start();
    waitFor([] { return false; }, 5000);
    const double secondsIdle = idle.elapsed() / 1000.0;
    const double launcherCpu = 100.0 * (cpuTicks(launcherPid) - l0) / ticksPerSecond / secondsIdle;
    const double frontEndCpu = 100.0 * (cpuTicks(fe) - f0) / ticksPerSecond / secondsIdle;
    out << "idle CPU over " << QString::number(secondsIdle, 'f', 1) << " s: launcher "
        << QString::number(launcherCpu, 'f', 2) << " % of one core, front end "
        << QString::number(frontEndCpu, 'f', 2) << " %" << Qt::endl;

    // The front end dies; the launcher starts it again.
    const int pollsBefore = machine.statusPolls();
    ::kill(pid_t(fe), SIGKILL);
    out << "front end killed (pid " << fe << ")" << Qt::endl;
    qint64 again = 0;
    if (waitFor([&] { return (again = frontEndPid(launcherPid)) > 0 && again != fe; }, 20000)) {
        out << "launcher restarted the front end (pid " << again << ")" << Qt::endl;
        if (waitFor([&] { return machine.statusPolls() >= pollsBefore + 5 && pageBuildsSettled(root) >= 2; },
                    seconds * 1000)) {
            out << "home page again" << Qt::endl;
            shoot(QStringLiteral("launcher-02-home-page-after-restart.png"));
        } else {
            out << "the restarted front end did not reach its home page" << Qt::endl;
            result = 1;
        }
    } else {
        out << "the launcher did not restart the front end" << Qt::endl;
        result = 1;
    }
    return result;
}

namespace {
// The flash-mode request of the simulated board's loader (a value of the simulator's own; a
// machine's comes from its board maker). The sandbox's launcher settings carry the same digits.
const char kSimFlashMode[] = "5A17E0C3B4962D81";

// What the simulated board's parameter memory holds: 600 bytes of a recognisable pattern.
QByteArray exampleParameters()
{
    QByteArray data;
    for (int i = 0; i < 600; ++i)
        data.append(char((i * 13 + 5) & 0xFF));
    return data;
}

bool setFlashModeRequest(const QString &root, QTextStream &out)
{
    QSettings settings(root + QStringLiteral("/home/pc/ZELVO/LaunchGuardian.ini"), QSettings::IniFormat);
    if (settings.contains(QStringLiteral("board/flashModeRequest")))
        return true;   // a sandbox kept with --root keeps what was set there
    settings.setValue(QStringLiteral("board/flashModeRequest"), QString::fromLatin1(kSimFlashMode));
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    out << "panelsim: cannot write " << settings.fileName() << Qt::endl;
    return false;
}
} // namespace

int LauncherRun::exec(QTextStream &out)
{
    if (remote)
        remote->clearEarlierRun();
    QDir().mkpath(root + QStringLiteral("/home/pc/ZELVO"));
    QDir().mkpath(root + QStringLiteral("/dev"));
    QDir().mkpath(root + QStringLiteral("/media/pc"));
    QDir().mkpath(shots);

    // The panel of the form's code: a PC panel turned left tests the LED over its own link
    // first; the ARM panels leave the board to the front end from the start.
    QFile type(root + QStringLiteral("/home/pc/ZELVO/rotazione.txt"));
    const QByteArray machineType = QByteArray::number(machineTypeFor(formCode)) + '\n';
    if (!type.open(QIODevice::WriteOnly | QIODevice::Truncate) || type.write(machineType) != machineType.size()) {
        out << "panelsim: cannot write " << type.fileName() << Qt::endl;
        return 1;
    }
    type.close();
    // Remote management over FTP towards a server that is not there: the launcher builds its
    // remote form, which the run shows on code 51 (its first session would start after 70 s).
    // Written as the launcher writes it from a key: rw------- (it holds the server's password).
    // A remote run writes settings of its own, for its server.
    if (!remote)
        OwnedFile::write(root + QStringLiteral("/home/pc/ZELVO/Remote.cfg"),
                         "Server;127.0.0.1/upload\nUser;panel\nPassword;sim-password\nPath;orders\n"
                         "Machine;PANELSIM\nUpdateTime;10\nProtocol;FTP\nPortNumber;2121",
                         QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!setFlashModeRequest(root, out))
        return 1;
    const QString installed = root + QStringLiteral("/home/pc/ZELVO/JQVMORVANE");
    QFile::remove(installed);
    if (!QFile::link(frontEndProgram, installed)) {
        out << "panelsim: cannot place the front end at " << installed << Qt::endl;
        return 1;
    }

    SimMachine machine;
    BoardSim board;
    // The board's parameter memory for the PRM and UMS jobs (read and write packets); the
    // identity and slave answers stay the vending machine's.
    BoardParameters parameters(board.machine());
    parameters.setParameters(exampleParameters());
    machine.install(board.machine());
    board.machine().removeAnswer(BoardProtocol::GPP, QByteArray::fromHex("07"));
    if (!board.start()) {
        out << "panelsim: cannot start the board simulator: " << board.port().errorString() << Qt::endl;
        return 1;
    }
    // The board's flash loader: it answers the firmware probe as board 0123B and takes a
    // firmware run once the flash-mode request of the sandbox's settings has come.
    BoardLoader loader(&board);
    loader.setFlashModeRequest(QByteArray::fromHex(kSimFlashMode));
    const QString port = root + QStringLiteral("/dev/ttyUSB0");
    QFile::remove(port);
    QFile::link(board.portPath(), port);
    // The launcher speaks T frames for its LED test; once it has its answer the board goes
    // over to the front end's GPP frames.
    board.setProtocol(isPcPanelCode(formCode) ? BoardProtocol::T : BoardProtocol::GPP);
    // At the line rate, as the machine's board sends: the idle figures are those of a panel.
    board.setPacing(true);
    bool ledAnswered = false;
    QObject::connect(&board, &BoardSim::bytesWritten, &board, [&board, &ledAnswered] {
        if (board.protocol() != BoardProtocol::T)
            return;
        ledAnswered = true;
        QTimer::singleShot(0, &board, [&board] { board.setProtocol(BoardProtocol::GPP); });
    });
    out << board.portPath() << Qt::endl;
    out << "sandbox: " << root << (sandboxKept ? "" : " (removed at the end; --root DIR keeps one)") << Qt::endl;
    if (remote) {
        if (const int status = remote->prepare(out, board, machine))
            return status;
    }

    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (headless)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    launcher.setProcessEnvironment(env);
    launcher.setWorkingDirectory(root + QStringLiteral("/home/pc"));
    launcher.setStandardOutputFile(root + QStringLiteral("/programs-output.log"));
    launcher.setProcessChannelMode(QProcess::MergedChannels);
    launcher.start(launcherProgram, {QStringLiteral("--root"), root});
    if (!launcher.waitForStarted(30000)) {
        out << "panelsim: cannot start " << launcherProgram << Qt::endl;
        return 1;
    }
    const qint64 launcherPid = launcher.processId();
    out << "launcher started (pid " << launcherPid << ")" << Qt::endl;

    // The sandbox records the launcher's commands instead of running them; the one that stops
    // the front end for a board job ("killall JQVMORVANE") is played on the launcher's own child,
    // or the front end would go on polling the board through the job.
    QTimer killall;
    qint64 commandsRead = QFileInfo(root + QStringLiteral("/commands.log")).size();
    QObject::connect(&killall, &QTimer::timeout, &killall, [&] {
        QFile log(root + QStringLiteral("/commands.log"));
        if (!log.open(QIODevice::ReadOnly) || log.size() <= commandsRead || !log.seek(commandsRead))
            return;
        const QByteArray added = log.readAll();
        commandsRead += added.size();
        if (!added.contains("LaunchGuardian: killall JQVMORVANE"))
            return;
        const qint64 fe = frontEndPid(launcherPid);
        if (fe > 0 && ::kill(pid_t(fe), SIGTERM) == 0)
            out << "front end stopped for the launcher (pid " << fe << ")" << Qt::endl;
    });
    killall.start(100);

    int result = 0;
    auto stopAll = [&] {
        const qint64 fe = frontEndPid(launcherPid);
        launcher.kill();
        launcher.waitForFinished(5000);
        if (fe > 0)
            ::kill(pid_t(fe), SIGKILL);
    };

    // The launcher's start-up (key looks at boot, 5 s timer) and the front end's start.
    QElapsedTimer clock;
    clock.start();
    qint64 fe = 0;
    if (!waitFor([&] { return (fe = frontEndPid(launcherPid)) > 0; }, seconds * 1000)) {
        out << "the launcher did not start the front end" << Qt::endl;
        stopAll();
        return 1;
    }
    out << "LED test " << (ledAnswered ? "answered" : "not answered") << "; front end started after "
        << clock.elapsed() << " ms (pid " << fe << ")" << Qt::endl;

    // The home page: the front end polls the board's status once its pages are up.
    if (!waitFor([&] { return machine.statusPolls() >= 5; }, seconds * 1000)) {
        out << "the front end did not reach its home page" << Qt::endl;
        stopAll();
        return 1;
    }
    out << "home page after " << clock.elapsed() << " ms" << Qt::endl;

    // The front end draws itself into a PNG on request (development runs only). Its pages are
    // built a little after the polling has started (and take a while on a busy machine): until
    // the home page is drawn the picture is one plain colour, and it is asked for again.
    auto shoot = [&](const QString &name, const QString &program = QStringLiteral("JQVMORVANE")) {
        const QString file = QDir(shots).absolutePath() + QLatin1Char('/') + name;
        QElapsedTimer waited;
        waited.start();
        bool drawn = false;
        while (!drawn && waited.elapsed() < seconds * 1000) {
            QFile::remove(file);
            // Written aside and renamed into place: the front end looks when the folder
            // changes, and must find the whole path there.
            QSaveFile request(root + QStringLiteral("/dev-shot-") + program);
            if (request.open(QIODevice::WriteOnly)) {
                request.write(file.toUtf8());
                request.commit();
            }
            if (!waitFor([&] { return QFileInfo(file).size() > 0; }, 10000))
                break;
            waitFor([] { return false; }, 100); // the PNG is written whole
            drawn = !isPlain(QImage(file));
            if (!drawn)
                waitFor([] { return false; }, 500);
        }
        if (drawn && PanelShot::addScreenPicture(file)) {
            out << "screen: " << file << Qt::endl;
        } else {
            out << "cannot write " << file << " (no page drawn)" << Qt::endl;
            result = 1;
        }
    };
    if (!waitFor([&] { return pageBuildsSettled(root) >= 1; }, seconds * 1000)) {
        out << "the front end did not build its pages" << Qt::endl;
        stopAll();
        return 1;
    }
    out << "pages built and settled after " << clock.elapsed() << " ms" << Qt::endl;
    shoot(QStringLiteral("launcher-01-home-page.png"));

    // A remote run: the sessions, then the remote form with what it read and logged.
    if (remote)
        result = remote->play(out, shots, machine);

    // The technician's remote settings: code 51 shows the launcher's remote form. The ARM
    // panels have no remote management: their update form is the only window the launcher
    // shows. A technician's script works the update form alone.
    if (isPcPanelCode(formCode) && touchText.isEmpty() && !remote) {
        if (LauncherTouch::sendSignal(root, 51))
            shoot(QStringLiteral("launcher-03-remote-form.png"), QStringLiteral("LaunchGuardian"));
        else
            out << "the launcher did not take code 51" << Qt::endl;
    }

    // The launcher's own show (idle CPU, a crash of the front end and its restart) is left out
    // when a technician's script is to be played: the key goes in at once.
    if (touchText.isEmpty() && !remote)
        result = superviseDemo(out, launcherPid, fe, machine, shoot);
    if (!keyFolder.isEmpty() && result == 0)
        result = openUpdateForm(out, machine, loader) ? 0 : 1;
    if (stayFor > 0) {
        // Both programs keep running: with a display, the technician works the form by hand.
        out << "both programs run for " << stayFor << " s more" << Qt::endl;
        waitFor([] { return false; }, stayFor * 1000, 200);
    }
    stopAll();
    if (!keyFolder.isEmpty()) {
        // What the board jobs asked of the board's parameter memory.
        int reads = 0;
        for (const QByteArray &request : parameters.requests())
            reads += request.startsWith(QByteArray::fromHex("2001")) ? 1 : 0;
        out << "board parameters: " << reads << " read request(s), " << parameters.writtenParameters().size()
            << " bytes written"
            << (parameters.writtenParameters() == exampleParameters() ? " (the board's own, read before)" : "")
            << Qt::endl;
    }
    if (loader.rowsWritten() > 0 || !loader.faults().isEmpty())
        out << "board flash: " << loader.finishedRuns() << " firmware run(s) ended, " << loader.rowsWritten()
            << " rows written" << (loader.faults().isEmpty() ? QString() : QStringLiteral(", faults: ") + loader.faults().join(QStringLiteral("; ")))
            << Qt::endl;
    if (printCommands) {
        QFile commands(root + QStringLiteral("/commands.log"));
        if (commands.open(QIODevice::ReadOnly | QIODevice::Text)) {
            for (const QByteArray &line : commands.readAll().split('\n'))
                if (!line.isEmpty())
                    out << "command (not run): " << SandboxCommandRunner::readLine(QString::fromUtf8(line)).command
                        << Qt::endl;
        }
    }
    // A temporary sandbox goes with the run: only a kept one's files are worth naming.
    if (sandboxKept) {
        out << "launcher log: " << root << "/home/pc/ZELVO/LOG/JQV7103.csv" << Qt::endl;
        out << "commands (recorded, not run): " << root << "/commands.log" << Qt::endl;
    }
    return result;
}
