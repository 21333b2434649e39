#pragma once

#include <QCursor>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class SerialZelvo;

// Application code and version: the first line of the identity file and the process version.
inline constexpr char kApplicationCode[] = "JQV7104";
inline constexpr char kApplicationVersion[] = "0.1.2.8";

// State shared by the main window and the two technician forms (all on the GUI thread).
extern QString fwMaster;        // the board's master firmware text
extern QString fontGrpSEL;      // text-style rows used by the technician forms
extern QString fontGrpNS;
extern QString fontSet;
extern QString fontMan;
extern bool isSetMan;           // a technician form or the launcher holds the screen and the board
extern SerialZelvo *sZelvo;     // the board link (protocol type 3)
extern QString btName;          // "BT NAME: " and the panel's name suffix, or empty
extern QPushButton *lUSB;       // overlay icons, children of the main window
extern QPushButton *lFTP;
extern QPushButton *lPay;
extern QPushButton *lBtIcon;
extern QLabel *lBtPopup;        // "machine connected" picture of the phone link
extern QLabel *lMouse;          // remote pointer of the phone link
extern QCursor cursorB;
extern int xC;                  // remote pointer position
extern int yC;
extern float ratio;             // layout scale of the main window's pages
extern float ratioY;
extern float ratioS;            // layout scale of the settings form
extern float ratioSY;
extern float ratioM;            // layout scale of the maintenance form
extern float ratioMY;
extern QStringList *lFw;        // firmware identities reported by the board
