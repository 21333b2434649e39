#pragma once

#include <QLoggingCategory>

// Diagnostics of the customer popups (media, credit, water):
// QT_LOGGING_RULES="vm.popups.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPopups)
