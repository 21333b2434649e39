/*
 * Restores the start-up defaults by assigning a freshly constructed state.
 */
#include "startupstate.h"

void StartupState::reset()
{
    *this = StartupState();
}
