#pragma once

#include <QLoggingCategory>

// Diagnostics of the sale's pages and media: warnings (a missing picture or video, once per
// file) are on; the debug traces are switched on with QT_LOGGING_RULES="vm.sale.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSale)
