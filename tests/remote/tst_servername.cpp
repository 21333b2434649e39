// How a name the server lists is read: UTF-8 whole, or else Latin-1 byte for byte, so that the
// check of the name sees every byte and the bytes can be asked for again.
#include "servername.h"
#include "testenvironment.h"

#include <QtTest>

class TestServerName : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("plain") << QByteArray("plain.mp4") << "plain.mp4" << true;
        QTest::newRow("two-byte character") << QByteArray("CAFF\xC3\x88.mp4") << "CAFFÈ.mp4" << true;
        QTest::newRow("three-byte character") << QByteArray("\xE2\x82\xACuro.mp4") << "€uro.mp4" << true;
        QTest::newRow("four-byte character") << QByteArray("\xF0\x9F\x8E\xA5.mp4") << "🎥.mp4" << true;
        // A byte-order mark is part of the name: dropped, the name would ask for another file.
        QTest::newRow("leading byte-order mark") << QByteArray("\xEF\xBB\xBF" "clip.mp4")
                                                 << QChar(0xFEFF) + QStringLiteral("clip.mp4") << true;
        QTest::newRow("Latin-1") << QByteArray("caff\xE8.mp4") << "caffè.mp4" << false;
        QTest::newRow("sequence cut at the end") << QByteArray("caff\xC3") << "caffÃ" << false;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80.mp4") << "í\u00A0\u0080.mp4" << false;
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b") << "aÀ¯b" << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << "ô\u0090\u0080\u0080" << false;
    }
    void read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        QCOMPARE(ServerName::read(bytes), text);
        QCOMPARE(ServerName::isUtf8(bytes), utf8);
        // The text maps back to the bytes the server listed.
        QCOMPARE(utf8 ? text.toUtf8() : text.toLatin1(), bytes);
    }
};

VM_TEST_MAIN(TestServerName)
#include "tst_servername.moc"
