/*
 * Feeds Sched.ini texts to ScheduleFile and compares what comes out with short descriptions. Most
 * cases go through parseText() to ScheduleFile::parse() and need no file, while the ones about
 * missing, oversized or Windows-style files write into the sandbox and call ScheduleFile::read().
 * describeSchedule() turns a result into lines of text, so one comparison covers the flags, the
 * programs and the filled media slots. The last tests check limits: how many programs are kept,
 * how large a file may be, and that random lines leave the media table intact.
 */
#include "programschedule.h"
#include "schedulefile.h"
#include "scheduledescription.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>
#include <QtTest>

namespace {

// The parser only puts this in front of the file names and never opens the media, so the folder
// needn't exist. It ends in a slash because the names are appended directly.
const QString kFolder = QStringLiteral("/S/");

// The built-in direct-selection list: position j holds selection j + 1.
QList<int> straightSelections()
{
    QList<int> list;
    for (int j = 0; j < 100; ++j)
        list << j + 1;
    return list;
}

// Parses a text as if it were the file. QTextStream needs a QString it may write to, hence the
// copy, which has to outlive the stream.
ScheduleFile::Result parseText(const QString &text, const QList<int> &direct = straightSelections())
{
    QString copy = text;
    QTextStream in(&copy, QIODevice::ReadOnly);
    return ScheduleFile::parse(in, kFolder, direct);
}

// Joins the lines and ends the last one with a newline too, so the cases read like a normally
// saved file.
QString lines(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromLatin1(s);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

// In the expected texts, A, B and C are the programs-on, program-enabled and media-on flags. "P1
// en1 m3 t5" is a program's number, enabled state, mode and seconds; v, i, all, ora, per and w
// list its videos, pictures, whole days, day.hour pairs, period hours and date windows, when it
// has them. "s3" is selection 3, held in media slot 2; empty slots are left out.
class TestScheduleFile : public QObject
{
    Q_OBJECT
private slots:
    void programDefaultsAndAccessors()
    {
        // A new program is disabled, in mode 3, with 5 seconds per picture. Many expected lines
        // below rely on these defaults.
        ProgramSchedule p(7);
        QCOMPARE(p.getId(), 7);
        QVERIFY(!p.isEnP());
        QCOMPARE(p.getMode(), 3);
        QCOMPARE(p.getTime(), 5);
        for (int d = 0; d < 7; ++d)
            QVERIFY(!p.isAllDay(d));
        // hour first when setting, day first when reading
        p.setOra(9, 2);
        QCOMPARE(p.getOra(2, 9), 1);
        // The same numbers in setting order ask for day 9, which doesn't exist. The answer is 0,
        // not a read outside the table.
        QCOMPARE(p.getOra(9, 2), 0);
        p.setOra(9, 7); // no eighth day
        QCOMPARE(p.getOra(7, 9), 0);
        // 24 is a valid entry of its own in the period table; 25 is the first value refused.
        p.setOraPer(24);
        QCOMPARE(p.getOraPer(24), 1);
        p.setOraPer(25);
        QCOMPARE(p.getOraPer(25), 0);
        // Video places run from 0 to 6 and picture places from 0 to 19. Writing past the end is
        // dropped and reading there gives an empty string.
        p.addVideo("x", 7);
        QCOMPARE(p.getVideo(7), QString());
        p.addImg("y;5", 19);
        QCOMPARE(p.getImg(19), QStringLiteral("y;5"));
        p.initImage();
        QCOMPARE(p.getImg(19), QString());
        // initDay() writes its value into the whole hour table; the last day and last hour are
        // checked to show that it reaches the end.
        p.initDay(1);
        QCOMPARE(p.getOra(6, 23), 1);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty file") << QString() << QStringList{"A0 B0 C0"};

        // A program is stored when the next Program or ONset line arrives, not at the end of the
        // file. Program 2 has neither after it and is lost.
        QTest::newRow("no ONset loses the last program")
            << lines({"ONprg;1", "---", "Program;1", "Enabled;1", "---", "Program;2", "Enabled;1"})
            << QStringList{"A1 B1 C0", "P1 en1 m3 t5"};

        // ONset;0 stores program 2 and ends the reading, so Program;3 and the media lines after it
        // have no effect.
        QTest::newRow("ONset 0 keeps the last program and ends the file")
            << lines({"ONprg;1", "Program;1", "Enabled;1", "Program;2", "Mode;2", "ONset;0",
                      "Program;3", "Set", "Enabled;1", "Key;1"})
            << QStringList{"A1 B1 C0", "P1 en1 m3 t5", "P2 en0 m2 t5"};

        QTest::newRow("ONprg other than 1 leaves the programs off")
            << lines({"ONprg;2", "Program;1", "Enabled;0", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t5"};

        // An hour line clears the whole-day flag and then marks its hour. In the opposite order,
        // in the next row, 24 sets the flag but leaves the hour marked, so the order of the lines
        // counts.
        QTest::newRow("Sunday 24 then 9: flag cleared, hour kept")
            << lines({"Program;1", "Sunday;24", "Sunday;9", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t5 ora[0.9]"};

        QTest::newRow("Sunday 9 then 24: flag set, hour kept")
            << lines({"Program;1", "Sunday;9", "Sunday;24", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t5 all[0] ora[0.9]"};

        // Days are numbered from Sunday as 0 to Saturday as 6. Hour 0 is a real hour; only 24
        // stands for the whole day.
        QTest::newRow("every day keyword")
            << lines({"Program;1", "Sunday;0", "Monday;1", "Tuesday;2", "Wednesday;3",
                      "Thursday;4", "Friday;5", "Saturday;24", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t5 all[6] ora[0.0,1.1,2.2,3.3,4.4,5.5]"};

        // A picture takes the seconds in force at its own line. Time01;10 changes the second
        // picture and the program's final value, but not the first picture.
        QTest::newRow("Image before Time01 carries 5 s")
            << lines({"ImageF;1;a.png", "ImageF;2;b.png", "Program;1", "Image;1", "Time01;10",
                      "Image;2", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t10 i[0=/S/a.png;5,1=/S/b.png;10]"};

        // The path is copied when the Video line is read, so redefining number 1 later leaves the
        // first entry on a.mp4. The file table isn't reset between programs, which is why program
        // 2 gets b.mp4.
        QTest::newRow("Video uses the file table at the time of the line")
            << lines({"VideoF;1;a.mp4", "Program;1", "Video;1", "VideoF;1;b.mp4", "Video;1",
                      "Program;2", "Video;1", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t5 v[0=/S/a.mp4,1=/S/b.mp4]",
                           "P2 en0 m3 t5 v[0=/S/b.mp4]"};

        // 24 is kept as a mark of its own and isn't spread over hours 0 to 23, so whoever reads
        // the table has to check it separately.
        QTest::newRow("Hour 25 nothing, 24 every hour")
            << lines({"Program;1", "Mode;1", "Hour;25", "Hour;24", "Hour;7", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m1 t5 per[7,24]"};

        // Windows are numbered 1 to 3. A Stop without a Start is kept with an empty start, and
        // numbers 0 and 4 are dropped.
        QTest::newRow("date windows by number")
            << lines({"Program;1", "Mode;1", "Start;1;01/06/2017", "Stop;1;30/06/2017",
                      "Stop;3;31/12/2017", "Start;4;01/01/2018", "Stop;0;x", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m1 t5 w[1:01/06/2017-30/06/2017,3:-31/12/2017]"};

        // Among Key lines the first one wins: a.mp4 already fills slot 2 when the second Key;3
        // comes.
        QTest::newRow("two Key lines for one slot keep the first")
            << lines({"VideoF;1;a.mp4", "VideoF;2;b.mp4", "Program;1", "ONset;1", "Set",
                      "Enabled;1", "Video;1", "Key;3", "Video;2", "Key;3"})
            << QStringList{"A0 B0 C1", "P1 en0 m3 t5", "s3=K;V;/S/a.mp4"};

        // Family;1 covers selections 1 to 6 and 37 to 39. It fills only the slots that have no key
        // entry, so selection 3 keeps a.mp4.
        QTest::newRow("Family after Key keeps the key's slot")
            << lines({"VideoF;1;a.mp4", "VideoF;2;b.mp4", "Program;1", "ONset;1", "Set",
                      "Enabled;1", "Video;1", "Key;3", "---", "Set", "Enabled;1", "Video;2",
                      "Family;1"})
            << QStringList{"A0 B0 C1", "P1 en0 m3 t5", "s1=F;V;/S/b.mp4", "s2=F;V;/S/b.mp4",
                           "s3=K;V;/S/a.mp4", "s4=F;V;/S/b.mp4", "s5=F;V;/S/b.mp4",
                           "s6=F;V;/S/b.mp4", "s37=F;V;/S/b.mp4", "s38=F;V;/S/b.mp4",
                           "s39=F;V;/S/b.mp4"};

        // A Key does replace a Family entry: selection 31 goes from the family's video to e.png.
        // Keys therefore win whichever of the two comes first.
        QTest::newRow("Key after Family overrides it")
            << lines({"VideoF;1;a.mp4", "ImageE;2;e.png", "ONset;1", "Set", "Enabled;1",
                      "Video;1", "Family;6", "Set", "Enabled;1", "Image;2", "Key;31"})
            << QStringList{"A0 B0 C1", "s31=K;I;/S/e.png", "s32=F;V;/S/a.mp4",
                           "s33=F;V;/S/a.mp4", "s34=F;V;/S/a.mp4", "s35=F;V;/S/a.mp4",
                           "s36=F;V;/S/a.mp4", "s52=F;V;/S/a.mp4", "s53=F;V;/S/a.mp4",
                           "s54=F;V;/S/a.mp4"};

        // Picture number 1 exists in both tables. Inside the media section it means the ImageE
        // one, while a program's Image line uses ImageF.
        QTest::newRow("media Image uses the dispensing pictures")
            << lines({"ImageF;1;f.png", "ImageE;1;e.png", "Program;1", "ONset;1", "Set",
                      "Enabled;1", "Image;1", "Key;5"})
            << QStringList{"A0 B0 C1", "P1 en0 m3 t5", "s5=K;I;/S/e.png"};

        // With no video or picture chosen, the slot gets just "K;". That isn't empty, so it counts
        // as taken by a key.
        QTest::newRow("Key before any item leaves K and an empty field")
            << lines({"ONset;1", "Set", "Enabled;1", "Key;100"})
            << QStringList{"A0 B0 C1", "s100=K;"};

        // The first Set is switched off and the second has no Enabled line at all. Neither may
        // fill a slot.
        QTest::newRow("a set that is not enabled assigns nothing")
            << lines({"VideoF;1;a.mp4", "ONset;1", "Set", "Enabled;0", "Video;1", "Key;1",
                      "Family;2", "Set", "Video;1", "Key;2"})
            << QStringList{"A0 B0 C1"};

        // The accepted ranges are 1 to 7 for videos, 1 to 20 for ImageF, 1 to 5 for ImageE, 1 to
        // 100 for keys and 1 to 6 for families. An ignored line changes nothing: after Image;6 the
        // chosen item is still a.mp4, which Key;2 then stores.
        QTest::newRow("numbers outside their tables are ignored")
            << lines({"VideoF;0;z.mp4", "VideoF;8;z.mp4", "ImageF;21;z.png", "ImageE;6;z.png",
                      "VideoF;1;a.mp4", "ImageF;1;p.png", "Program;1", "Video;8", "Video;0",
                      "Image;21", "Sunday;25", "Monday;-1", "Hour;-1", "Start;0;01/01/2020",
                      "Video;1", "ONset;1", "Set", "Enabled;1", "Video;1", "Key;0", "Key;101",
                      "Family;0", "Family;7", "Image;6", "Key;2"})
            << QStringList{"A0 B0 C1", "P1 en0 m3 t5 v[0=/S/a.mp4]", "s2=K;V;/S/a.mp4"};

        // Eight Video lines and 21 Image lines, one more than fits in each table. The last of each
        // is dropped, and the places already filled aren't overwritten.
        QTest::newRow("a program keeps at most 7 videos and 20 pictures")
            << lines({"VideoF;1;a.mp4", "ImageF;1;p.png", "Program;1", "Video;1", "Video;1",
                      "Video;1", "Video;1", "Video;1", "Video;1", "Video;1", "Video;1",
                      "Image;1", "Image;1", "Image;1", "Image;1", "Image;1", "Image;1",
                      "Image;1", "Image;1", "Image;1", "Image;1", "Image;1", "Image;1",
                      "Image;1", "Image;1", "Image;1", "Image;1", "Image;1", "Image;1",
                      "Image;1", "Image;1", "Image;1", "ONset;0"})
            << QStringList{"A0 B0 C0",
                           "P1 en0 m3 t5 v[0=/S/a.mp4,1=/S/a.mp4,2=/S/a.mp4,3=/S/a.mp4,"
                           "4=/S/a.mp4,5=/S/a.mp4,6=/S/a.mp4] i[0=/S/p.png;5,1=/S/p.png;5,"
                           "2=/S/p.png;5,3=/S/p.png;5,4=/S/p.png;5,5=/S/p.png;5,6=/S/p.png;5,"
                           "7=/S/p.png;5,8=/S/p.png;5,9=/S/p.png;5,10=/S/p.png;5,"
                           "11=/S/p.png;5,12=/S/p.png;5,13=/S/p.png;5,14=/S/p.png;5,"
                           "15=/S/p.png;5,16=/S/p.png;5,17=/S/p.png;5,18=/S/p.png;5,"
                           "19=/S/p.png;5]"};

        // A bare "Program" opens no program, so the Enabled;1 after it has nothing to act on and
        // flag B stays 0. The bare "ONset" doesn't close program 4, which is then lost at the end
        // of the text.
        QTest::newRow("lines lacking their field are ignored")
            << lines({"VideoF;1", "Program", "Enabled;1", "Program;4", "Enabled", "Mode",
                      "Video", "Start;1", "ONset"})
            << QStringList{"A0 B0 C0"};

        // The lines before the first Program aren't saved up for it: program 1 still has all its
        // defaults.
        QTest::newRow("program lines before the first Program are ignored")
            << lines({"Enabled;1", "Mode;2", "Sunday;24", "Program;1", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t5"};

        // Only a plain file name is accepted. A slash, a backslash, ".." or an empty name leaves
        // the table entry unset, so the lines that use those numbers add nothing and Key;1 stores
        // a bare "K;".
        QTest::newRow("names leaving the folder are ignored")
            << lines({"VideoF;1;../../etc/passwd", "VideoF;2;sub/a.mp4", "VideoF;3;..",
                      "ImageF;1;/abs.png", "ImageE;1;..\\x.png", "VideoF;4;", "Program;1",
                      "Video;1", "Video;2", "Video;3", "Video;4", "Image;1", "ONset;1", "Set",
                      "Enabled;1", "Image;1", "Key;1"})
            << QStringList{"A0 B0 C1", "P1 en0 m3 t5", "s1=K;"};

        // Such a line isn't skipped: it overwrites the value with 0. Mode goes from 3 to 0 and the
        // seconds from 5 to 0.
        QTest::newRow("a field that is not a number counts as 0")
            << lines({"Program;x", "Mode;abc", "Time01;", "Enabled;yes", "ONset;0"})
            << QStringList{"A0 B0 C0", "P0 en0 m0 t0"};

        // The lower-case "onset;1" neither closes the program nor opens the media section; the
        // correctly written ONset;0 does the closing.
        QTest::newRow("keywords are case-sensitive")
            << lines({"program;1", "Program;1", "enabled;1", "MODE;2", "onset;1", "ONset;0"})
            << QStringList{"A0 B0 C0", "P1 en0 m3 t5"};

        // After ONset;1 the program keywords mean nothing any more. Program;9 creates no program,
        // and the second ONset doesn't end the section.
        QTest::newRow("the media section reads to the end of the file")
            << lines({"VideoF;1;a.mp4", "ONset;1", "Program;9", "ONset;0", "Set", "Enabled;1",
                      "Video;1", "Key;4"})
            << QStringList{"A0 B0 C1", "s4=K;V;/S/a.mp4"};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const ScheduleFile::Result r = parseText(text);
        // Even an empty text counts as a file that is present. Only read() reports a missing one.
        QVERIFY(r.present);
        QCOMPARE(r.media.size(), ScheduleFile::MediaSlots);
        QCOMPARE(describeSchedule(r), expected);
    }

    void familyPositions_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<int>>("positions");
        // Family f covers six positions from 6 * (f - 1) and three more from 36 + 3 * (f - 1). For
        // family 3 these are 12 to 17 and 42 to 44. The numbers 0 and 7 give an empty list.
        QTest::newRow("1") << 1 << QList<int>{0, 1, 2, 3, 4, 5, 36, 37, 38};
        QTest::newRow("3") << 3 << QList<int>{12, 13, 14, 15, 16, 17, 42, 43, 44};
        QTest::newRow("6") << 6 << QList<int>{30, 31, 32, 33, 34, 35, 51, 52, 53};
        QTest::newRow("0") << 0 << QList<int>{};
        QTest::newRow("7") << 7 << QList<int>{};
    }
    void familyPositions()
    {
        QFETCH(int, family);
        QFETCH(QList<int>, positions);
        QCOMPARE(ScheduleFile::familyPositions(family), positions);
    }

    void familyUsesTheSelectionAtEachPosition()
    {
        // position 0 -> selection 10; position 1 none; position 2 -> 150 (no such slot);
        // position 3 -> selection 4, but slot index 3 already has a key entry.
        QList<int> direct = straightSelections();
        direct[0] = 10;
        direct[1] = 255;
        direct[2] = 150;
        const auto r = parseText(lines({"VideoF;1;a.mp4", "ONset;1", "Set", "Enabled;1",
                                        "Key;4", "Set", "Enabled;1", "Video;1", "Family;1"}),
                                 direct);
        // Selections 1, 2 and 3 stay empty, because no position leads to them any more. Selection
        // 4 keeps its "K;" although that entry names no file: for a family, a bare key entry is
        // enough to block the slot.
        QCOMPARE(describeSchedule(r),
                 (QStringList{"A0 B0 C1", "s4=K;", "s5=F;V;/S/a.mp4", "s6=F;V;/S/a.mp4",
                              "s10=F;V;/S/a.mp4", "s37=F;V;/S/a.mp4", "s38=F;V;/S/a.mp4",
                              "s39=F;V;/S/a.mp4"}));
    }

    void shortDirectSelectionList()
    {
        // The list has two positions, but family 1 asks for nine. The positions past its end are
        // skipped and not read.
        const auto r = parseText(lines({"VideoF;1;a.mp4", "ONset;1", "Set", "Enabled;1",
                                        "Video;1", "Family;1"}),
                                 QList<int>{1, 2});
        QCOMPARE(describeSchedule(r),
                 (QStringList{"A0 B0 C1", "s1=F;V;/S/a.mp4", "s2=F;V;/S/a.mp4"}));
    }

    void missingFileGivesNothing()
    {
        const QString folder = TestEnvironment::current().root() + "/none/";
        const auto r = ScheduleFile::read(folder, straightSelections());
        QVERIFY(!r.present);
        QVERIFY(!r.programsOn && !r.programEnabled && !r.mediaOn);
        QVERIFY(r.programs.empty());
        // The table has its full size even without a file, so callers can index the slots without
        // first checking present.
        QCOMPARE(r.media.size(), ScheduleFile::MediaSlots);
        for (const QString &slot : r.media)
            QVERIFY(slot.isEmpty());
    }

    void readsTheFileOfTheFolderTwiceAlike()
    {
        TestEnvironment::current().freshRoot();
        const QString folder = TestEnvironment::current().root() + "/QMZ/Schedule/";
        QVERIFY(QDir().mkpath(folder));
        QFile f(folder + "Sched.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Windows line ends as a technician's editor may leave them
        f.write("VideoF;1;spot.mp4\r\nImageF;1;pic.png\r\nONprg;1\r\nProgram;1\r\n"
                "Enabled;1\r\nMode;2\r\nMonday;24\r\nVideo;1\r\nImage;1\r\n"
                "ONset;1\r\nSet\r\nEnabled;1\r\nVideo;1\r\nKey;12\r\n");
        f.close();
        // Two reads in a row must give the same result, which shows that nothing from the first is
        // carried into the second.
        const auto first = ScheduleFile::read(folder, straightSelections());
        const auto second = ScheduleFile::read(folder, straightSelections());
        const QStringList expected{
            "A1 B1 C1",
            QStringLiteral("P1 en1 m2 t5 v[0=%1spot.mp4] i[0=%1pic.png;5] all[1]").arg(folder),
            QStringLiteral("s12=K;V;%1spot.mp4").arg(folder)};
        QCOMPARE(describeSchedule(first), expected);
        QCOMPARE(describeSchedule(second), expected);
    }

    void everySlotStartsEmpty()
    {
        // A file that once filled slots 55..100 and is then replaced by one without media
        // leaves none of them behind: every read starts from 100 empty slots.
        const auto before = parseText(lines({"ONset;1", "Set", "Enabled;1", "Key;80"}));
        // The bare "K;" shows that slot 79 really was filled, so the empty slot checked after the
        // second parse means something.
        QCOMPARE(before.media.at(79), QStringLiteral("K;"));
        const auto after = parseText(lines({"ONprg;1", "Program;1", "ONset;0"}));
        QCOMPARE(after.media.size(), 100);
        QVERIFY(after.media.at(79).isEmpty());
    }

    // Programs past the ones the advert choice looks at are not kept (a file of many
    // "Program" lines once held about 1 KB each), but their "Enabled;1" still counts.
    void programsPastTheUsedOnesAreNotKept()
    {
        // Of 500 programs only number 400 is enabled, well past the ones that are kept. The flag
        // must be raised from that program even though the program itself is dropped.
        QString text = QStringLiteral("ONprg;1\n");
        for (int i = 1; i <= 500; ++i)
            text += QStringLiteral("Program;%1\nEnabled;%2\n").arg(i).arg(i == 400 ? 1 : 0);
        const auto r = parseText(text);
        QCOMPARE(int(r.programs.size()), ScheduleFile::KeptPrograms);
        // The numbers run from 1 without gaps, so the last kept number equals the count only if
        // the first programs are the ones kept.
        QCOMPARE(r.programs.back().getId(), ScheduleFile::KeptPrograms);
        QVERIFY(r.programEnabled);
    }

    // Anything but a regular file of a bounded size reads as no file.
    void oversizedOrOddFileReadsAsNone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("over the size bound") << 0;
        QTest::newRow("folder in its place") << 1;
    }
    void oversizedOrOddFileReadsAsNone()
    {
        QFETCH(int, kind);
        TestEnvironment::current().freshRoot();
        const QString folder = TestEnvironment::current().root() + "/QMZ/Schedule/";
        QVERIFY(QDir().mkpath(folder));
        if (kind == 0) {
            QFile f(folder + "Sched.ini");
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray line("ONprg;1\n");
            QByteArray big = line;
            // Adds valid lines, 20 bytes at a time, until the text is just over the bound. As
            // every line would parse, only the size can be the reason for the refusal.
            while (big.size() <= ScheduleFile::MaximumFileSize)
                big += "Program;1\nEnabled;1\n";
            f.write(big);
        } else {
            // mkpath() makes a folder with the file's name: the path exists, but it can't be read
            // as a file.
            QVERIFY(QDir().mkpath(folder + "Sched.ini"));
        }
        const auto r = ScheduleFile::read(folder, straightSelections());
        QVERIFY(!r.present);
        QVERIFY(r.programs.empty());
        // A refused file still gives a full table of slots, as a missing one does.
        QCOMPARE(r.media.size(), ScheduleFile::MediaSlots);
    }

    void randomLinesNeverBreakTheTables()
    {
        // Lines drawn from the file's own words with numbers in and around their ranges.
        const char *const words[] = {"VideoF", "ImageF", "ImageE", "ONprg", "Program", "Enabled",
                                     "Time01", "Mode", "Video", "Image", "Sunday", "Saturday",
                                     "Start", "Stop", "Hour", "ONset", "Set", "Key", "Family",
                                     "---", ""};
        // The fixed seed draws the same lines on every run, so a failure can be repeated.
        QRandomGenerator rng(1234);
        for (int round = 0; round < 200; ++round) {
            QString text;
            for (int n = 0; n < 60; ++n) {
                const QString word = QString::fromLatin1(words[rng.bounded(int(std::size(words)))]);
                QStringList fields{word};
                // Zero to three numbers from -3 to 129, since the upper bound is excluded. Lines
                // therefore come with missing fields, surplus fields and values on both sides of
                // the valid ranges.
                const int count = rng.bounded(4);
                for (int k = 0; k < count; ++k)
                    fields << QString::number(rng.bounded(-3, 130));
                if (rng.bounded(3) == 0)
                    fields << QStringLiteral("f%1.mp4").arg(rng.bounded(9));
                // Three out of four ONset lines are forced to "ONset;1". A random number would
                // seldom be exactly 1, and the media section would hardly be tested.
                if (word == QLatin1String("ONset") && rng.bounded(4) != 0)
                    fields = QStringList{word, QStringLiteral("1")};
                text += fields.join(QLatin1Char(';')) + QLatin1Char('\n');
            }
            const auto r = parseText(text);
            QCOMPARE(r.media.size(), ScheduleFile::MediaSlots);
            // Whatever the lines say, a slot is either empty or starts with the mark of a Key or
            // Family entry.
            for (const QString &slot : r.media) {
                if (!slot.isEmpty())
                    QVERIFY2(slot.startsWith("K;") || slot.startsWith("F;"), qPrintable(slot));
            }
        }
    }
};

VM_TEST_MAIN(TestScheduleFile)
#include "tst_schedulefile.moc"
