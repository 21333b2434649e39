/*
 * Defines the maintenance trace category, silent below warning level unless logging rules enable
 * it.
 */
#include "maintenancelog.h"

Q_LOGGING_CATEGORY(lcMaintenance, "vm.maintenance", QtWarningMsg)
