#pragma once

#include "updatepcform.h"

class Ui_UpdateJQV7113;

// The update form of the application codes JQV7112 and JQV7113: the JQV7104 form with its own
// programs and update packages ("jqv7113..."), MHX firmware only, no Bluetooth name, water
// logs or CLEAR USB, the alarm folder of remote management in the log export, a hand-over to
// the remote form that hides it, and a touch-test button that stays enabled. It scans the key
// while it is built, so it shows its rows filled and enabled. Its slots are UpdatePcForm's,
// run with the JQV7113 profiles.
class UpdateJQV7113 : public UpdatePcForm
{
    Q_OBJECT
public:
    explicit UpdateJQV7113(QWidget *parent = nullptr);
    ~UpdateJQV7113() override;

    void setCostanti();

    // For the tests and the panel simulator.
    Ui_UpdateJQV7113 *widgets() const { return ui; }

private:
    Ui_UpdateJQV7113 *ui = nullptr;
};
