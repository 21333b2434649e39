/*
 * Defines the sale's logging category with warnings as its default threshold.
 */
#include "salelog.h"

Q_LOGGING_CATEGORY(lcSale, "vm.sale", QtWarningMsg)
