/*
 * Orders two rows by a key that is split out afresh at each comparison.
 */
#include "orderprod.h"

#include <QStringList>

namespace {
QString sortKey(const QString &row)
{
    const QStringList fields = row.split(QLatin1Char(';'));
    return fields.size() > 1 ? fields.at(1).toUpper() : QString();
}
} // namespace

bool orderProd(const QString &a, const QString &b)
{
    return sortKey(a) < sortKey(b);
}
