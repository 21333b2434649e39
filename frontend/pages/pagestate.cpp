/*
 * Start and end of the page state's life, both delegated to StateLists with the whole object.
 */
#include "pagestate.h"

#include "statelists.h"

void PageState::reset()
{
    StateLists::reset(*this);
}

void PageState::release()
{
    StateLists::release(*this);
}
