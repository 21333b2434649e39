#pragma once

#include "fakecommandrunner.h"
#include "fakeserialportprovider.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The sandbox every test runs in: a temporary locations root, the recording command runner
// and a port list set by hand. Made by VM_TEST_MAIN before the test object exists, so no test
// can reach the machine's fixed locations, run a real external command or open a real port
// by accident.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    static TestEnvironment &current();

    QString root() const;
    // Drops the current root and starts an empty one (call from init() for isolation).
    void freshRoot();
    FakeCommandRunner &runner() { return m_runner; }
    FakeSerialPortProvider &ports() { return m_ports; }

    // A folder under the build tree where tests leave files for people to look at
    // (screenshots, contact sheets). Created on demand.
    static QString artifactDir();
    static QString artifactPath(const QString &name);
    // The source tree (for golden files and committed data).
    static QString sourceDir();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    FakeCommandRunner m_runner;
    FakeSerialPortProvider m_ports;
};

#define VM_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char **argv)                                                        \
    {                                                                                      \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                       \
        QApplication app(argc, argv);                                                      \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        TestEnvironment environment;                                                       \
        TestObject tc;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                         \
        return QTest::qExec(&tc, argc, argv);                                              \
    }
