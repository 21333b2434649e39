/*
 * Defines the lcLink log category, which shows warnings and worse by default.
 */
#include "linklog.h"

Q_LOGGING_CATEGORY(lcLink, "vm.link", QtWarningMsg)
