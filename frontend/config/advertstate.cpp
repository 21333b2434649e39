/*
 * Resetting and releasing are both passed on to StateLists, with this struct as the argument.
 */
#include "advertstate.h"

#include "statelists.h"

void AdvertState::reset()
{
    StateLists::reset(*this);
}

void AdvertState::release()
{
    StateLists::release(*this);
}
