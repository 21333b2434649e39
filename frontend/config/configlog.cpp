/*
 * Defines the vm.config logging category, which shows warnings and above by default.
 */
#include "configlog.h"

Q_LOGGING_CATEGORY(lcConfig, "vm.config", QtWarningMsg)
