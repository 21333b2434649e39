/*
 * Plays a technician's script against the launcher, a separate program, by exchanging small files
 * with it in the sandbox folder. load() has validStep() check the lines and keeps them; play()
 * then hands them to step() until one fails. Taps and text queries go through ask(), pictures
 * through shoot(), while board lines act on the simulated machine directly. load() must come
 * before play(), which has nothing to do and succeeds when no lines are held.
 */
#include "launchertouch.h"
#include "scriptlines.h"

#include "eventwait.h"
#include "panelshot.h"
#include "simmachine.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

namespace {
// Ends the names of both request files, the one for touches and the one for pictures.
const QString kProgram = QStringLiteral("LaunchGuardian");

bool isCount(const QString &word)
{
    // toInt() gives 0 for a word it cannot read, so ok has to be tested too: "0" and "250" pass,
    // "-1", "abc" and a number too big for an int do not.
    bool ok = false;
    return word.toInt(&ok) >= 0 && ok;
}

// How long a wait for a text or a log line waits unless it says.
constexpr int kTextWaitMs = 60000;

bool writeRequest(const QString &path, const QByteArray &content)
{
    // Written aside and renamed into place: the program looks when the folder changes, and
    // must find the whole request there.
    QSaveFile request(path);
    // When a step fails, commit() is not reached and the file that stood at the path before stays
    // as it was.
    return request.open(QIODevice::WriteOnly) && request.write(content) == content.size() && request.commit();
}
} // namespace

// The machine and the stream are held by reference and must outlive this object.
LauncherTouch::LauncherTouch(const QString &root, const QString &shots, SimMachine &machine, QTextStream &out)
    : m_root(root)
    , m_shots(shots)
    , m_machine(machine)
    , m_out(out)
{
}

bool LauncherTouch::load(const QString &text, QString *error)
{
    return ScriptLines::read(text, &LauncherTouch::validStep, m_lines, error);
}

bool LauncherTouch::validStep(const QStringList &words, QString *why)
{
    const QString &cmd = words.first();
    bool ok = false;
    // Only the verdict counts here, hence the null result; step() parses the same words again,
    // with the same default time, to get the values.
    if (cmd == QLatin1String("waittext") || cmd == QLatin1String("waitgone") || cmd == QLatin1String("waitlog"))
        return ScriptLines::readTextWait(words, kTextWaitMs, nullptr, why);
    if (cmd == QLatin1String("tap") || cmd == QLatin1String("select") || cmd == QLatin1String("board"))
        ok = words.size() >= 2;
    else if (cmd == QLatin1String("wait"))
        ok = words.size() == 2 && isCount(words.at(1));
    else if (cmd == QLatin1String("shot"))
        ok = words.size() == 2 && ScriptLines::isShotName(words.at(1));
    else if (cmd == QLatin1String("waitflash"))
        ok = words.size() == 1 || (words.size() == 2 && isCount(words.at(1)));
    else if (cmd == QLatin1String("pullkey"))
        ok = words.size() == 1;
    else if (why)
        *why = QStringLiteral("no such step");
    // The line is tried on a throwaway machine, so checking a script leaves the real one
    // untouched. A failure that gives no reason still passes here; step() gets the real machine's
    // verdict later.
    if (ok && cmd == QLatin1String("board")) {
        SimMachine scratch;
        QString refused;
        ok = scratch.execute(words.mid(1).join(QLatin1Char(' ')), &refused) || refused.isEmpty();
        if (!ok && why)
            *why = refused;
    }
    return ok;
}

bool LauncherTouch::play()
{
    for (const QStringList &words : qAsConst(m_lines)) {
        m_out << "launcher touch: " << words.join(QLatin1Char(' ')) << Qt::endl;
        if (!step(words))
            return false;
    }
    return true;
}

QString LauncherTouch::ask(const QString &command, int ms)
{
    // Each request names a fresh reply file, so a late answer to a request that timed out is not
    // taken for the next one's. Counting starts at 1 for every object, so a kept sandbox may still
    // hold such a file and it is removed first.
    const QString reply = m_root + QStringLiteral("/dev-touch-reply-%1").arg(++m_asked);
    QFile::remove(reply);
    if (!writeRequest(m_root + QStringLiteral("/dev-touch-") + kProgram, (reply + QLatin1Char('\n') + command).toUtf8()))
        return QStringLiteral("error: cannot write the request");
    QString answer;
    const bool answered = waitFor(
        [&] {
            QFile f(reply);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            answer = QString::fromUtf8(f.readAll());
            return true;
        },
        ms);
    QFile::remove(reply);
    // Failures come back as text too, beginning with "error:", so callers test for a leading "ok".
    return answered ? answer : QStringLiteral("error: the launcher did not answer");
}

bool LauncherTouch::shoot(const QString &name)
{
    const QString file = QDir(m_shots).absoluteFilePath(name + QStringLiteral(".png"));
    // A picture left from an earlier shot of this name would otherwise pass for the new one.
    QFile::remove(file);
    QByteArray request = file.toUtf8();
    if (!formName.isEmpty())
        request += '\n' + formName.toUtf8();
    if (!writeRequest(m_root + QStringLiteral("/dev-shot-") + kProgram, request)) {
        m_out << "cannot ask for " << file << Qt::endl;
        return false;
    }
    // Whole once its size has stopped growing, it ends with the PNG end chunk and it reads as a
    // picture (decoding a file still being written would make the PNG reader complain).
    qint64 lastSize = -1;
    // Each look compares with the size seen by the look before, so at least two are needed: sizes
    // 0, 4096, 9000, 9000 get past this test at the fourth. A missing file has size 0 and fails.
    auto written = [&] {
        const qint64 size = QFileInfo(file).size();
        const bool steady = size > 12 && size == lastSize;
        lastSize = size;
        if (!steady)
            return false;
        // The end chunk of a PNG is 12 bytes: length, the type IEND and a checksum, with no data
        // between.
        QFile png(file);
        if (!png.open(QIODevice::ReadOnly) || !png.seek(size - 12) || !png.read(12).contains("IEND"))
            return false;
        png.close();
        return !QImage(file).isNull();
    };
    if (!waitFor(written, 10000) || !PanelShot::addScreenPicture(file)) {
        m_out << "cannot write " << file << Qt::endl;
        return false;
    }
    m_out << "screen: " << file << Qt::endl;
    return true;
}

bool LauncherTouch::sendSignal(const QString &root, int code, int ms)
{
    const QString signal = root + QStringLiteral("/home/pc/ZELVO/signal.txt");
    // Only the size is watched, so the code needs two digits or more: 37 fills two bytes until the
    // launcher writes its "0", whereas a one-digit code would count as taken at once.
    return writeRequest(signal, QByteArray::number(code))
        && waitFor([&] { return QFileInfo(signal).size() == 1; }, ms);
}

bool LauncherTouch::logHolds(const QString &text) const
{
    // The whole log is searched, so text written before the step began counts as well. A log that
    // cannot be opened holds nothing.
    QFile log(m_root + QStringLiteral("/home/pc/ZELVO/LOG/JQV7103.csv"));
    return log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(text, Qt::CaseInsensitive);
}

bool LauncherTouch::step(const QStringList &w)
{
    // The words have passed validStep() in load(), which is why the branches below use w.at(1)
    // without checking the count.
    const QString &cmd = w.first();
    auto fail = [this](const QString &why) {
        m_out << "launcher touch: " << why << Qt::endl;
        return false;
    };
    if (cmd == QLatin1String("tap") || cmd == QLatin1String("select")) {
        const QString reply = ask(w.join(QLatin1Char(' ')));
        if (!reply.startsWith(QLatin1String("ok")))
            return fail(reply);
        // The press lands once the launcher's event loop turns.
        waitFor([] { return false; }, 200);
        return true;
    }
    if (cmd == QLatin1String("waittext") || cmd == QLatin1String("waitgone") || cmd == QLatin1String("waitlog")) {
        ScriptLines::TextWait wait;
        ScriptLines::readTextWait(w, kTextWaitMs, &wait);
        const QString &text = wait.text;
        QString lastTexts;
        const bool seen = waitFor(
            [&] {
                if (cmd == QLatin1String("waitlog"))
                    return logHolds(text);
                // A failed query ends the look as false for both kinds of wait, so a silent
                // launcher does not satisfy waitgone.
                lastTexts = ask(QStringLiteral("texts"));
                if (!lastTexts.startsWith(QLatin1String("ok")))
                    return false;
                // Found must equal wanted: waittext passes when the text is there, waitgone when
                // it is not.
                return lastTexts.contains(text, Qt::CaseInsensitive) == (cmd == QLatin1String("waittext"));
            },
            wait.ms, 250);
        const QString within = QStringLiteral(" within %1 ms").arg(wait.ms);
        // mid(3) drops the "ok" and the character after it, and the line breaks are replaced to
        // keep the reason on one line.
        if (!seen)
            return fail(cmd == QLatin1String("waitlog")
                            ? QStringLiteral("the launcher's log did not show \"%1\"").arg(text) + within
                            : QStringLiteral("the form %1 \"%2\"%3; it shows: %4")
                                  .arg(cmd == QLatin1String("waittext") ? QStringLiteral("did not show")
                                                                        : QStringLiteral("still shows"),
                                       text, within, lastTexts.mid(3).replace(QLatin1Char('\n'), QStringLiteral(" | "))));
        return true;
    }
    if (cmd == QLatin1String("wait")) {
        // The condition is never true, so the full time passes.
        waitFor([] { return false; }, w.at(1).toInt());
        return true;
    }
    if (cmd == QLatin1String("waitflash")) {
        // An unset flashRows fails the step at once, since calling an empty std::function throws.
        // The count is a running total, so rows taken before this step satisfy it too.
        if (!flashRows || !waitFor([this] { return flashRows() > 0; }, w.size() > 1 ? w.at(1).toInt() : 60000, 20))
            return fail(QStringLiteral("the board's flash loader took no row"));
        m_out << "launcher touch: flash rows taken so far: " << flashRows() << Qt::endl;
        return true;
    }
    if (cmd == QLatin1String("shot"))
        return shoot(w.at(1));
    if (cmd == QLatin1String("pullkey")) {
        // The slash in the prefix keeps out sibling folders: with root /tmp/a, /tmp/ab/key is
        // skipped. A copy that cannot be removed is reported, but the step still succeeds.
        for (const QString &folder : qAsConst(keyFolders)) {
            // Only what the run itself put in the sandbox.
            if (!folder.startsWith(m_root + QLatin1Char('/')))
                continue;
            const bool gone = QFileInfo(folder).isDir() ? QDir(folder).removeRecursively() : QFile::remove(folder);
            m_out << (gone ? "key pulled: " : "key not pulled: ") << folder << Qt::endl;
        }
        return true;
    }
    if (cmd == QLatin1String("board")) {
        QString why;
        if (!m_machine.execute(w.mid(1).join(QLatin1Char(' ')), &why))
            return fail(why);
        return true;
    }
    // A step added to validStep() without a branch here ends up at this line.
    return fail(QStringLiteral("cannot run \"%1\"").arg(w.join(QLatin1Char(' '))));
}
