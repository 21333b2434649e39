#pragma once

// The texts and pictures of a key number (the number of a drink key across all customer
// pages: 1-36 family keys, 37-54 the further keys of nine-key families, 85-99 the direct keys,
// 100 and above the sub-family keys). The key number, not the drink behind it, chooses them.
// Every function answers 0 (no message, no picture) for a key number below 1.
class KeyNumbers
{
public:
    static int nameMessage(int key);
    static int descriptionMessage(int key);
    static int cupPicture(int key);
    static int logoPicture(int key);

    // Key numbers of the direct-selection page: slot s (0-14) is key 85 + s.
    static constexpr int FirstDirectKey = 85;
    static constexpr int FirstSubFamilyKey = 100;
};
