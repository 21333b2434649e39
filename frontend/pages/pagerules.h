#pragma once

#include <QString>
#include <QVector>

// What page building does with one row of the page-layout table, decided from the page
// number of the header above the row and the row's id alone: the container the item goes on,
// the way the item is built and the treatments applied after the build, in order. The widget
// work is done by PageItemBuilder; this class holds the rules, so they can be checked without
// any window.
class PageRules
{
public:
    enum class Build {
        None,           // the row builds nothing and is dropped
        Standard,       // frame, background, first picture and texts placed, fonts, key
        Preselection,   // page 70: a pre-selection key on a standard home page
        PersonalExtra,  // page 56: personalisation elements of pages 45 and 34
        KeyItem,        // page 38: a bare key
        PictureItem,    // page 38: an empty centred picture
        KeyAndPicture,  // page 38, row 830
        TextItem,       // page 38: a centred caption
        AreaItem,       // pages 40 and 43: an empty centred picture area
        InfoPopup,      // pages 13, 27, 33, 37
        TouchPopup,     // page 39
        CreditPopup,    // page 44
        PaymentPopup,   // pages 57 and 58
        StatePopup67,
        StatePopup68,
        StatePopup69    // pages 69 and 71
    };

    enum class Treatment {
        Hidden,
        Caption,
        CreditDisplay,
        FamilyKey,
        InfoKey,
        ProductKey,
        ProductKeyPic3,
        KeypadLabel,
        CentredPicture,
        StoredRect,         // arg: index in the stored rectangles
        VideoStandard,
        VideoAccessible,
        MenuKey,            // the key to the normal menus of the direct-selection pages
        SubFamilyKey,
        ToppingKey,         // pages 15 and 24
        OptionKey32,
        OptionKey34,        // also the option keys of page 45 before their extra steps
        OptionKey45,
        BackgroundAsPix1,   // record column 5 as picture 1
        SugarBarPicture,    // row 918
        SnackKey45,
        CentredCaption,     // row 921
        SelectionPicture,   // row 716
        DispenseText,       // texts of the dispensing pages
        ToppingArea,        // row 720
        LinkedProductKey,   // page 31
        PlaceOverlays,      // row 740
        WaterRow            // page 61
    };

    struct Step
    {
        Treatment treatment;
        int arg = 0;
        bool operator==(const Step &o) const { return treatment == o.treatment && arg == o.arg; }
    };

    struct Plan
    {
        Build build = Build::None;
        int page = 0;
        int id = 0;
        QString container;              // object name of the widget the item goes on
        bool eventFilter = false;       // install the window as event filter of the page container
        bool recordBackground = false;  // setPixB with column 5 in the standard build
        bool noBackground = false;      // the row never receives its background picture
        bool fontStep = true;           // the standard build records the text styles
        bool clearsOptions = false;     // the build clears the six option flags
        bool placePic3 = false;         // the standard build also places picture 2's label
        bool raiseKey = false;          // the key is raised right after it is shown
        bool placeGroups = false;       // the four group panels of page 45 are placed first
        bool pic1AlignRight = false;    // product keys of page 50
        bool textRow = false;           // own builds: the row carries a text
        QVector<Step> steps;

        bool builds() const { return build != Build::None; }
        bool has(Treatment t) const;
    };

    static Plan plan(int page, int id);

    // Pages whose container the window watches for the sugar-bar drag (33 pages).
    static bool installsEventFilter(int page);
    // Pre-selection keys: their background keeps the picture's own size (62 ids).
    static bool isPreselectionKey(int id);
    static const QVector<int> &preselectionKeys();
    // Home pages in the order of their stored rectangles (three per page).
    static const QVector<int> &homePages();
    // Pages that have a container of their own in the form.
    static bool hasContainer(int page);
    static QString containerName(int page);

    // Group panels of page 45, fixed and never scaled.
    struct Group
    {
        const char *name;
        int x, y, w, h;
    };
    static const QVector<Group> &page45Groups();
};
