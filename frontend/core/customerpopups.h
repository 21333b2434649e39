#pragma once

#include <QString>
#include <optional>

struct BoardData;
struct ConfigState;
struct SaleState;

// What the customer popups show for a condition of the board: the dispensing-area popup
// (page 39), the water-module popup (page 61) and the insufficient-credit popup (page 44).
class CustomerPopups
{
public:
    // Layout items of the popups.
    static constexpr int AreaFrameItem = 846;
    static constexpr int CancelKeyItem = 847;
    static constexpr int ConfirmKeyItem = 848;
    static constexpr int CentreKeyItem = 849;
    static constexpr int WaterFrameItem = 1412;

    enum class Keys { CancelAndConfirm, CentreCancel };
    enum class Duration { PopupTime, PopupTime2 };

    struct AreaPopup
    {
        int image = 0;
        int message = 0;
        int style = 0;
        Keys keys = Keys::CentreCancel;
        Duration duration = Duration::PopupTime;
    };
    // Conditions 1..7 open the popup; anything else gives nothing. mainImage, firstText and
    // firstStyle are the numbers of the popup frame item.
    static std::optional<AreaPopup> areaPopup(int condition, int mainImage, int firstText,
                                              int firstStyle);
    // Conditions 6 and 7 use numbers past the built-in tables. Where the loaded tables do not
    // reach the popup's numbers the popup shows no text (message -1) rather than the filler
    // text, and the frame's own picture (the one condition 1 shows) rather than the
    // transparent placeholder.
    static void coverGaps(AreaPopup &popup, int mainImage, bool messageLoaded, bool imageLoaded);

    // The water popup uses the frame's numbers for conditions up to 19 and the next ones
    // above.
    static int waterOffset(int condition) { return condition > 19 ? 1 : 0; }
    enum class Medium { None, Movie, Picture, Video };
    static Medium waterMedium(const QString &path);

    struct CreditPopup
    {
        bool open = false;
        int displayMs = 0;
        bool hidePayChoice = false;
    };
    // From the status answer's flags and insufficient-credit word (statusWord), whether a
    // drink is being dispensed, and the QR payment and payment-choice settings.
    static CreditPopup creditPopup(const BoardData &board, const SaleState &sale, const ConfigState &config);
};
