#pragma once

#include <functional>

// Runs the event loop until the condition holds or ms have passed; false when the time ran out.
// The condition is looked at every 20 ms.
bool waitFor(const std::function<bool()> &condition, int ms);
