/*
 * Starts the Qt application, reads the command line, enters the sandbox folder if one was given,
 * and then shows the frameless main window until the event loop ends.
 */
#include "devsandbox.h"
#include "usbform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <exception>

int main(int argc, char *argv[])
{
    try {
        QApplication a(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("LaunchGuardian"));
        QCoreApplication::setApplicationVersion(QStringLiteral("0.1.3.1"));
        QCommandLineParser parser;
        parser.addVersionOption();
        // Development runs only (panel simulator); production passes nothing.
        const QCommandLineOption rootOption(DevSandbox::optionName(),
                                            QStringLiteral("Sandbox folder for a development run."),
                                            QStringLiteral("dir"));
        parser.addOption(rootOption);
        // Answers --version and rejects unknown options by ending the process here, so the name
        // and version must be set before it.
        parser.process(a);
        // Comes before USBForm is built, so that its constructor already runs inside the sandbox.
        // Without the option, enter() is not called.
        if (parser.isSet(rootOption) && !DevSandbox::enter(parser.value(rootOption))) {
            qWarning().noquote() << "LaunchGuardian: no sandbox folder" << parser.value(rootOption);
            return 2;
        }
        USBForm w;
        w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        w.show();
        return a.exec();
    } catch (...) {
        qDebug() << "main error";
        return 0;
    }
}
