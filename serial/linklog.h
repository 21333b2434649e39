#pragma once

#include <QLoggingCategory>

// Diagnostics of the front end's board link (frames, checksums, port errors):
// QT_LOGGING_RULES="vm.link.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcLink)
