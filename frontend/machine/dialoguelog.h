#pragma once

#include <QLoggingCategory>

// Diagnostics of the board dialogue (requests, answers, port search, status):
// QT_LOGGING_RULES="vm.dialogue.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcDialogue)
