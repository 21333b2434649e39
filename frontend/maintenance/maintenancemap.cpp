/*
 * Turns configuration lines into the selection map's settings and computes what the form shows
 * from them. parse() fills the Settings; boxInUse and subCount then describe a box, slotIndex or
 * subIndex gives a cell's place in the matching list, and entry() fetches the text with a bounds
 * check. The look functions return styles and enabled states without touching a widget.
 */
#include "maintenancemap.h"

namespace {
bool isTrue(const QString &text)
{
    // Case is ignored but blanks are not trimmed, so "TRUE" counts and "true " does not.
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int number(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}
} // namespace

void MaintenanceMap::parse(Settings &settings, const QStringList &lines)
{
    // Filled at index 29 and used at index 30, which works because the lines are taken in
    // ascending order.
    bool familyFlags[Boxes] = {false, false, false, false, false, false};
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        switch (i) {
        case 12:
            settings.directMode = isTrue(line);
            break;
        case 13:
        // Index 24 comes later in the loop, so its list replaces the one from index 13, even when
        // that line is empty.
        case 24:
            settings.slotList = line.split(QLatin1Char(';'));
            break;
        case 18:
            settings.families = number(line);
            break;
        case 29: {
            const QStringList fields = line.split(QLatin1Char(';'));
            for (int f = 0; f < Boxes; ++f)
                familyFlags[f] = f < fields.size() && isTrue(fields.at(f));
            break;
        }
        case 30: {
            const QStringList fields = line.split(QLatin1Char(';'));
            settings.subCounts.clear();
            // Six values are always appended, so box k can be read at k - 1. Flags "true;false"
            // with counts "3;2" give 3, 0, 0, 0, 0, 0.
            for (int f = 0; f < Boxes; ++f)
                settings.subCounts.append(f < fields.size() && familyFlags[f] ? number(fields.at(f)) : 0);
            break;
        }
        case 31:
            settings.subSlots = line.split(QLatin1Char(';'));
            break;
        default:
            break;
        }
    }
}

bool MaintenanceMap::boxInUse(int box, int families)
{
    // Boxes fill in the order 2, 3, 6 beside the fixed 1, 4 and 5: four families add box 2, five
    // add box 3, and exactly six add box 6.
    switch (box) {
    case 1:
    case 4:
    case 5:
        return true;
    case 2:
        return families > 3;
    case 3:
        return families > 4;
    case 6:
        return families == 6;
    default:
        return false;
    }
}

int MaintenanceMap::subCount(const Settings &settings, int box)
{
    return box >= 1 && box <= settings.subCounts.size() ? settings.subCounts.at(box - 1) : 0;
}

bool MaintenanceMap::hasSubFamilies(const Settings &settings)
{
    // A count of 1 is the same as no division, so only 2 or more counts.
    for (int v : settings.subCounts)
        if (v > 1)
            return true;
    return false;
}

int MaintenanceMap::slotIndex(int box, int cell)
{
    // Cells 1-6 of the six boxes take entries 0-35, and cells 7-9 take 36-53. Box 2, cell 3 is
    // entry 8; box 2, cell 8 is 39 + 1 = 40.
    const int a = 6 * (box - 1);
    const int b = 36 + 3 * (box - 1);
    return cell >= 7 ? b + (cell - 7) : a + (cell - 1);
}

const std::array<int, 6> &MaintenanceMap::subPageCells()
{
    static const std::array<int, 6> cells = {3, 4, 8, 5, 6, 9};
    return cells;
}

int MaintenanceMap::subIndex(int box, int page, int cell)
{
    // Each box has 18 entries, six for each of three pages. Box 2, page 3, cell 8 starts from 18 +
    // 12 = 30 and adds 2, its place in subPageCells, giving 32.
    const int p = 18 * (box - 1) + 6 * (page - 1);
    const std::array<int, 6> &cells = subPageCells();
    for (int i = 0; i < 6; ++i)
        if (cells[i] == cell)
            return p + i;
    return -1;
}

bool MaintenanceMap::entry(const QStringList &list, int index, QString *text)
{
    // On failure the text is left as it was, so a caller can keep what the cell already shows.
    if (index < 0 || index >= list.size())
        return false;
    *text = list.at(index);
    return true;
}

QString MaintenanceMap::buttonStyle(const char *colour)
{
    return QStringLiteral("QPushButton{background-color:%1}").arg(QLatin1String(colour));
}

MaintenanceMap::ButtonLook MaintenanceMap::resetLook()
{
    return {buttonStyle("gray"), false};
}

MaintenanceMap::Looks MaintenanceMap::openingLooks(int subCount, bool inUse)
{
    if (!inUse)
        return {resetLook(), resetLook(), resetLook()};
    // The map opens on page 1, so S1 is green; S3 becomes usable only with a count of exactly 3.
    Looks looks = {ButtonLook{buttonStyle("green"), true}, ButtonLook{buttonStyle("yellow"), true}, resetLook()};
    if (subCount == 3)
        looks[2] = {buttonStyle("yellow"), true};
    return looks;
}

MaintenanceMap::Looks MaintenanceMap::pageLooks(int subCount, int page)
{
    Looks looks;
    // Green marks the chosen page. Page 2 with two sub-families gives yellow, green and a disabled
    // gray S3.
    for (int j = 1; j <= 3; ++j)
        looks[j - 1] = {buttonStyle(j == page ? "green" : "yellow"), true};
    // A third page exists only with three sub-families (S3 itself, once chosen, stays usable).
    if (page != 3 && subCount != 3)
        looks[2] = resetLook();
    return looks;
}

QString MaintenanceMap::frameStyle(bool green)
{
    return green ? QStringLiteral("QLabel{background-color:green}") : QStringLiteral("QLabel{background-color:gray}");
}
