/*
 * Defines the lcCore category; debug and info output is off by default.
 */
#include "corelog.h"

Q_LOGGING_CATEGORY(lcCore, "vm.core", QtWarningMsg)
