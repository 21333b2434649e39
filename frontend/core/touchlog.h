#pragma once

#include <QLoggingCategory>

// Diagnostics of the touch screen: presses, releases, popups closed by a touch:
// QT_LOGGING_RULES="vm.touch.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcTouch)
