/*
 * Both calls pass the whole struct on to StateLists.
 */
#include "salestate.h"

#include "statelists.h"

void SaleState::reset()
{
    StateLists::reset(*this);
}

void SaleState::release()
{
    StateLists::release(*this);
}
