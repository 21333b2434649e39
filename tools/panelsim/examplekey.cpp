#include "examplekey.h"

#include "advertdemo.h"
#include "archivepassword.h"
#include "atomicfile.h"
#include "themearchiveprofile.h"
#include "srecordtext.h"
#include "zipwriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {
// The JQV7104 form's theme archives: code and tag of its profile.
const QString kThemeCode = QStringLiteral("ZBQ8147");
const QString kThemeTag = QStringLiteral("HD");
// An update package opens with the launcher's code.
const QString kLauncherCode = QStringLiteral("JQV7103");


// Firmware for the simulated board (it answers the probe as board 0123B): the identity in the
// S0 record, 8 KB at the start of the board's flash block F8, in records of 32 bytes (a run of a
// few seconds at the line rate: long enough to pull the key while it writes).
QByteArray boardFirmware()
{
    QStringList lines{SRecordText::line(0, 0, "XX0123B")};
    for (int at = 0; at < 8192; at += 32) {
        QByteArray data;
        for (int k = at; k < at + 32; ++k)
            data.append(char((k * 7 + 3) & 0xFF));
        lines << SRecordText::line(2, 0xF80000 + quint32(at), data);
    }
    lines << QStringLiteral("S804000000FB");
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The embedded default theme as a machine holds it: its tables and Config.ini in "Config",
// its pictures in "Image".
bool addDefaultTheme(ZipWriter &zip, QString *error)
{
    int files = 0;
    QDirIterator it(QStringLiteral(":/QMZ"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString rel = source.mid(QStringLiteral(":/QMZ/").size());
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("cannot read ") + source);
        zip.addFile(rel.startsWith(QLatin1String("Image/")) ? rel : QStringLiteral("Config/") + rel, in.readAll());
        ++files;
    }
    return files > 0 || fail(error, QStringLiteral("the default theme is not embedded (link frontend_resources)"));
}
} // namespace

bool ExampleKey::writeTheme(const QString &path, QString *error)
{
    // The theme, with a standby schedule of its own.
    QTemporaryDir scratch;
    QString why;
    if (!scratch.isValid() || !AdvertDemo::writeSchedule(scratch.path(), &why))
        return fail(error, why.isEmpty() ? QStringLiteral("cannot make a scratch folder") : why);
    ZipWriter zip(path);
    zip.setPassword(ArchivePassword::forTheme(ThemeArchiveProfile::vzk(kThemeCode, kThemeTag)));
    zip.setComment((kThemeCode + kThemeTag).toLatin1());
    if (!addDefaultTheme(zip, error))
        return false;
    if (!zip.addFolder(scratch.path(), QStringLiteral("Schedule/")) || !zip.commit())
        return fail(error, QStringLiteral("cannot write the theme archive: ") + zip.errorString());
    return true;
}

bool ExampleKey::make(const QString &folder, const QString &frontEndProgram, QString *error)
{
    if (!QDir().mkpath(folder + QStringLiteral("/Video")) || !QDir().mkpath(folder + QStringLiteral("/bt")))
        return fail(error, QStringLiteral("cannot make ") + folder);

    if (!writeTheme(folder + QStringLiteral("/Thema.vzk"), error))
        return false;

    // A program and an update package: the front end that was built.
    if (!QFileInfo(frontEndProgram).isFile())
        return fail(error, QStringLiteral("no front end at ") + frontEndProgram);
    const QString program = folder + QStringLiteral("/jqv7104_0.2.0");
    QFile::remove(program);
    if (!QFile::copy(frontEndProgram, program)
        || !QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                               | QFileDevice::ExeOther))
        return fail(error, QStringLiteral("cannot write ") + program);
    {
        ZipWriter zip(folder + QStringLiteral("/jqvupdate.zip"));
        zip.setPassword(ArchivePassword::forPackage(kLauncherCode));
        zip.setComment("JQV7104");
        zip.addLocalFile(QStringLiteral("JQVMORVANE"), frontEndProgram);
        if (!zip.commit())
            return fail(error, QStringLiteral("cannot write the update package: ") + zip.errorString());
    }

    QFile clip(QStringLiteral(":/panelsim/advert.ogv"));
    if (!clip.open(QIODevice::ReadOnly)
        // The forms offer videos by name (.mp4 and the like); the panel's player goes by content.
        || !AtomicFile::write(folder + QStringLiteral("/Video/advert one.mp4"), clip.readAll()))
        return fail(error, QStringLiteral("cannot write the key's video"));
    if (!AtomicFile::write(folder + QStringLiteral("/bt/KITCHEN.txt"), "KITCHEN\n"))
        return fail(error, QStringLiteral("cannot write the key's Bluetooth name"));
    if (!AtomicFile::write(folder + QStringLiteral("/board.mhx"), boardFirmware()))
        return fail(error, QStringLiteral("cannot write the key's board firmware"));
    return true;
}
