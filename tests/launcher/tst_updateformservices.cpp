// The plain rules behind the update forms: which key files each row takes, the Bluetooth host
// name made from a name file, the kernel's mount table, and the removal that never leaves
// its folder's file system or follows a link.
#include "bluetoothname.h"
#include "keymountcleaner.h"
#include "mounttable.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "updateformengine.h"
#include "updateformprofile.h"
#include "updatekeyscan.h"

#include <QDirIterator>
#include <QtTest>

// Qt Test calls init() before each test function and each data row, so rows cannot see one
// another's files. The mount table's source is static state that outlives a slot: whoever replaces
// it must hand back nullptr, or later slots would read the invented table.
class TestUpdateFormServices : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::current().freshRoot(); }

    // Each row holds a file name and the expected answer of the four classifiers. At most one
    // answer is true, so a rule that grows too wide shows up as a second match.
    void rowRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("theme");
        QTest::addColumn<bool>("package");
        QTest::addColumn<bool>("firmware");
        QTest::addColumn<bool>("video");
        QTest::newRow("vzk") << "a.vzk" << true << false << false << false;
        QTest::newRow("VZK") << "a.VZK" << true << false << false << false;
        // Theme archives take the extension in all small or all capital letters, not mixed.
        // Firmware differs: "b.MhX" below is accepted.
        QTest::newRow("mixed Vzk") << "a.Vzk" << false << false << false << false;
        QTest::newRow("package") << "JQVUPDATE_2.zip" << false << true << false << false;
        // A package is a zip: the install tells it from a program by the same rule.
        QTest::newRow("package, capital extension") << "JQVUPDATE.ZIP" << false << true << false << false;
        QTest::newRow("not a zip") << "jqvupdate_notes.txt" << false << false << false << false;
        // The name has the right start and extension, but ARM in it rules the package out; the
        // next row does the same with the launcher's code.
        QTest::newRow("package for arm") << "jqvupdate_ARM.zip" << false << false << false << false;
        QTest::newRow("package of the launcher") << "jqvupdate_jqv7103.zip" << false << false << false << false;
        QTest::newRow("mhx any case") << "b.MhX" << false << false << true << false;
        QTest::newRow("srec") << "b.SREC" << false << false << true << false;
        QTest::newRow("s19 no") << "b.s19" << false << false << false << false;
        QTest::newRow("mp4 upper") << "c.MP4" << false << false << false << true;
        QTest::newRow("mpeg") << "c.mpeg" << false << false << false << true;
        QTest::newRow("mov no") << "c.mov" << false << false << false << false;
    }
    // isPackage() takes no profile, so its rule is the same for whichever form asks; the other
    // three answers depend on the JQV7104 profile passed in.
    void rowRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, theme);
        QFETCH(bool, package);
        QFETCH(bool, firmware);
        QFETCH(bool, video);
        const UpdateFormProfile profile = UpdateFormProfile::jqv7104();
        QCOMPARE(UpdateKeyScan::isThemeArchive(profile, name), theme);
        QCOMPARE(UpdateKeyScan::isPackage(name), package);
        QCOMPARE(UpdateKeyScan::isFirmware(profile, name), firmware);
        QCOMPARE(UpdateKeyScan::isVideo(profile, name), video);
    }

    // A program needs both a fitting name and compiled content. The rows break one condition at a
    // time: a script with a good name, then compiled files with a wrong name.
    void programsByContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("compiled");
        QTest::addColumn<bool>("listed");
        QTest::newRow("compiled, capitals") << "JQV7104_X" << true << true;
        QTest::newRow("script named like one") << "jqv7104_x" << false << false;
        // The name starts with the right code, yet the launcher's code later in it excludes the
        // file.
        QTest::newRow("launcher build") << "jqv7104_jqv7103" << true << false;
        QTest::newRow("other code") << "jqv7113_x" << true << false;
    }
    void programsByContent()
    {
        QFETCH(QString, name);
        QFETCH(bool, compiled);
        QFETCH(bool, listed);
        const QString path = TestEnvironment::current().root() + QLatin1Char('/') + name;
        // The running test executable serves as the compiled sample, so the content check meets a
        // real program of this platform.
        if (compiled)
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), path));
        else
            TestFiles::write(path, "#!/bin/sh\necho hi\n");
        QCOMPARE(UpdateKeyScan::isProgram(UpdateFormProfile::jqv7104(), QFileInfo(path)), listed);
    }

    // The host name is a fixed prefix plus the file name, cut at its first dot, stripped of
    // unsuitable characters and limited to 20 characters.
    void hostName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("host");
        QTest::newRow("cut at the dot") << "KITCHEN.txt" << "MORVANE_KITCHEN";
        QTest::newRow("no dot, whole") << "HALL" << "MORVANE_HALL";
        // The 25 letters A to Y keep their first 20, A to T; the prefix does not count towards the
        // limit.
        QTest::newRow("25 characters cut to 20") << "ABCDEFGHIJKLMNOPQRSTUVWXY" << "MORVANE_ABCDEFGHIJKLMNOPQRST";
        // A dot at position 0 would leave an empty name, so nothing is cut, not even at the second
        // dot.
        QTest::newRow("leading dot: no cut") << ".x.y" << "MORVANE_.x.y";
        // A line end kept in the name would start a second setting in the file the name is written
        // to; dropping it joins both parts into one harmless value.
        QTest::newRow("line end dropped") << "A\nPRETTY_HOSTNAME=B" << "MORVANE_APRETTY_HOSTNAME=B";
        QTest::newRow("quotes and dollar dropped") << "A\"$'`\\B" << "MORVANE_AB";
        QTest::newRow("blank kept") << "MY BAR.txt" << "MORVANE_MY BAR";
    }
    void hostName()
    {
        QFETCH(QString, file);
        QFETCH(QString, host);
        QCOMPARE(BluetoothName::hostName(file), host);
    }

    // The month goes out as an English short name, so it must be mapped. Values outside 1 to 12
    // fall back to "jan", the day is padded to two digits and the year is printed as given: 1, 13,
    // 99 becomes "01jan99".
    void clockArguments_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("date");
        QTest::newRow("5 March 2024") << 5 << 3 << 2024 << "05mar2024";
        QTest::newRow("month 0") << 31 << 0 << 2025 << "31jan2025";
        QTest::newRow("month 13") << 1 << 13 << 99 << "01jan99";
    }
    void clockArguments()
    {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, date);
        QCOMPARE(UpdateFormEngine::dateArgument(day, month, year), date);
        QCOMPARE(UpdateFormEngine::timeArgument(7, 5), QStringLiteral("07:05"));
    }

    void mountInfo()
    {
        // The mount point is the fifth field of a line. The kernel writes special characters in it
        // as octal escapes, \040 for a blank and \134 for a backslash, and the parser must undo
        // them or the path would match no real folder.
        const QByteArray table =
            "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
            "90 22 8:17 / /media/pc/MY\\040KEY rw,nosuid - vfat /dev/sdb1 rw\n"
            "91 22 8:33 / /media/pc/back\\134slash rw - vfat /dev/sdc1 rw\n";
        QCOMPARE(MountTable::parseMountInfo(table),
                 QStringList({"/", "/media/pc/MY KEY", "/media/pc/back\\slash"}));
        MountTable::setSource([] { return QStringList{"/", "/media/pc/MY KEY", "/media/pc/KEY2/inner"}; });
        QVERIFY(MountTable::mountedAtOrBelow("/media/pc/MY KEY"));
        QVERIFY(MountTable::mountedAtOrBelow("/media/pc/MY KEY/"));
        // KEY2 is no mount point itself, but /media/pc/KEY2/inner lies below it, which is enough
        // to count.
        QVERIFY(MountTable::mountedAtOrBelow("/media/pc/KEY2"));
        // "/media/pc/MY" is a plain text prefix of "/media/pc/MY KEY", and "KEY" of "KEY2". The
        // comparison must stop at a slash, or an unrelated folder would count as mounted.
        QVERIFY(!MountTable::mountedAtOrBelow("/media/pc/MY"));
        QVERIFY(!MountTable::mountedAtOrBelow("/media/pc/KEY"));
        // nullptr switches back to the system's own table, where the root is mounted in any case.
        MountTable::setSource(nullptr);
        QVERIFY(MountTable::mountPoints().contains("/"));
    }

    // The link sits inside the removed tree and points outside it. The link has to go with the
    // tree while its target keeps its content.
    void removalFollowsNoLink()
    {
        const QString root = TestEnvironment::current().root();
        TestFiles::write(root + "/outside/keep.txt", "keep");
        TestFiles::write(root + "/stale/a/b.txt", "b");
        QVERIFY(QFile::link(root + "/outside", root + "/stale/a/link"));
        QVERIFY(KeyMountCleaner::removeOnOneDevice(root + "/stale"));
        QVERIFY(!QFileInfo::exists(root + "/stale"));
        QCOMPARE(TestFiles::read(root + "/outside/keep.txt"), QByteArray("keep"));
    }

    void mountFolderClearingKeepsFiles_data()
    {
        QTest::addColumn<QString>("mountedBelow"); // empty: nothing mounted
        QTest::addColumn<QStringList>("left");
        // With only "/" mounted, the empty folders "empty/deeper", "empty" and "sub" are removed,
        // while files, their folder and the link stay.
        QTest::newRow("unmounted: empty folders go") << QString()
                                                     << QStringList({"files/", "files/a.txt=a", "link", "top.txt=top"});
        // A mount at "sub" blocks the whole clearing, so even the unrelated empty folders remain.
        QTest::newRow("a mount below: nothing goes")
            << "/sub" << QStringList({"empty/", "empty/deeper/", "files/", "files/a.txt=a", "link", "sub/", "top.txt=top"});
    }
    void mountFolderClearingKeepsFiles()
    {
        QFETCH(QString, mountedBelow);
        QFETCH(QStringList, left);
        const QString root = TestEnvironment::current().root();
        const QString media = root + "/media";
        TestFiles::write(media + "/top.txt", "top");
        TestFiles::write(media + "/files/a.txt", "a");
        QDir().mkpath(media + "/empty/deeper");
        QDir().mkpath(media + "/sub");
        QDir().mkpath(root + "/elsewhere/empty");
        // The link's target holds an empty folder, which would vanish if the clearing walked
        // through the link.
        QVERIFY(QFile::link(root + "/elsewhere", media + "/link"));
        MountTable::setSource([=] {
            return mountedBelow.isEmpty() ? QStringList{"/"} : QStringList{"/", media + mountedBelow};
        });
        KeyMountCleaner::clearMountFolder(media);
        MountTable::setSource(nullptr);
        QStringList found;
        QDirIterator it(media, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            const QString rel = QDir(media).relativeFilePath(info.filePath());
            // isSymLink() is asked first because isDir() looks through a link and would report
            // "link" as a folder. Folders get a trailing slash and files their content, as in
            // "files/a.txt=a".
            found << (info.isSymLink() ? rel : info.isDir() ? rel + '/' : rel + '=' + TestFiles::read(info.filePath()));
        }
        // The iterator promises no order, so the result is sorted; the expected lists are written
        // in that same order.
        found.sort();
        QCOMPARE(found, left);
        QVERIFY(QFileInfo(root + "/elsewhere/empty").isDir()); // a link is never followed
    }
};

VM_TEST_MAIN(TestUpdateFormServices)
#include "tst_updateformservices.moc"
