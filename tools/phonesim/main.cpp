// phonesim: a phone app in software for the panel simulator's phone link.
//   phonesim [--socket NAME] [--wait SECONDS] COMMAND...
// --wait keeps trying to reach the panel for up to SECONDS (its link comes up a few seconds
// after the board reported the machine's name).
// Commands run in order, each waiting for the panel's answer:
//   move X Y     pointer to (X, Y) in screen pixels
//   tap          press where the pointer stands
//   back         pointer back to its last position
//   key N        a keypad key code (37-46 digits, 47 "A", 48 "B")
//   type CODE    a selection code, e.g. A37
//   state        print the keypad kind and the code typed so far
//   wait MS      pause
//   hold MS      stay connected until the panel ends the link, at most MS
#include "phonesimclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace {
QTextStream out(stdout);
QTextStream err(stderr);

// Runs the event loop until done() holds or ms have passed.
bool runUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// Lets the answers to everything sent so far arrive (at most two seconds).
bool waitForReplies(PhoneSimClient &phone, int expected)
{
    return runUntil([&] { return phone.replies() >= expected || !phone.isConnected(); }, 2000)
           && phone.replies() >= expected;
}

int usage()
{
    err << "usage: phonesim [--socket NAME] [--wait SECONDS] (move X Y | tap | back | key N | type CODE | state | wait MS "
           "| hold MS)...\n";
    return 2;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString socket = PhoneSimClient::kDefaultSocket;
    int waitSeconds = 0;
    while (args.size() >= 2 && (args.first() == QLatin1String("--socket") || args.first() == QLatin1String("--wait"))) {
        if (args.first() == QLatin1String("--socket")) {
            socket = args.at(1);
        } else {
            bool good = false;
            waitSeconds = args.at(1).toInt(&good);
            if (!good || waitSeconds < 0 || waitSeconds > 3600)
                return usage();
        }
        args = args.mid(2);
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help"))
        return usage();

    PhoneSimClient phone;
    QElapsedTimer waited;
    waited.start();
    bool reached = phone.connectTo(socket);
    while (!reached && waited.elapsed() < waitSeconds * 1000LL) {
        runUntil([] { return false; }, 250);
        reached = phone.connectTo(socket);
    }
    if (!reached) {
        err << "phonesim: cannot reach the panel at " << socket << ": " << phone.errorString() << Qt::endl;
        return 1;
    }
    out << "connected to " << socket << Qt::endl;
    int expected = 0;
    bool ok = true;
    auto number = [&](int i, int &value) {
        bool good = false;
        value = args.value(i).toInt(&good);
        ok = ok && good;
        return good;
    };
    for (int i = 0; i < args.size() && ok; ++i) {
        const QString cmd = args.at(i);
        int a = 0;
        int b = 0;
        if (cmd == QLatin1String("move") && number(i + 1, a) && number(i + 2, b)) {
            phone.move(a, b);
            expected += 1;
            i += 2;
        } else if (cmd == QLatin1String("tap")) {
            phone.tap();
            expected += 1;
        } else if (cmd == QLatin1String("back")) {
            phone.pointerBack();
            expected += 1;
        } else if (cmd == QLatin1String("key") && number(i + 1, a)) {
            phone.key(a);
            expected += 2;
            i += 1;
        } else if (cmd == QLatin1String("type") && i + 1 < args.size()) {
            if (!phone.typeCode(args.at(i + 1))) {
                err << "phonesim: a code holds A, B and digits only\n";
                return 2;
            }
            expected += 2 * args.at(i + 1).size();
            i += 1;
        } else if (cmd == QLatin1String("state")) {
            phone.askState();
            expected += 1;
            if (waitForReplies(phone, expected))
                out << "state: keypad " << phone.lastState().keypadKind << " code \""
                    << phone.lastState().code << "\"" << Qt::endl;
        } else if (cmd == QLatin1String("wait") && number(i + 1, a)) {
            runUntil([] { return false; }, a);
            i += 1;
        } else if (cmd == QLatin1String("hold") && number(i + 1, a)) {
            if (runUntil([&] { return !phone.isConnected(); }, a))
                out << "the panel ended the link" << Qt::endl;
            i += 1;
            continue;
        } else {
            return usage();
        }
        if (!waitForReplies(phone, expected)) {
            err << "phonesim: the panel did not answer" << Qt::endl;
            return 1;
        }
    }
    if (!ok)
        return usage();
    out << "state: keypad " << phone.lastState().keypadKind << " code \"" << phone.lastState().code
        << "\"" << Qt::endl;
    return 0;
}
