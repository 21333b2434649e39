#pragma once

#include <QLoggingCategory>

// Diagnostics of the window's start-up and the memory care:
// QT_LOGGING_RULES="vm.core.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcCore)
