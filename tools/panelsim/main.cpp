// panelsim: the front end against the simulated control board, in one process.
//   panelsim [--root DIR] [--shots DIR] [--once] [--seconds N] [--standby]
// Every fixed location lives under a sandbox folder and every external command is recorded
// instead of run. The first output line is the board's port. With a display the panel window
// opens; without one (or with --once) it runs offscreen for a while, writes a PNG of the
// screen it shows and ends.
#include "advertdemo.h"
#include "boardsim.h"
#include "fakecommandrunner.h"
#include "fakemediaplayer.h"
#include "fakeserialportprovider.h"
#include "locations.h"
#include "mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <memory>

int main(int argc, char *argv[])
{
    bool once = false;
    for (int i = 1; i < argc; ++i)
        once = once || QByteArray(argv[i]) == "--once";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && (once || (qEnvironmentVariableIsEmpty("DISPLAY")
                     && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("panelsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The panel front end against a simulated board."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"),
        QStringLiteral("Sandbox folder (default: a new temporary folder)."), QStringLiteral("dir"));
    const QCommandLineOption shotsOption(QStringLiteral("shots"),
        QStringLiteral("Where headless runs write their PNGs (default: panelsim-shots)."),
        QStringLiteral("dir"), QStringLiteral("panelsim-shots"));
    const QCommandLineOption onceOption(QStringLiteral("once"),
        QStringLiteral("Run headless, write the screens and exit."));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
        QStringLiteral("How long a headless run lets the panel work (default 4)."),
        QStringLiteral("n"), QStringLiteral("4"));
    parser.addOption(rootOption);
    parser.addOption(shotsOption);
    parser.addOption(onceOption);
    parser.addOption(secondsOption);
    const QCommandLineOption standbyOption(QStringLiteral("standby"),
        QStringLiteral("Give the sandbox an advert schedule and, once the pages exist, leave "
                       "the panel idle on its standby slideshow."));
    parser.addOption(standbyOption);
    parser.process(app);

    QTextStream out(stdout);
    std::unique_ptr<QTemporaryDir> temporaryRoot;
    QString root = parser.value(rootOption);
    if (root.isEmpty()) {
        temporaryRoot = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/panelsim-XXXXXX"));
        root = temporaryRoot->path();
    }
    Locations::setRoot(QDir(root).absolutePath());
    QDir().mkpath(Locations::zelvo());

    FakeCommandRunner runner;
    CommandRunner::setInstance(&runner);

    BoardSim board;
    if (!board.start()) {
        out << "panelsim: cannot start the board simulator: " << board.port().errorString() << Qt::endl;
        return 1;
    }
    out << board.portPath() << Qt::endl;
    out << "sandbox: " << Locations::root() << Qt::endl;

    // The board's adapter is the only serial port the panel sees.
    FakeSerialPortProvider ports;
    ports.setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
    SerialPortProvider::setInstance(&ports);

    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (headless)
        FakeMediaPlayer::install();

    const bool standby = parser.isSet(standbyOption);
    if (standby) {
        QString error;
        if (!AdvertDemo::install(&error)) {
            out << "panelsim: " << error << Qt::endl;
            return 1;
        }
    }

    int result = 0;
    {
        MainWindow window;
        // The idle panel: what the inactivity time-out does when an advert program applies.
        QTimer idle;
        if (standby) {
            QObject::connect(&idle, &QTimer::timeout, &window, [&window, &idle] {
                if (window.pagesBuilt && !window.standbyActive && window.standbyAllowed()) {
                    idle.stop();
                    window.startStandby();
                }
            });
            idle.start(1000);
        }
        if (headless) {
            QEventLoop loop;
            QTimer::singleShot(parser.value(secondsOption).toInt() * 1000, &loop, &QEventLoop::quit);
            loop.exec();
            const QString shots = QDir(parser.value(shotsOption)).absolutePath();
            QDir().mkpath(shots);
            const QString file = shots + QStringLiteral("/01-start-screen.png");
            if (window.grab().save(file)) {
                out << "screen: " << file << Qt::endl;
            } else {
                out << "cannot write " << file << Qt::endl;
                result = 1;
            }
            if (standby && !window.standbyActive) {
                out << "standby: not reached (the pages are not built: no start-up answer from "
                       "the board yet)" << Qt::endl;
            } else if (standby) {
                // two pictures of the slideshow, one timer period apart
                for (int n = 2; n <= 3; ++n) {
                    const QString shot = shots + QStringLiteral("/%1-standby.png").arg(n, 2, 10, QLatin1Char('0'));
                    out << (window.grab().save(shot) ? "screen: " : "cannot write ") << shot << Qt::endl;
                    if (n == 2) {
                        QEventLoop wait;
                        QTimer::singleShot(window.timerChangeStandby->interval() + 200, &wait,
                                           &QEventLoop::quit);
                        wait.exec();
                    }
                }
            }
        } else {
            window.show();
            result = app.exec();
        }
    }
    for (const QString &line : runner.lines())
        out << "command (not run): " << line << Qt::endl;
    CommandRunner::setInstance(nullptr);
    SerialPortProvider::setInstance(nullptr);
    return result;
}
