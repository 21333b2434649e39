/*
 * Defines the popup log category, which by default drops debug and info messages.
 */
#include "popupslog.h"

Q_LOGGING_CATEGORY(lcPopups, "vm.popups", QtWarningMsg)
