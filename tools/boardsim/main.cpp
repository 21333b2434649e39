// boardsim: a simulated control board on a pseudo-terminal, for manual runs. Prints the
// path of the terminal to open as the board's port (one line), then answers until killed.
#include "boardloader.h"
#include "boardsim.h"
#include "simmachine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <memory>

// Checks the options before the board is opened, so a bad value ends with 2 and no terminal; a
// terminal that cannot be opened ends with 1. The machine is declared before the board and the
// board before the loader: locals are destroyed in reverse, and the board's handlers use the
// machine while the loader uses the board.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("boardsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated control board on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption protocolOption(
        QStringLiteral("protocol"), QStringLiteral("Framing: gpp (default), t, te or sync."),
        QStringLiteral("name"), QStringLiteral("gpp"));
    const QCommandLineOption echoOption(QStringLiteral("echo"),
                                        QStringLiteral("Echo every received byte (half-duplex adapter)."));
    const QCommandLineOption paceOption(QStringLiteral("pace"),
                                        QStringLiteral("Send at the line rate (19200 baud, 8N2)."));
    const QCommandLineOption noLedOption(QStringLiteral("no-led"),
                                         QStringLiteral("Do not answer the LED test."));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Print every request on the error output."));
    const QCommandLineOption scriptOption(
        QStringLiteral("script"),
        QStringLiteral("Machine script to run as the panel polls (credit, select, steps, ...)."),
        QStringLiteral("file"));
    const QCommandLineOption priceVersionOption(
        QStringLiteral("price-version"), QStringLiteral("Price-table version the status answer reports (0-255)."),
        QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption delayOption(QStringLiteral("answer-delay"),
                                         QStringLiteral("Milliseconds between a request and its answer."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption olderOption(QStringLiteral("older-firmware"),
                                         QStringLiteral("Answer as older firmware: whole but shorter answers."));
    const QCommandLineOption flashModeOption(
        QStringLiteral("flash-mode"),
        QStringLiteral("Run the flash loader, entered with this 8-byte request (16 hex digits, the value "
                       "of board/flashModeRequest in the launcher's LaunchGuardian.ini)."),
        QStringLiteral("hex"));
    parser.addOptions({protocolOption, echoOption, paceOption, noLedOption, verboseOption, scriptOption,
                       priceVersionOption, delayOption, olderOption, flashModeOption});
    // Ends the program itself on --help or an unknown option, so the code below sees parsed
    // options only.
    parser.process(app);

    BoardProtocol protocol = BoardProtocol::GPP;
    // Lower-cased, so TE and te choose the same framing.
    const QString name = parser.value(protocolOption).toLower();
    if (name == QLatin1String("t"))
        protocol = BoardProtocol::T;
    else if (name == QLatin1String("te"))
        protocol = BoardProtocol::TE;
    else if (name == QLatin1String("sync"))
        protocol = BoardProtocol::Sync;
    else if (name != QLatin1String("gpp")) {
        std::fprintf(stderr, "boardsim: unknown protocol '%s' (gpp, t, te, sync)\n",
                     qPrintable(name));
        return 2;
    }

    // The vending machine behind the board answers the panel's dialogue.
    SimMachine machine;
    // toInt() gives 0 for text that is no number, and 0 is in range here, so ok has to be tested
    // as well.
    bool ok = false;
    const int priceVersion = parser.value(priceVersionOption).toInt(&ok);
    if (!ok || priceVersion < 0 || priceVersion > 255) {
        std::fprintf(stderr, "boardsim: --price-version needs 0..255\n");
        return 2;
    }
    machine.priceVersion = priceVersion;
    const int answerDelay = parser.value(delayOption).toInt(&ok);
    // ok is set anew by each toInt() call, so one flag serves both numbers.
    if (!ok || answerDelay < 0 || answerDelay > 60000) {
        std::fprintf(stderr, "boardsim: --answer-delay needs 0..60000 ms\n");
        return 2;
    }
    machine.olderFirmware = parser.isSet(olderOption);
    QByteArray flashMode;
    if (parser.isSet(flashModeOption)) {
        const QString hex = parser.value(flashModeOption).trimmed();
        // fromHex() skips characters that are not hex digits, so a typing slip would give a
        // shorter request; the pattern insists on 16 digits, which make 8 bytes.
        if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{16}$")).match(hex).hasMatch()) {
            std::fprintf(stderr, "boardsim: --flash-mode needs 16 hex digits\n");
            return 2;
        }
        flashMode = QByteArray::fromHex(hex.toLatin1());
    }
    if (parser.isSet(scriptOption)) {
        QFile file(parser.value(scriptOption));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "boardsim: cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        QString error;
        // Reads at most 1 MiB. The lines are checked as a whole and then run up to the first wait,
        // before the board opens; the script comes after the options above, so its priceversion
        // line wins over --price-version.
        if (!machine.loadScript(QString::fromUtf8(file.read(1 << 20)), &error)) {
            std::fprintf(stderr, "boardsim: %s: %s\n", qPrintable(file.fileName()), qPrintable(error));
            return 2;
        }
    }

    BoardSim board;
    // The request handlers go in before the terminal exists, so a panel cannot reach a board
    // without its machine.
    machine.install(board.machine());
    if (!board.start()) {
        std::fprintf(stderr, "boardsim: %s\n", qPrintable(board.port().errorString()));
        return 1;
    }
    board.setProtocol(protocol);
    board.setEcho(parser.isSet(echoOption));
    board.setPacing(parser.isSet(paceOption));
    board.setReplyDelay(answerDelay);
    board.machine().setLedTestEnabled(!parser.isSet(noLedOption));
    // The loader answers the firmware probe as board 0123B and takes a firmware run once the
    // flash-mode request has come.
    // Goes before the board (it takes the board's line handler back when it goes).
    std::unique_ptr<BoardLoader> loader;
    // With --flash-mode absent the byte array is empty and no loader is made.
    if (!flashMode.isEmpty()) {
        loader = std::make_unique<BoardLoader>(&board);
        loader->setFlashModeRequest(flashMode);
    }
    // Requests go to the error output, which leaves the terminal's path alone on the standard
    // output.
    if (parser.isSet(verboseOption)) {
        QObject::connect(&board, &BoardSim::requestReceived, [](const BoardRequest &r) {
            std::fprintf(stderr, "request %s\n", r.frame.toHex(' ').constData());
        });
    }

    // Printed last, once the options are applied, so whoever reads the path can open it at once.
    // The flush matters when the output is a pipe: it is buffered there, and the reader would wait
    // while exec() runs.
    std::printf("%s\n", qPrintable(board.portPath()));
    std::fflush(stdout);
    return app.exec();
}
