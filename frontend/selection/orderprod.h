#pragma once

#include <QString>

// The order of the product search: two rows of the products table (";"-separated) compare by
// their second field in upper case, code unit by code unit. A row without a second field
// compares as if it were empty. Rows whose second fields are equal have no order between them.
bool orderProd(const QString &a, const QString &b);
