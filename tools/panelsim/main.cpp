// panelsim: the panel against the simulated control board, in one process and a sandbox
// folder. For now it starts the board, prints its port path and, with --once or without a
// display, runs a short scripted exchange over the front end's serial link and exits.
#include "boardsim.h"
#include "fakecommandrunner.h"
#include "locations.h"
#include "serialzelvo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !haveDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("panelsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Panel simulator."));
    parser.addHelpOption();
    const QCommandLineOption onceOption(QStringLiteral("once"),
                                        QStringLiteral("Run the scripted exchange and exit."));
    parser.addOption(onceOption);
    parser.process(app);

    // Everything the panel owns lives in a sandbox; no command reaches the machine.
    QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/panelsim-XXXXXX"));
    if (!sandbox.isValid()) {
        std::fprintf(stderr, "panelsim: cannot create a sandbox folder\n");
        return 1;
    }
    Locations::setRoot(sandbox.path());
    QDir().mkpath(Locations::logDir());
    FakeCommandRunner runner;
    CommandRunner::setInstance(&runner);

    BoardSim board;
    if (!board.start()) {
        std::fprintf(stderr, "panelsim: %s\n", qPrintable(board.port().errorString()));
        return 1;
    }
    std::printf("%s\n", qPrintable(board.portPath()));
    std::fflush(stdout);

    const bool scripted = parser.isSet(onceOption)
                          || QGuiApplication::platformName() == QLatin1String("offscreen");
    if (!scripted)
        return app.exec();

    // Scripted run: the front end's link probes the board for its identity.
    SerialZelvo link;
    link.setTpProt(3);
    int status = 1;
    QObject::connect(&link, &SerialZelvo::sendData, &app, [&](const QString &text) {
        std::printf("board: %s\n", qPrintable(text));
        if (text != QLatin1String("NEW")) {
            status = (text == QLatin1String("ERR")) ? 1 : 0;
            app.quit();
        }
    });
    if (!link.openSerialeAt(board.portPath(), 3)) {
        std::fprintf(stderr, "panelsim: cannot open %s\n", qPrintable(board.portPath()));
        return 1;
    }
    link.sendPkt(link.cmd08, 0);
    QTimer::singleShot(10000, &app, [&] { app.quit(); });
    app.exec();
    link.close();
    CommandRunner::setInstance(nullptr);
    return status;
}
