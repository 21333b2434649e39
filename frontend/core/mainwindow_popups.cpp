// The machine display lines are written by page building (frontend/pages/mainwindow_pagebuild.cpp).
// (The machine-state popups are in frontend/machine/mainwindow_statepopups.cpp, the customer
// popups and the touch handling in mainwindow_customerpopups.cpp and mainwindow_touch.cpp.)
#include "mainwindow.h"
