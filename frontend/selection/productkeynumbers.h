#pragma once

// The message and picture numbers of a product by its key number n (selectedButton): name,
// information text and drink picture, n + 12, n + 62 and 2n + 12 up to key 30; n + 839,
// n + 909 and 2n + 1110 for keys 31 to 99; n + 2211, n + 2321 and 2n + 2902 from key 100 on.
struct ProductKeyNumbers
{
    static int name(int n) { return n <= 30 ? n + 12 : n <= 99 ? n + 839 : n + 2211; }
    static int info(int n) { return n <= 30 ? n + 62 : n <= 99 ? n + 909 : n + 2321; }
    static int picture(int n) { return n <= 30 ? 2 * n + 12 : n <= 99 ? 2 * n + 1110 : 2 * n + 2902; }
    // Page 32 knows two ranges only: every key above 30 as the keys 31 to 99.
    static int name32(int n) { return n <= 30 ? n + 12 : n + 839; }
    static int picture32(int n) { return n <= 30 ? 2 * n + 12 : 2 * n + 1110; }
    // Linked snacks of page 45 (offer i = 0 to 5).
    static int snackName(int n, int i) { return n <= 30 ? 301 + 6 * (n - 1) + i : n <= 99 ? 1020 + 6 * (n - 31) + i : 2560 + i; }
    static int snackPicture(int n, int i) { return n <= 30 ? 342 + 12 * (n - 1) + 2 * i : n <= 99 ? 1322 + 12 * (n - 31) + 2 * i : 3352 + 2 * i; }
    // The topping information text of the info popups: n + 179 up to key 99; from key 100 on
    // 2553 with the spiral numbering of the topping flags, else 2538.
    static int toppingInfo(int n, int toppingMask) { return n <= 99 ? n + 179 : ((toppingMask & 0x80) ? 2553 : 2538); }
};
