/*
 * Restores every field to its declared default by assigning a fresh object.
 */
#include "paymentstate.h"

void PaymentState::reset()
{
    *this = PaymentState();
}
