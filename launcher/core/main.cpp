#include "usbform.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LaunchGuardian"));
    QCommandLineParser parser;
    parser.addVersionOption();
    parser.process(a);
    USBForm w;
    w.showFullScreen();
    return a.exec();
}
