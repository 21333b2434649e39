#include "updateformprofile.h"

#include "locations.h"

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
    p.themeEndings = QStringList{QStringLiteral(".vzk"), QStringLiteral(".VZK")};
    p.programPrefix = QStringLiteral("jqv7104");
    p.firmwareEndings = QStringList{QStringLiteral(".mhx"), QStringLiteral(".srec")};
    p.readsBluetoothFolder = true;
    p.videoPatterns = QStringList{QStringLiteral("*.mp4"), QStringLiteral("*.wmv"), QStringLiteral("*.mpeg"),
                                  QStringLiteral("*.avi")};
    p.hasWaterLogs = true;
    p.hasClearUsb = true;
    p.logExportCopiesSystemFiles = true;
    p.theme = ThemeArchiveProfile::vzk(QStringLiteral("ZBQ8147"), QStringLiteral("HD"));
    p.videoFolder = Locations::zelvo() + QStringLiteral("/Video");
    return p;
}
