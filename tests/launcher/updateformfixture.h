#pragma once

// What the tests of the update forms share: a key laid out under the key mount folder, the
// archive suffix set to a test value, theme archives made by the test, snapshots of folders
// so "nothing changed" is one comparison, the form shown offscreen, the commands it ran and
// screenshots under the build tree.
#include "launcherfixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "themearchivefixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QWidget>

#include <memory>

#include <sys/stat.h>

namespace UpdateFormFixture {

using namespace ThemeArchiveFixture;

inline const QString kSuffix = QStringLiteral("TestSuffix000016");

// The archive suffix setting, so archives made here open with the forms' passwords.
inline void setSuffix()
{
    QSettings settings(Locations::zelvo() + QStringLiteral("/LaunchGuardian.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("archive/suffix"), kSuffix);
    settings.sync();
}

inline QByteArray themePassword()
{
    return (QStringLiteral("ZBQ8147HD") + kSuffix).toUtf8();
}

inline QByteArray packagePassword()
{
    return (QStringLiteral("JQV7103") + kSuffix).toUtf8();
}

inline QString key(const QString &keyName, const QString &file = QString())
{
    const QString root = Locations::path(QStringLiteral("/media/pc/") + keyName);
    return file.isEmpty() ? root : root + QLatin1Char('/') + file;
}

// A file on a key mounted on "/media" itself (the forms of the smaller panels look there).
inline QString media(const QString &file = QString())
{
    const QString root = Locations::path(QStringLiteral("/media"));
    return file.isEmpty() ? root : root + QLatin1Char('/') + file;
}

// The file names of paths, in their order.
inline QStringList names(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

// The commands the form ran, one line each.
inline QStringList commandLines()
{
    return TestEnvironment::current().runner().lines();
}

// A form shown frameless, as the launcher shows it.
template <class Form>
std::unique_ptr<Form> showForm()
{
    auto form = std::make_unique<Form>();
    form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    form->show();
    return form;
}

// The test program itself (an ELF program of this machine), or a copy whose ELF machine field
// names another architecture.
inline QByteArray programBytes(bool otherArchitecture)
{
    QFile self(QCoreApplication::applicationFilePath());
    if (!self.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = self.readAll();
    if (otherArchitecture && bytes.size() > 20) {
        bytes[18] = bytes.at(18) == char(40) ? char(62) : char(40); // EM_ARM or EM_X86_64
        bytes[19] = 0;
    }
    return bytes;
}

// What the system's own GNU date makes of a recorded clock command: the command's "-s" is
// turned into "--date", so date only parses the time and prints it ("YYYY-MM-DD hh:mm:ss",
// in UTC both ways); the clock is never set. "refused: ..." when date rejects it.
inline QString parsedByRealDate(const QString &commandLine, const QStringList &arguments)
{
    QStringList args = arguments;
    if (commandLine.startsWith(QLatin1String("sudo ")))
        args.removeFirst(); // "date" itself
    const int set = args.indexOf(QStringLiteral("-s"));
    if (set >= 0)
        args[set] = QStringLiteral("--date");
    QProcess date;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    date.setProcessEnvironment(env);
    date.start(QStringLiteral("date"), args << QStringLiteral("+%Y-%m-%d %H:%M:%S"));
    if (!date.waitForFinished(10000) || date.exitStatus() != QProcess::NormalExit || date.exitCode() != 0)
        return QStringLiteral("refused: ") + QString::fromLocal8Bit(date.readAllStandardError()).trimmed();
    return QString::fromLocal8Bit(date.readAllStandardOutput()).trimmed();
}

inline bool saveShot(QWidget *widget, const QString &name)
{
    return widget->grab().save(TestEnvironment::artifactPath(name));
}

inline quint32 modeOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0xffffffff;
    return st.st_mode & 07777;
}

} // namespace UpdateFormFixture
