#pragma once

#include "updatejqv7104ui.h"

// The widget set of the JQV7113 update form: the JQV7104 set with the theme export and the
// PRM export 10 pixels lower, without the Bluetooth, water-log and CLEAR USB buttons (left
// nullptr), and a list that takes its size from its entries when first shown.
class Ui_UpdateJQV7113 : public Ui_UpdateJQV7104
{
public:
    void setupUi(QWidget *form);
};
