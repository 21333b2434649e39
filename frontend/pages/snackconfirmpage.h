#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The snack confirmation pages 41 ("Conferma Snack") and 42 ("Conferma Snack Disabili"): their
// items, the product they show and the size of the scrolling description box.
class SnackConfirmPage
{
public:
    struct Items
    {
        int page;
        int background, credit, display, home, heading, headingIcon, description, selected, name,
            picture, back, confirm, info;
        int first, last;
        bool accessible;
        int boxModeItems[2];   // the items styled in the boxes' colour mode
    };
    // Page 41 or 42; nullptr for any other page.
    static const Items *items(int page);

    static constexpr int DefaultPicture = 339;   // "erogazione_s.png"

    // What the page shows: a product of the products table found by its code, or the snack
    // key sb of the snack family by its messages and picture.
    struct Product
    {
        QString name;
        QString description;
        QString picturePath;      // from the products table; empty: use pictureNumber
        int pictureNumber = 0;
        int nameMessage = 0;      // key products: their messages
        int descriptionMessage = 0;
    };
    // The first product whose code is `code`; a code of no product gives empty texts and the
    // default picture.
    static Product fromCode(const QStringList &products, const QString &code, int language);
    static Product fromKey(int sb);

    // The description label and its scroll area, from the label's text and the item's frame.
    struct Metrics
    {
        int textWidth = 0;     // the whole label text in its font
        int brWidth = 0;       // the text "br"
        int brCount = 0;       // occurrences of "<br>"
        int lineHeight = 0;
        int labelWidth = 0;
        QSize frame;
        double ratio = 1.0;
        double ratioY = 1.0;
    };
    struct Fit
    {
        QSize label;
        QSize area;
        bool scrolls = false;  // the text is taller than the frame
    };
    static Fit fit(bool accessible, const Metrics &m);

    // The Info key (the product search) shows for a product that came from the on-screen
    // keyboard, when the home pages offer the snack key.
    static bool infoKeyShown(bool snackKeyEnabled, bool keyboardOpen) { return snackKeyEnabled && keyboardOpen; }
};
