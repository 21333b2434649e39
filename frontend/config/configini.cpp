#include "configini.h"

#include "atomicfile.h"
#include "configtablereader.h"
#include "locations.h"

#include <QFileInfo>

namespace {

// Each field gives exactly one entry, so positions in the list match positions in the line. "12;
// Off;x" gives 12, 255, 0, and an empty line gives a single 0. Without withHome, "home" is just
// text that is no number and gives 0.
QList<int> selectionList(const QString &line, bool withHome)
{
    QList<int> list;
    const QStringList fields = line.split(QLatin1Char(';'));
    for (const QString &field : fields) {
        const QString lower = field.trimmed().toLower();
        if (lower == QLatin1String("off"))
            list.append(255);
        else if (withHome && lower == QLatin1String("home"))
            list.append(254);
        else
            list.append(ConfigIni::toInt(field));
    }
    return list;
}

void copyDirectPage(ConfigIni::Settings &s)
{
    // Entries 84 to 98 are copied, which takes a list of at least 99. A shorter list leaves
    // directPageSelections as it was.
    if (s.directSelections.size() < 99)
        return;
    s.directPageSelections = s.directSelections.mid(84, 15);
}

} // namespace

bool ConfigIni::isTrue(const QString &value)
{
    // Trimming also drops a carriage return left at the end of a line. Any other text, including
    // an empty one or "1", is false.
    return value.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int ConfigIni::toInt(const QString &value)
{
    bool ok = false;
    const int v = value.trimmed().toInt(&ok, 10);
    // The whole text must be a number: " 12 " gives 12, but "12a" gives 0.
    return ok ? v : 0;
}

int ConfigIni::secondsToMs(const QString &value, int defaultMs)
{
    bool ok = false;
    const qlonglong seconds = value.trimmed().toLongLong(&ok, 10);
    if (!ok || seconds < 1)
        return defaultMs;
    // The cap is applied in 64 bits before the multiplication, so a huge number of seconds cannot
    // overflow it. MaxSeconds must not exceed 2147483 for the result to fit an int. "5" gives
    // 5000, while "0" and "-3" give the default.
    return int(qMin<qlonglong>(seconds, MaxSeconds) * 1000);
}

QString ConfigIni::read(Settings &settings, int languageCount, const QString &machinePath,
                        const QString &builtInPath)
{
    // Cleared first, so that a source lacking these lines does not leave values of an earlier read
    // switched on.
    for (bool &on : settings.familyOn)
        on = false;
    settings.fixedFamilies = false;
    settings.directSelMode = false;
    settings.confFlagSel = false;
    settings.confFlagAcc = false;
    settings.machineOptions = 0;

    const TableText text = ConfigTableReader::read(machinePath, builtInPath,
                                                   ConfigTableReader::NoMarkCodec::System);
    // With no source at all parse() is skipped, and settings not cleared above stay as they were.
    if (text.source != TableText::Nothing)
        parse(settings, text.lines, languageCount, text.source == TableText::FromFile);
    return text.startupText;
}

void ConfigIni::parse(Settings &s, const QStringList &lines, int languageCount, bool fromFile)
{
    bool switches[6] = {false, false, false, false, false, false};
    const int count = qMin(lines.size(), 34);
    for (int n = 0; n < count; ++n) {
        const QString &line = lines.at(n);
        switch (n) {
        case 0: s.homeTimeout = secondsToMs(line, DefaultHomeTimeout); break;
        case 10: s.popupTime = secondsToMs(line, DefaultPopupTime); break;
        case 11: s.popupTime2 = secondsToMs(line, DefaultPopupTime2); break;
        case 18: s.familyNumber = toInt(line); break;
        case 32: s.machineOptions = toInt(line); break;
        case 6: s.confirmPageOn = isTrue(line); break;
        case 7: s.confFlagHome = isTrue(line); break;
        case 8: s.productKeysOn = isTrue(line); break;
        case 9: s.accessibleDefault = isTrue(line); break;
        case 14: s.creditPopupOn = isTrue(line); break;
        case 17: s.fixedFamilies = isTrue(line); break;
        case 21: s.qrPayEnabled = isTrue(line); break;
        case 22: s.payPopupEnabled = isTrue(line); break;
        case 27: s.confFlagSel = isTrue(line); break;
        case 33: s.confFlagAcc = isTrue(line); break;
        case 4: {
            // A line with fewer fields than languages reads the missing ones as "False".
            const QStringList fields = line.split(QLatin1Char(';'));
            s.languageKeyIds.clear();
            for (int i = 0; i < languageCount; ++i) {
                // The id follows the field's position, not its place among the enabled ones:
                // "True;False;True" gives FirstLanguageKeyId and FirstLanguageKeyId + 2.
                if (i < fields.size() && isTrue(fields.at(i)))
                    s.languageKeyIds.append(FirstLanguageKeyId + i);
            }
            break;
        }
        case 12:
            s.directSelMode = isTrue(line);
            // Set by the presence of the line, even when its value reads as false.
            s.directSelection = true;
            break;
        case 13:
            s.directSelections = selectionList(line, false);
            copyDirectPage(s);
            break;
        case 16:
            if (fromFile)
                s.themeVexo = isTrue(line);
            break;
        case 19:
            if (s.fixedFamilies) {
                const QStringList fields = line.split(QLatin1Char(';'));
                for (int k = 0; k < 6 && k < fields.size(); ++k) {
                    if (isTrue(fields.at(k)))
                        s.familyOn[k] = true;
                }
            }
            break;
        case 24:
            s.directSelections = selectionList(line, true);
            copyDirectPage(s);
            break;
        case 29: {
            const QStringList fields = line.split(QLatin1Char(';'));
            for (int k = 0; k < 6 && k < fields.size(); ++k)
                switches[k] = isTrue(fields.at(k));
            break;
        }
        case 30: {
            const QStringList fields = line.split(QLatin1Char(';'));
            s.familyEnables.clear();
            for (int k = 0; k < 6 && k < fields.size(); ++k)
                s.familyEnables.append(switches[k] ? toInt(fields.at(k)) : 0);
            // A number counts only where its switch is on: switches "True;False" with "3;5" give
            // 3, 0.
            break;
        }
        case 31:
            s.subFamilyEnables = selectionList(line, false);
            break;
        default:
            break;
        }
    }
    // A source without the time lines leaves no 0 ms timer behind either.
    if (s.homeTimeout < 1000)
        s.homeTimeout = DefaultHomeTimeout;
    if (s.popupTime < 1000)
        s.popupTime = DefaultPopupTime;
    if (s.popupTime2 < 1000)
        s.popupTime2 = DefaultPopupTime2;
    // Six entries after every read: six zeros when the source has no line 30.
    if (count <= 30)
        s.familyEnables.clear();
    while (s.familyEnables.size() < 6)
        s.familyEnables.append(0);
}

QString ConfigIni::languageLine(const QString &line, int languageCount)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    QStringList out;
    // The result has six fields whatever the input. With two languages, "True;True;True" becomes
    // "True;True;False;False;False;False". A carriage return is removed because the last field of
    // the old line may now stand in the middle.
    for (int j = 0; j < 6; ++j) {
        if (j < languageCount && j < fields.size())
            out.append(QString(fields.at(j)).remove(QLatin1Char('\r')));
        else
            out.append(QStringLiteral("False"));
    }
    return out.join(QLatin1Char(';'));
}

bool ConfigIni::writeVZK(int languageCount, const QString &machinePath)
{
    const QString local = Locations::path(machinePath);
    // A link at the path is left alone: rewriting would copy whatever it points at into the
    // theme folder.
    const QFileInfo info(local);
    if (!info.exists() || info.isSymLink())
        return false;
    QByteArray bytes;
    // A failed read ends here, before anything is written, so the existing file is not replaced by
    // an empty one.
    if (!ConfigTableReader::readBytes(local, &bytes))
        return false;
    QStringList lines = ConfigTableReader::decodeLines(bytes, ConfigTableReader::NoMarkCodec::System);
    if (languageCount < 6 && lines.size() > 4)
        lines[4] = languageLine(lines.at(4), qMax(0, languageCount));
    QString text;
    // Every line is ended with a line feed, the last one included.
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return AtomicFile::write(local, text.toLocal8Bit());
}
