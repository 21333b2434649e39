#pragma once

#include "boardsim.h"
#include "frontendglobals.h"
#include "locations.h"
#include "manutenzioneform.h"
#include "manutenzioneformui.h"
#include "serialzelvo.h"
#include "simmachine.h"
#include "testenvironment.h"
#include "testfiles.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTextCodec>
#include <QtTest>

// The maintenance form against the simulated board on a pseudo-terminal, through the real
// link: the board is in its maintenance menu (mode 1) and enables the functions given.
class MaintenanceRig
{
public:
    static constexpr int kWait = 10000;

    explicit MaintenanceRig(const QString &functions = QStringLiteral("1-41,120"))
    {
        machine.install(board.machine());
        machine.mode = 1;
        QString error;
        scripted = machine.execute(QStringLiteral("functions ") + functions, &error);
        link.setTpProt(3);
        opened = board.start() && link.openSerialeAt(board.portPath(), 3);
        sZelvo = &link;
        // The style rows the main window stores at start-up, from the built-in text styles.
        fontMan = QStringLiteral("354;Courier New,30,1;-16777216;MiddleLeft;1");
        fontSet = QStringLiteral("356;Source Sans Pro,15,0;-16777215;MiddleLeft;27");
        fontGrpNS = QStringLiteral("2850;;-16777216;;0");
        fontGrpSEL = QStringLiteral("2849;;-65536;;0");
    }
    ~MaintenanceRig()
    {
        delete form.data();
        sZelvo = nullptr;
        isSetMan = false;
    }
    bool ready() const { return scripted && opened; }

    // Opens the form as the main window does, and waits for its first page.
    bool open()
    {
        form = new ManutenzioneForm(nullptr);
        form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        form->show();
        form->raise();
        const bool polled =
            QTest::qWaitFor([this] { return machine.requestLog().count(QStringLiteral("0A04")) >= 1; }, kWait);
        if (!polled)
            qWarning() << "board requests:" << machine.requestLog() << "form alive:" << !form.isNull();
        return polled;
    }
    // Waits for n more display polls: the board's state has reached the form.
    bool polls(int n = 2)
    {
        const int target = machine.requestLog().count(QStringLiteral("0A04")) + n;
        return QTest::qWaitFor([&] { return machine.requestLog().count(QStringLiteral("0A04")) >= target; }, kWait);
    }

    Ui_ManutenzioneForm &ui() { return *form->ui; }
    QPushButton *button(const QString &name) { return form->findChild<QPushButton *>(name); }
    // Names of the function buttons on screen, in their grid order.
    QStringList shownFunctions()
    {
        QStringList names;
        QList<QPushButton *> shown;
        for (int n = 1; n <= 120; ++n)
            if (ui().functions[n]->isVisibleTo(form))
                shown << ui().functions[n];
        std::sort(shown.begin(), shown.end(), [](QPushButton *a, QPushButton *b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        for (QPushButton *b : shown)
            names << b->objectName();
        return names;
    }
    bool shoot(const QString &name)
    {
        return form->grab().save(TestEnvironment::artifactPath(name));
    }

    // Theme files under the sandbox.
    static QString config(const QString &name) { return Locations::path(QStringLiteral("/home/pc/ZELVO/QMZ/Config/") + name); }
    static QString image(const QString &name) { return Locations::path(QStringLiteral("/home/pc/ZELVO/QMZ/Image/") + name); }
    static void writeUtf16(const QString &path, const QStringList &lines, const QString &eol = QStringLiteral("\r\n"))
    {
        QByteArray bytes("\xff\xfe", 2);
        bytes += QTextCodec::codecForName("UTF-16LE")->fromUnicode(lines.join(eol) + eol);
        TestFiles::write(path, bytes);
    }
    // The built-in Config.ini with further lines (index -> text).
    static void writeConfig(const QMap<int, QString> &extra)
    {
        TestFiles::writeBuiltInConfig(config(QStringLiteral("Config.ini")), extra);
    }
    static void writePicture(const QString &name, const QColor &colour, const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        QDir().mkpath(QFileInfo(image(name)).absolutePath());
        QVERIFY(picture.save(image(name)));
    }

    SimMachine machine;
    BoardSim board;
    SerialZelvo link;
    bool scripted = false;
    bool opened = false;
    QPointer<ManutenzioneForm> form;
};
