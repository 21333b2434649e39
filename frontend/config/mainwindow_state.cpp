// Start values of the front end's state and the path table of the configuration readers.
#include "mainwindow.h"

#include "configlog.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSerialPortInfo>

void MainWindow::setCostanti()
{
    qCDebug(lcConfig) << "setCostanti";

    startup.reset();
    config.reset();
    advert.reset();
    link.reset();
    board.reset();
    logs.reset();
    pages.reset();
    sale.reset();
    popups.reset();
    touch.reset();
    pay.reset();
    phone.reset(); // the transports, once made, stay for the whole run

    // Hidden notice label, scaled like the pages (products in single precision, truncated).
    noticeLabel = new QLabel(this);
    noticeLabel->setObjectName(QStringLiteral("noticeLabel"));
    noticeLabel->setGeometry(int(100.0f * ratio), int(100.0f * ratioY), int(600.0f * ratio),
                             int(800.0f * ratioY));
    QFont noticeFont = noticeLabel->font();
    noticeFont.setPointSize(16);
    noticeFont.setFamily(QStringLiteral("Arial"));
    noticeLabel->setFont(noticeFont);
    noticeLabel->setWordWrap(true);
    noticeLabel->hide();
}

void MainWindow::releaseState()
{
    config.release();
    advert.release(); // the schedule records belong to the advert code
    link.release();
    board.release();
    logs.release();
    pages.release(); // the items are children of the page containers
    sale.release();
}
