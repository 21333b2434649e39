/*
 * Turns the text of a memory report into an action and supplies the shell arguments for carrying
 * it out. The -1 that freeKiB returns for unusable text makes decide do nothing.
 */
#include "memorycare.h"

#include <QRegularExpression>

#ifdef __GLIBC__
#include <malloc.h>
#endif

qint64 MemoryCare::freeKiB(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    // Empty parts are kept, so two lines pass only if the second ends in a newline.
    if (lines.size() <= 2)
        return -1;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = lines.at(1).split(blanks, Qt::KeepEmptyParts);
    if (parts.size() < 4)
        return -1;
    bool ok = false;
    // For "Mem: 8000000 5000000 90000" this is 90000, below the threshold, so decide returns
    // FreeMemory. A non-number gives 0, with the same result.
    const qint64 value = parts.at(3).toLongLong(&ok);
    return ok ? value : 0;
}

MemoryCare::Action MemoryCare::decide(const QByteArray &output, bool pagesBuilt, bool techMenuOpen)
{
    const int zero = output.indexOf('\0');
    const QString text = QString::fromLocal8Bit(zero < 0 ? output : output.left(zero));
    // Tested before the page and menu conditions, so empty output is acted on even when those
    // would stop a normal check.
    if (text.isEmpty())
        return Action::LogEmptyAndFree;
    if (!pagesBuilt || techMenuOpen)
        return Action::Nothing;
    const qint64 freeMem = freeKiB(text);
    if (freeMem >= 0 && freeMem < kThresholdKiB)
        return Action::FreeMemory;
    return Action::Nothing;
}

QStringList MemoryCare::dropCachesArguments()
{
    return {QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("sync; echo 3 > /proc/sys/vm/drop_caches")};
}

QStringList MemoryCare::overcommitArguments()
{
    return {QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("sync; echo 1 > /proc/sys/vm/overcommit_memory")};
}

void MemoryCare::returnLargeBlocks()
{
#ifdef __GLIBC__
    // A fixed threshold also stops the allocator from raising it after each large free.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}
