// The order file's grammar, the order of the executed-orders file and the settling of the order
// in hand (removal, next date, partner rule), with "now" given.
#include "localzone.h"
#include "orderbook.h"
#include "ordersortreference.h"
#include "remoteorder.h"
#include "testenvironment.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Reads "now" with seconds, which order dates don't have, so a test can stand just before or after
// a minute. The text is taken as local time: in the Rome tests the zone must be set before this is
// called.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
}

// The functions under test work on lists of lines and take the current time as an argument, so no
// test depends on the clock or on what another test left behind.
class TestOrderBook : public QObject
{
    Q_OBJECT

private slots:
    void grammar_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("expected");
        // parse() puts the section's tag in front of each line. A download gives two lines,
        // DOWNLOAD and COPY, which are later settled as partners.
        QTest::newRow("download gives its copy")
            << QStringList{"[DOWNLOAD]", "a.vzk=01/03/2025 10:00"}
            << QStringList{"[DOWNLOAD]a.vzk=01/03/2025 10:00", "[COPY]a.vzk=01/03/2025 10:00"};
        // Headers are matched without regard to case and the tag is written in capitals. An upload
        // brings its SAVE along, while DELETE and RESET have no partner.
        QTest::newRow("upload gives its save, delete and reset one line")
            << QStringList{"[upload]", "*.prm=01/03/2025 10:00", "[Delete]", "*.mp4=01/03/2025 10:00", "[RESET]",
                           "REBOOT=01/03/2025 10:00(1D)"}
            << QStringList{"[UPLOAD]*.prm=01/03/2025 10:00", "[SAVE]*.prm=01/03/2025 10:00",
                           "[DELETE]*.mp4=01/03/2025 10:00", "[RESET]REBOOT=01/03/2025 10:00(1D)"};
        // SAVE and COPY lines come from parse() itself, so sections of that name in the file are
        // ignored along with their lines. "[DELETE] " with a blank at the end is no header either:
        // it ends the section and blank=1 is dropped.
        QTest::newRow("comments, lines before a header, ignored sections")
            << QStringList{"x=01/01/2025 10:00", "[DELETE]", ";comment", "v.mp4=01/01/2025 10:00", "[SAVE]",
                           "s=01/01/2025 10:00", "[COPY]", "c=01/01/2025 10:00", "[DELETE] ", "blank=1"}
            << QStringList{"[DELETE]v.mp4=01/01/2025 10:00"};
        // The carriage return is cut off before the line is looked at. The empty line then gives a
        // bare [DOWNLOAD] and [COPY], and a=1 written twice gives two pairs, since nothing is
        // merged.
        QTest::newRow("empty line and duplicates kept, CRLF")
            << QStringList{"[DOWNLOAD]\r", "\r", "a=1\r", "a=1"}
            << QStringList{"[DOWNLOAD]", "[COPY]", "[DOWNLOAD]a=1", "[COPY]a=1", "[DOWNLOAD]a=1", "[COPY]a=1"};
        // An indented header is no order line of the section above: its orders are dropped.
        QTest::newRow("indented upload after a reset")
            << QStringList{"[RESET]", "M1=01/01/2025 10:00", " [UPLOAD]", "*.txt=01/01/2025 10:00"}
            << QStringList{"[RESET]M1=01/01/2025 10:00"};
        // The indented RESET ends the DELETE section without starting its own, so M1 belongs to
        // neither. The next proper header takes up again, and b.mp4 is kept.
        QTest::newRow("tab before a reset after a delete")
            << QStringList{"[DELETE]", "a.mp4=01/01/2025 10:00", "\t[RESET]", "M1=01/01/2025 10:00", "[DELETE]",
                           "b.mp4=01/01/2025 10:00"}
            << QStringList{"[DELETE]a.mp4=01/01/2025 10:00", "[DELETE]b.mp4=01/01/2025 10:00"};
        // A line whose first character after the blanks is a bracket closes the section even when
        // more text follows. So a.vzk has no section any more and the result is empty.
        QTest::newRow("blanks before a bracket that is no header")
            << QStringList{"[DOWNLOAD]", "   [x] = 1", "a.vzk=01/01/2025 10:00"} << QStringList{};
        // Here the first character after the blank is a letter, so the line is an order. Its
        // leading blank is kept behind the tag.
        QTest::newRow("a bracket later in the line is an order line")
            << QStringList{"[DELETE]", " a[1].mp4=01/01/2025 10:00"} << QStringList{"[DELETE] a[1].mp4=01/01/2025 10:00"};
    }
    void grammar()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, expected);
        QCOMPARE(OrderBook::parse(file), expected);
    }

    void ignoredSectionsAreLogged()
    {
        // The log argument can be left out, as the grammar test does. Headers that are understood
        // leave no trace in it.
        QStringList log;
        OrderBook::parse({"[RESET]", "M1=01/01/2025 10:00", " [UPLOAD]", "*.txt=01/01/2025 10:00", "[SAVE]", "[DELETE]",
                          "v=01/01/2025 10:00"},
                         &log);
        // The header is logged as it was written, with its indentation, hence the two blanks
        // before [UPLOAD].
        QCOMPARE(log, (QStringList{"SECTION IGNORED  [UPLOAD]", "SECTION IGNORED [SAVE]"}));
    }

    void comparison_data()
    {
        // orderPair(a, b) answers whether a must come before b. When it is false both ways the two
        // lines are unordered, and the sort leaves them as they stand.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("before");
        // Compared as text 01/02 would come before 31/01, so the dates have to be read first.
        QTest::newRow("by date, not by text") << "[DELETE]x=31/01/2025 23:59" << "[DELETE]x=01/02/2025 10:00" << true;
        QTest::newRow("later") << "[DELETE]x=01/02/2025 10:00" << "[DELETE]x=31/01/2025 23:59" << false;
        // Both dates are equal, so the tag decides: a DOWNLOAD goes before a COPY, since there
        // must be a file before it can be copied.
        QTest::newRow("download before copy") << "[DOWNLOAD]a=01/02/2025 10:00" << "[COPY]a=01/02/2025 10:00" << true;
        QTest::newRow("copy not before download") << "[COPY]a=01/02/2025 10:00" << "[DOWNLOAD]a=01/02/2025 10:00"
                                                  << false;
        // The quotes and the repetition are not part of the date. Both lines read as 01/02/2025
        // 10:00, and the tags settle the tie.
        QTest::newRow("upload before save") << "[UPLOAD]a=\"01/02/2025 10:00\"(1D)" << "[SAVE]a=01/02/2025 10:00" << true;
        // A date that doesn't read sorts before every real date, here before the year 2000.
        QTest::newRow("unreadable date first") << "[DELETE]x=1/2/25" << "[DELETE]x=01/01/2000 00:00" << true;
        QTest::newRow("two unreadable dates unordered") << "[DELETE]x=bad" << "[DELETE]y=worse" << false;
        // The date is the earlier one, yet a line without a tag is not put in front. The next row
        // shows the same for a line without an equals sign.
        QTest::newRow("no bracket") << "x=01/01/2000 00:00" << "[DELETE]x=02/01/2000 00:00" << false;
        QTest::newRow("no equals") << "[DELETE]x" << "[DELETE]x=02/01/2000 00:00" << false;
    }
    void comparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, before);
        QCOMPARE(OrderBook::orderPair(a, b), before);
    }

    void sortKeepsPartnersTogether()
    {
        // Lines the comparison leaves unordered keep their file order (a line that cannot be
        // read stays where it was); at one minute every DOWNLOAD comes before every COPY.
        QStringList lines = OrderBook::parse({"[DOWNLOAD]", "b.bin=01/03/2025 10:00", "a.bin=01/03/2025 10:00",
                                              "[DELETE]", "v.mp4=01/03/2025 10:00", "old.mp4=01/01/2025 10:00",
                                              "[RESET]", "x"});
        // DOWNLOAD a moves in front of COPY b and stops at DOWNLOAD b, with which it is unordered.
        // DELETE v ties with all four and stays behind them, old.mp4 goes to the front by its
        // date, and x has no date to move by.
        OrderBook::sortLines(lines);
        QCOMPARE(lines, (QStringList{"[DELETE]old.mp4=01/01/2025 10:00", "[DOWNLOAD]b.bin=01/03/2025 10:00",
                                     "[DOWNLOAD]a.bin=01/03/2025 10:00", "[COPY]b.bin=01/03/2025 10:00",
                                     "[COPY]a.bin=01/03/2025 10:00", "[DELETE]v.mp4=01/03/2025 10:00", "[RESET]x"}));
        // A COPY written before its DOWNLOAD at the same minute moves behind it.
        QStringList swapped{"[COPY]a=01/03/2025 10:00", "[DOWNLOAD]a=01/03/2025 10:00"};
        OrderBook::sortLines(swapped);
        QCOMPARE(swapped, (QStringList{"[DOWNLOAD]a=01/03/2025 10:00", "[COPY]a=01/03/2025 10:00"}));
    }

    // What the sort gave before it was made fast, on files that reach every corner of the
    // comparison (expected orders recorded from that sort).
    void sortGivesTheSameOrder_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("expected");
        // Every line has to travel to the other end, and within the two pairs of equal time the
        // partner that was written second still comes out first.
        QTest::newRow("newest first")
            << QStringList{"[RESET]M1=05/03/2025 10:00", "[SAVE]*.prm=04/03/2025 10:00", "[UPLOAD]*.prm=04/03/2025 10:00",
                           "[COPY]a.vzk=03/03/2025 10:00", "[DOWNLOAD]a.vzk=03/03/2025 10:00",
                           "[DELETE]*.mp4=02/03/2025 10:00"}
            << QStringList{"[DELETE]*.mp4=02/03/2025 10:00", "[DOWNLOAD]a.vzk=03/03/2025 10:00",
                           "[COPY]a.vzk=03/03/2025 10:00", "[UPLOAD]*.prm=04/03/2025 10:00",
                           "[SAVE]*.prm=04/03/2025 10:00", "[RESET]M1=05/03/2025 10:00"};
        // DELETE ties with both others although DOWNLOAD goes before COPY, so "unordered" is not
        // transitive here. A general sort such as std::sort may not be given this comparison; the
        // result is defined by insertion, where a line moves up only past neighbours it must
        // precede.
        QTest::newRow("one minute: a line between keeps the copy first")
            << QStringList{"[COPY]a=01/03/2025 10:00", "[DELETE]x=01/03/2025 10:00", "[DOWNLOAD]a=01/03/2025 10:00"}
            << QStringList{"[COPY]a=01/03/2025 10:00", "[DELETE]x=01/03/2025 10:00", "[DOWNLOAD]a=01/03/2025 10:00"};
        // Only COPY b and DOWNLOAD b stand next to each other, so only they change places. UPLOAD
        // s is stopped by COPY b and never reaches its SAVE, and the pairs after it are held apart
        // in the same way.
        QTest::newRow("one minute: pairs interleaved")
            << QStringList{"[SAVE]s=01/03/2025 10:00", "[COPY]b=01/03/2025 10:00", "[DOWNLOAD]b=01/03/2025 10:00",
                           "[UPLOAD]s=01/03/2025 10:00", "[COPY]c=01/03/2025 10:00", "[SAVE]t=01/03/2025 10:00",
                           "[DOWNLOAD]c=01/03/2025 10:00", "[UPLOAD]t=01/03/2025 10:00"}
            << QStringList{"[SAVE]s=01/03/2025 10:00", "[DOWNLOAD]b=01/03/2025 10:00", "[COPY]b=01/03/2025 10:00",
                           "[UPLOAD]s=01/03/2025 10:00", "[COPY]c=01/03/2025 10:00", "[SAVE]t=01/03/2025 10:00",
                           "[DOWNLOAD]c=01/03/2025 10:00", "[UPLOAD]t=01/03/2025 10:00"};
        // A line that can't be compared works as a wall. DELETE a is older than DELETE b but can't
        // pass [RESET]x, while c and d, both behind "garbage", are put in order between
        // themselves.
        QTest::newRow("unreadable lines hold the lines after them")
            << QStringList{"[DELETE]b=02/03/2025 10:00", "[RESET]x", "[DELETE]a=01/03/2025 10:00", "garbage",
                           "[DELETE]c=03/03/2025 09:00", "[DELETE]d=01/01/2025 09:00"}
            << QStringList{"[DELETE]b=02/03/2025 10:00", "[RESET]x", "[DELETE]a=01/03/2025 10:00", "garbage",
                           "[DELETE]d=01/01/2025 09:00", "[DELETE]c=03/03/2025 09:00"};
        // For sorting, a year of two digits and a time with seconds don't read, so these lines
        // pass DELETE a. Among themselves they keep their order, and the bare tags at the end
        // don't move at all.
        QTest::newRow("dates that do not read come first")
            << QStringList{"[DELETE]a=01/03/2025 10:00", "[COPY]u=1/3/25", "[RESET]M1=01/03/25 10:00",
                           "[DOWNLOAD]u=1/3/25", "[DELETE]s=01/03/2025 10:00:00", "[DOWNLOAD]", "[COPY]"}
            << QStringList{"[COPY]u=1/3/25", "[RESET]M1=01/03/25 10:00", "[DOWNLOAD]u=1/3/25",
                           "[DELETE]s=01/03/2025 10:00:00", "[DELETE]a=01/03/2025 10:00", "[DOWNLOAD]", "[COPY]"};
        // [download] ties with the COPY above it and the DOWNLOAD below it and so keeps them from
        // changing places. The z lines are a day older and pass all three.
        QTest::newRow("quotes, repetitions, a lower-case tag is no partner")
            << QStringList{"[COPY]a=\"02/03/2025 08:00(1D)", "[download]a=02/03/2025 08:00(1D)",
                           "[DOWNLOAD]a=\"02/03/2025 08:00\"(1D)", "[UPLOAD]z=01/03/2025 23:59(1M)",
                           "[SAVE]z=\"01/03/2025 23:59(1M)\""}
            << QStringList{"[UPLOAD]z=01/03/2025 23:59(1M)", "[SAVE]z=\"01/03/2025 23:59(1M)\"",
                           "[COPY]a=\"02/03/2025 08:00(1D)", "[download]a=02/03/2025 08:00(1D)",
                           "[DOWNLOAD]a=\"02/03/2025 08:00\"(1D)"};
        // DOWNLOAD c and then DOWNLOAD d move in front of COPY c, which ends up last. DOWNLOAD a
        // is held back by SAVE b, because a save is the partner of an upload only.
        QTest::newRow("a download does not pass a save")
            << QStringList{"[COPY]a=01/03/2025 10:00", "[SAVE]b=01/03/2025 10:00", "[DOWNLOAD]a=01/03/2025 10:00",
                           "[COPY]c=01/03/2025 10:00", "[DOWNLOAD]c=01/03/2025 10:00", "[DOWNLOAD]d=01/03/2025 10:00"}
            << QStringList{"[COPY]a=01/03/2025 10:00", "[SAVE]b=01/03/2025 10:00", "[DOWNLOAD]a=01/03/2025 10:00",
                           "[DOWNLOAD]c=01/03/2025 10:00", "[DOWNLOAD]d=01/03/2025 10:00", "[COPY]c=01/03/2025 10:00"};
    }
    void sortGivesTheSameOrder()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, expected);
        QStringList lines = file;
        OrderBook::sortLines(lines);
        QCOMPARE(lines, expected);
        // The reference sort must give the recorded order too. This ties it to known results
        // before the test with random files relies on it.
        QCOMPARE(insertionSorted(file), expected);
    }

    // Files drawn from few dates and every kind of line, ties everywhere: the same order as
    // the insertion sort, file by file.
    void sortAgreesWithTheInsertionSort()
    {
        const QStringList tags{"[DOWNLOAD]", "[COPY]", "[UPLOAD]", "[SAVE]", "[DELETE]", "[RESET]", "[download]"};
        // Two dates a minute apart, one of the day before with quotes and a repetition, and two
        // that don't read. With so few values nearly every file has ties.
        const QStringList dates{"01/03/2025 10:00", "01/03/2025 10:01", "\"28/02/2025 23:59\"(1D)", "1/3/25",
                                "01/03/25 10:00"};
        // The fixed seed gives the same files on every run, so a failure can be repeated.
        QRandomGenerator gen(20251);
        for (int file = 0; file < 400; ++file) {
            QStringList lines;
            // bounded(40) gives 0 to 39, so a file has 1 to 40 lines and is never empty.
            const int size = 1 + int(gen.bounded(40));
            for (int i = 0; i < size; ++i) {
                // About one line in twenty has no equals sign and one in twenty no tag. These are
                // the walls that split a file into parts sorted on their own.
                const int shape = int(gen.bounded(20));
                if (shape == 0)
                    lines << QStringLiteral("[RESET]x");
                else if (shape == 1)
                    lines << QStringLiteral("no tag=01/03/2025 10:00");
                else
                    lines << tags.at(int(gen.bounded(tags.size()))) + QStringLiteral("t%1=").arg(gen.bounded(3))
                                 + dates.at(int(gen.bounded(dates.size())));
            }
            QStringList fast = lines;
            OrderBook::sortLines(fast);
            QCOMPARE(fast, insertionSorted(lines));
        }
    }

    void settle_data()
    {
        // index is the place of the order in hand and attempts the number of times it was tried; 2
        // means given up. now decides how far a repeating order moves, and logged says whether
        // settling it left a line for the log.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<bool>("withAudit");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("logged");
        const QStringList pair{"[DOWNLOAD]a=10/03/2025 08:00(1D)", "[COPY]a=10/03/2025 08:00(1D)"};
        // Without a repetition the order is done after one run, so its line is taken out and the
        // rest keeps its order.
        QTest::newRow("one-shot removed") << QStringList{"[DELETE]x=01/01/2025 10:00", "[RESET]y=02/01/2025 10:00"} << 0
                                          << 0 << false << "01/02/2025 00:00:00"
                                          << QStringList{"[RESET]y=02/01/2025 10:00"} << false;
        // The date moves in whole days until it is no longer before now: 11/03 and 12/03 at 08:00
        // are past at 09:30 on the 12th, so it becomes 13/03. The new date is written with an
        // opening quote, and the COPY line waits for its own turn.
        QTest::newRow("daily moves to the next day") << pair << 0 << 0 << false << "12/03/2025 09:30:00"
                                                     << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)", pair[1]}
                                                     << false;
        // A date equal to now is not moved on, so the run that falls due at this very moment is
        // not lost.
        QTest::newRow("exactly at the date it stays")
            << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)"} << 0 << 0 << false << "13/03/2025 08:00:00"
            << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)"} << false;
        // The steps are 06:00, 12:00 and 18:00, and the last is the first one not before 13:00.
        // The unit may be written in small letters and is written back that way.
        QTest::newRow("hours") << QStringList{"[RESET]r=01/01/2025 00:00(6h)"} << 0 << 0 << false
                               << "01/01/2025 13:00:00" << QStringList{"[RESET]r=\"01/01/2025 18:00(6h)"} << false;
        // February has no 31st, so the month step falls back to its last day, 28/02/2025.
        QTest::newRow("month end") << QStringList{"[DELETE]v=31/01/2025 10:00(1M)"} << 0 << 0 << false
                                   << "01/02/2025 00:00:00" << QStringList{"[DELETE]v=\"28/02/2025 10:00(1M)"} << false;
        // The line holds nothing but the current date, so the 31st it once started from is
        // forgotten and later steps go from the 28th.
        QTest::newRow("month end, next move from the 28th")
            << QStringList{"[DELETE]v=\"28/02/2025 10:00(1M)"} << 0 << 0 << false << "01/03/2025 00:00:00"
            << QStringList{"[DELETE]v=\"28/03/2025 10:00(1M)"} << false;
        // The year 99 is read as 1999 and moves by ten years to 2009, 2019 and 2029. It is written
        // back with four digits.
        QTest::newRow("years, two-digit year") << QStringList{"[RESET]r=01/06/99 10:00(10Y)"} << 0 << 0 << false
                                               << "01/01/2025 00:00:00" << QStringList{"[RESET]r=\"01/06/2029 10:00(10Y)"}
                                               << false;
        // Text behind the date is kept as it is, with the quote at the end.
        QTest::newRow("quote after the repetition")
            << QStringList{"[DELETE]v=\"01/01/2025 10:00(1D)\""} << 0 << 0 << false << "01/01/2025 12:00:00"
            << QStringList{"[DELETE]v=\"02/01/2025 10:00(1D)\""} << false;
        QTest::newRow("unknown unit is unreadable, not due for ever")
            << QStringList{"[RESET]REBOOT=01/01/2025 10:00(1W)"} << 0 << 0 << false << "01/02/2025 00:00:00"
            << QStringList{} << true;
        // A step of zero, like a negative one below, would never bring the date past now. Such an
        // order is removed and logged instead of being repeated without end.
        QTest::newRow("zero count") << QStringList{"[DELETE]v=01/01/2025 10:00(0D)"} << 0 << 0 << false
                                    << "01/02/2025 00:00:00" << QStringList{} << true;
        QTest::newRow("negative count") << QStringList{"[DELETE]v=01/01/2025 10:00(-2D)"} << 0 << 0 << false
                                        << "01/02/2025 00:00:00" << QStringList{} << true;
        // An unreadable date also removes the line but, unlike an unusable repetition, leaves no
        // line for the log.
        QTest::newRow("bad date removed") << QStringList{"[DELETE]v=32/01/2025 10:00(1D)"} << 0 << 0 << false
                                          << "01/02/2025 00:00:00" << QStringList{} << false;
        // Just the line at the index goes. The bare COPY stays, since partners are touched after
        // repeated failure and not here.
        QTest::newRow("empty download line") << QStringList{"[DOWNLOAD]", "[COPY]"} << 0 << 0 << false
                                             << "01/02/2025 00:00:00" << QStringList{"[COPY]"} << false;
        // An index past the end changes nothing, so a list that became shorter in the meantime
        // does no harm.
        QTest::newRow("index outside") << QStringList{"[DELETE]x=01/01/2025 10:00"} << 3 << 0 << false
                                       << "01/02/2025 00:00:00" << QStringList{"[DELETE]x=01/01/2025 10:00"} << false;
        QTest::newRow("succeeded download keeps its copy") << pair << 0 << 1 << false << "12/03/2025 09:30:00"
                                                           << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)", pair[1]}
                                                           << false;
        // After two attempts a COPY has nothing to copy, so it leaves together with its DOWNLOAD.
        // Here it is the last line of the list, which the search for a partner must still reach.
        QTest::newRow("failed twice: one-shot goes with its copy, also last")
            << QStringList{"[DELETE]z=01/01/2025 09:00", "[DOWNLOAD]a=01/01/2025 10:00", "[COPY]a=01/01/2025 10:00"}
            << 1 << 2 << false << "01/02/2025 00:00:00" << QStringList{"[DELETE]z=01/01/2025 09:00"} << false;
        // A repeating pair is not given up for good: both lines move to the same next date, so
        // they still match as partners then.
        QTest::newRow("failed twice: repeating moves with its copy")
            << pair << 0 << 2 << false << "12/03/2025 09:30:00"
            << QStringList{"[DOWNLOAD]a=\"13/03/2025 08:00(1D)", "[COPY]a=\"13/03/2025 08:00(1D)"} << false;
        // Five attempts would otherwise take the SAVE away as well; withAudit switches the partner
        // rule off.
        QTest::newRow("with audit the next line is never touched")
            << QStringList{"[UPLOAD]a=01/01/2025 10:00", "[SAVE]a=01/01/2025 10:00"} << 0 << 5 << true
            << "01/02/2025 00:00:00" << QStringList{"[SAVE]a=01/01/2025 10:00"} << false;
        // Two downloads of one minute sort as DOWNLOAD a, DOWNLOAD b, COPY a, COPY b: a failing
        // twice takes COPY a, never DOWNLOAD b.
        QTest::newRow("partner found by its order, not by its place")
            << QStringList{"[DOWNLOAD]a=01/01/2025 10:00", "[DOWNLOAD]b=01/01/2025 10:00", "[COPY]a=01/01/2025 10:00",
                           "[COPY]b=01/01/2025 10:00"}
            << 0 << 2 << false << "01/02/2025 00:00:00"
            << QStringList{"[DOWNLOAD]b=01/01/2025 10:00", "[COPY]b=01/01/2025 10:00"} << false;
        // The partner of UPLOAD a stands two lines further down. UPLOAD b and SAVE b are left
        // untouched, even without the quote that a rewritten date gets.
        QTest::newRow("upload partner moved by its order")
            << QStringList{"[UPLOAD]a=01/01/2025 10:00(1D)", "[UPLOAD]b=01/01/2025 10:00(1D)",
                           "[SAVE]a=01/01/2025 10:00(1D)", "[SAVE]b=01/01/2025 10:00(1D)"}
            << 0 << 2 << false << "01/01/2025 12:00:00"
            << QStringList{"[UPLOAD]a=\"02/01/2025 10:00(1D)", "[UPLOAD]b=01/01/2025 10:00(1D)",
                           "[SAVE]a=\"02/01/2025 10:00(1D)", "[SAVE]b=01/01/2025 10:00(1D)"}
            << false;
    }
    void settle()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, index);
        QFETCH(int, attempts);
        QFETCH(bool, withAudit);
        QFETCH(QString, now);
        QFETCH(QStringList, expected);
        QFETCH(bool, logged);
        const OrderBook::Settled r = OrderBook::settle(lines, index, attempts, withAudit, at(now));
        QCOMPARE(r.lines, expected);
        // Whether there is a log line is checked, not its wording.
        QCOMPARE(!r.logLine.isEmpty(), logged);
    }

    // Rome's spring change: 30/03/2025 02:00 to 03:00 does not exist on the clock.
    void springGap_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("expected");
        // Months are added to the written fields, so 30/12 02:30 becomes 30/03 02:30 although the
        // clock skips that time. Writing the moved hour instead would shift every later run.
        QTest::newRow("monthly into the gap keeps its time of day")
            << QStringList{"[DELETE]v=30/12/2024 02:30(3M)"} << "01/01/2025 00:00:00"
            << QStringList{"[DELETE]v=\"30/03/2025 02:30(3M)"};
        // The skipped 02:30 counts as 03:00, so at 03:00:30 it is past and moves on. The next date
        // is built from the written 02:30, not from 03:00.
        QTest::newRow("monthly out of the gap keeps its time of day")
            << QStringList{"[DELETE]v=\"30/03/2025 02:30(3M)"} << "30/03/2025 03:00:30"
            << QStringList{"[DELETE]v=\"30/06/2025 02:30(3M)"};
        // In 2024 the clocks changed on 31/03, so the starting date is an ordinary time and only
        // the date a year later falls into the gap.
        QTest::newRow("yearly through the gap")
            << QStringList{"[RESET]r=30/03/2024 02:30(1Y)"} << "31/03/2024 12:00:00"
            << QStringList{"[RESET]r=\"30/03/2025 02:30(1Y)"};
        QTest::newRow("yearly after the gap") << QStringList{"[RESET]r=\"30/03/2025 02:30(1Y)"} << "30/03/2025 03:00:30"
                                              << QStringList{"[RESET]r=\"30/03/2026 02:30(1Y)"};
        // One minute before the gap the order is not due, so the date stays, but it still gets the
        // opening quote.
        QTest::newRow("not yet due: written back as written")
            << QStringList{"[DELETE]v=30/03/2025 02:30(1M)"} << "30/03/2025 01:59:00"
            << QStringList{"[DELETE]v=\"30/03/2025 02:30(1M)"};
        // Hours and days are periods of time: a day after the gap's first instant.
        QTest::newRow("daily from the gap") << QStringList{"[DELETE]v=30/03/2025 02:30(1D)"} << "30/03/2025 03:00:30"
                                            << QStringList{"[DELETE]v=\"31/03/2025 03:00(1D)"};
    }
    void springGap()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, now);
        QFETCH(QStringList, expected);
        // The zone has to be set before at(now) and settle() run, since both work in local time.
        LocalZone rome("Europe/Rome");
        QVERIFY(!QDateTime(QDate(2025, 3, 30), QTime(2, 30)).isValid()); // the zone is in force
        QCOMPARE(OrderBook::settle(lines, 0, 0, false, at(now)).lines, expected);
    }

    // The written form read field by field gives what the date library reads, date for date.
    void writtenDatesReadAsTheLibraryReadsThem()
    {
        // Covers leap and common years, days, months, hours and minutes just out of range, missing
        // digits, other separators, a trailing blank, digits of another script and the last
        // four-digit year. Each is a place where reading by fields could accept more or less than
        // the library.
        const QStringList texts{"01/03/2025 10:00", "29/02/2024 23:59", "29/02/2025 10:00", "31/04/2025 10:00",
                                "00/01/2025 10:00", "01/13/2025 10:00", "01/01/0000 10:00", "01/01/2025 24:00",
                                "01/01/2025 23:60", "1/01/2025 10:00",  "01/01/2025 10:0",  "01-01-2025 10:00",
                                "01/01/2025T10:00", "01/01/2025 10:00 ", "٠١/٠١/٢٠٢٥ ١٠:٠٠", "31/12/9999 23:59"};
        for (const QString &text : texts) {
            const QDateTime library = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy hh:mm"));
            // dateOf takes a whole order line, hence the x= in front. A text the library rejects
            // has to be rejected here as well.
            QCOMPARE(OrderBook::dateOf(QStringLiteral("x=") + text, false), library);
        }
    }

    void springGapIsDueAfterTheGap()
    {
        LocalZone rome("Europe/Rome");
        const RemoteOrder order = RemoteOrder::read(QStringLiteral("[DELETE]v.mp4=30/03/2025 02:30"));
        // A time in the gap becomes the first instant after it, 03:00. Adding the skipped hour
        // would give 03:30 and make the order run half an hour late.
        QCOMPARE(order.when, QDateTime(QDate(2025, 3, 30), QTime(3, 0)));
        // On this night 01:59:59 is followed directly by 03:00:00, so the order falls due one
        // second later, and its own instant counts as due.
        QVERIFY(!order.isDue(at("30/03/2025 01:59:59")));
        QVERIFY(order.isDue(at("30/03/2025 03:00:00")));
        // Sorted by that instant, not as a date that does not read.
        QStringList lines{"[DELETE]c=30/03/2025 03:01", "[DELETE]gap=30/03/2025 02:30", "[DELETE]a=30/03/2025 01:59"};
        OrderBook::sortLines(lines);
        QCOMPARE(lines, (QStringList{"[DELETE]a=30/03/2025 01:59", "[DELETE]gap=30/03/2025 02:30",
                                     "[DELETE]c=30/03/2025 03:01"}));
        // A text that does not read stays unreadable, gap or not.
        QVERIFY(!RemoteOrder::read(QStringLiteral("[DELETE]v.mp4=30/03/2025  02:30")).when.isValid());
        QVERIFY(!RemoteOrder::read(QStringLiteral("[DELETE]v.mp4=30/03/2025 02:30:00")).when.isValid());
    }

    void oldDateWithAShortPeriodIsQuick()
    {
        // Some 306,800 one-hour steps lie between the two dates, so moving on one step at a time
        // would be slow. The result is the first full hour after 00:30, which is 01:00.
        const OrderBook::Settled r =
            OrderBook::settle({"[RESET]r=01/01/1990 00:00(1H)"}, 0, 0, false, at("01/01/2025 00:30:00"));
        QCOMPARE(r.lines, QStringList{"[RESET]r=\"01/01/2025 01:00(1H)"});
    }

    void alarmTarget_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("target");
        // Lines of other kinds are passed over until the first UPLOAD. The target is the text
        // between its tag and the equals sign, with the folder.
        QTest::newRow("first upload names a .txt") << QStringList{"[DELETE]v=1", "[UPLOAD]audit/alm.txt=01/01/2025 10:00"}
                                                   << "audit/alm.txt";
        // The first UPLOAD alone decides. It names a .prm, so the .txt behind it is not considered
        // and there is no target.
        QTest::newRow("first upload is not a .txt")
            << QStringList{"[UPLOAD]x.prm=01/01/2025 10:00", "[UPLOAD]alm.txt=01/01/2025 10:00"} << QString();
        // A SAVE is not taken in place of an upload, even when it names a .txt.
        QTest::newRow("no upload") << QStringList{"[SAVE]alm.txt=1"} << QString();
    }
    void alarmTarget()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, target);
        // QString treats null and empty as equal, so a row without a target accepts either.
        QCOMPARE(OrderBook::alarmTarget(lines), target);
    }
};

VM_TEST_MAIN(TestOrderBook)
#include "tst_orderbook.moc"
