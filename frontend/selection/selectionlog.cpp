/*
 * Defines the log category, with warnings as its default threshold.
 */
#include "selectionlog.h"

Q_LOGGING_CATEGORY(lcSelection, "vm.selection", QtWarningMsg)
