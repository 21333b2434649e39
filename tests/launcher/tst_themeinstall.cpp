// The theme-archive install and export that every form shares, on archives made by the test:
// what installs, what is refused, and that a refusal leaves the live set and its back-up as
// they were byte for byte; the export read back by the project's reader and by Info-ZIP.
#include "testenvironment.h"
#include "themeinstall.h"
#include "updateformfixture.h"
#include "ziparchive.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

// Keeps the status texts of a job in the order they were reported, so a test can compare the whole
// list or just the last one.
struct Recorded
{
    QStringList status;
    KeyJobReport report()
    {
        KeyJobReport r;
        // The callback holds a pointer to this object, so the Recorded must outlive the report
        // made from it and stay where it is.
        r.status = [this](const QString &t) { status << t; };
        // Pauses return at once; the tests do not wait for a message to be read.
        r.pause = [](int) {};
        return r;
    }
};

// Also takes deeper paths, such as "QMZ/Config/a.csv".
QString zelvo(const QString &name)
{
    return Locations::zelvo() + QLatin1Char('/') + name;
}

} // namespace

// Lets Qt store the result in a QVariant, which the data table of refusedArchiveChangesNothing()
// needs for its column. It has to stand outside any namespace.
Q_DECLARE_METATYPE(ThemeInstall::Result)

class TestThemeInstall : public QObject
{
    Q_OBJECT

    ThemeArchiveProfile m_profile;

private slots:
    // Runs before each test and each data row, so a test may delete or spoil the theme folders
    // without affecting the next.
    void init()
    {
        freshStart();
        m_profile = ThemeArchiveProfile::vzk();
        installedTheme();
    }

    void installs()
    {
        // The space in the file name is on purpose: archive names with spaces have to work as
        // well.
        const QString archive = key("KEY", "My Theme.vzk");
        QVERIFY(makeArchive(archive, themeSet("new"), themePassword()));
        // Taken before the install, because this set must turn up as the back-up afterwards.
        const QStringList live = snapshot(zelvo("QMZ"));
        Recorded rec;
        QCOMPARE(ThemeInstall::install(m_profile, archive, themePassword(), rec.report()),
                 ThemeInstall::Result::Installed);
        // The marker passed to themeSet() ends up in the file contents, so "a;new" shows that the
        // archive's file replaced the "a;live" of the installed theme.
        QCOMPARE(TestFiles::read(zelvo("QMZ/Config/a.csv")), QByteArray("a;new"));
        QCOMPARE(snapshot(zelvo("QMZ_BackUP")), live);
        // The extraction folder is not cleared after a successful install; it still holds the same
        // set as the live folder.
        QCOMPARE(snapshot(zelvo("QMZ_Temp")), snapshot(zelvo("QMZ")));
        // The whole list is compared, so a second status text during a good install would fail
        // here.
        QCOMPARE(rec.status, QStringList({"INSTALL VZK"}));
        // Nothing left beside the theme folders.
        for (const QString &name : QDir(Locations::zelvo()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY2(!name.startsWith('.'), qPrintable(name));
    }

    void goodBackUpSurvivesAMissingLiveSet_data()
    {
        QTest::addColumn<QString>("live"); // what stands at the live set's place
        QTest::newRow("live set missing") << "missing";
        QTest::newRow("live set of empty folders") << "emptied";
        QTest::newRow("live set incomplete") << "incomplete";
    }
    // With no complete live set to keep, the install leaves the back-up that holds a theme
    // as it was: it is never replaced by an empty or incomplete set.
    void goodBackUpSurvivesAMissingLiveSet()
    {
        QFETCH(QString, live);
        // Removed in every row. "missing" leaves it at that, the other two build a poor live set
        // in its place.
        QDir(zelvo("QMZ")).removeRecursively();
        if (live == QLatin1String("emptied")) {
            for (const char *folder : {"Config", "Image", "Schedule"})
                QVERIFY(QDir().mkpath(zelvo("QMZ/") + folder));
        } else if (live == QLatin1String("incomplete")) {
            // One Config file alone, with no Image and no Schedule, as a half-deleted set would
            // look.
            TestFiles::write(zelvo("QMZ/Config/a.csv"), "a;half");
        }
        const QStringList backup = snapshot(zelvo("QMZ_BackUP"));
        const QString archive = key("KEY", "theme.vzk");
        QVERIFY(makeArchive(archive, themeSet("new"), themePassword()));
        Recorded rec;
        // The state of the old live set decides only what happens to the back-up; it does not stop
        // the install.
        QCOMPARE(ThemeInstall::install(m_profile, archive, themePassword(), rec.report()),
                 ThemeInstall::Result::Installed);
        QCOMPARE(TestFiles::read(zelvo("QMZ/Config/a.csv")), QByteArray("a;new"));
        QCOMPARE(snapshot(zelvo("QMZ_BackUP")), backup);
        for (const QString &name : QDir(Locations::zelvo()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY2(!name.startsWith('.'), qPrintable(name));
    }

    void refusedArchiveChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ThemeInstall::Result>("result");
        // Unreadable is for archives that cannot be opened or extracted as they should be,
        // Incomplete for those that can but whose content is no full theme.
        QTest::newRow("wrong password") << "password" << ThemeInstall::Result::Unreadable;
        QTest::newRow("four-file Config") << "four" << ThemeInstall::Result::Incomplete;
        QTest::newRow("truncated") << "truncated" << ThemeInstall::Result::Unreadable;
        QTest::newRow("parent entry") << "parent" << ThemeInstall::Result::Unreadable;
        QTest::newRow("link entry") << "link" << ThemeInstall::Result::Unreadable;
        // An empty file makes the install refuse the whole archive, at the top level as well as in
        // a folder, even if the required folders are all there.
        QTest::newRow("empty file in a sub-folder") << "empty" << ThemeInstall::Result::Incomplete;
        QTest::newRow("empty file at the top") << "emptytop" << ThemeInstall::Result::Incomplete;
        QTest::newRow("not a zip") << "garbage" << ThemeInstall::Result::Unreadable;
    }
    void refusedArchiveChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(ThemeInstall::Result, result);
        const QString archive = key("KEY", "theme.vzk");
        auto set = themeSet("new");
        QByteArray password = themePassword();
        // Only the archive is made with this password. The install below is still given
        // themePassword(), so the two do not match.
        if (kind == "password")
            password = "ZBQ8147HDwrong-suffix-0000";
        if (kind == "plain")
            password.clear();
        // Takes one file out of Config, which leaves four and so one too few. It relies on the
        // second entry of themeSet() being a Config file.
        if (kind == "four")
            set.removeAt(1);
        // The name climbs two folders up from where it is unpacked. The last check of this test
        // looks for the file that such an entry would leave outside.
        if (kind == "parent")
            set.append(qMakePair(QString("../../escaped"), QByteArray("x")));
        if (kind == "empty")
            set.append(qMakePair(QString("Schedule/zero.csv"), QByteArray(QByteArray())));
        if (kind == "emptytop")
            set.append(qMakePair(QString("zero.txt"), QByteArray(QByteArray())));
        if (kind == "link") {
            QVERIFY(makeArchiveWithLink(archive, set, themePassword()));
        } else if (kind == "garbage") {
            TestFiles::write(archive, "this is no archive");
        } else {
            QVERIFY(makeArchive(archive, set, password));
        }
        // A zip keeps its directory of entries at the end, so the first half of the file has lost
        // it.
        if (kind == "truncated") {
            const QByteArray bytes = TestFiles::read(archive);
            TestFiles::write(archive, bytes.left(bytes.size() / 2));
        }
        // The three snapshots are taken after the archive is ready and just before the install, so
        // a difference can only come from the install itself.
        const QStringList live = snapshot(zelvo("QMZ"));
        const QStringList backup = snapshot(zelvo("QMZ_BackUP"));
        const QStringList temp = snapshot(zelvo("QMZ_Temp"));
        Recorded rec;
        QCOMPARE(ThemeInstall::install(m_profile, archive, themePassword(), rec.report()), result);
        QCOMPARE(snapshot(zelvo("QMZ")), live);
        QCOMPARE(snapshot(zelvo("QMZ_BackUP")), backup);
        // The extraction folder is covered as well: a refused archive must not leave a partly
        // unpacked set there or clear what was there before.
        QCOMPARE(snapshot(zelvo("QMZ_Temp")), temp);
        QVERIFY(!QFileInfo::exists(Locations::home() + "/escaped"));
    }

    void failingCopyRestoresLiveAndBackUp_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("live set below a file") << false; // no folder can be made beside it
    }
    void failingCopyRestoresLiveAndBackUp()
    {
        QFETCH(bool, readOnly);
        // (A read-only folder would be the other row, but the suite runs as root.)
        const QString archive = key("KEY", "theme.vzk");
        QVERIFY(makeArchive(archive, themeSet("new"), themePassword()));
        // A copy with only the live folder moved; the back-up and extraction folders stay the
        // usual ones.
        ThemeArchiveProfile profile = m_profile;
        const QString parent = Locations::path("/home/pc/other");
        if (readOnly) {
            for (const auto &e : themeSet("live"))
                TestFiles::write(parent + "/QMZ/" + e.first, e.second);
        } else {
            // With a plain file at this path, nothing can be created below it, so the live folder
            // cannot be put in place.
            TestFiles::write(parent, "a file where a folder should be");
        }
        profile.folders.live = parent + "/QMZ";
        const QStringList live = snapshot(profile.folders.live);
        const QStringList backup = snapshot(zelvo("QMZ_BackUP"));
        if (readOnly)
            QVERIFY(QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        Recorded rec;
        const ThemeInstall::Result result = ThemeInstall::install(profile, archive, themePassword(), rec.report());
        if (readOnly)
            QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The archive itself is good, so neither Unreadable nor Incomplete fits: the install gets
        // as far as the swap and fails there.
        QCOMPARE(result, ThemeInstall::Result::NotSwapped);
        QCOMPARE(snapshot(profile.folders.live), live);
        // The back-up must match its earlier state too, not just the live set, although the
        // install failed late.
        QCOMPARE(snapshot(zelvo("QMZ_BackUP")), backup);
    }

    void exportReinstallsAndOpensWithUnzip()
    {
        // The key's path has a space in it, which the export, the reader and the unzip call below
        // all have to cope with.
        const QString keyRoot = key("MY KEY");
        QDir().mkpath(keyRoot);
        // The export must replace this file. If it stayed, opening the archive below would fail,
        // since the text is no zip.
        TestFiles::write(keyRoot + "/Thema.vzk", "leftover of an earlier export");
        // Custom is part of the live set but not of an export; its absence is checked in the entry
        // names and again after the reinstall.
        TestFiles::write(zelvo("QMZ/Custom/x.csv"), "not packed");
        Recorded rec;
        QVERIFY(ThemeInstall::exportTo(m_profile, keyRoot, themePassword(), rec.report()));
        // The trailing space belongs to the text, and the comparison is exact.
        QCOMPARE(rec.status.last(), QStringLiteral("READ VZK OK "));
        ZipArchive archive;
        QVERIFY(archive.open(keyRoot + "/Thema.vzk"));
        QCOMPARE(archive.comment(), QStringLiteral("ZBQ8147HD"));
        QStringList names;
        for (const ZipArchive::Entry &e : archive.entries())
            names << e.name;
        // Folders have entries of their own, with a trailing slash, and Image comes first.
        QCOMPARE(names.first(), QStringLiteral("Image/"));
        QVERIFY(!names.contains("Custom/x.csv"));
        archive.close();

        // Info-ZIP opens it with the password.
        const QString unzip = QStandardPaths::findExecutable("unzip");
        // Without unzip on the machine this part is passed over and the rest of the test still
        // runs.
        if (!unzip.isEmpty()) {
            const QString out = TestEnvironment::current().root() + "/unzipped";
            QProcess p;
            // The arguments go as a list, without a shell, so the space in the path needs no
            // quoting. -o overwrites without asking; a question would leave the process waiting
            // for input.
            p.start(unzip, {"-P", QString::fromUtf8(themePassword()), "-o", keyRoot + "/Thema.vzk", "-d", out});
            // Waits at most 30 seconds, and also fails if the program could not be started.
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(TestFiles::read(out + "/Config/a.csv"), QByteArray("a;live"));
        }

        // And the form's install takes it back.
        const QStringList live = snapshot(zelvo("QMZ"));
        // The archive just exported is installed over the set it was made from, so the result
        // should be that set less what was not packed.
        QCOMPARE(ThemeInstall::install(m_profile, keyRoot + "/Thema.vzk", themePassword(), rec.report()),
                 ThemeInstall::Result::Installed);
        // The install replaces the live folder as a whole, so Custom, which is not in the archive,
        // disappears. Its two snapshot lines, folder and file, are taken out of the expected list.
        QStringList liveWithoutCustom = live;
        liveWithoutCustom.removeAll("Custom/");
        liveWithoutCustom.removeAll("Custom/x.csv=not packed");
        QCOMPARE(snapshot(zelvo("QMZ")), liveWithoutCustom);
    }

    void exportFailures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("text");
        // An empty key path and a path whose folder is gone give the same text; a missing live set
        // and a missing sub-folder each have their own.
        QTest::newRow("no key") << "nokey" << "READ VZK ERROR ";
        QTest::newRow("key pulled") << "pulled" << "READ VZK ERROR ";
        QTest::newRow("no live set") << "nolive" << "NO VZK FOLDER";
        QTest::newRow("no Schedule") << "noschedule" << "NO COPY TEMP";
        QTest::newRow("no Image") << "noimage" << "NO COPY TEMP";
    }
    void exportFailures()
    {
        QFETCH(QString, what);
        QFETCH(QString, text);
        QString keyRoot = key("KEY");
        // The folder is made for every row, so only the rows about the key fail because of the
        // key.
        QDir().mkpath(keyRoot);
        if (what == "nokey")
            keyRoot.clear();
        // Unlike "nokey", the path is still set but its folder no longer exists.
        if (what == "pulled")
            QDir(keyRoot).removeRecursively();
        if (what == "nolive")
            QDir(zelvo("QMZ")).removeRecursively();
        if (what == "noschedule")
            QDir(zelvo("QMZ/Schedule")).removeRecursively();
        if (what == "noimage")
            QDir(zelvo("QMZ/Image")).removeRecursively();
        Recorded rec;
        QVERIFY(!ThemeInstall::exportTo(m_profile, keyRoot, themePassword(), rec.report()));
        // Only the last text is compared, as earlier status texts may come before the failure.
        QCOMPARE(rec.status.last(), text);
        QVERIFY(!rec.status.contains("READ VZK OK "));
        // No archive may be left on the key after a failure. The path is built anew because
        // keyRoot is empty in the "nokey" row.
        QVERIFY(!QFileInfo::exists(key("KEY", "Thema.vzk")));
    }
};

VM_TEST_MAIN(TestThemeInstall)
#include "tst_themeinstall.moc"
