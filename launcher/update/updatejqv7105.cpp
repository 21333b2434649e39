#include "updatejqv7105.h"

#include "neighbourcalls.h"

UpdateJQV7105::UpdateJQV7105(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7105"));
}

UpdateJQV7105::~UpdateJQV7105() = default;

void UpdateJQV7105::closeUSB()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7105::closeUSB"));
}
