// panelsim: the front end on a desktop or headless, with every fixed location under a
// sandbox folder and every external command recorded instead of run.
//   panelsim [--root DIR] [--shots DIR]
// With a display it opens the panel window; without one it runs offscreen, writes a PNG of
// the screen it shows and ends.
#include "fakecommandrunner.h"
#include "fakemediaplayer.h"
#include "fakeserialportprovider.h"
#include "locations.h"
#include "mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("panelsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The panel front end in a sandbox folder."));
    parser.addHelpOption();
    const QCommandLineOption rootOption(QStringLiteral("root"),
        QStringLiteral("Sandbox folder (default: a new temporary folder)."), QStringLiteral("dir"));
    const QCommandLineOption shotsOption(QStringLiteral("shots"),
        QStringLiteral("Where headless runs write their PNGs (default: panelsim-shots)."),
        QStringLiteral("dir"), QStringLiteral("panelsim-shots"));
    parser.addOption(rootOption);
    parser.addOption(shotsOption);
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
    out << "sandbox: " << Locations::root() << Qt::endl;

    FakeCommandRunner runner;
    CommandRunner::setInstance(&runner);
    FakeSerialPortProvider ports;
    SerialPortProvider::setInstance(&ports);

    const bool headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (headless)
        FakeMediaPlayer::install();

    int result = 0;
    {
        MainWindow window;
        if (headless) {
            const QString shots = QDir(parser.value(shotsOption)).absolutePath();
            QDir().mkpath(shots);
            const QString file = shots + QStringLiteral("/01-start-screen.png");
            if (window.grab().save(file)) {
                out << "screen: " << file << Qt::endl;
            } else {
                out << "cannot write " << file << Qt::endl;
                result = 1;
            }
        } else {
            result = app.exec();
        }
    }
    for (const QString &line : runner.lines())
        out << "command (not run): " << line << Qt::endl;
    CommandRunner::setInstance(nullptr);
    SerialPortProvider::setInstance(nullptr);
    return result;
}
