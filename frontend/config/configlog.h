#pragma once

#include <QLoggingCategory>

// Diagnostics of the configuration readers and the state reset:
// QT_LOGGING_RULES="vm.config.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcConfig)
