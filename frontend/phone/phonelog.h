#pragma once

#include <QLoggingCategory>

// Diagnostics of the phone link (transports, adapter, remote control):
// QT_LOGGING_RULES="vm.phone.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPhone)
