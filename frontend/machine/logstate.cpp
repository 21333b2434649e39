#include "logstate.h"

#include "statelists.h"

void LogState::reset()
{
    StateLists::reset(*this);
}

void LogState::release()
{
    StateLists::release(*this);
}
