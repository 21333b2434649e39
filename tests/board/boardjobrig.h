#pragma once

#include <QFile>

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
// with the flash-mode setting it answers to.
struct BoardOnPty
{
    static QByteArray flashModeValue() { return QByteArray::fromHex("A55A0F0F5AA5F0F0"); }

    BoardSimThread board;
    BoardLoader *loader = nullptr;
    BoardParameters *params = nullptr;
    bool ok = false;

    BoardOnPty()
    {
        if (!board.isStarted())
            return;
        board.call([this](BoardSim &sim) {
            sim.setProtocol(BoardProtocol::GPP);
            loader = new BoardLoader(&sim);
            loader->setFlashModeRequest(flashModeValue());
            params = new BoardParameters(sim.machine());
        });
        countFrames();
        TestEnvironment::current().ports().setPorts({FakeSerialPortProvider::usbPort(board.portPath())});
        QDir().mkpath(Locations::zelvo());
        QSettings settings(FlashModeRequest::settingsPath(), QSettings::IniFormat);
        settings.setValue(FlashModeRequest::settingKey(), QString::fromLatin1(flashModeValue().toHex()));
        settings.sync();
        ok = true;
    }
    ~BoardOnPty()
    {
        board.call([this](BoardSim &) {
            delete params;
            delete loader;
        });
    }
    BoardOnPty(const BoardOnPty &) = delete;
    BoardOnPty &operator=(const BoardOnPty &) = delete;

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
    // Nothing at all reached the board.
    bool heardNothing() { return board.call([](BoardSim &s) { return s.received(); }).isEmpty(); }
    // Requests the board has taken so far: dialogue frames and the loader's messages.
    int requestsHeard()
    {
        return board.call([this](BoardSim &) { return frames + loader->messages().size(); });
    }

private:
    int frames = 0; // counted on the board's thread
    void countFrames()
    {
        board.call([this](BoardSim &sim) {
            QObject::connect(&sim, &BoardSim::requestReceived, &sim, [this](const BoardRequest &) { ++frames; });
        });
    }

public:
};

// The board on its pseudo-terminal with the test timing's instant pauses, a fixed clock and a
// key folder.
struct SimulatedBoard : BoardOnPty
{
    QString keyDir;

    SimulatedBoard()
    {
        if (!ok)
            return;
        ok = false;
        LauncherWait::setHandler([](int) {});
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(15, 30, 0)));
        keyDir = TestEnvironment::current().root() + QStringLiteral("/media/pc/KEY");
        QDir().mkpath(keyDir);
        ok = true;
    }
    ~SimulatedBoard()
    {
        LauncherWait::setHandler(nullptr);
        Clock::reset();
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
    // What the form does when it is told a status text or a log line (a close, say): runs
    // inside the job's own step, as a close from an event pass would.
    std::function<void(const QString &)> onStatus;
    std::function<void(const QString &)> onLog;
    int ended = 0;

    explicit BoardJobRig(const BoardJobProfile &profile = BoardJobProfile::jqv7104())
    {
        if (!ok)
            return;
        ok = false;
        BoardJobUi ui;
        ui.status = [this](const QString &t, const QString &) {
            statuses << t;
            if (onStatus)
                onStatus(t);
        };
        ui.buttonStyle = [this](Button b, const QString &s) { styles[b] = s; };
        ui.showButton = [this](Button b, bool on) { shown[b] = on; };
        ui.setEnabled = [this](bool on) { enabled = on; };
        ui.eventPass = [] {};
        ui.log = [this](const QString &t) {
            logs << t;
            if (onLog)
                onLog(t);
        };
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

// A file on the rig's key: its path, or empty when it cannot be written.
inline QString writeKeyFile(const BoardJobRig &rig, const QString &name, const QByteArray &bytes)
{
    const QString path = rig.keyDir + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return path;
}
