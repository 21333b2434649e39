#pragma once

#include <optional>

// The machine-state popups by kind: the page that shows the kind (67, 68 or 69), its media
// picture, its texts and styles, and the background picture of the page. The numbers lie in
// the live theme's tables, past the end of the built-in ones; the drawing shows nothing for a
// number beyond the loaded tables.
class StatePopupKinds
{
public:
    static constexpr int DrinkPictureMedia = -1; // kind 9: the picture of the chosen drink
    static constexpr int LayoutBackground = 0;   // page 68: the background page building gave the item

    struct Kind
    {
        int page = 0;
        int media = 0;
        int text = 0;
        int style = 0;
        int text2 = -1;     // page 68 only
        int style2 = -1;
        int background = LayoutBackground;
    };

    // Kinds 1 to 14; nothing for any other kind (the popup then closes without drawing).
    static std::optional<Kind> kind(int kind);

    // The items that carry each page's popup.
    static int popupItem(int page);
    // Page 69's keys: the central "back" key (kind 4), and the back and confirm pair.
    static constexpr int CentreKey69 = 1577;
    static constexpr int ConfirmKey69 = 1586;
    static constexpr int BackKey69 = 1587;
};
