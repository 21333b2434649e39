#pragma once

#include <functional>

// Runs the event loop until the condition holds or ms have passed; false when the time ran out.
// The condition is looked at every stepMs (20 ms unless said).
bool waitFor(const std::function<bool()> &condition, int ms, int stepMs = 20);
