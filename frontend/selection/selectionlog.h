#pragma once

#include <QLoggingCategory>

// Diagnostics of the customer's presses and the page handlers:
// QT_LOGGING_RULES="vm.selection.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcSelection)
