#pragma once

// The popups over the pages: the machine-state popup shown, a popup waiting to open, the sugar
// page under an information popup.
struct PopupState
{
    int statusPopupKind = 0;
    bool statusPopupShown = false;
    bool popupWaiting = false;
    int sugarPage = 0;      // sugar page (15 or 24) of the selection under an information popup

    void reset(); // start values
};
