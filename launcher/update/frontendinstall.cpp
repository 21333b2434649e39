#include "frontendinstall.h"

#include "installcopy.h"
#include "keyscan.h"
#include "locations.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <elf.h>

namespace {
const QString kFrontEnd = QStringLiteral("JQVMORVANE");

// The ELF machine, word size and byte order of the launcher's own build: a front end must
// match them to run beside it.
#if defined(__x86_64__)
constexpr quint16 kOwnMachine = EM_X86_64;
#elif defined(__i386__)
constexpr quint16 kOwnMachine = EM_386;
#elif defined(__aarch64__)
constexpr quint16 kOwnMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr quint16 kOwnMachine = EM_ARM;
#elif defined(__riscv)
constexpr quint16 kOwnMachine = EM_RISCV;
#else
#error "the ELF machine of this architecture is not known"
#endif
constexpr unsigned char kOwnClass = sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kOwnData = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;

QString elfRefusal(const QByteArray &head)
{
    if (head.size() < 20)
        return QStringLiteral("truncated ELF file");
    if (uchar(head.at(EI_CLASS)) != kOwnClass || uchar(head.at(EI_DATA)) != kOwnData)
        return QStringLiteral("ELF file for another architecture");
    const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
    const quint16 type = kOwnData == ELFDATA2LSB ? qFromLittleEndian<quint16>(bytes + 16)
                                                 : qFromBigEndian<quint16>(bytes + 16);
    const quint16 machine = kOwnData == ELFDATA2LSB ? qFromLittleEndian<quint16>(bytes + 18)
                                                    : qFromBigEndian<quint16>(bytes + 18);
    if (machine != kOwnMachine)
        return QStringLiteral("ELF file for another architecture");
    // Position-independent executables are of the shared-object type.
    if (type != ET_EXEC && type != ET_DYN)
        return QStringLiteral("ELF file that is not a program");
    return QString();
}
} // namespace

bool FrontEndInstall::isPackageName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

bool FrontEndInstall::checkProgram(const QString &path, QString *reason)
{
    auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return refuse(QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("cannot be read: ") + file.errorString());
    const QByteArray head = file.read(64);
    if (head.isEmpty())
        return refuse(QStringLiteral("empty file"));
    if (head.startsWith("#!"))
        return true;
    if (head.startsWith(QByteArray(ELFMAG, SELFMAG))) {
        const QString why = elfRefusal(head);
        return why.isEmpty() ? true : refuse(why);
    }
    if (head.startsWith("PK"))
        return refuse(QStringLiteral("zip archive, not a program"));
    return refuse(QStringLiteral("neither an ELF program nor a script"));
}

QString FrontEndInstall::installedPath()
{
    return Locations::zelvo() + QLatin1Char('/') + kFrontEnd;
}

void FrontEndInstall::installTapped(const QString &itemText, const QStringList &programPaths,
                                    const KeyJobReport &report,
                                    const std::function<void(const QString &)> &startPackage)
{
    report.show(QStringLiteral("UPDATE..."));
    report.wait(500);
    for (const QString &path : KeyScan::pathsNamed(programPaths, itemText)) {
        if (isPackageName(itemText)) {
            if (startPackage)
                startPackage(path);
            continue;
        }
        install(path, report);
    }
}

bool FrontEndInstall::install(const QString &source, const KeyJobReport &report)
{
    const QString name = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    report.writeLog(QStringLiteral("UPDATE ") + name);
    report.show(QStringLiteral("UPDATE ") + name);
    report.append(QStringLiteral("\nUPDATE ") + name);
    report.wait(500);

    QString error;
    if (!checkProgram(source, &error)) {
        report.writeLog(QStringLiteral("UPDATE ") + name + QStringLiteral(" REFUSED: ") + error);
        report.show(QStringLiteral("UPDATE ERROR"));
        report.append(QStringLiteral("\nUPDATE ERROR ") + name + QStringLiteral(": ") + error);
        return false;
    }
    if (!InstallCopy::copyFile(source, installedPath(), InstallCopy::kProgramMode, &error)) {
        report.writeLog(QStringLiteral("UPDATE ") + name + QStringLiteral(" ERROR: ") + error);
        report.show(QStringLiteral("UPDATE ERROR"));
        report.append(QStringLiteral("\nUPDATE ERROR copia file") + name);
        return false;
    }
    report.writeLog(QStringLiteral("UPDATE ") + name + QStringLiteral(" OK"));
    report.show(QStringLiteral("UPDATE OK"));
    report.append(QStringLiteral("\nUPDATE OK ") + name);
    report.wait(500);
    return true;
}
