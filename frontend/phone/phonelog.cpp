/*
 * Defines the phone link's logging category, quiet below warnings by default.
 */
#include "phonelog.h"

Q_LOGGING_CATEGORY(lcPhone, "vm.phone", QtWarningMsg)
