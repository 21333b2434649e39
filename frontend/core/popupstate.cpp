/*
 * Restores the start values by assigning a freshly constructed state.
 */
#include "popupstate.h"

void PopupState::reset()
{
    *this = PopupState();
}
