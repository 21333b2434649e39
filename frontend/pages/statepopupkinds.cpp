#include "statepopupkinds.h"

namespace {
constexpr int kDrink = StatePopupKinds::DrinkPictureMedia;
constexpr int kLayout = StatePopupKinds::LayoutBackground;

// kind, page, media, text, style, second text, second style, background
const StatePopupKinds::Kind kKinds[14] = {
    {67, 3375, 2760, 2930, -1, -1, 3373},     // 1  status flag 4
    {67, 3376, 2761, 2931, -1, -1, 3373},     // 2  machine state bit 1
    {67, 3377, 2762, 2932, -1, -1, 3373},     // 3  machine state bit 4
    {69, 3379, 2764, 2942, -1, -1, 3372},     // 4  state byte bit 5, value above 100
    {67, 3379, 2763, 2933, -1, -1, 3373},     // 5  the same, value 1 to 100
    {67, 3380, 2765, 2935, -1, -1, 3373},     // 6  machine state bit 3
    {68, 3381, 2766, 2943, 2773, 2936, kLayout}, // 7  drink availability 3
    {68, 3382, 2767, 2944, 2774, 2937, kLayout}, // 8  drink availability 4
    {68, kDrink, 2768, 2942, 2775, 2938, kLayout}, // 9  drink not available
    {67, 3384, 2769, 2939, -1, -1, 3373},     // 10 out of order
    {67, 3385, 2770, 2940, -1, -1, 3373},     // 11 serial link error
    {67, 3386, 2771, 2941, -1, -1, 3373},     // 12 machine state bit 0
    {67, 3387, 2779, 2949, -1, -1, 3373},     // 13 the launcher holds the board
    {69, 3391, 2782, 2952, -1, -1, 3370},     // 14 mug
};
}

std::optional<StatePopupKinds::Kind> StatePopupKinds::kind(int kind)
{
    if (kind < 1 || kind > 14)
        return std::nullopt;
    return kKinds[kind - 1];
}

int StatePopupKinds::popupItem(int page)
{
    switch (page) {
    case 67: return 1574;
    case 68: return 1575;
    case 69: return 1576;
    default: return -1;
    }
}
