#include "touchlog.h"

Q_LOGGING_CATEGORY(lcTouch, "vm.touch", QtWarningMsg)
