#include "devsandbox.h"

#include "devtouch.h"
#include "locations.h"
#include "sandboxcommandrunner.h"
#include "serialportprovider.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QWidget>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <tuple>

namespace {
// The serial ports of the sandbox: its dev/ttyUSB* links.
class SandboxPorts : public SerialPortProvider
{
public:
    QList<SerialPortDescription> availablePorts() const override
    {
        QList<SerialPortDescription> out;
        const QDir dev(Locations::path(QStringLiteral("/dev")));
        const QFileInfoList links = dev.entryInfoList({QStringLiteral("ttyUSB*")}, QDir::System | QDir::Files,
                                                      QDir::Name);
        for (const QFileInfo &link : links) {
            const QString target = link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath();
            out << SerialPortDescription::usbAdapter(target, link.fileName());
        }
        return out;
    }
};

bool &activeFlag()
{
    static bool on = false;
    return on;
}
}

namespace {
// Development runs draw the program's screen into a PNG when the panel simulator asks: it
// writes the PNG's path into ROOT/dev-shot.
void installShotHook()
{
    auto *watcher = new QFileSystemWatcher(QStringList{Locations::root()}, qApp);
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, qApp, [] {
        QFile request(Locations::path(QStringLiteral("/dev-shot-") + QCoreApplication::applicationName()));
        if (!request.open(QIODevice::ReadOnly))
            return;
        // The PNG's path, and optionally on a second line the object name of the window to draw
        // (a form smaller than another window the program shows).
        const QStringList lines = QString::fromUtf8(request.readAll()).trimmed().split(QLatin1Char('\n'));
        const QString target = lines.value(0).trimmed();
        const QString formName = lines.value(1).trimmed();
        request.close();
        // The largest window; of windows as large, the one shown last (active), then a view
        // rather than the form it shows (the view draws it turned, as the panel does).
        const QWidget *active = QApplication::activeWindow();
        auto rank = [active](const QWidget *w) {
            return std::make_tuple(w->width() * w->height(), w == active, w->graphicsProxyWidget() == nullptr);
        };
        QWidget *screen = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && (!screen || rank(w) > rank(screen)))
                screen = w;
        }
        if (!formName.isEmpty()) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == formName && w->isVisible())
                    screen = w;
            }
        }
        if (!screen || target.isEmpty())
            return;
        request.remove();
        // Written aside and renamed into place: the simulator reads the picture once it is there.
        QSaveFile png(target);
        if (png.open(QIODevice::WriteOnly) && screen->grab().save(&png, "PNG"))
            png.commit();
    });
}
}

QString DevSandbox::rootFromArguments(const QStringList &arguments)
{
    const QString plain = QStringLiteral("--") + optionName();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == plain && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (arguments.at(i).startsWith(plain + QLatin1Char('=')))
            return arguments.at(i).mid(plain.size() + 1);
    }
    return QString();
}

bool DevSandbox::enter(const QString &root)
{
    const QFileInfo info(root);
    if (root.isEmpty() || !info.isDir())
        return false;
    Locations::setRoot(info.absoluteFilePath());

    static SandboxCommandRunner runner(Locations::path(QStringLiteral("/commands.log")));
    CommandRunner::setInstance(&runner);

    static SandboxPorts ports;
    SerialPortProvider::setInstance(&ports);
    activeFlag() = true;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        installShotHook();
        DevTouch::install();
    }
    return true;
}

bool DevSandbox::enterFromArguments(const QStringList &arguments)
{
    const QString root = rootFromArguments(arguments);
    return root.isEmpty() || enter(root);
}

bool DevSandbox::active()
{
    return activeFlag();
}

bool DevSandbox::remotePace(int *firstSessionMs, int *executorTickMs)
{
    if (!active())
        return false;
    QFile file(Locations::path(QStringLiteral("/dev-remote-pace")));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    int first = 0, tick = 0;
    for (const QByteArray &line : file.read(4096).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        bool ok = false;
        const int ms = words.value(1).toInt(&ok);
        if (words.size() != 2 || !ok || ms < 1000 || ms > 600000)
            continue;
        if (words.first() == "first")
            first = ms;
        else if (words.first() == "tick")
            tick = ms;
    }
    if (first == 0 || tick == 0)
        return false;
    *firstSessionMs = first;
    *executorTickMs = tick;
    return true;
}
