#include "updatejqv7102.h"

#include "neighbourcalls.h"

UpdateJQV7102::UpdateJQV7102(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7102"));
}

UpdateJQV7102::~UpdateJQV7102() = default;

void UpdateJQV7102::closeUSB()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7102::closeUSB"));
}
