/*
 * Turns a key number into message and picture numbers by adding the offsets of the block that
 * holds the key.
 */
#include "keynumbers.h"

namespace {
// Three blocks of the message and picture tables: keys 1-30, 31-99, 100 and above.
struct Block
{
    int name;
    int description;
    int cup;
    int logo;
};
Block blockOf(int key)
{
    if (key <= 30)
        return {12, 62, 12, 11};
    if (key <= 99)
        return {839, 909, 1110, 1109};
    return {2211, 2321, 2902, 2901};
}
} // namespace

int KeyNumbers::nameMessage(int key) { return key < 1 ? 0 : key + blockOf(key).name; }
int KeyNumbers::descriptionMessage(int key) { return key < 1 ? 0 : key + blockOf(key).description; }
// Each key has two neighbouring pictures, logo then cup: key 31 has logo 1171 and cup 1172.
int KeyNumbers::cupPicture(int key) { return key < 1 ? 0 : 2 * key + blockOf(key).cup; }
int KeyNumbers::logoPicture(int key) { return key < 1 ? 0 : 2 * key + blockOf(key).logo; }
