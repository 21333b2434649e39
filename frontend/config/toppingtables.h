#pragma once

#include <QVector>

// The constant topping tables: per drink key and option slot (Topping 1-4, Syrup 1-2) the
// image number of the cup picture and the message number of the caption, per key group the
// text style. Serves MainWindow::setImgTopping (toppingImageIds) and setTopping.
class ToppingTables
{
public:
    static constexpr int Slots = 6;

    // 6 groups x 6 slots x 9 columns; group 0-5, slot 0-5, column 0-8. -1 outside.
    static int cupImage(int group, int slot, int column);
    static int caption(int group, int slot, int column);
    // 6 slots x 15 columns, keys 85 to 99 (column = key - 85). -1 outside.
    static int caption85(int slot, int column);
    static int cupImage85(int slot, int column);
    // entries 0-5 normal layout, 6-11 accessible layout. -1 outside.
    static int style(int group, bool accessible);

    // The whole member table toppingImageIds, 840 integers: cup images (group, slot, column),
    // captions (group, slot, column), captions of keys 85-99 (slot, column), cup images of
    // keys 85-99 (slot, column), the 12 styles.
    static QVector<int> toppingImageIds();

    struct KeyOptions
    {
        bool valid = false;     // the key has entries in these tables
        int images[Slots] = {};
        int captions[Slots] = {};
        int style = -1;         // group style; keys 85 to 99 have none here (-1)
    };
    // The six cup pictures and captions of a drink key (1-36, 37-54, 85-99).
    static KeyOptions forKey(int key, bool accessible);
};
