// panelsim: the front end against the simulated control board, in one process.
//   panelsim [--root DIR] [--shots DIR] [--once] [--seconds N] [--pace] [--script FILE] [--standby]
//            [--pay] [--touch FILE] [--phone NAME] [--sale] [--direct] [--commands]
// Every fixed location lives under a sandbox folder and every external command is recorded
// instead of run (--commands prints them at the end). The first output line is the board's port. With a display the panel window
// opens; without one (or with --once) it runs offscreen until the home page is up (or N
// seconds have passed), writes a PNG of each screen it passed and ends; with --standby it
// then waits for the standby slideshow and takes two pictures of it; with --pay it runs a QR
// sale against the payment service of tools/paysim and takes a picture of each popup. With --phone the panel
// finds a simulated Bluetooth adapter and its phone link listens on the local socket NAME
// (and NAME-le for Low Energy), where tools/phonesim connects; a headless run then gives the
// phone --seconds to act and takes a picture of the result. --sale runs one whole sale headless
// against the paced board with the fixture live theme (credit 2.50, family 1, its first drink
// with sugar, five dispensing steps, "take your cup", home), writes a PNG of every screen it
// passes and prints the requests 37 and 21 it sent.
// With --direct the sandbox gets a Config.ini that makes the direct-selection page 59 the home page.
// A board script that says "mode 1" (board-maintenance.txt) takes the board into its maintenance
// menu: the panel opens the maintenance form, and a headless run writes 04-maintenance.png.
#include "advertdemo.h"
#include "boardsim.h"
#include "configlines.h"
#include "directconfig.h"
#include "eventwait.h"
#include "examplekey.h"
#include "fakecommandrunner.h"
#include "fakemediaplayer.h"
#include "launcherrun.h"
#include "maintenancewatch.h"
#include "fakeserialportprovider.h"
#include "headlessscreen.h"
#include "localphoneserver.h"
#include "locations.h"
#include "mainwindow.h"
#include "livetheme.h"
#include "salewatch.h"
#include "panelshot.h"
#include "paydemo.h"
#include "phonewatch.h"
#include "pricetexts.h"
#include "picturecache.h"
#include "remoterun.h"
#include "programmingmenu.h"
#include "screenview.h"
#include "watermodule.h"
#include "simmachine.h"
#include "touchscript.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QGraphicsView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <memory>

int main(int argc, char *argv[])
{
    bool once = false;
    for (int i = 1; i < argc; ++i)
        once = once || QByteArray(argv[i]) == "--once" || QByteArray(argv[i]) == "--sale";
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
        QStringLiteral("Where headless runs write their PNGs (default: panelsim-shots in the temporary folder)."),
        QStringLiteral("dir"), QDir::tempPath() + QStringLiteral("/panelsim-shots"));
    const QCommandLineOption onceOption(QStringLiteral("once"),
        QStringLiteral("Run headless, write the screens and exit."));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
        QStringLiteral("How long a headless run lets the panel work (default 4)."),
        QStringLiteral("n"), QStringLiteral("4"));
    const QCommandLineOption paceOption(QStringLiteral("pace"),
        QStringLiteral("The board sends at the line rate (19200 baud, 8N2)."));
    const QCommandLineOption scriptOption(QStringLiteral("script"),
        QStringLiteral("Machine script for the simulated board (credit, select, steps, ...)."),
        QStringLiteral("file"));
    parser.addOption(paceOption);
    parser.addOption(scriptOption);
    parser.addOption(rootOption);
    parser.addOption(shotsOption);
    parser.addOption(onceOption);
    parser.addOption(secondsOption);
    const QCommandLineOption standbyOption(QStringLiteral("standby"),
        QStringLiteral("Give the sandbox an advert schedule and, once the pages exist, leave "
                       "the panel idle on its standby slideshow."));
    parser.addOption(standbyOption);
    const QCommandLineOption payOption(QStringLiteral("pay"),
        QStringLiteral("QR payment on, against a payment service of our own on 127.0.0.1; once "
                       "the home page is up a customer pays a drink by QR code."));
    parser.addOption(payOption);
    const QCommandLineOption phoneOption(QStringLiteral("phone"),
        QStringLiteral("Phone link on the local socket <name> for tools/phonesim."),
        QStringLiteral("name"));
    parser.addOption(phoneOption);
    const QCommandLineOption touchOption(QStringLiteral("touch"),
        QStringLiteral("Touch script played once the home page is up (press, tap, waittext, wait, waitpage, shot, "
                       "setkey, ...: taps and pictures reach what the panel shows on top, a technician form too)."),
        QStringLiteral("file"));
    parser.addOption(touchOption);
    const QCommandLineOption saleOption(QStringLiteral("sale"),
        QStringLiteral("Run one whole sale headless against the paced board (live theme, credit 2.50, "
                       "a drink with sugar) and write a PNG of every screen it passes."));
    parser.addOption(saleOption);
    const QCommandLineOption launcherOption(QStringLiteral("launcher"),
        QStringLiteral("Run the real launcher in the sandbox: it tests the board's LED, starts the "
                       "real front end and restarts it when it is killed."));
    parser.addOption(launcherOption);
    const QCommandLineOption keyOption(QStringLiteral("key"),
        QStringLiteral("With --launcher: once the panel runs, put this technician's key folder in; "
                       "the launcher opens its update form (JQV7104) and its screen is drawn."),
        QStringLiteral("dir"));
    parser.addOption(keyOption);
    const QCommandLineOption makeKeyOption(QStringLiteral("make-key"),
        QStringLiteral("Write a technician's key for the JQV7104 panel into <dir> (a theme archive, a program, "
                       "an update package, a video, a Bluetooth name) and exit; --launcher --key <dir> then offers them."),
        QStringLiteral("dir"));
    parser.addOption(makeKeyOption);
    const QCommandLineOption formCodeOption(QStringLiteral("form-code"),
        QStringLiteral("With --key: the application code the identity file names (JQV7104, JQV7102, "
                       "JQV7105, JQV7108, JQV7114, JQV7113 on machine type 5); the launcher opens that code's update form."),
        QStringLiteral("code"), QStringLiteral("JQV7104"));
    parser.addOption(formCodeOption);
    const QCommandLineOption remoteOption(QStringLiteral("remote"),
        QStringLiteral("A launcher run with a management server on 127.0.0.1 (ftp: pyftpdlib; sftp: sshd, as root) with "
                       "orders of its own (install a theme, read the parameters, send the logs); the run follows the "
                       "launcher's sessions and prints what each order did. --seconds bounds the sessions (default 240)."),
        QStringLiteral("ftp|sftp"));
    parser.addOption(remoteOption);
    const QCommandLineOption ordersOption(QStringLiteral("orders"),
        QStringLiteral("With --remote: the order file the server holds for the machine (its common.ini) in place of "
                       "the simulator's own; a relative path is taken from the current folder. The server's folder "
                       "also holds Thema.vzk, a good theme archive; any other name is missing there."),
        QStringLiteral("file"));
    parser.addOption(ordersOption);
    const QCommandLineOption directOption(QStringLiteral("direct"),
                                          QStringLiteral("Start with the direct-selection page as the home page."));
    parser.addOption(directOption);
    const QCommandLineOption configLineOption(QStringLiteral("config-line"),
        QStringLiteral("Set line N (from 0) of the sandbox's Config.ini, after --direct; repeatable "
                       "(14=True: credit popup, 22=True: payment choice, 12=True: direct selection)."),
        QStringLiteral("N=value"));
    parser.addOption(configLineOption);
    const QCommandLineOption screenOption(QStringLiteral("screen"),
        QStringLiteral("The machine's screen size (800x480, 1024x600, 1024x768, 1280x800; default 1080x1920): "
                       "headless, the view takes that size and every picture (the customer pages, the technician forms, "
                       "a --launcher run's forms) gets a second one, <name>-WxH.png, of what that screen shows."),
        QStringLiteral("WxH"));
    parser.addOption(screenOption);
    const QCommandLineOption commandsOption(QStringLiteral("commands"),
        QStringLiteral("At the end, print the commands the panel (with --launcher, the launcher and the front end) "
                       "would have run: the sandbox records them instead of running them."));
    parser.addOption(commandsOption);
    parser.process(app);
    QSize screen;
    if (parser.isSet(screenOption)) {
        static const QRegularExpression size(QStringLiteral("^(\\d{2,4})x(\\d{2,4})$"));
        const QRegularExpressionMatch m = size.match(parser.value(screenOption));
        if (!m.hasMatch()) {
            QTextStream(stderr) << "panelsim: --screen needs WxH, as 800x480" << Qt::endl;
            return 2;
        }
        screen = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        PanelShot::setScreen(screen);
    }

    if (parser.isSet(makeKeyOption)) {
        const QString folder = QDir(parser.value(makeKeyOption)).absolutePath();
        QString error;
        if (!ExampleKey::make(folder, QStringLiteral(PANELSIM_FRONTEND), &error)) {
            QTextStream(stdout) << "panelsim: " << error << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "key written: " << folder << Qt::endl;
        return 0;
    }

    const bool sale = parser.isSet(saleOption);
    QString touchText;
    if (sale) {
        QFile file(QStringLiteral(":/panelsim/touch-sale.txt"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            touchText = QString::fromUtf8(file.readAll());
    }
    if (parser.isSet(touchOption)) {
        QFile file(parser.value(touchOption));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream(stdout) << "panelsim: " << file.fileName() << ": " << file.errorString() << Qt::endl;
            return 2;
        }
        touchText = QString::fromUtf8(file.read(1 << 20));
    }

    QTextStream out(stdout);
    std::unique_ptr<QTemporaryDir> temporaryRoot;
    QString root = parser.value(rootOption);
    if (root.isEmpty()) {
        temporaryRoot = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/panelsim-XXXXXX"));
        root = temporaryRoot->path();
    }
    Locations::setRoot(QDir(root).absolutePath());
    QDir().mkpath(Locations::zelvo());
    if (parser.isSet(directOption)) {
        DirectConfig::Options direct;
        direct.confFlagSel = true;
        QString error;
        if (!DirectConfig::install(direct, &error)) {
            out << "panelsim: " << error << Qt::endl;
            return 1;
        }
    }

    if (parser.isSet(configLineOption)) {
        QString error;
        if (!ConfigLines::install(parser.values(configLineOption), &error)) {
            out << "panelsim: " << error << Qt::endl;
            return 2;
        }
    }

    if (parser.isSet(launcherOption) || parser.isSet(remoteOption)) {
        LauncherRun run;
        run.root = Locations::root();
        run.shots = QDir(parser.value(shotsOption)).absolutePath();
        run.launcherProgram = QStringLiteral(PANELSIM_LAUNCHER);
        run.frontEndProgram = QStringLiteral(PANELSIM_FRONTEND);
        run.headless = QGuiApplication::platformName() == QLatin1String("offscreen");
        if (parser.isSet(keyOption))
            run.keyFolder = QDir(parser.value(keyOption)).absolutePath();
        run.formCode = parser.value(formCodeOption).toUpper();
        run.sandboxKept = !temporaryRoot;
        run.printCommands = parser.isSet(commandsOption);
        // A technician's script for the update form (tap, select, waittext, pullkey, ...).
        run.touchText = touchText;
        std::unique_ptr<RemoteRun> remote;
        if (parser.isSet(remoteOption)) {
            RemoteRun::Transport transport;
            if (!RemoteRun::parseTransport(parser.value(remoteOption), &transport)) {
                out << "panelsim: --remote takes ftp or sftp" << Qt::endl;
                return 2;
            }
            // Remote management runs on the PC panels only.
            if (run.formCode != QLatin1String("JQV7104") && run.formCode != QLatin1String("JQV7113")) {
                out << "panelsim: --remote runs a PC panel (--form-code JQV7104 or JQV7113)" << Qt::endl;
                return 2;
            }
            remote = std::make_unique<RemoteRun>(transport, run.root);
            if (parser.isSet(ordersOption)) {
                QString error;
                if (!remote->loadOrders(parser.value(ordersOption), &error)) {
                    out << "panelsim: --orders: " << error << Qt::endl;
                    return 2;
                }
            }
            run.remote = remote.get();
        } else if (parser.isSet(ordersOption)) {
            out << "panelsim: --orders goes with --remote ftp|sftp" << Qt::endl;
            return 2;
        }
        if (parser.isSet(secondsOption)) {
            const int seconds = parser.value(secondsOption).toInt();
            run.seconds = qMax(run.seconds, seconds);
            // A remote run ends with its orders; the time bounds the sessions.
            if (remote)
                remote->seconds = seconds;
            else
                run.stayFor = seconds;
        }
        return run.exec(out);
    }

    FakeCommandRunner runner;
    CommandRunner::setInstance(&runner);

    // The vending machine behind the simulated board answers the whole dialogue.
    SimMachine machine;
    ProgrammingMenu programmingMenu(machine); // board script: progmenu on | off
    WaterModule waterModule(machine);         // board script: water param | counter | refuse | silent
    // A script that takes the board into its maintenance menu plays once the home page is up:
    // the panel opens a technician form only after its pages exist.
    QString maintenanceScript;
    if (parser.isSet(scriptOption)) {
        QFile file(parser.value(scriptOption));
        QString error;
        const QString script = file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.read(1 << 20))
                                                                                : QString();
        const bool toMenu = script.split(QLatin1Char('\n')).contains(QStringLiteral("mode 1"));
        // Checked now on a scratch machine (further board parts only check their lines).
        SimMachine scratch;
        scratch.extraCommand = [&machine](const QStringList &words, bool, QString *why) {
            return machine.extraCommand && machine.extraCommand(words, false, why);
        };
        if (toMenu && file.isOpen() && scratch.loadScript(script, &error)) {
            maintenanceScript = script;
        } else if (!file.isOpen() || !error.isEmpty() || !machine.loadScript(script, &error)) {
            out << "panelsim: " << file.fileName() << ": " << (error.isEmpty() ? file.errorString() : error)
                << Qt::endl;
            return 2;
        }
    }
    if (sale) {
        // The customer's money, and a drink made in five steps; the theme a machine carries.
        machine.setCredit(2.5);
        machine.dispenseSteps = 5;
        machine.setOptionFlags(1, 0x01);   // drink 1: sugar, no toppings or personalisation
        machine.setToppingFlags(1, 0);
        QString error;
        if (!LiveTheme::install(&error)) {
            out << "panelsim: " << error << Qt::endl;
            return 1;
        }
    }
    BoardSim board;
    machine.install(board.machine());
    programmingMenu.install(board.machine());
    waterModule.install(board.machine());
    board.setPacing(parser.isSet(paceOption) || sale);
    if (!board.start()) {
        out << "panelsim: cannot start the board simulator: " << board.port().errorString() << Qt::endl;
        return 1;
    }
    out << board.portPath() << Qt::endl;
    out << "sandbox: " << Locations::root() << (temporaryRoot ? " (removed at the end; --root DIR keeps one)" : "")
        << Qt::endl;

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

    const bool pay = parser.isSet(payOption);
    PayDemo payDemo;
    if (pay) {
        QString error;
        if (!payDemo.start(&error)) {
            out << "panelsim: " << error << Qt::endl;
            return 1;
        }
    }

    int result = 0;
    {
        QElapsedTimer sinceStart;
        sinceStart.start();
        MainWindow window;
        // Headless, the view and the technician forms' views take the panel's size (or the
        // machine screen's) before the pages are built, not Qt's 800x600 offscreen screen.
        HeadlessScreen headlessScreen(screen.isValid() ? screen : window.size());
        auto *view = dynamic_cast<ScreenView *>(window.screenView);
        const auto viewShown = [view] {
            return QStringLiteral("%1x%2, scale %3").arg(view->width()).arg(view->height()).arg(view->settledScale());
        };
        if (headless) {
            headlessScreen.place(view);
            headlessScreen.follow();
            out << "panel view: " << viewShown() << Qt::endl;
        }
        if (pay)
            payDemo.prepare(window);
        const bool phoneLink = parser.isSet(phoneOption);
        if (phoneLink) {
            // A simulated adapter, and the phone simulator's local sockets in place of the radio.
            runner.setOutput(QStringLiteral("hcitool dev"), "Devices:\n\thci0\t00:00:00:00:00:00\n");
            const QString name = parser.value(phoneOption);
            window.phone.makeTransports = [&window, &out, name] {
                auto *classic = new LocalPhoneServer(name, &window);
                auto *lowEnergy = new LocalPhoneServer(name + QStringLiteral("-le"), &window);
                const PhoneTransports made{classic, lowEnergy};
                window.wirePhoneTransports(made);
                out << "phone link: " << name << " (classic), " << name << "-le (Low Energy)" << Qt::endl;
                return made;
            };
        }
        const QString shotsFolder = QDir(parser.value(shotsOption)).absolutePath();
        TouchScript touch(window, shotsFolder, out);
        SaleWatch saleWatch(window, shotsFolder, out);
        if (parser.isSet(touchOption) || sale) {
            QString error;
            if (!touch.load(touchText, &error)) {
                out << "panelsim: " << parser.value(touchOption) << ": " << error << Qt::endl;
                return 2;
            }
        }
        // The idle panel: the inactivity time-out fires early (as soon as an advert program
        // applies on the home page) and takes the panel into its standby slideshow. Headless
        // runs start it once the home page has been shot.
        QTimer idle;
        if (standby) {
            QObject::connect(&idle, &QTimer::timeout, &window, [&window, &idle] {
                if (window.advert.standbyActive) {
                    idle.stop();
                } else if (window.pages.pagesBuilt && window.pages.currentPage == window.pages.homePage
                           && window.standbyAllowed()) {
                    window.timerHome();
                }
            });
            if (!headless)
                idle.start(1000);
        }
        if (headless) {
            const QString shots = QDir(parser.value(shotsOption)).absolutePath();
            QDir().mkpath(shots);
            auto shoot = [&](const QString &name) {
                const QString file = shots + QLatin1Char('/') + name;
                if (PanelShot::save(window, &window, file)) {
                    out << "screen: " << file << Qt::endl;
                } else {
                    out << "cannot write " << file << Qt::endl;
                    result = 1;
                }
            };
            shoot(QStringLiteral("01-start-screen.png"));

            // Run until the pages are up and the home page is shown, or the time is over.
            QEventLoop loop;
            QTimer deadline;
            deadline.setSingleShot(true);
            QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
            deadline.start(parser.value(secondsOption).toInt() * 1000);
            QTimer watch;
            qint64 homeAfter = -1;
            bool chainShot = false;
            QObject::connect(&watch, &QTimer::timeout, [&]() {
                // The start screen with the board's firmware lines, just before the pages.
                if (!chainShot && window.timerCloseInit->isActive()) {
                    chainShot = true;
                    shoot(QStringLiteral("02-start-screen-board.png"));
                }
                if (window.startup.initDone && homeAfter < 0) {
                    homeAfter = sinceStart.elapsed();
                    loop.quit();
                }
            });
            watch.start(5);
            loop.exec();
            if (homeAfter >= 0) {
                // Let the home page draw itself and the poll bring the display lines and the
                // price decimals (no price is drawn before the board has told them).
                waitFor([&window] { return window.board.decimalsReported; }, 5000);
                QEventLoop settle;
                QTimer::singleShot(300, &settle, &QEventLoop::quit);
                settle.exec();
                shoot(QStringLiteral("03-home-page.png"));
                if (window.pages.currentPage == 59)
                    out << "page 59 prices: " << PriceTexts::page59(window).join(QLatin1Char(' ')) << Qt::endl;
                out << "home page after " << homeAfter << " ms"
                    << (board.pacing() ? " (board paced at 19200 baud)" : "") << Qt::endl;
                out << "start-up chain on the wire: " << machine.chainWireMilliseconds()
                    << " ms at 19200 baud, 8N2" << Qt::endl;
                out << "panel view after start: " << viewShown() << ", page pictures at scale "
                    << (window.pagePictures ? window.pagePictures->shownScale() : 0.0) << Qt::endl;
            } else {
                shoot(QStringLiteral("03-no-board-answer.png"));
                out << "the home page did not come up" << Qt::endl;
                result = 1;
            }
            // A board script that enters the maintenance menu: a picture of the maintenance form.
            if (!maintenanceScript.isEmpty() && homeAfter >= 0 && machine.loadScript(maintenanceScript)
                && !MaintenanceWatch::shoot(window, machine, shots + QStringLiteral("/04-maintenance.png"),
                                            parser.value(secondsOption).toInt() * 1000, out))
                result = 1;
            if (pay && homeAfter >= 0 && !payDemo.run(window, machine, shoot, out))
                result = 1;
            if (phoneLink && homeAfter >= 0) {
                // The phone link comes up 5 s after the board reported the machine's name.
                out << "phone: " << parser.value(secondsOption) << " s for tools/phonesim" << Qt::endl;
                PhoneWatch phoneWatch(window, out, shoot);
                phoneWatch.start();
                QEventLoop wait;
                QTimer::singleShot(parser.value(secondsOption).toInt() * 1000, &wait, &QEventLoop::quit);
                wait.exec();
                phoneWatch.stop();
                phoneWatch.reportPicture();
                shoot(QStringLiteral("04-phone.png"));
                if (phoneWatch.pointerCovered())
                    result = 1;
            }
            if ((parser.isSet(touchOption) || sale) && homeAfter >= 0) {
                QEventLoop played;
                QObject::connect(&touch, &TouchScript::finished, &played, &QEventLoop::quit);
                if (sale)
                    saleWatch.start();
                touch.start();
                played.exec();
                saleWatch.stop();
                if (touch.failed())
                    result = 1;
            }
            if (sale) {
                out << "sale: pages " << saleWatch.pages() << ", " << saleWatch.shots() << " screens, "
                    << machine.salesCompleted() << " sale(s) completed" << Qt::endl;
                // The selection's requests as the board received them (payload bytes, hex).
                for (const QString &request : machine.requestLog())
                    if (request.startsWith(QLatin1String("0A11")) || request.startsWith(QLatin1String("0B01")))
                        out << "request " << (request.startsWith(QLatin1String("0A11")) ? "37: " : "21: ")
                            << request << Qt::endl;
                if (machine.salesCompleted() != 1)
                    result = 1;
            }
            if (standby && homeAfter >= 0 && !window.advert.standbyActive) {
                // The idle panel enters its slideshow within a few turns of the idle timer.
                idle.start(200);
                QEventLoop wait;
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
                    if (window.advert.standbyActive)
                        wait.quit();
                });
                poll.start(20);
                QTimer::singleShot(5000, &wait, &QEventLoop::quit);
                wait.exec();
            }
            if (standby && !window.advert.standbyActive) {
                out << "standby: not reached (the pages are not built: no start-up answer from "
                       "the board yet)" << Qt::endl;
            } else if (standby) {
                // two pictures of the slideshow, one timer period apart
                for (int n = 4; n <= 5; ++n) {
                    const QString shot = shots + QStringLiteral("/%1-standby.png").arg(n, 2, 10, QLatin1Char('0'));
                    out << (PanelShot::save(window, &window, shot) ? "screen: " : "cannot write ") << shot << Qt::endl;
                    if (n == 4) {
                        QEventLoop wait;
                        QTimer::singleShot(window.timerChangeStandby->interval() + 200, &wait,
                                           &QEventLoop::quit);
                        wait.exec();
                    }
                }
            }
        } else {
            window.show();
            if (pay) {
                // The sale starts once the home page is up; each popup stays on screen.
                QTimer::singleShot(0, &window, [&] {
                    QTimer *ready = new QTimer(&window);
                    QObject::connect(ready, &QTimer::timeout, &window, [&, ready] {
                        if (!window.startup.initDone)
                            return;
                        ready->stop();
                        payDemo.run(window, machine, [](const QString &) {}, out);
                    });
                    ready->start(200);
                });
            }
            QTimer maintenanceStart;
            if (!maintenanceScript.isEmpty()) {
                QObject::connect(&maintenanceStart, &QTimer::timeout, &window, [&] {
                    if (window.startup.initDone) {
                        maintenanceStart.stop();
                        machine.loadScript(maintenanceScript);
                    }
                });
                maintenanceStart.start(100);
            }
            // The touch script starts once the home page is up.
            QTimer touchStart;
            if (parser.isSet(touchOption)) {
                QObject::connect(&touchStart, &QTimer::timeout, &window, [&] {
                    if (window.startup.initDone) {
                        touchStart.stop();
                        touch.start();
                    }
                });
                touchStart.start(100);
            }
            result = app.exec();
        }
    }
    if (parser.isSet(commandsOption)) {
        for (const QString &line : runner.lines())
            out << "command (not run): " << line << Qt::endl;
    }
    CommandRunner::setInstance(nullptr);
    SerialPortProvider::setInstance(nullptr);
    return result;
}
