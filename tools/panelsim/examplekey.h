#pragma once

#include <QString>

// A technician's key for the JQV7104 panel (the launcher run's default), with a file of each
// kind the update form installs, every one real:
//   Thema.vzk        the default theme (Config, Image, Schedule), with the form's archive password
//   jqv7104_0.2.0    a program: the built front end (a program is recognised by its content,
//                    an executable for the panel's processor, not only by its name)
//   jqvupdate.zip    an update package with the built front end, with the package password
//   Video/           one advert clip; bt/KITCHEN.txt a Bluetooth name
namespace ExampleKey {
// Writes the key into the folder (made when missing); false with a reason when a file cannot
// be written. frontEndProgram is the built JQVMORVANE.
bool make(const QString &folder, const QString &frontEndProgram, QString *error);
// The key's Thema.vzk alone, at path (a server's copy of it for a remote run).
bool writeTheme(const QString &path, QString *error);
}
