/*
 * Holds the single definition of the shared front-end variables; the overlay and board-link
 * pointers stay null until the main window's constructor fills them.
 */
#include "frontendglobals.h"

QString fwMaster;
QString fontGrpSEL;
QString fontGrpNS;
QString fontSet;
QString fontMan;
bool isSetMan = false;
SerialZelvo *sZelvo = nullptr;
QString btName;
QPushButton *lUSB = nullptr;
QPushButton *lFTP = nullptr;
QPushButton *lPay = nullptr;
QPushButton *lBtIcon = nullptr;
QLabel *lBtPopup = nullptr;
QLabel *lMouse = nullptr;
QCursor cursorB;
int xC = 0;
int yC = 0;
float ratio = 0;
float ratioY = 0;
float ratioS = 0;
float ratioSY = 0;
float ratioM = 0;
float ratioMY = 0;
QStringList *lFw = nullptr;
