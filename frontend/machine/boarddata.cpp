#include "boarddata.h"

#include "statelists.h"

void BoardData::reset()
{
    StateLists::reset(*this);
}

void BoardData::release()
{
    StateLists::release(*this);
}
