#pragma once

#include <QLoggingCategory>

// Traces of the maintenance form (off by default; QT_LOGGING_RULES="vm.maintenance.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcMaintenance)
