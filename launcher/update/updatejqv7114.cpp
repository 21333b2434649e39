#include "updatejqv7114.h"

#include "neighbourcalls.h"

UpdateJQV7114::UpdateJQV7114(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7114"));
}

UpdateJQV7114::~UpdateJQV7114() = default;
