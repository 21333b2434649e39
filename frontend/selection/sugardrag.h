#pragma once

// A finger dragged along the sugar bar or lifted on one of its steps: which band set the page
// uses and which level a position (in the 1080 x 1920 layout of the page container) gives.
class SugarDrag
{
public:
    struct Bands
    {
        int yFirst;
        int yLast;
        int starts[8];   // band k runs from starts[k-1] to the next start minus one
        int end;         // last pixel of band 8
    };

    // The bands of `page`, or nullptr when its bar does not react: the product set whenever
    // the page shows the bar; the topping, confirmation and customisation sets only for a
    // drink with a sugar choice; the accessible sets as the page allows.
    static const Bands *bandsFor(int page, bool sugarBarActive, bool drinkHasSugar);

    // The level 1-8 at (x, y), or 0 when the point lies outside the bands.
    static int levelAt(const Bands &bands, int x, int y);
};
