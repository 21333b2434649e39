#include "updatejqv7113.h"

#include "neighbourcalls.h"

UpdateJQV7113::UpdateJQV7113(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7113"));
}

UpdateJQV7113::~UpdateJQV7113() = default;

void UpdateJQV7113::closeMe()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7113::closeMe"));
}
