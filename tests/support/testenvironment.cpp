/*
 * Points the process-wide locations root, command runner and port provider at test doubles for one
 * object's lifetime, then puts them back. freshRoot() can swap the root in between, while runner
 * and ports keep their contents.
 */
#include "testenvironment.h"

#include "clock.h"
#include "locations.h"

#include <QDir>
#include <QtGlobal>

namespace {
TestEnvironment *g_current = nullptr;
}

TestEnvironment::TestEnvironment()
{
    g_current = this;
    freshRoot();
    CommandRunner::setInstance(&m_runner);
    SerialPortProvider::setInstance(&m_ports);
}

TestEnvironment::~TestEnvironment()
{
    // Members are destroyed after this body, so the global pointers are cleared while the fakes
    // still exist.
    CommandRunner::setInstance(nullptr);
    SerialPortProvider::setInstance(nullptr);
    Locations::setRoot(QStringLiteral("/"));
    Clock::reset();
    g_current = nullptr;
}

TestEnvironment &TestEnvironment::current()
{
    if (!g_current)
        qFatal("TestEnvironment::current() called with no TestEnvironment alive");
    return *g_current;
}

QString TestEnvironment::root() const
{
    return m_root->path();
}

void TestEnvironment::freshRoot()
{
    // The new folder is created before the assignment deletes the old one, so the two paths always
    // differ.
    m_root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vmroot-XXXXXX"));
    if (!m_root->isValid())
        qFatal("cannot create the test root");
    Locations::setRoot(m_root->path());
    QDir().mkpath(Locations::zelvo());
}

QString TestEnvironment::artifactDir()
{
    QString dir = qEnvironmentVariable("VM_TEST_ARTIFACTS");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/vm-test-artifacts");
    QDir().mkpath(dir);
    return dir;
}

QString TestEnvironment::artifactPath(const QString &name)
{
    return artifactDir() + QLatin1Char('/') + name;
}

QString TestEnvironment::sourceDir()
{
    return qEnvironmentVariable("VM_SOURCE_DIR", QStringLiteral(VM_SOURCE_DIR_DEFAULT));
}
