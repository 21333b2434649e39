/*
 * Restores the start values by assigning a fresh object, so the defaults in the header are their
 * single source.
 */
#include "phonestate.h"

void PhoneState::reset()
{
    *this = PhoneState();
}
