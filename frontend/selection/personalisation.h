#pragma once

// The personalisation rows of the multitopping pages 45 and 34: the kinds a drink's option
// flags ask for, the level keys, and the picture and caption of a row.
class Personalisation
{
public:
    // Kinds 1-3 of the first and second row, 0 = none, from bits 1-3 of the option flags.
    struct Kinds
    {
        int first = 0;
        int second = 0;
    };
    static Kinds kinds(int optionFlags);

    // Level keys: 27-29 set the first row's level to 1-3, 30-32 the second row's. 0 when the
    // key is not a level key of that row.
    static int firstLevelOf(int key) { return key >= 27 && key <= 29 ? key - 26 : 0; }
    static int secondLevelOf(int key) { return key >= 30 && key <= 32 ? key - 29 : 0; }

    static bool rowOn(int kind) { return kind >= 1 && kind <= 3; }
    // The row picture, 3015 + 3 x (kind - 1) + (level - 1); a level outside 1-3 shows `fallback`.
    static int picture(int kind, int level, int fallback);
    // The pictures of both rows: a level outside 1-3 shows 3016 in the first row, and in the
    // second the first row's picture (3016 when the first row is off).
    static int firstPicture(int kind, int level) { return picture(kind, level, 3016); }
    static int secondPicture(int kind, int level, int firstKind, int firstLevel);
    // "Personalizzazione 1" to "Personalizzazione 3".
    static int caption(int kind) { return 139 + kind; }
};
