#include "devsandbox.h"
#include "frontendglobals.h"
#include "mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsView>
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
        // A development run without a display (the panel simulator's launcher runs): the view
        // takes the panel's 1080x1920, not Qt's 800x600 offscreen screen, so the pages hold
        // their pictures as the panel shows them.
        if (DevSandbox::active() && QGuiApplication::platformName() == QLatin1String("offscreen")) {
            w.screenView->setWindowState(w.screenView->windowState() & ~Qt::WindowFullScreen);
            w.screenView->setGeometry(QRect(QPoint(0, 0), w.size()));
        }
        return a.exec();
    } catch (const std::bad_alloc &) {
        // The launcher starts the front end again.
        qDebug() << "Errore main";
        return 0;
    }
}
