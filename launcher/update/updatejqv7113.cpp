#include "updatejqv7113.h"

#include "boardjobprofile.h"
#include "neighbourcalls.h"
#include "updatejqv7113ui.h"

#include <QGraphicsView>

UpdateJQV7113::UpdateJQV7113(QWidget *parent)
    : ui(new Ui_UpdateJQV7113)
{
    // Noted, so the launcher's opening and closing can be followed end to end.
    NeighbourCalls::note(QStringLiteral("UpdateJQV7113"));
    ui->setupUi(this);
    setCostanti();
    build(parent, ui, BoardJobProfile::jqv7113());
    // This form stays above the other windows, the remote form included.
    view->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The rows are filled before the launcher shows the form.
    checkUP();
}

UpdateJQV7113::~UpdateJQV7113() = default;

void UpdateJQV7113::setCostanti()
{
    m_profile = UpdateFormProfile::jqv7113();
}
