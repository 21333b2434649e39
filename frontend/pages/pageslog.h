#pragma once

#include <QLoggingCategory>

// Diagnostics of page building and drawing:
// QT_LOGGING_RULES="vm.pages.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPages)
