// The theme-archive operations on folder trees laid out by the test: what the completeness
// check accepts, what the back-up and the install carry over, and the identity rewrite.
#include "testenvironment.h"
#include "testfiles.h"
#include "themearchive.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Lays out a tree from entries: "Config/a" a one-byte file, "Config/e=" an empty file,
// "Image/" an empty folder.
void layOut(const QString &root, const QStringList &entries)
{
    // The root is made before any entry, so an empty list still leaves an existing, empty folder.
    // A test that needs the folder to be absent must not call this at all.
    QDir().mkpath(root);
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(root + QLatin1Char('/') + entry);
        } else if (entry.endsWith(QLatin1Char('='))) {
            // The "=" is only a marker and is cut off: "Schedule/s=" writes Schedule/s with no
            // bytes.
            TestFiles::write(root + QLatin1Char('/') + entry.chopped(1), {});
        } else {
            // The content is the entry's own path, so a copied file shows where it came from:
            // "Config/a=Config/a" in a tree proves that both name and bytes arrived. The parent
            // folders are left to the write helper.
            TestFiles::write(root + QLatin1Char('/') + entry, entry.toUtf8());
        }
    }
}

// Every file under root as "path=content", sorted.
QStringList tree(const QString &root)
{
    QStringList out;
    QDir dir(root);
    // Hidden names are asked for as well, so a dot file that was copied by mistake would show up
    // in a comparison. A root that does not exist gives an empty list, the same as an empty
    // folder.
    const QFileInfoList all = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &info : all) {
        if (info.isDir()) {
            // A folder gets a line of its own, ending in a slash, so that an empty folder still
            // shows in the result.
            out << info.fileName() + QLatin1Char('/');
            // The recursion returns paths relative to the sub-folder, and each level puts its own
            // name in front: "p=x" found in Image becomes "Image/p=x". Depth is not limited here,
            // so a copy that goes too deep is visible.
            for (const QString &inner : tree(info.absoluteFilePath()))
                out << info.fileName() + QLatin1Char('/') + inner;
        } else {
            out << info.fileName() + QLatin1Char('=') + QString::fromUtf8(TestFiles::read(info.absoluteFilePath()));
        }
    }
    // The sort is by character code, capitals before small letters, and expected lists must follow
    // it: "Schedule/" stands before "empty=".
    out.sort();
    return out;
}

// Exactly as many Config entries as the completeness check asks for: the table in check_data()
// accepts five and refuses four. Removing one here would turn the complete sets of the other tests
// into incomplete ones.
const QStringList kFiveConfig{QStringLiteral("Config/a"), QStringLiteral("Config/b"),
                              QStringLiteral("Config/c"), QStringLiteral("Config/d"),
                              QStringLiteral("Config/e")};

} // namespace

class TestThemeArchive : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees folders left by another.
    void init();

    void listingOrder();
    void check_data();
    void check();
    void checkMissingFolder();

    void installCarriesTwoLevels();
    void installTwiceGivesTheSameSet();
    void formsLeaveEmptyFilesOut();
    void nonFilesAreLeftOut();
    void incompleteSetLeavesLiveSet_data();
    void incompleteSetLeavesLiveSet();
    void backUpOfMissingLiveSetIsEmpty();
    void backUpReplacesOldBackUp_data();
    void backUpReplacesOldBackUp();

    void identityRewrite_data();
    void identityRewrite();

private:
    // Filled anew by init(). The tests lay out sets in temp, and look for the results in live and
    // backup.
    ThemeFolders m_folders;
};

void TestThemeArchive::init()
{
    TestEnvironment::current().freshRoot();
    // Taken after the fresh root is made, so no path from an earlier root stays in use.
    m_folders = ThemeFolders::standard();
}

void TestThemeArchive::listingOrder()
{
    layOut(m_folders.temp, {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral(".hidden"),
                            QStringLiteral("C/"), QStringLiteral("a2")});
    // The order ignores case: by character code "C" would stand before "a2". The two dot entries
    // are part of the listing while ".hidden" is not, so code that counts entries has to allow for
    // "." and "..".
    QCOMPARE(ThemeArchive::listing(m_folders.temp),
             QStringList({".", "..", "A", "a2", "b", "C"}));
}

void TestThemeArchive::check_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("milkImages");
    QTest::addColumn<bool>("complete");

    // The smallest set that passes: five entries in Config and one each in Image and Schedule.
    // Most rows below spoil one of these conditions.
    const QStringList base = kFiveConfig + QStringList{"Image/p", "Schedule/s"};
    QTest::newRow("five config entries") << base << false << true;
    QTest::newRow("four config entries")
        << QStringList({"Config/a", "Config/b", "Config/c", "Config/d", "Image/p", "Schedule/s"})
        << false << false;
    // Config holds five files here, but ".e" does not count, which leaves four.
    QTest::newRow("hidden file not counted")
        << QStringList({"Config/a", "Config/b", "Config/c", "Config/d", "Config/.e", "Image/p", "Schedule/s"})
        << false << false;
    // Four files and the empty folder x make five: entries are counted, whatever their kind.
    QTest::newRow("sub-folder counts as an entry")
        << QStringList({"Config/a", "Config/b", "Config/c", "Config/d", "Config/x/", "Image/p", "Schedule/s"})
        << false << true;
    // Folder names are matched with their case, so five files in "config" do not stand in for
    // "Config".
    QTest::newRow("lower-case config")
        << QStringList({"config/a", "config/b", "config/c", "config/d", "config/e", "Image/p", "Schedule/s"})
        << false << false;
    QTest::newRow("no schedule") << kFiveConfig + QStringList{"Image/p"} << false << false;
    // "Image" without a slash lays out a file of that name; the name alone is not enough, it has
    // to be a folder.
    QTest::newRow("image is a file") << kFiveConfig + QStringList{"Image", "Schedule/s"} << false << false;
    // "." and ".." are no entries: an emptied folder (a set half deleted) is no theme.
    QTest::newRow("empty image folder") << kFiveConfig + QStringList{"Image/", "Schedule/s"} << false << false;
    QTest::newRow("empty schedule folder") << kFiveConfig + QStringList{"Image/p", "Schedule/"} << false << false;
    // The same rule as in Config: a hidden file does not make a folder non-empty.
    QTest::newRow("image folder with a hidden file only")
        << kFiveConfig + QStringList{"Image/.p", "Schedule/s"} << false << false;
    // Folders outside the required ones neither help nor harm, even when empty like Custom.
    QTest::newRow("extra folders ignored")
        << base + QStringList{"Custom/", "Video/v"} << false << true;
    // The very set that passes in the first row fails once the milk images are asked for, because
    // ImageAl and ImageLatte are then required too.
    QTest::newRow("milk images missing") << base << true << false;
    QTest::newRow("milk images present")
        << base + QStringList{"ImageAl/a", "ImageLatte/l"} << true << true;
    // One filled folder of the two is not enough; ImageLatte exists but has no entry.
    QTest::newRow("milk images empty") << base + QStringList{"ImageAl/a", "ImageLatte/"} << true << false;
    // The folder exists with nothing in it. The case of no folder at all is checkMissingFolder().
    QTest::newRow("empty extraction folder") << QStringList() << false << false;
}

void TestThemeArchive::check()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, milkImages);
    QFETCH(bool, complete);
    // The same folders value is used for laying out and for checking, so the check reads the set
    // that was just written.
    const ThemeFolders folders = milkImages ? ThemeFolders::withMilkImages() : m_folders;
    layOut(folders.temp, entries);
    QCOMPARE(ThemeArchive::checkQMZ(folders), complete);
}

void TestThemeArchive::checkMissingFolder()
{
    // Nothing has been laid out since init(), and a missing extraction folder has to give a plain
    // false.
    QVERIFY(!ThemeArchive::checkQMZ(m_folders));
}

void TestThemeArchive::installCarriesTwoLevels()
{
    // Neither of these may survive: the install replaces the live set as a whole and does not
    // merge into it.
    layOut(m_folders.live, {QStringLiteral("Config/old"), QStringLiteral("Stale/x")});
    // Beside the five Config files this has a file one level too deep, a hidden file, a file at
    // the top and an empty file, one for each rule of the copy.
    layOut(m_folders.temp, kFiveConfig + QStringList{"Image/p.png", "Image/deep/q.png", "Image/.h",
                                                     "Schedule/s", "top.txt", "empty="});
    const ThemeArchive::CopyResult r = ThemeArchive::copyFileQMZ(m_folders, ThemeArchive::EmptyFiles::Copy);
    QVERIFY(r.installed);
    // The top level and the files directly inside its folders are carried. Image/deep is missing
    // altogether, not even made as an empty folder, and so is Image/.h. The empty file is here
    // because EmptyFiles::Copy was asked for.
    QCOMPARE(tree(m_folders.live),
             QStringList({"Config/", "Config/a=Config/a", "Config/b=Config/b", "Config/c=Config/c",
                          "Config/d=Config/d", "Config/e=Config/e", "Image/", "Image/p.png=Image/p.png",
                          "Schedule/", "Schedule/s=Schedule/s", "empty=", "top.txt=top.txt"}));
    // Nothing is left beside the live folder.
    QCOMPARE(ThemeArchive::listing(QFileInfo(m_folders.live).absolutePath())
                 .filter(QStringLiteral("QMZ")).size(), 2); // QMZ, QMZ_Temp
}

void TestThemeArchive::installTwiceGivesTheSameSet()
{
    layOut(m_folders.temp, kFiveConfig + QStringList{"Image/p", "Schedule/s"});
    QVERIFY(ThemeArchive::copyFileQMZ(m_folders, ThemeArchive::EmptyFiles::Copy).installed);
    const QStringList first = tree(m_folders.live);
    // This time the live folder already holds the first result, so the swap has to cope with an
    // existing set of the same names.
    QVERIFY(ThemeArchive::copyFileQMZ(m_folders, ThemeArchive::EmptyFiles::Copy).installed);
    QCOMPARE(tree(m_folders.live), first);
}

void TestThemeArchive::formsLeaveEmptyFilesOut()
{
    layOut(m_folders.temp, kFiveConfig + QStringList{"Image/p", "Schedule/s=", "Schedule/t"});
    const ThemeArchive::CopyResult r = ThemeArchive::copyFileQMZ(m_folders, ThemeArchive::EmptyFiles::Skip);
    // installed and ok() answer different questions. The set did go live, yet ok() is false
    // because one file, Schedule/s, was skipped; a caller that wants a full copy must look at
    // ok().
    QVERIFY(r.installed);
    QCOMPARE(r.emptySkipped, 1);
    QVERIFY(!r.ok());
    QVERIFY(!QFileInfo::exists(m_folders.live + QStringLiteral("/Schedule/s")));
    QVERIFY(QFileInfo::exists(m_folders.live + QStringLiteral("/Schedule/t")));

    // An empty last folder is a complete copy, not a failure.
    QDir(m_folders.temp).removeRecursively();
    layOut(m_folders.temp, kFiveConfig + QStringList{"Image/p", "Schedule/s", "Video/"});
    QVERIFY(ThemeArchive::copyFileQMZ(m_folders, ThemeArchive::EmptyFiles::Skip).ok());
}

void TestThemeArchive::nonFilesAreLeftOut()
{
    layOut(m_folders.temp, kFiveConfig + QStringList{"Image/p", "Schedule/s"});
    // Reading a FIFO with no writer blocks, so a copy that opened it would hang here rather than
    // fail.
    const QString fifo = m_folders.temp + QStringLiteral("/Image/fifo");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
    // The first argument is the target, the second the link to make. The link is left out itself
    // and its target is not copied in its place.
    QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), m_folders.temp + QStringLiteral("/Image/link")));
    const ThemeArchive::CopyResult r = ThemeArchive::copyFileQMZ(m_folders, ThemeArchive::EmptyFiles::Copy);
    QVERIFY(r.installed);
    QCOMPARE(tree(m_folders.live + QStringLiteral("/Image")), QStringList{"p=Image/p"});
}

void TestThemeArchive::incompleteSetLeavesLiveSet_data()
{
    QTest::addColumn<QStringList>("unpacked");
    // The empty list stands for an absent folder, which the test gets by not calling layOut().
    QTest::newRow("no extraction folder") << QStringList();
    QTest::newRow("no schedule") << kFiveConfig + QStringList{"Image/p"};
}

void TestThemeArchive::incompleteSetLeavesLiveSet()
{
    QFETCH(QStringList, unpacked);
    layOut(m_folders.live, {QStringLiteral("Config/old")});
    if (!unpacked.isEmpty())
        layOut(m_folders.temp, unpacked);
    // The set is judged before the live folder is touched, so a refusal leaves the old theme
    // complete.
    QVERIFY(!ThemeArchive::copyFileQMZ(m_folders, ThemeArchive::EmptyFiles::Skip).installed);
    QCOMPARE(tree(m_folders.live), QStringList({"Config/", "Config/old=Config/old"}));
}

void TestThemeArchive::backUpOfMissingLiveSetIsEmpty()
{
    // Nothing to keep and no back-up yet: an empty one.
    QVERIFY(ThemeArchive::backUpQMZ(m_folders));
    // Needed beside the tree comparison, since tree() gives an empty list for a missing folder
    // too.
    QVERIFY(QFileInfo(m_folders.backup).isDir());
    QCOMPARE(tree(m_folders.backup), QStringList());
    // A back-up that holds a theme is never replaced by an empty one.
    layOut(m_folders.backup, {QStringLiteral("Config/older")});
    // Keeping the old back-up counts as success: the call returns true although it copied nothing.
    QVERIFY(ThemeArchive::backUpQMZ(m_folders));
    QCOMPARE(tree(m_folders.backup), QStringList({"Config/", "Config/older=Config/older"}));
}

void TestThemeArchive::backUpReplacesOldBackUp_data()
{
    QTest::addColumn<QStringList>("live");
    QTest::addColumn<QStringList>("backup");
    QTest::addColumn<bool>("replaced"); // the back-up is a two-level copy of the live set afterwards

    // Image/deep/x lies on the third level, so it must be absent from the back-up, which follows
    // the same two-level rule as the install.
    const QStringList complete = kFiveConfig + QStringList{"Image/p", "Image/deep/x", "Schedule/s", "top"};
    const QStringList older{"Config/older"};
    QTest::newRow("complete live set") << complete << older << true;
    // A back-up that holds files is never replaced by an empty or incomplete set.
    QTest::newRow("live set incomplete") << QStringList{"Config/a", "Image/p", "top"} << older << false;
    QTest::newRow("live image folder emptied") << kFiveConfig + QStringList{"Image/", "Schedule/s"} << older << false;
    // Folders without files are no set worth keeping, so the older back-up stays.
    QTest::newRow("live set of empty folders") << QStringList{"Config/", "Image/", "Schedule/"} << older << false;
    QTest::newRow("no live set") << QStringList() << older << false;
    // Nothing to lose: an empty back-up takes what the live set holds.
    QTest::newRow("empty back-up, incomplete live set") << QStringList{"Config/a"} << QStringList{"Config/"} << true;
}

void TestThemeArchive::backUpReplacesOldBackUp()
{
    QFETCH(QStringList, live);
    QFETCH(QStringList, backup);
    QFETCH(bool, replaced);
    layOut(m_folders.backup, backup);
    if (!live.isEmpty())
        layOut(m_folders.live, live);
    // Taken before the call, as the expected result for the rows where the back-up must stay.
    const QStringList before = tree(m_folders.backup);
    QVERIFY(ThemeArchive::backUpQMZ(m_folders));
    // The expected back-up is derived from the live set: its tree without the two lines that
    // Image/deep adds. In rows without that folder the removals do nothing.
    QStringList copy = tree(m_folders.live);
    copy.removeAll(QStringLiteral("Image/deep/"));
    copy.removeAll(QStringLiteral("Image/deep/x=Image/deep/x"));
    QCOMPARE(tree(m_folders.backup), replaced ? copy : before);
    // Looks for names with a leading dot beside the back-up: no hidden working folder may remain,
    // whether the back-up was replaced or kept.
    QCOMPARE(QDir(QFileInfo(m_folders.backup).absolutePath()).entryList(QDir::Hidden | QDir::NoDotAndDotDot | QDir::AllEntries)
                 .filter(QRegularExpression(QStringLiteral("^\\."))),
             QStringList());
}

void TestThemeArchive::identityRewrite_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The first line keeps its first two fields and gets JQV7105 as the third. The following line
    // stays as it is, but the line break at the end of the file is gone.
    QTest::newRow("code and version") << QByteArray("JQV7104;1.2.3\nMORVANE_1\n")
                                      << QByteArray("JQV7104;1.2.3;JQV7105\nMORVANE_1");
    // The old third field and whatever follows it are dropped: "OLD;x" gives way to JQV7105.
    QTest::newRow("three fields") << QByteArray("JQV7104;1.2.3;OLD;x\nB")
                                  << QByteArray("JQV7104;1.2.3;JQV7105\nB");
    // With no second field its place is kept empty, so the new value still lands in the third:
    // "JQV7104;;JQV7105".
    QTest::newRow("no separator") << QByteArray("JQV7104\n") << QByteArray("JQV7104;;JQV7105");
    QTest::newRow("missing file") << QByteArray() << QByteArray(";;JQV7105");
}

void TestThemeArchive::identityRewrite()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = ThemeArchive::identityFile();
    // An empty "before" means no file, not an empty one. Only its folder is made, and the rewrite
    // has to create the file and still return true.
    if (!before.isEmpty())
        TestFiles::write(path, before);
    else
        QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(ThemeArchive::upDateInfoQMZ(path));
    QCOMPARE(TestFiles::read(path), after);
}

VM_TEST_MAIN(TestThemeArchive)
#include "tst_themearchive.moc"
