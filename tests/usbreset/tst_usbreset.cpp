/*
 * Runs usbreset once per data row as a separate process and compares its exit status, exit code,
 * standard output and standard error with the row. A row names its files by placeholder, since
 * their paths lie under the test environment's root; failures() puts the real paths in just before
 * the start.
 */
#include "testenvironment.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

// Runs the real usbreset binary (our own tool): only its argument and error paths, since no
// test may touch a real USB device.
class TestUsbReset : public QObject
{
    Q_OBJECT
private slots:
    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("makePlainFile");
        QTest::addColumn<QString>("expectedOut");
        QTest::addColumn<QString>("expectedErr");
        QTest::newRow("no argument") << QStringList() << false << QString()
                                     << QString("Usage: usbreset device-filename\n");
        QTest::newRow("two arguments") << QStringList({"a", "b"}) << false << QString()
                                       << QString("Usage: usbreset device-filename\n");
        QTest::newRow("missing file") << QStringList({"@missing"}) << false << QString()
                                      << QString("Error opening output file: No such file or directory\n");
        // The plain file can be opened, so usbreset gets as far as its ioctl, which a regular file
        // refuses with ENOTTY. The progress line is expected on standard output all the same.
        QTest::newRow("plain file") << QStringList({"@plain"}) << true
                                    << QString("Resetting USB device @plain\n")
                                    << QString("Error in ioctl: Inappropriate ioctl for device\n");
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, makePlainFile);
        QFETCH(QString, expectedOut);
        QFETCH(QString, expectedErr);

        const QString root = TestEnvironment::current().root();
        const QString plain = root + "/plain-device";
        const QString missing = root + "/no-such-device";
        if (makePlainFile) {
            QFile f(plain);
            // Opening for writing creates the empty file, and leaving this scope closes it before
            // the process starts.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        for (QString &a : arguments)
            a.replace("@plain", plain).replace("@missing", missing);
        // Only the expected output needs the path; no row has a placeholder in its expected error
        // text.
        expectedOut.replace("@plain", plain);

        QProcess p;
        p.start(QStringLiteral(USBRESET_BINARY), arguments);
        // Also fails if the binary could not be started.
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardOutput()), expectedOut);
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), expectedErr);
    }
};

VM_TEST_MAIN(TestUsbReset)
#include "tst_usbreset.moc"
