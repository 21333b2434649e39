#include "dialoguelog.h"

Q_LOGGING_CATEGORY(lcDialogue, "vm.dialogue", QtWarningMsg)
