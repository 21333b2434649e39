/*
 * Decides what the customer popups show and for how long, leaving the display itself to the
 * caller. The functions keep no state: each result follows from the arguments alone. For the area
 * popup, areaPopup() chooses the numbers and coverGaps() then adjusts them to what the loaded
 * tables contain.
 */
#include "customerpopups.h"

#include "boarddata.h"
#include "configstate.h"
#include "salestate.h"
#include "statusanswer.h"

std::optional<CustomerPopups::AreaPopup> CustomerPopups::areaPopup(int condition, int mainImage,
                                                                  int firstText, int firstStyle)
{
    if (condition < 1 || condition > 7)
        return std::nullopt;
    AreaPopup p;
    switch (condition) {
    case 6:
        p.image = 3392;
        p.message = 2783;
        p.style = 2812;
        break;
    case 7:
        p.image = 3393;
        p.message = 2784;
        p.style = 2952;
        break;
    default:
        // Conditions 1 to 5 have consecutive pictures and texts, so condition 3 shows mainImage +
        // 2 and firstText + 2, all in the one style.
        p.image = mainImage + condition - 1;
        p.message = firstText + condition - 1;
        p.style = firstStyle;
        break;
    }
    p.keys = (condition == 1 || condition == 4 || condition == 6) ? Keys::CancelAndConfirm
                                                                  : Keys::CentreCancel;
    p.duration = (condition == 2 || condition == 3) ? Duration::PopupTime2 : Duration::PopupTime;
    return p;
}

void CustomerPopups::coverGaps(AreaPopup &popup, int mainImage, bool messageLoaded, bool imageLoaded)
{
    if (!messageLoaded)
        popup.message = -1;
    if (!imageLoaded)
        popup.image = mainImage;
}

CustomerPopups::Medium CustomerPopups::waterMedium(const QString &path)
{
    const QString p = path.toLower();
    if (p.endsWith(QLatin1String(".gif")))
        return Medium::Movie;
    if (p.endsWith(QLatin1String(".png")) || p.endsWith(QLatin1String(".jpg")))
        return Medium::Picture;
    if (p.endsWith(QLatin1String("avi")))
        return Medium::Video;
    return Medium::None;
}

CustomerPopups::CreditPopup CustomerPopups::creditPopup(const BoardData &board, const SaleState &sale,
                                                        const ConfigState &config)
{
    CreditPopup c;
    const int flags = board.statusFlags1112;
    // The first case wins when both apply. It needs a positive statusWord with neither flag set;
    // if either flag is set, the shorter popup can still open through the second case, which
    // leaves the payment choice alone.
    if (!(flags & StatusAnswer::FlagDispensing) && !(flags & StatusAnswer::FlagSpiral) && board.statusWord > 0) {
        c.open = true;
        c.displayMs = 5000;
        c.hidePayChoice = config.payPopupEnabled;
    } else if ((flags & StatusAnswer::FlagNoCreditPopup) && !sale.dispensing && config.qrPayEnabled) {
        c.open = true;
        c.displayMs = 3000;
    }
    return c;
}
