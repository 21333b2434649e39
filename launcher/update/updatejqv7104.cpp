#include "updatejqv7104.h"

#include "neighbourcalls.h"
#include "themearchive.h"

UpdateJQV7104::UpdateJQV7104(QWidget *parent)
    : QWidget(parent)
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7104"));
}

UpdateJQV7104::~UpdateJQV7104() = default;

void UpdateJQV7104::copyFileQMZExt()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7104::copyFileQMZExt"));
    ThemeArchive::copyFileQMZExt(ThemeFolders::standard(), [this]() { closeMe(); });
}

void UpdateJQV7104::closeMe()
{
    NeighbourCalls::note(QStringLiteral("UpdateJQV7104::closeMe"));
}
