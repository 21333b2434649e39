/*
 * Checks which schedule programs apply at a given moment, what videos and pictures they give
 * together, when the hourly tick is due and how the video list file is read. Program rows are
 * schedule text that programsOf sends through ScheduleFile::parse, so a failing row can come from
 * the parser as well as from the choice. Times are fixed literals made by at, which keeps the
 * results independent of the clock. The list file tests work on the disk, below the root that
 * TestEnvironment gives.
 */
#include "advertchoice.h"
#include "programschedule.h"
#include "schedulefile.h"
#include "testenvironment.h"
#include "videolistfile.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtTest>
#include <memory>

namespace {

// Programs as the schedule file gives them: "|" separates lines in the table rows.
std::vector<ProgramSchedule> programsOf(const QString &compact)
{
    // The stream reads straight from this string, so the string has to outlive it. The line end
    // put in front of the added entry closes the last line of the row. Media names come back
    // behind the "/S/" given to the parser, so "a.mp4" is expected as "/S/a.mp4".
    QString text = compact;
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    text += QStringLiteral("\nONset;0\n");
    QTextStream in(&text, QIODevice::ReadOnly);
    return ScheduleFile::parse(in, QStringLiteral("/S/"), {}).programs;
}

// The list points into the vector's own elements. The vector must stay alive and must not grow
// while the list is in use, or the pointers dangle.
QList<ProgramSchedule *> pointers(std::vector<ProgramSchedule> &programs)
{
    QList<ProgramSchedule *> list;
    for (ProgramSchedule &p : programs)
        list << &p;
    return list;
}

// Gives local time with zero seconds, so "2017-06-04 23:59" is the start of the last minute of
// that day.
QDateTime at(const char *when)
{
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(when), "yyyy-MM-dd hh:mm");
    // A mistyped literal in a table row is a fault of the test itself: stop at once (Q_ASSERT
    // is compiled out in this build).
    if (!t.isValid())
        qFatal("bad time literal %s", when);
    return t;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row.
// Column names and types must therefore match the QFETCH lines of the partner slot.
class TestAdvertChoice : public QObject
{
    Q_OBJECT
private slots:
    void applies_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("expected");

        // 4 June 2017 is a Sunday.
        const QString always = "Program;1|Enabled;1|Mode;3";
        // Mode 3 needs neither a day nor an hour entry.
        QTest::newRow("always") << always << at("2017-06-04 03:00") << true;
        QTest::newRow("always but disabled") << "Program;1|Enabled;0|Mode;3"
                                             << at("2017-06-04 03:00") << false;
        // This row and the next set both a whole day and all hours, so the mode alone accounts for
        // the false result.
        QTest::newRow("mode 0 never") << "Program;1|Enabled;1|Mode;0|Sunday;24|Hour;24"
                                      << at("2017-06-04 03:00") << false;
        QTest::newRow("mode 4 never") << "Program;1|Enabled;1|Mode;4|Sunday;24|Hour;24"
                                      << at("2017-06-04 03:00") << false;

        // The value 24 stands for the whole day. The four rows test both edges: 00:00 and 23:59 on
        // Sunday are inside, while the minute before (Saturday 23:59) and the minute after (Monday
        // 00:00) are outside.
        const QString sundayAll = "Program;1|Enabled;1|Mode;2|Sunday;24";
        QTest::newRow("Sunday all day, Sunday night") << sundayAll << at("2017-06-04 00:00") << true;
        QTest::newRow("Sunday all day, Sunday late") << sundayAll << at("2017-06-04 23:59") << true;
        QTest::newRow("Sunday all day, Monday") << sundayAll << at("2017-06-05 00:00") << false;
        QTest::newRow("Sunday all day, Saturday") << sundayAll << at("2017-06-03 23:59") << false;

        // An hour entry covers its full clock hour, here 10:00 to 10:59. The Monday row has a
        // matching hour on the wrong day, so day and hour must match together.
        const QString sunday10 = "Program;1|Enabled;1|Mode;2|Sunday;10";
        QTest::newRow("Sunday 10, 09:59") << sunday10 << at("2017-06-04 09:59") << false;
        QTest::newRow("Sunday 10, 10:00") << sunday10 << at("2017-06-04 10:00") << true;
        QTest::newRow("Sunday 10, 10:59") << sunday10 << at("2017-06-04 10:59") << true;
        QTest::newRow("Sunday 10, 11:00") << sunday10 << at("2017-06-04 11:00") << false;
        QTest::newRow("Sunday 10, Monday 10:30") << sunday10 << at("2017-06-05 10:30") << false;
        // 3 June 2017 is a Saturday and 7 June a Wednesday. These rows guard the mapping from day
        // names to grid rows beyond Sunday, where a shifted week would show.
        QTest::newRow("Saturday row") << "Program;1|Enabled;1|Mode;2|Saturday;8"
                                      << at("2017-06-03 08:15") << true;
        QTest::newRow("Wednesday all day") << "Program;1|Enabled;1|Mode;2|Wednesday;24"
                                           << at("2017-06-07 12:00") << true;
        // The grid names only hour 1 on Monday, yet Sunday at noon still applies.
        QTest::newRow("mode 3 ignores the grid") << "Program;1|Enabled;1|Mode;3|Monday;1"
                                                 << at("2017-06-04 12:00") << true;
        QTest::newRow("weekly grid empty") << "Program;1|Enabled;1|Mode;2"
                                           << at("2017-06-04 12:00") << false;

        // Mode 1 works with date windows written as day/month/year, and both end dates belong to
        // the window: 1 June 00:00 and 30 June 23:59 are inside, the minutes just beyond them are
        // outside.
        const QString june = "Program;1|Enabled;1|Mode;1|Start;1;01/06/2017|Stop;1;30/06/2017";
        QTest::newRow("June window, 1 June") << june + "|Hour;24" << at("2017-06-01 00:00") << true;
        QTest::newRow("June window, 30 June") << june + "|Hour;24" << at("2017-06-30 23:59") << true;
        QTest::newRow("June window, 1 July") << june + "|Hour;24" << at("2017-07-01 00:00") << false;
        QTest::newRow("June window, 31 May") << june + "|Hour;24" << at("2017-05-31 23:59") << false;
        // A date inside the window is not enough, because an hour flag must match too. Hour;14
        // covers 14:30 but no longer 15:00, and Hour;24 lets every hour through.
        QTest::newRow("June window, no hour flag") << june << at("2017-06-10 12:00") << false;
        QTest::newRow("June window, hour 14 at 14:30") << june + "|Hour;14"
                                                       << at("2017-06-10 14:30") << true;
        QTest::newRow("June window, hour 14 at 15:00") << june + "|Hour;14"
                                                       << at("2017-06-10 15:00") << false;
        // The two ends are not treated alike: without a start the window is open towards the past,
        // so even 2001 matches, but without a stop it does not match at all.
        QTest::newRow("stop only, long before") << "Program;1|Enabled;1|Mode;1|Hour;24|Stop;1;30/06/2017"
                                                << at("2001-01-01 08:00") << true;
        QTest::newRow("stop only, after") << "Program;1|Enabled;1|Mode;1|Hour;24|Stop;1;30/06/2017"
                                          << at("2017-07-01 08:00") << false;
        QTest::newRow("start only never") << "Program;1|Enabled;1|Mode;1|Hour;24|Start;1;01/06/2017"
                                          << at("2017-06-10 08:00") << false;
        // One matching window is enough. The first ended in January 2016 and the second is empty,
        // so the search has to go on to the third.
        QTest::newRow("third window") << "Program;1|Enabled;1|Mode;1|Hour;24|Start;1;01/01/2016|"
                                         "Stop;1;31/01/2016|Start;3;01/06/2017|Stop;3;30/06/2017"
                                      << at("2017-06-10 08:00") << true;
        // Start and stop on the same date make a window of one day.
        QTest::newRow("second window") << "Program;1|Enabled;1|Mode;1|Hour;24|"
                                          "Start;2;10/06/2017|Stop;2;10/06/2017"
                                       << at("2017-06-10 08:00") << true;
        // A stop that is not in day/month/year form gives the same result as a missing one: no
        // match, although 10 June lies between the two dates.
        QTest::newRow("stop in another format") << "Program;1|Enabled;1|Mode;1|Hour;24|"
                                                   "Start;1;01/06/2017|Stop;1;2017-06-30"
                                                << at("2017-06-10 08:00") << false;
        // "1/6/2017" lacks the leading zeros and is not taken as a start, so the window is open
        // towards the past and 10 May matches, although it comes before 1 June.
        QTest::newRow("start unpadded counts as none") << "Program;1|Enabled;1|Mode;1|Hour;24|"
                                                          "Start;1;1/6/2017|Stop;1;30/06/2017"
                                                       << at("2017-05-10 08:00") << true;
    }
    void applies()
    {
        QFETCH(QString, program);
        QFETCH(QDateTime, now);
        QFETCH(bool, expected);
        auto programs = programsOf(program);
        // Stops the test on a row that does not give exactly one program, since front() on an
        // empty vector is undefined.
        QCOMPARE(int(programs.size()), 1);
        QCOMPARE(AdvertChoice::applies(programs.front(), now), expected);
    }

    void choose_data()
    {
        QTest::addColumn<QString>("programs");
        QTest::addColumn<bool>("anyApplies");
        QTest::addColumn<QStringList>("videos");
        QTest::addColumn<QStringList>("images");

        // These entries number the files, and Video;n or Image;n inside a program refers to those
        // numbers. The closing "|" lets a row append its programs directly.
        const QString files = "VideoF;1;a.mp4|VideoF;2;b.mp4|VideoF;3;c.mp4|"
                              "ImageF;1;p.png|ImageF;2;q.png|";
        QTest::newRow("no programs") << QString() << false << QStringList() << QStringList();
        // Program 1 is disabled and program 2 wants a Monday, while choose always asks for a
        // Sunday.
        QTest::newRow("none applies")
            << files + "Program;1|Enabled;0|Video;1|Program;2|Enabled;1|Mode;2|Monday;24|Video;2"
            << false << QStringList() << QStringList();
        // Program 5 stands before program 2 and its videos come first, so the order in the list
        // counts and not the program number.
        QTest::newRow("two programs in list order")
            << files + "Program;5|Enabled;1|Video;1|Video;2|Program;2|Enabled;1|Video;3"
            << true << QStringList{"/S/a.mp4", "/S/b.mp4", "/S/c.mp4"} << QStringList();
        // Sunday;10 matches the 10:20 used by choose, so program 3 adds its video after that of
        // program 1, and program 2 drops out. No Time01 is given, and the picture gets 5 as its
        // seconds.
        QTest::newRow("only the applying ones")
            << files + "Program;1|Enabled;1|Video;1|Program;2|Enabled;1|Mode;2|Monday;24|Video;2|"
                       "Program;3|Enabled;1|Mode;2|Sunday;10|Video;3|Image;2"
            << true << QStringList{"/S/a.mp4", "/S/c.mp4"} << QStringList{"/S/q.png;5"};
        // Time01;8 is attached to each picture of the program as ";8". The result counts as
        // applying even though the video list is empty.
        QTest::newRow("pictures without videos")
            << files + "Program;1|Enabled;1|Time01;8|Image;1|Image;2"
            << true << QStringList() << QStringList{"/S/p.png;8", "/S/q.png;8"};
        QTest::newRow("duplicates stay")
            << files + "Program;1|Enabled;1|Video;1|Image;1|Program;2|Enabled;1|Video;1|Image;1"
            << true << QStringList{"/S/a.mp4", "/S/a.mp4"} << QStringList{"/S/p.png;5", "/S/p.png;5"};
        // All eleven programs apply and give one video each, but ten entries are expected, so the
        // eleventh must be cut off.
        QString eleven = "VideoF;1;v.mp4|";
        QStringList ten;
        for (int i = 1; i <= 11; ++i) {
            eleven += QStringLiteral("Program;%1|Enabled;1|Video;1|").arg(i);
            if (i <= 10)
                ten << "/S/v.mp4";
        }
        QTest::newRow("only the first ten programs") << eleven << true << ten << QStringList();
    }
    void choose()
    {
        QFETCH(QString, programs);
        QFETCH(bool, anyApplies);
        QFETCH(QStringList, videos);
        QFETCH(QStringList, images);
        // Must stay a named variable: the pointers passed to choose refer to its elements.
        auto list = programsOf(programs);
        // Sunday 4 June 2017, 10:20
        const auto r = AdvertChoice::choose(pointers(list), at("2017-06-04 10:20"));
        QCOMPARE(r.anyApplies, anyApplies);
        QCOMPARE(r.videos, videos);
        QCOMPARE(r.images, images);
    }

    // Videos from the programs replace the file's list as soon as there is one. An applying
    // program with pictures only is not enough, so the file's list is still used then.
    void videoListFallsBackToTheFile()
    {
        AdvertChoice::Result none;
        const QStringList file{"/V/x.mp4"};
        QCOMPARE(AdvertChoice::videoListFor(none, file), file);
        AdvertChoice::Result picturesOnly;
        picturesOnly.anyApplies = true;
        picturesOnly.images << "/S/p.png;5";
        QCOMPARE(AdvertChoice::videoListFor(picturesOnly, file), file);
        AdvertChoice::Result withVideos;
        withVideos.anyApplies = true;
        withVideos.videos << "/S/a.mp4";
        QCOMPARE(AdvertChoice::videoListFor(withVideos, file), withVideos.videos);
    }

    void hourlyTick_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("programsOn");
        QTest::addColumn<bool>("programEnabled");
        QTest::addColumn<bool>("expected");
        QTest::newRow("top of the hour") << at("2017-06-04 10:00") << true << true << true;
        // 10:00:59 still belongs to the tick and 10:01 does not, so it covers the full first
        // minute of the hour.
        QTest::newRow("end of first minute") << at("2017-06-04 10:00").addSecs(59) << true << true << true;
        QTest::newRow("minute 1") << at("2017-06-04 10:01") << true << true << false;
        // Both switches are needed; each of these two rows turns off one of them at a time that
        // would otherwise match.
        QTest::newRow("programs off") << at("2017-06-04 10:00") << false << true << false;
        QTest::newRow("none enabled") << at("2017-06-04 10:00") << true << false << false;
    }
    void hourlyTick()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, programsOn);
        QFETCH(bool, programEnabled);
        QFETCH(bool, expected);
        QCOMPARE(AdvertChoice::isHourlyTick(now, programsOn, programEnabled), expected);
    }

    void videoListFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << QByteArray("a.mp4\nb.avi\n") << QStringList{"a.mp4", "b.avi"};
        QTest::newRow("no final line end") << QByteArray("a.mp4\nb.avi") << QStringList{"a.mp4", "b.avi"};
        QTest::newRow("windows line ends") << QByteArray("a.mp4\r\nb.avi\r\n") << QStringList{"a.mp4", "b.avi"};
        QTest::newRow("empty line skipped") << QByteArray("a.mp4\n\nb.avi\n") << QStringList{"a.mp4", "b.avi"};
        // A name with a path part is dropped, even "sub/y.mp4", which would stay below the folder.
        // Just the plain file name is left.
        QTest::newRow("leaving the folder") << QByteArray("../x.mp4\nsub/y.mp4\n/abs.mp4\nok.mp4\n..\n")
                                            << QStringList{"ok.mp4"};
        // Found by fuzzing: a line "." named the video folder itself.
        QTest::newRow("the folder itself") << QByteArray::fromBase64(
            "cwAAc3N3ZApzdSQAcG90Lm1wNAoKLi4vZS5jL3Bhc3N3ZApzdSQAAABteDQKCgou")
                                           << QStringList();
        // A dot with spaces around it is rejected like the bare one.
        QTest::newRow("a dot line") << QByteArray(".\n . \nok.mp4\n") << QStringList{"ok.mp4"};
        QTest::newRow("order and duplicates kept") << QByteArray("b.mp4\na.mp4\nb.mp4\n")
                                                   << QStringList{"b.mp4", "a.mp4", "b.mp4"};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void videoListFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, names);
        TestEnvironment::current().freshRoot();
        const QString folder = TestEnvironment::current().root() + "/Video/";
        QVERIFY(QDir().mkpath(folder));
        QFile f(folder + "video.csv");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing writes the buffered bytes to the disk before read opens the file by its path.
        f.close();
        // The reader returns full paths. The folder already ends in a slash, so joining the two
        // strings is enough.
        QStringList expected;
        for (const QString &n : names)
            expected << folder + n;
        QCOMPARE(VideoListFile::read(folder), expected);
    }

    // No video.csv is written in this test, so the reader has to answer a missing file with an
    // empty list, just as it does an empty one.
    void missingVideoListIsEmpty()
    {
        TestEnvironment::current().freshRoot();
        QVERIFY(VideoListFile::read(TestEnvironment::current().root() + "/Video/").isEmpty());
    }
};

// The Q_OBJECT class is defined in a source file, so the moc output has to be included here, after
// the class.
VM_TEST_MAIN(TestAdvertChoice)
#include "tst_advertchoice.moc"
