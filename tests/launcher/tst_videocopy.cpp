// The one video copy on a temporary root: a new set takes the machine's "Video" folder only
// when it is whole (names, names that meet, links, a failed video, nothing to copy, a copy
// given up), what a power cut leaves beside the folder, single videos of the remote installs,
// and the update forms that use it: JQV7102 without a key, a key pulled during the copy's
// pauses, JQV7105 with names that meet and its inactivity close held off by a copy.
#include "clock.h"
#include "mounttable.h"
#include "testenvironment.h"
#include "updateformengine.h"
#include "updateformfixture.h"
#include "updatejqv7102.h"
#include "updatejqv7102ui.h"
#include "updatejqv7105.h"
#include "updatejqv7105ui.h"
#include "videocopy.h"

#include <QTimer>
#include <QtTest>

using namespace LauncherFixture;
using namespace UpdateFormFixture;

namespace {

QString videos(const QString &file = QString())
{
    const QString folder = Locations::zelvo() + QStringLiteral("/Video");
    return file.isEmpty() ? folder : folder + QLatin1Char('/') + file;
}

// The machine's set before every copy: one video and its playlist.
void oldSet()
{
    TestFiles::write(videos("old.mp4"), "old");
    TestFiles::write(videos("video.csv"), "old.mp4\n");
}

// The video folder as "name=content" lines, sorted.
QStringList contents(const QString &folder)
{
    QStringList out;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                            QDir::Name))
        out << info.fileName() + QLatin1Char('=') + QString::fromUtf8(TestFiles::read(info.filePath()));
    return out;
}

const QStringList kOldSet{QStringLiteral("old.mp4=old"), QStringLiteral("video.csv=old.mp4\n")};

// Whatever a copy leaves beside the video folder (staging or set-aside folders).
QStringList leftovers()
{
    return QDir(Locations::zelvo()).entryList({QStringLiteral(".Video*")},
                                              QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool runToTheEnd(VideoCopy &copy)
{
    while (!copy.atEnd()) {
        if (copy.copyNext() == VideoCopy::Step::Failed)
            return false;
    }
    return copy.finish();
}

} // namespace

class TestVideoCopy : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        freshStart();
        setSuffix();
        QDir().mkpath(media());
        oldSet();
    }

    void cleanup()
    {
        Clock::reset();
        MountTable::setSource(nullptr);
    }

    void names_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("result"); // the machine's folder afterwards
        QTest::newRow("blanks") << QStringList{"My Clip.mp4", "b.avi"}
                                << QStringList{"My_Clip.mp4=v", "b.avi=v", "video.csv=My_Clip.mp4\nb.avi\n"};
        QTest::newRow("line end in a name left out") << QStringList{"a\nb.mp4", "c.mp4"}
                                                     << QStringList{"c.mp4=v", "video.csv=c.mp4\n"};
        QTest::newRow("tab in every name: nothing copied") << QStringList{"a\tb.mp4"} << kOldSet;
    }
    void names()
    {
        QFETCH(QStringList, files);
        QStringList sources;
        for (const QString &name : files) {
            TestFiles::write(media("Video/" + name), "v");
            sources << media("Video/" + name);
        }
        VideoCopy copy(videos());
        QVERIFY(copy.start(sources));
        runToTheEnd(copy);
        QTEST(contents(videos()), "result");
        QCOMPARE(leftovers(), QStringList());
    }

    // Videos whose names meet once blanks are made "_" are all kept, each under a name of its
    // own and with its own playlist line: a name that needs no change stays, the others take
    // the first free "_2", "_3", ... before the extension.
    void namesThatMeet_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("links"); // left out of the set
        QTest::addColumn<QStringList>("result"); // the machine's folder: name=source
        QTest::newRow("blank and underscore")
            << QStringList{"a b.mp4", "a_b.mp4"} << QStringList()
            << QStringList{"a_b.mp4=a_b.mp4", "a_b_2.mp4=a b.mp4", "video.csv=a_b_2.mp4\na_b.mp4\n"};
        QTest::newRow("the suffixed name on the key too")
            << QStringList{"a b.mp4", "a_b.mp4", "a_b_2.mp4"} << QStringList()
            << QStringList{"a_b.mp4=a_b.mp4", "a_b_2.mp4=a_b_2.mp4", "a_b_3.mp4=a b.mp4",
                           "video.csv=a_b_3.mp4\na_b.mp4\na_b_2.mp4\n"};
        QTest::newRow("three blanks' worth") << QStringList{"x y z.avi", "x y_z.avi", "x_y z.avi"} << QStringList()
                                             << QStringList{"video.csv=x_y_z.avi\nx_y_z_2.avi\nx_y_z_3.avi\n",
                                                            "x_y_z.avi=x y z.avi", "x_y_z_2.avi=x y_z.avi",
                                                            "x_y_z_3.avi=x_y z.avi"};
        QTest::newRow("no extension") << QStringList{"clip one", "clip_one"} << QStringList()
                                      << QStringList{"clip_one=clip_one", "clip_one_2=clip one",
                                                     "video.csv=clip_one_2\nclip_one\n"};
        QTest::newRow("a link claims no name") << QStringList{"a b.mp4"} << QStringList{"a_b.mp4"}
                                               << QStringList{"a_b.mp4=a b.mp4", "video.csv=a_b.mp4\n"};
    }
    void namesThatMeet()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, links);
        QStringList sources;
        for (const QString &name : files) {
            TestFiles::write(media("Video/" + name), name.toUtf8());
            sources << media("Video/" + name);
        }
        for (const QString &name : links) {
            QVERIFY(QFile::link(sources.first(), media("Video/" + name)));
            sources.prepend(media("Video/" + name));
        }
        VideoCopy copy(videos());
        QVERIFY(copy.start(sources));
        QStringList shown;
        while (!copy.atEnd()) {
            shown << copy.currentName();
            QVERIFY(copy.copyNext() != VideoCopy::Step::Failed);
        }
        QVERIFY(copy.finish());
        QTEST(contents(videos()), "result");
        QCOMPARE(shown, VideoCopy::targetNames(sources));
        QCOMPARE(leftovers(), QStringList());
    }

    // The old set goes only when the new one is whole: a video that cannot be read, a copy
    // given up halfway and a source with nothing in it all leave it as it was.
    void oldSetStaysUnlessTheNewOneIsWhole_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("second video gone") << "gone";
        QTest::newRow("given up after one") << "abandon";
        QTest::newRow("given up before the swap") << "destroyed";
        QTest::newRow("nothing to copy") << "empty";
        QTest::newRow("only links") << "links";
    }
    void oldSetStaysUnlessTheNewOneIsWhole()
    {
        QFETCH(QString, how);
        TestFiles::write(media("Video/a.mp4"), "a");
        TestFiles::write(media("Video/b.mp4"), "b");
        QStringList sources{media("Video/a.mp4"), media("Video/b.mp4")};
        if (how == "empty")
            sources.clear();
        if (how == "links") {
            QVERIFY(QFile::link(media("Video/a.mp4"), media("Video/la.mp4")));
            sources = QStringList{media("Video/la.mp4")};
        }
        {
            VideoCopy copy(videos());
            const bool started = copy.start(sources);
            QCOMPARE(started, how != "empty");
            if (started) {
                if (how == "gone")
                    QVERIFY(QFile::remove(media("Video/b.mp4")));
                copy.copyNext();
                if (how == "gone")
                    QCOMPARE(copy.copyNext(), VideoCopy::Step::Failed);
                if (how == "abandon")
                    copy.abandon();
                if (how == "destroyed")
                    copy.copyNext();
                if (how == "links")
                    QVERIFY(!copy.finish());
                QVERIFY(!copy.errorString().isEmpty() || how == "abandon" || how == "destroyed");
            }
            QCOMPARE(contents(videos()), kOldSet);
        }
        QCOMPARE(contents(videos()), kOldSet);
        QCOMPARE(leftovers(), QStringList());
    }

    // A link planted as the playlist goes with the old set; it is never written through.
    void playlistLinkIsReplacedNotFollowed()
    {
        const QString root = TestEnvironment::current().root();
        TestFiles::write(root + "/elsewhere.txt", "untouched");
        QVERIFY(QFile::remove(videos("video.csv")));
        QVERIFY(QFile::link(root + "/elsewhere.txt", videos("video.csv")));
        TestFiles::write(media("Video/a.mp4"), "a");
        VideoCopy copy(videos());
        QVERIFY(copy.start({media("Video/a.mp4")}));
        QVERIFY(runToTheEnd(copy));
        QCOMPARE(TestFiles::read(root + "/elsewhere.txt"), QByteArray("untouched"));
        QVERIFY(!QFileInfo(videos("video.csv")).isSymLink());
        QCOMPARE(contents(videos()), QStringList({"a.mp4=a", "video.csv=a.mp4\n"}));
    }

    // What a power cut leaves: a staging folder goes; a set put aside during a swap comes back
    // when the folder is missing, and goes when the new set is in.
    void recoverAfterAPowerCut_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("staging left") << "staging" << kOldSet;
        QTest::newRow("set aside, folder missing") << "aside-missing" << kOldSet;
        QTest::newRow("set aside, new set in") << "aside-new" << QStringList{"n.mp4=n", "video.csv=n.mp4\n"};
    }
    void recoverAfterAPowerCut()
    {
        QFETCH(QString, state);
        const QString zelvo = Locations::zelvo();
        if (state == "staging")
            TestFiles::write(zelvo + "/.Video.new-Ab12Cd/a.mp4", "half");
        if (state.startsWith("aside")) {
            QVERIFY(QDir().rename(videos(), zelvo + "/.Video.old"));
            if (state == "aside-new") {
                TestFiles::write(videos("n.mp4"), "n");
                TestFiles::write(videos("video.csv"), "n.mp4\n");
            }
        }
        QCOMPARE(VideoCopy::recover(videos()).size(), 1);
        QTEST(contents(videos()), "result");
        QCOMPARE(leftovers(), QStringList());
        QCOMPARE(VideoCopy::recover(videos()), QStringList());
    }

    void addOne_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("added");
        QTest::newRow("plain") << "n.mp4" << false << true;
        QTest::newRow("replaces its namesake") << "old.mp4" << false << true;
        QTest::newRow("folder part") << "../n.mp4" << false << false;
        QTest::newRow("dot dot") << ".." << false << false;
        QTest::newRow("line end") << "n\n.mp4" << false << false;
        QTest::newRow("link source") << "n.mp4" << true << false;
    }
    void addOne()
    {
        QFETCH(QString, name);
        QFETCH(bool, link);
        const QString root = TestEnvironment::current().root();
        TestFiles::write(root + "/Download/src.mp4", "new");
        QString source = root + "/Download/src.mp4";
        if (link) {
            QVERIFY(QFile::link(source, root + "/Download/link.mp4"));
            source = root + "/Download/link.mp4";
        }
        QString error;
        QTEST(VideoCopy::addOne(source, videos(), name, &error), "added");
        QFETCH(bool, added);
        QCOMPARE(error.isEmpty(), added);
        if (added)
            QCOMPARE(TestFiles::read(videos(name)), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(Locations::zelvo() + "/n.mp4"));
    }

    // JQV7102 with no "/media" folder at all: the video button stays off, and its slot leaves
    // the machine's videos.
    void noKeyFolderKeepsTheVideos()
    {
        QVERIFY(QDir(media()).removeRecursively());
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7102;3.1.4;OLD\nBT PANEL_7"));
        auto form = showForm<UpdateJQV7102>();
        QVERIFY(!form->widgets()->pushButton_7->isEnabled());
        form->on_pushButton_7_clicked();
        QTest::qWait(20);
        QCOMPARE(contents(videos()), kOldSet);
    }

    // Through a form: two videos of the key whose names meet are both in the machine's set,
    // and the progress shows the name each one gets.
    void formKeepsVideosWhoseNamesMeet()
    {
        TestFiles::write(media("Video/a b.mp4"), "with a blank");
        TestFiles::write(media("Video/a_b.mp4"), "with an underscore");
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7105;1.0.3;X\nBT NAME: A"));
        auto form = showForm<UpdateJQV7105>();
        Ui_UpdateJQV7105 *ui = form->widgets();
        QStringList shown;
        connect(form->engine(), &UpdateFormEngine::videoCopied, this, [&] { shown << ui->label_5->text(); });
        ui->pushButton_7->click();
        QTRY_VERIFY(!form->engine()->copyingVideos());
        QCOMPARE(shown, QStringList({"a_b_2.mp4", "a_b.mp4"}));
        QCOMPARE(contents(videos()), QStringList({"a_b.mp4=with an underscore", "a_b_2.mp4=with a blank",
                                                  "video.csv=a_b_2.mp4\na_b.mp4\n"}));
        QVERIFY(ui->pushButton_7->styleSheet().contains("lime"));
    }

    // The key pulled while the copy lets events run between its videos: the copy fails and
    // the machine keeps its whole old set.
    void keyPulledDuringTheCopyKeepsTheOldSet()
    {
        for (const char *name : {"a.mp4", "b.mp4", "c.mp4"})
            TestFiles::write(media(QStringLiteral("Video/") + name), name);
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7102;3.1.4;OLD\nBT PANEL_7"));
        auto form = showForm<UpdateJQV7102>();
        Ui_UpdateJQV7102 *ui = form->widgets();
        int copied = 0;
        connect(form->engine(), &UpdateFormEngine::videoCopied, this, [&] {
            if (++copied == 1)
                QDir(media()).removeRecursively();
        });
        ui->pushButton_7->click();
        QTRY_VERIFY(!form->engine()->copyingVideos());
        QCOMPARE(copied, 1);
        QCOMPARE(ui->label->text(), QStringLiteral("VIDEO COPY ERROR"));
        QVERIFY(!ui->widget->isVisibleTo(form.get()));
        QCOMPARE(contents(videos()), kOldSet);
        QCOMPARE(leftovers(), QStringList());
    }

    // JQV7105's inactivity close comes round during a copy: a copying form is busy, the key
    // stays mounted until the new set is in, and the close follows afterwards.
    void inactivityCloseWaitsForTheCopy()
    {
        const QString key = media();
        MountTable::setSource([=] { return QStringList{QStringLiteral("/"), key}; });
        for (const char *name : {"a.mp4", "b.mp4", "c.mp4"})
            TestFiles::write(media(QStringLiteral("Video/") + name), QByteArray(name).repeated(1000));
        QVERIFY(writeFile("/home/pc/ZELVO/applicazione.txt", "JQV7105;1.0.3;X\nBT NAME: A"));
        auto form = showForm<UpdateJQV7105>();
        Ui_UpdateJQV7105 *ui = form->widgets();
        bool unmountedDuringCopy = false;
        connect(form->engine(), &UpdateFormEngine::videoCopied, this, [&] {
            // Each step lets events run: the close's time-out has come round meanwhile.
            if (TestEnvironment::current().runner().lines().join(' ').contains(QLatin1String("umount")))
                unmountedDuringCopy = true;
        });
        TestEnvironment::current().runner().clear();
        form->setInactivityInterval(1);
        ui->pushButton_7->click();
        QTRY_VERIFY(!form->engine()->copyingVideos());
        QVERIFY(!unmountedDuringCopy);
        QCOMPARE(QDir(videos()).entryList(QDir::Files, QDir::Name), QStringList({"a.mp4", "b.mp4", "c.mp4", "video.csv"}));
        // The copy over, the time-out closes the form as before.
        QTRY_VERIFY(TestEnvironment::current().runner().lines().join(' ').contains(QLatin1String("umount")));
    }
};

VM_TEST_MAIN(TestVideoCopy)
#include "tst_videocopy.moc"
