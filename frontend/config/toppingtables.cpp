/*
 * Computes image, caption and style numbers for the topping options from a few start values
 * instead of full tables. A drink key is turned into a group and column by forKey(), and the
 * lookups add fixed steps per column and slot to the group's start value. Keys 85 to 99 have no
 * group and use their own formulas.
 */
#include "toppingtables.h"

namespace {
const int A1[6] = {711, 783, 855, 927, 999, 2171};
const int A2[6] = {2243, 2279, 2315, 2351, 2387, 2423};
const int B1[6] = {670, 706, 742, 778, 814, 1870};
const int B2[6] = {1906, 1924, 1942, 1960, 1978, 1996};
const int Styles[12] = {486, 510, 534, 558, 582, 1549, 606, 630, 654, 678, 702, 1849};

bool inGrid(int group, int slot, int column)
{
    return group >= 0 && group < 6 && slot >= 0 && slot < 6 && column >= 0 && column < 9;
}
} // namespace

int ToppingTables::cupImage(int group, int slot, int column)
{
    if (!inGrid(group, slot, column))
        return -1;
    // Columns lie 12 apart and slots 2 apart: group 1, slot 2, column 3 gives 783 + 36 + 4 = 823.
    // Columns 6 to 8 continue from a second start value.
    if (column < 6)
        return A1[group] + 12 * column + 2 * slot;
    return A2[group] + 12 * (column - 6) + 2 * slot;
}

int ToppingTables::caption(int group, int slot, int column)
{
    if (!inGrid(group, slot, column))
        return -1;
    if (column < 6)
        return B1[group] + 6 * column + slot;
    return B2[group] + 6 * (column - 6) + slot;
}

int ToppingTables::caption85(int slot, int column)
{
    if (slot < 0 || slot >= 6 || column < 0 || column >= 15)
        return -1;
    // The formula below would give 2268; 2266 is what it gives for slot 0 of this column.
    if (column == 12 && slot == 2)
        return 2266; // the theme's table repeats Topping 1 of key 97 here
    return 2194 + slot + 6 * column;
}

int ToppingTables::cupImage85(int slot, int column)
{
    if (slot < 0 || slot >= 6 || column < 0 || column >= 15)
        return -1;
    return 2819 + 2 * slot + 12 * column;
}

int ToppingTables::style(int group, bool accessible)
{
    if (group < 0 || group >= 6)
        return -1;
    return Styles[group + (accessible ? 6 : 0)];
}

QVector<int> ToppingTables::toppingImageIds()
{
    // The parts add up to 324 + 324 + 90 + 90 + 12 = 840. Positions depend on the loop order, with
    // the column running fastest.
    QVector<int> ids;
    ids.reserve(840);
    for (int g = 0; g < 6; ++g)
        for (int s = 0; s < 6; ++s)
            for (int c = 0; c < 9; ++c)
                ids.append(cupImage(g, s, c));
    for (int g = 0; g < 6; ++g)
        for (int s = 0; s < 6; ++s)
            for (int c = 0; c < 9; ++c)
                ids.append(caption(g, s, c));
    for (int s = 0; s < 6; ++s)
        for (int c = 0; c < 15; ++c)
            ids.append(caption85(s, c));
    for (int s = 0; s < 6; ++s)
        for (int c = 0; c < 15; ++c)
            ids.append(cupImage85(s, c));
    for (int i = 0; i < 12; ++i)
        ids.append(Styles[i]);
    return ids;
}

ToppingTables::KeyOptions ToppingTables::forKey(int key, bool accessible)
{
    KeyOptions options;
    if (key >= 1 && key <= 54) {
        // Keys 1 to 36 fill columns 0 to 5 and keys 37 to 54 columns 6 to 8 of the same groups:
        // key 8 is group 1, column 1, and key 41 is group 1, column 7.
        const int group = key <= 36 ? (key - 1) / 6 : (key - 37) / 3;
        const int column = key <= 36 ? (key - 1) % 6 : 6 + (key - 37) % 3;
        for (int s = 0; s < Slots; ++s) {
            options.images[s] = cupImage(group, s, column);
            options.captions[s] = caption(group, s, column);
        }
        options.style = style(group, accessible);
        options.valid = true;
    } else if (key >= 85 && key <= 99) {
        for (int s = 0; s < Slots; ++s) {
            options.images[s] = cupImage85(s, key - 85);
            options.captions[s] = caption85(s, key - 85);
        }
        options.valid = true;
    }
    return options;
}
