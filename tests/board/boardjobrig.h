#pragma once

#include "archivepassword.h"
#include "boardjobengine.h"
#include "boardloader.h"
#include "boardparameters.h"
#include "boardsimthread.h"
#include "clock.h"
#include "flashmoderequest.h"
#include "launcherwait.h"
#include "locations.h"
#include "serialzelvo.h"
#include "signalfile.h"
#include "testenvironment.h"

#include <QDir>
#include <QSettings>

// The simulated board (loader and parameter memory) on its own thread, as the only USB port,
// with the test timing's instant pauses, a fixed clock, the flash-mode setting and a key
// folder.
struct SimulatedBoard
{
    static QByteArray flashModeValue() { return QByteArray::fromHex("A55A0F0F5AA5F0F0"); }

    BoardSimThread board;
    BoardLoader *loader = nullptr;
    BoardParameters *params = nullptr;
    QString keyDir;
    bool ok = false;

    SimulatedBoard()
    {
        if (!board.isStarted())
            return;
        board.call([this](BoardSim &sim) {
            sim.setProtocol(BoardProtocol::GPP);
            loader = new BoardLoader(&sim);
            loader->setFlashModeRequest(flashModeValue());
            params = new BoardParameters(sim.machine());
        });
        TestEnvironment &env = TestEnvironment::current();
        env.ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        LauncherWait::setHandler([](int) {});
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(15, 30, 0)));
        QDir().mkpath(Locations::zelvo());
        QSettings settings(FlashModeRequest::settingsPath(), QSettings::IniFormat);
        settings.setValue(FlashModeRequest::settingKey(), QString::fromLatin1(flashModeValue().toHex()));
        settings.sync();
        keyDir = env.root() + QStringLiteral("/media/pc/KEY");
        QDir().mkpath(keyDir);
        ok = true;
    }
    ~SimulatedBoard()
    {
        board.call([this](BoardSim &) { delete params; });
        LauncherWait::setHandler(nullptr);
        Clock::reset();
    }

    template <typename F>
    auto onParams(F f)
    {
        return board.call([&](BoardSim &) { return f(*params); });
    }
    template <typename F>
    auto onLoader(F f)
    {
        return board.call([&](BoardSim &) { return f(*loader); });
    }
};

// A board job engine against the simulated board, with a form that records what it is told.
struct BoardJobRig : SimulatedBoard
{
    using Button = BoardJobUi::Button;

    std::unique_ptr<BoardJobEngine> engine;
    QStringList statuses;
    QStringList logs;
    QStringList labels;
    QMap<Button, QString> styles;
    QMap<Button, bool> shown;
    bool enabled = true;
    int scans = 0;
    int ended = 0;

    explicit BoardJobRig(const BoardJobProfile &profile = BoardJobProfile::jqv7104())
    {
        if (!ok)
            return;
        ok = false;
        BoardJobUi ui;
        ui.status = [this](const QString &t, const QString &) { statuses << t; };
        ui.buttonStyle = [this](Button b, const QString &s) { styles[b] = s; };
        ui.showButton = [this](Button b, bool on) { shown[b] = on; };
        ui.setEnabled = [this](bool on) { enabled = on; };
        ui.eventPass = [] {};
        ui.log = [this](const QString &t) { logs << t; };
        ui.keyScan = [this](bool) { ++scans; };
        ui.versionLabel = [this](const QString &t) { labels << t; };
        ui.keyRoot = [this] { return keyDir; };
        engine = std::make_unique<BoardJobEngine>(profile, ui);
        engine->setTiming(BoardJobTiming::forTests());
        QObject::connect(engine.get(), &BoardJobEngine::jobEnded, [this] { ++ended; });
        ok = true;
    }
    ~BoardJobRig() { engine.reset(); }

    QString lastStatus() const { return statuses.isEmpty() ? QString() : statuses.last(); }
};
