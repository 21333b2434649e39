#include "devsandbox.h"
#include "frontendglobals.h"
#include "mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <memory>
#include <new>

int main(int argc, char *argv[])
{
    try {
        QApplication a(argc, argv);
        QCoreApplication::setApplicationVersion(QLatin1String(kApplicationVersion));
        // Development runs only: the launcher passes on its sandbox folder.
        if (!DevSandbox::enterFromArguments(QCoreApplication::arguments()))
            return 2;
        fwMaster = QString();
        isSetMan = false;
        MainWindow w;
        w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        w.showFullScreen();
        return a.exec();
    } catch (const std::bad_alloc &) {
        // The launcher starts the front end again.
        qDebug() << "Errore main";
        return 0;
    }
}
