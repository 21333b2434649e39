#include "touchstate.h"

void TouchState::reset()
{
    *this = TouchState();
}
