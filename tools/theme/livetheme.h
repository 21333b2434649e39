#pragma once

#include <QString>

// The fixture live theme: the configuration set of a machine after a theme install, with its
// tables reaching the machine-state popups, the structured families and the product keys from
// 100 (messages to 2784, pictures to 3393, styles to 4107).
namespace LiveTheme {
// Copies the set into "QMZ/Config" and "QMZ/Image" under the locations root's
// "/home/pc/ZELVO", with the built-in pictures beside the live theme's own (the program must
// link frontend_resources). Returns false with a reason when a file cannot be written.
bool install(QString *error);
// Number of message rows, picture rows (the last number + 1) and style rows of the set.
constexpr int MessageRows = 2785;
constexpr int PictureRows = 3394;
constexpr int StyleRows = 4108;
}
