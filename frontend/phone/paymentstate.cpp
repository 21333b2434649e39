#include "paymentstate.h"

void PaymentState::reset()
{
    const auto listener = deliveryReported;   // wired once by whoever listens, kept
    *this = PaymentState();
    deliveryReported = listener;
}
