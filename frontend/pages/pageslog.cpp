/*
 * Defines the pages' log category, silent below warnings until logging rules enable more.
 */
#include "pageslog.h"

Q_LOGGING_CATEGORY(lcPages, "vm.pages", QtWarningMsg)
