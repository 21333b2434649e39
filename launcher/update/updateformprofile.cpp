/*
 * Builds one settings table per update form and hands it back by value, so a caller's changes
 * touch only its own copy. Two starting points are used: the JQV7104 table, which JQV7113 copies
 * and alters, and a common base for the four ARM panels. Each function takes its base first and
 * then overwrites single fields, and a field that nobody sets keeps the default written in the
 * struct.
 */
#include "updateformprofile.h"

#include "locations.h"

namespace {

// What the forms of the ARM panels (JQV7105, JQV7102, JQV7114, JQV7108) have in common: the
// key mounted on "/media" itself, the close signal 2 and no hand-over, no sudo, no launcher
// log, no update packages unless a form offers them, no system files with the log export.
UpdateFormProfile armPanel()
{
    // The struct's defaults describe a PC panel (close code 10, hand-over code 51, sudo, launcher
    // log, packages on), so each of these has to be switched off here. A new field with a PC
    // default needs a line here too, or all four ARM forms take it over.
    UpdateFormProfile p;
    p.keyMount = QStringLiteral("/media");
    p.keyIsMount = true;
    p.closeCode = 2;
    p.handOverCode = 0;
    p.privilegedWithSudo = false;
    p.writesLog = false;
    p.offersPackages = false;
    p.logExportCopiesSystemFiles = false;
    p.videoFolder = Locations::zelvo() + QStringLiteral("/Video");
    return p;
}

} // namespace

// Also the base of jqv7113(): a value changed here reaches that form as well unless it is
// overwritten there.
UpdateFormProfile UpdateFormProfile::jqv7104()
{
    UpdateFormProfile p;
    p.formName = QStringLiteral("UpdateJQV7104");
    p.applicationCode = QStringLiteral("JQV7104");
    p.size = QSize(1080, 1920);
    p.keyMount = QStringLiteral("/media/pc");
    p.closeCode = 10;
    p.handOverCode = 51;
    p.privilegedWithSudo = true;
    p.writesLog = true;
    // Theme endings are compared with case, so both spellings are listed; a name ending in ".Vzk"
    // matches neither.
    p.themeEndings = QStringList{QStringLiteral(".vzk"), QStringLiteral(".VZK")};
    p.programPrefix = QStringLiteral("jqv7104");
    p.firmwareEndings = QStringList{QStringLiteral(".mhx"), QStringLiteral(".srec")};
    p.readsBluetoothFolder = true;
    p.videoPatterns = QStringList{QStringLiteral("*.mp4"), QStringLiteral("*.wmv"), QStringLiteral("*.mpeg"),
                                  QStringLiteral("*.avi")};
    p.hasWaterLogs = true;
    p.hasClearUsb = true;
    p.logExportCopiesSystemFiles = true;
    // The archive code differs from applicationCode on this form, so it can't be derived from that
    // field.
    p.theme = ThemeArchiveProfile::vzk(QStringLiteral("ZBQ8147"), QStringLiteral("HD"));
    p.videoFolder = Locations::zelvo() + QStringLiteral("/Video");
    return p;
}

// The form of the application codes JQV7112 and JQV7113: the JQV7104 form without
// Bluetooth names, water logs, CLEAR USB and S-record firmware; its own programs, packages and
// archive code.
UpdateFormProfile UpdateFormProfile::jqv7113()
{
    UpdateFormProfile p = jqv7104();
    p.formName = QStringLiteral("UpdateJQV7113");
    p.applicationCode = QStringLiteral("JQV7113");
    p.programPrefix = QStringLiteral("jqv7113");
    // Assigning replaces the whole inherited list, which is how ".srec" drops out.
    p.firmwareEndings = QStringList{QStringLiteral(".mhx")};
    p.readsBluetoothFolder = false;
    p.hasWaterLogs = false;
    p.hasClearUsb = false;
    p.logExportCopiesSystemFiles = false;
    p.logExportCopiesAlarms = true;
    p.handOverHidesForm = true;
    p.failedExportRescans = true;
    p.touchTestHoldsButton = false;
    // Without this line the copy would keep JQV7104's archive code.
    p.theme = ThemeArchiveProfile::vzk(QStringLiteral("JQV7113"), QStringLiteral("HD"));
    return p;
}

UpdateFormProfile UpdateFormProfile::jqv7105()
{
    UpdateFormProfile p = armPanel();
    p.formName = QStringLiteral("UpdateJQV7105");
    p.applicationCode = QStringLiteral("JQV7105");
    // A portrait form in the landscape view of the panel, turned by the view.
    p.size = QSize(768, 1024);
    // The same sides swapped, because a 270 degree turn lays the 768 x 1024 form across 1024 x
    // 768. Change size, view size and rotation together.
    p.viewSize = QSize(1024, 768);
    p.viewRotation = 270;
    p.themeEndings = QStringList{QStringLiteral(".qmz"), QStringLiteral(".QMZ")};
    p.programPrefix = QStringLiteral("jqv7105");
    p.programContains = QStringLiteral("arm");
    p.videoPatterns = QStringList{QStringLiteral("*.mp4"), QStringLiteral("*.wmv"), QStringLiteral("*.mpeg"),
                                  QStringLiteral("*.avi")};
    p.clockCommand = ClockCommand::DateSetDigits;
    p.exportNeedsMountedKey = true;
    p.theme = ThemeArchiveProfile::qmz7105();
    p.listGreysUpdate = false;
    // With three videos on the key the row reads "Found 3 video of Update".
    p.videoFoundText = QStringLiteral("Found %1 video of Update");
    p.videoNoneText = QStringLiteral("No Found video of Update");
    p.videoProgressShowsName = true;
    return p;
}

UpdateFormProfile UpdateFormProfile::jqv7102()
{
    UpdateFormProfile p = armPanel();
    p.formName = QStringLiteral("UpdateJQV7102");
    p.applicationCode = QStringLiteral("JQV7102");
    p.size = QSize(1024, 768);
    p.themeEndings = QStringList{QStringLiteral(".qmz"), QStringLiteral(".QMZ")};
    p.programStart = QStringLiteral("JQV7102");
    // Compared with case because programStart is set: a name starting "JQV7102_ARM" passes,
    // "JQV7102_arm" does not.
    p.programContains = QStringLiteral("ARM");
    p.videoPatterns = QStringList{QStringLiteral("*.mp4"), QStringLiteral("*.wmv"), QStringLiteral("*.mpeg"),
                                  QStringLiteral("*.avi")};
    p.clockCommand = ClockCommand::DateSetMinute;
    p.videoFoundText = QStringLiteral("Found %1 video of Update");
    p.videoNoneText = QStringLiteral("No Found video of Update");
    p.theme = ThemeArchiveProfile::qmz7102();
    p.listGreysUpdate = false;
    p.exportRescans = false;
    return p;
}

UpdateFormProfile UpdateFormProfile::jqv7114()
{
    UpdateFormProfile p = armPanel();
    p.formName = QStringLiteral("UpdateJQV7114");
    p.applicationCode = QStringLiteral("JQV7114");
    p.size = QSize(800, 480);
    p.themeEndings = QStringList{QStringLiteral(".relm"), QStringLiteral(".RELM")};
    p.programStart = QStringLiteral("JQV7114");
    // Frees only the start of the name from case: "jqv7114_ARM" passes, "jqv7114_arm" still fails
    // on the next field.
    p.programStartAnyCase = true;
    p.programContains = QStringLiteral("ARM");
    p.programByModeBit = true;
    p.theme = ThemeArchiveProfile::relm();
    p.listGreysUpdate = false;
    return p;
}

UpdateFormProfile UpdateFormProfile::jqv7108()
{
    UpdateFormProfile p = armPanel();
    p.formName = QStringLiteral("UpdateJQV7108");
    p.applicationCode = QStringLiteral("JQV7108");
    p.size = QSize(1280, 800);
    p.themeEndings = QStringList{QStringLiteral(".qmz"), QStringLiteral(".QMZ")};
    p.programStart = QStringLiteral("JQV7108");
    p.programContains = QStringLiteral("ARM");
    // Turns back on what armPanel() switched off, so it must come after that call.
    p.offersPackages = true;
    p.packagesForArm = true;
    p.clockCommand = ClockCommand::DateSetMinute;
    p.theme = ThemeArchiveProfile::qmz7108();
    return p;
}
