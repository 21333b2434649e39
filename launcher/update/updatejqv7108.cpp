#include "updatejqv7108.h"

#include "neighbourcalls.h"

UpdateJQV7108::UpdateJQV7108(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7108"));
}

UpdateJQV7108::~UpdateJQV7108() = default;

void UpdateJQV7108::closeUSB()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7108::closeUSB"));
}
