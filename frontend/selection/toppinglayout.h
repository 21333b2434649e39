#pragma once

#include <QList>
#include <QVector>

class QImage;

// What setTopping needs to fit the six option keys of the topping pages (15, 24) and the
// multitopping pages (32, 34, 45) to a drink, without the window: the pictures, captions and
// label style by product key, which keys the drink's topping flags show and the cached place
// each goes to, page 45's group arrangement, and the availability of an option.
//
// Options are numbered 0-5 in the order of the topping flags' bits: topping 1-4 (bits 0-3),
// syrup 1 and 2 (bits 4, 5). Key positions 0-5 are the six option items of a page in layout
// order: syrup 1, topping 1, topping 2, syrup 2, topping 3, topping 4.
class ToppingLayout
{
public:
    static constexpr int Options = 6;
    enum Option { Topping1, Topping2, Topping3, Topping4, Syrup1, Syrup2 };
    static int positionOf(int option);
    static int optionAt(int position);

    struct Numbers
    {
        int images[Options] = {};     // picture numbers by option
        int captions[Options] = {};   // message numbers by option
        int style = 486;              // label style of pages 15 and 24
    };
    // By product key: keys 1-54 and 85-99 from the topping tables (key 97's Topping 3 caption
    // by the rule, 2268); keys from 100 on one fixed set chosen by the spiral bit of the
    // drink's topping flags (styles 1579/1879); any other key the numbers of key 1, style 486.
    static Numbers numbers(int key, int toppingMask, bool accessible);
    // optionImages: the pictures in the order syrup 1, syrup 2, topping 1-4.
    static QVector<int> optionImages(const Numbers &n);

    // A key shown and the cached place it goes to.
    struct Placed
    {
        int position = 0;   // key position 0-5
        int place = 0;      // pages 15/24: entry of the page's six key places; 32/34/45: slot
        bool operator==(const Placed &o) const { return position == o.position && place == o.place; }
    };
    // Pages 15 and 24. Plain numbering (spiral bit clear): the offered options in the order
    // syrup 1, syrup 2, topping 1-4; spiral numbering: bit j stands for the key at position j.
    // n keys take the places of the row of n: 1 the middle of the upper row, 2 the middle
    // column, 3 the upper row; 4-6 the left column first (plain) or the rows in order (spiral).
    static QVector<Placed> placeKeys(int toppingMask);
    // Pages 32, 34 and 45: offered syrups to the syrup slots 0 and 1, offered toppings to the
    // topping slots 2-5, each list in its own order.
    static QVector<Placed> placeMultiKeys(int toppingMask);
    static bool hasSyrups(int toppingMask) { return toppingMask & 0x30; }
    static bool hasToppings(int toppingMask) { return toppingMask & 0x0F; }

    // Page 45: the top edge (full-screen pixels, not scaled) of each option group, -1 hidden,
    // and whether the advert video makes room.
    struct Groups
    {
        int personal = -1;   // wdgPer
        int syrups = -1;     // wdgScp
        int toppings = -1;   // wdgTop
        int snacks = -1;     // wdgSnack
        bool stopVideo = false;
    };
    static constexpr int GroupX = 0, GroupWidth = 1080;
    static constexpr int PersonalHeight = 274, SyrupHeight = 138, ToppingHeight = 276, SnackHeight = 446;
    static Groups arrange45(bool personal, bool syrups, bool toppings, bool snackGroupOn);

    // An option is available when its entry of the board's availability lists is 1 (syrups
    // cmd31ListB 0-1, toppings cmd31ListE 0-3); an entry the list does not hold (old firmware
    // sends none) counts as available.
    static bool available(const QList<int> &syrupAvail, const QList<int> &toppingAvail, int option);

    // The look of topping page 15 (or the accessible 24) by product key: the background
    // picture (3319 / 3320 whenever a family was chosen on a home page), the offset added to
    // the items' own text styles and the style of the sugar caption.
    struct PageLook
    {
        int background = 236;
        int styleOffset = 0;
        int sugarCaptionStyle = 960;
    };
    static PageLook pageLook(int key, bool accessiblePage, int familyIndex);

    // A linked snack of page 45 by its spiral: spirals 1-71 at entry s - 1 of the enable and
    // block lists A and B, 72-142 at entry s - 72 of C and D. Available when enabled (an entry
    // beyond the list counts as enabled) and not blocked (beyond the list: not blocked); any
    // other spiral is unavailable.
    static bool snackAvailable(int spiral, const QList<int> &enableA, const QList<int> &blockB,
                               const QList<int> &enableC, const QList<int> &blockD);

    // Where a chosen topping shows over the drink picture: the lower placement when the drink
    // picture's pixel at (width / 2, 20) is pure white or pure black (an empty cup top), the
    // upper one for any other colour. A picture without that pixel takes the upper placement.
    static bool lowerPlacement(const QImage &drinkPicture);
};
