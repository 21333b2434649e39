#include "linkstate.h"

#include "statelists.h"

void LinkState::reset()
{
    StateLists::reset(*this);
}

void LinkState::release()
{
    StateLists::release(*this);
}
