/*
 * Decides from a page number and a row id alone how one layout row is built, and returns that
 * decision as a Plan without touching a widget. The lookup tries four tables of id ranges first
 * and then a switch; the page's own function starts a Plan with standard or own and appends
 * treatments, or returns a default Plan so that the row is dropped. The order of the appends is
 * the order of the steps in the Plan. The tables are constant and nothing is remembered between
 * calls, so rows can be looked up in any order.
 */
#include "pagerules.h"

#include <algorithm>

namespace {

using Build = PageRules::Build;
using T = PageRules::Treatment;
using Plan = PageRules::Plan;

// Both ends are included, and a reversed range matches nothing. It compares without subtracting,
// so an id of any int value cannot overflow here.
bool in(int id, int first, int last)
{
    return id >= first && id <= last;
}

bool oneOf(int id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Appends at the end, so a row that passes several tests carries its treatments in the order of
// the tests. StoredRect is the only treatment given an arg, its slot number; the others keep 0.
void add(Plan &p, T t, int arg = 0)
{
    p.steps.append({t, arg});
}

// Starts a row that sits on its own page's container. Callers that place the row elsewhere, such
// as personalPlan, overwrite container afterwards, while page keeps the number the row was listed
// under.
Plan standard(int page, int id)
{
    Plan p;
    p.build = Build::Standard;
    p.page = page;
    p.id = id;
    p.container = PageRules::containerName(page);
    p.eventFilter = PageRules::installsEventFilter(page);
    return p;
}

// Starts a row whose build kind says how it is made, so no steps are added to it. The container is
// passed in because it often belongs to another page than the row's, and eventFilter is left at
// its default.
Plan own(Build build, int page, int id, const QString &container)
{
    Plan p;
    p.build = build;
    p.page = page;
    p.id = id;
    p.container = container;
    return p;
}

// Home pages: family keys with the three extra keys, credit and display, the hidden search
// key, the keypad bar, the extra keys' stored rectangles and the video area.
struct HomeIds
{
    int page, famFirst, famLast, credit, display, hidden, keypad, snackFixed, ms, menu, video;
    bool accessible;
};

// A line's position matters, because homePlan derives the rectangle slots from it: eight lines
// with three slots each fill the 24 of PageBuildResults::StoredRects. Another home page needs a
// larger array, and reordering the lines renumbers the slots.
const HomeIds kHomes[] = {
    {1, 1, 6, 23, 24, 21, 25, 4, 5, 6, 22, false},
    {2, 27, 33, 50, 51, 48, 52, 31, 32, 33, 49, false},
    {3, 54, 61, 78, 79, 76, 80, 59, 60, 61, 77, false},
    {16, 359, 364, 381, 382, 379, 383, 362, 363, 364, 380, true},
    {17, 385, 391, 408, 409, 406, 410, 389, 390, 391, 407, true},
    {18, 412, 419, 436, 437, 434, 438, 417, 418, 419, 435, true},
    {48, 986, 994, 1011, 1012, 1009, 1013, 992, 993, 994, 1010, false},
    {49, 1015, 1023, 1040, 1041, 1038, 1042, 1021, 1022, 1023, 1039, true},
};

// The last three family ids of each page are also its snackFixed, ms and menu rows, so those get
// FamilyKey first and their own steps after it. On page 1, id 4 ends up with FamilyKey, Hidden and
// StoredRect 2.
Plan homePlan(const HomeIds &h, int index, int id)
{
    Plan p = standard(h.page, id);
    p.noBackground = h.page == 1 && id == 22;
    if (in(id, h.famFirst, h.famLast))
        add(p, T::FamilyKey);
    if (id == h.credit || id == h.display) {
        add(p, T::CreditDisplay);
    } else if (id == h.hidden) {
        add(p, T::Hidden);
        return p;
    } else if (id == h.keypad) {
        add(p, T::KeypadLabel);
        return p;
    }
    // Slots run menu, ms, snackFixed from the base. Page 16 is at index 3, so its base is 9 and
    // ids 364, 363 and 362 take slots 9, 10 and 11.
    const int base = 3 * index;
    if (id == h.snackFixed) {
        add(p, T::Hidden);
        add(p, T::StoredRect, base + 2);
        return p;
    }
    if (id == h.ms) {
        add(p, T::StoredRect, base + 1);
        return p;
    }
    if (id == h.menu) {
        add(p, T::StoredRect, base);
        return p;
    }
    if (id == h.video)
        add(p, h.accessible ? T::VideoAccessible : T::VideoStandard);
    return p;
}

// Family product pages: info keys, product keys, credit and display, sugar caption.
struct FamilyIds
{
    int page, prodFirst, prodLast, infoFirst, infoLast, credit, display, caption;
};

// Ranges include both ends and differ in length: six product keys on page 4, nine on page 50, four
// on page 72. On page 72 the ids 1593 and 1594 lie between the two ranges and so get no steps.
const FamilyIds kFamilies[] = {
    {4, 82, 87, 88, 93, 108, 109, 111},        {5, 113, 118, 119, 124, 139, 140, 142},
    {6, 144, 149, 150, 155, 170, 171, 173},    {7, 175, 180, 181, 186, 201, 202, 204},
    {8, 206, 211, 212, 217, 232, 233, 235},    {19, 440, 445, 446, 451, 466, 467, 469},
    {20, 471, 476, 477, 482, 497, 498, 500},   {21, 502, 507, 508, 513, 528, 529, 531},
    {22, 533, 538, 539, 544, 559, 560, 562},   {23, 564, 569, 570, 575, 590, 591, 593},
    {46, 924, 929, 930, 935, 950, 951, 953},   {47, 955, 960, 961, 966, 981, 982, 984},
    {50, 1044, 1052, 1053, 1061, 1076, 1077, 1079}, {51, 1081, 1089, 1090, 1098, 1113, 1114, 1116},
    {52, 1118, 1126, 1127, 1135, 1150, 1151, 1153}, {53, 1155, 1163, 1164, 1172, 1187, 1188, 1190},
    {54, 1192, 1200, 1201, 1209, 1224, 1225, 1227}, {55, 1229, 1237, 1238, 1246, 1261, 1262, 1264},
    {72, 1589, 1592, 1595, 1598, 1613, 1614, 1616},
};

// A row that matches none of the ranges still gets a standard Plan with recordBackground set, only
// without steps; it is not dropped.
Plan familyPlan(const FamilyIds &f, int id)
{
    Plan p = standard(f.page, id);
    p.recordBackground = true;
    p.pic1AlignRight = f.page == 50;
    if (in(id, f.infoFirst, f.infoLast))
        add(p, T::InfoKey);
    if (in(id, f.prodFirst, f.prodLast))
        add(p, T::ProductKey);
    if (id == f.credit || id == f.display)
        add(p, T::CreditDisplay);
    else if (id == f.caption)
        add(p, T::Caption);
    return p;
}

// Pages 9 and 28 share one layout with ids 414 apart, for example 243 and 657, but differ in
// treatment: page 28 hides its info keys, and id 680 is a caption where page 9 hides id 266.
Plan spiralPlan(int page, int id)
{
    const bool acc = page == 28;
    Plan p = standard(page, id);
    p.recordBackground = true;
    if (acc ? in(id, 657, 662) : in(id, 243, 248)) {
        add(p, T::InfoKey);
        if (acc)
            add(p, T::Hidden);
    }
    if (acc ? in(id, 651, 656) : in(id, 237, 242))
        add(p, T::ProductKey);
    if (acc ? (id == 677 || id == 678) : (id == 263 || id == 264)) {
        add(p, T::CreditDisplay);
        return p;
    }
    if (!acc && id == 266)
        add(p, T::Hidden);
    else if (acc && id == 680)
        add(p, T::Caption);
    return p;
}

// Page 29's ids are page 10's plus 414, so a range changed for one page normally has its
// counterpart in the other branch.
Plan menuPlan(int page, int id)
{
    const bool acc = page == 29;
    Plan p = standard(page, id);
    p.recordBackground = true;
    if (acc ? in(id, 688, 693) : in(id, 274, 279))
        add(p, T::InfoKey);
    if (acc ? in(id, 682, 687) : in(id, 268, 273))
        add(p, T::ProductKeyPic3);
    if (acc ? (id == 708 || id == 709) : (id == 294 || id == 295))
        add(p, T::CreditDisplay);
    else if (id == (acc ? 711 : 297))
        add(p, T::Caption);
    // Tested apart from the chain above, so a row can be filled and hidden at once: id 297 gets
    // Caption and then Hidden. Ids 293 to 295 lie between the hidden ranges and stay visible.
    const bool hidden = acc ? (in(id, 695, 706) || id == 710 || id == 711)
                            : (in(id, 281, 292) || id == 296 || id == 297);
    if (hidden)
        add(p, T::Hidden);
    return p;
}

// The product range lies inside the info range, so id 1332 on page 59 gets InfoKey and then
// ProductKey, while 1331 gets InfoKey alone. The two pages' ranges differ in length, so no fixed
// offset leads from one to the other.
Plan directPlan(int page, int id)
{
    const bool acc = page == 60;
    Plan p = standard(page, id);
    p.recordBackground = true;
    p.raiseKey = !acc;
    if (acc ? in(id, 1382, 1392) : in(id, 1331, 1361))
        add(p, T::InfoKey);
    if (acc ? in(id, 1383, 1386) : in(id, 1332, 1346))
        add(p, T::ProductKey);
    if (acc ? (id == 1406 || id == 1407) : (id == 1376 || id == 1377))
        add(p, T::CreditDisplay);
    else if (id == (acc ? 1410 : 1380))
        add(p, T::MenuKey);
    else if (id == (acc ? 1409 : 1379))
        add(p, T::Caption);
    return p;
}

struct StructuredIds
{
    int page, subFirst, subLast, prodFirst, prodLast, infoFirst, infoLast, credit, display, caption;
};

const StructuredIds kStructured[] = {
    {63, 1445, 1446, 1447, 1452, 1453, 1458, 1472, 1473, 1475},
    {64, 1477, 1479, 1480, 1485, 1486, 1491, 1505, 1506, 1508},
    {65, 1510, 1511, 1512, 1517, 1518, 1523, 1537, 1538, 1540},
    {66, 1542, 1544, 1545, 1550, 1551, 1556, 1570, 1571, 1573},
};

// The sub-family, product and info ranges do not overlap within a page, so a row gets at most one
// of these key treatments.
Plan structuredPlan(const StructuredIds &s, int id)
{
    Plan p = standard(s.page, id);
    p.noBackground = id == 22;
    if (in(id, s.subFirst, s.subLast))
        add(p, T::SubFamilyKey);
    if (in(id, s.prodFirst, s.prodLast))
        add(p, T::ProductKey);
    if (in(id, s.infoFirst, s.infoLast))
        add(p, T::InfoKey);
    if (id == s.credit || id == s.display)
        add(p, T::CreditDisplay);
    else if (id == s.caption)
        add(p, T::Caption);
    return p;
}

Plan sugarPlan(int page, int id)
{
    const bool acc = page == 25;
    Plan p = standard(page, id);
    if (acc ? (id == 617 || id == 618) : (id == 299 || id == 300))
        add(p, T::CreditDisplay);
    // One id inside each range is left out: 307 on page 11 and 625 on page 25 get a standard Plan
    // with no steps.
    if (acc ? (in(id, 620, 628) && id != 625) : (in(id, 302, 310) && id != 307))
        add(p, T::Caption);
    if (id == (acc ? 629 : 311))
        add(p, T::Hidden);
    return p;
}

struct ConfirmIds
{
    int page, credit, display, capFirst, capLast, capExcept, key1, key2, centred;
};

// capExcept is the id inside the caption range that gets no caption. A centred of -1 marks a page
// without a centred picture row.
const ConfirmIds kConfirms[] = {
    {14, 324, 325, 327, 332, 328, 334, 335, 333},
    {26, 633, 634, 636, 640, 637, 643, 644, 642},
    {41, 852, 853, 855, 860, 856, 861, 862, -1},
    {42, 865, 866, 868, 873, 869, 875, 876, -1},
};

Plan confirmPlan(const ConfirmIds &c, int id)
{
    Plan p = standard(c.page, id);
    if (id == c.credit || id == c.display)
        add(p, T::CreditDisplay);
    if (in(id, c.capFirst, c.capLast) && id != c.capExcept)
        add(p, T::Caption);
    // Both keys lie outside the caption range in each table line, so no row receives Caption
    // twice.
    if (id == c.key1 || id == c.key2)
        add(p, T::Caption);
    else if (id == c.centred)
        add(p, T::CentredPicture);
    return p;
}

Plan toppingPlan(int page, int id)
{
    const bool acc = page == 24;
    const int o = acc ? 594 - 336 : 0;  // page 24 repeats page 15's rows 258 ids further on
    // Page 15's ids are moved onto this page, never the row's id back: an id from the table
    // can be any int, and moving it could overflow.
    auto row = [o](int page15Id) { return page15Id + o; };
    Plan p = standard(page, id);
    if (id == row(337) || id == row(338))
        add(p, T::CreditDisplay);
    // On page 24 this range becomes 603 to 608, that is 345 + 258 to 350 + 258.
    if (in(id, row(345), row(350)))
        add(p, T::ToppingKey);
    if (in(id, row(353), row(357)))
        add(p, T::Caption);
    if (id == row(343) || id == row(344))
        add(p, T::Caption);
    else if (id == row(340))
        add(p, T::Hidden);
    else if (id == row(351))
        add(p, T::CentredPicture);
    return p;
}

// Most of page 34's ids are page 32's plus 28, but the credit and display ids are 29 apart (758
// and 787). A single offset as in toppingPlan would therefore miss them.
Plan multitoppingPlan(int page, int id)
{
    const bool acc = page == 34;
    Plan p = standard(page, id);
    // Set on each row of the two pages, not on one chosen row, so the request does not depend on
    // which row is built first.
    p.clearsOptions = true;
    if (acc ? in(id, 793, 798) : in(id, 765, 770))
        add(p, acc ? T::OptionKey34 : T::OptionKey32);
    if (!acc && id == 761)
        add(p, T::Hidden);
    if (acc ? (id == 792 || in(id, 803, 805)) : (id == 764 || in(id, 775, 777)))
        add(p, T::Caption);
    if (acc ? in(id, 806, 809) : in(id, 778, 781))
        add(p, T::Caption);
    if (acc ? (id == 787 || id == 788) : (id == 758 || id == 759))
        add(p, T::CreditDisplay);
    return p;
}

// Picks the group widget first and the treatments second. The two choices are independent, so
// moving a row to another group does not change how it is filled.
Plan personalPlan(int id)
{
    Plan p = standard(45, id);
    p.eventFilter = true;
    p.placeGroups = true;
    p.clearsOptions = true;
    // Ids not named here stay on page_45 itself. Id 918 is one of them: it shares BackgroundAsPix1
    // with 912 to 917 but not their wdgSnack container.
    if (oneOf(id, {886, 889, 892, 903}))
        p.container = QStringLiteral("wdgScp");
    else if (oneOf(id, {890, 891, 893, 894, 904}))
        p.container = QStringLiteral("wdgTop");
    else if (in(id, 906, 917) || id == 922)
        p.container = QStringLiteral("wdgSnack");

    if (in(id, 912, 918)) {
        add(p, T::BackgroundAsPix1);
        if (id == 918)
            add(p, T::SugarBarPicture);
    }
    if (in(id, 889, 894))
        add(p, T::OptionKey45);
    else if (id == 885)
        add(p, T::Hidden);
    if (id == 888 || in(id, 899, 901))
        add(p, T::Caption);
    if (in(id, 902, 905))
        add(p, T::Caption);
    if (id == 922)
        add(p, T::Caption);
    if (id == 882 || id == 883)
        add(p, T::CreditDisplay);
    if (in(id, 906, 911)) {
        add(p, T::SnackKey45);
        return p;
    }
    if (id == 884) {
        add(p, T::Caption);
        return p;
    }
    if (id == 921)
        add(p, T::CentredCaption);
    return p;
}

// Page 56 has no container of its own, so each row goes to a group widget of page 45 or to page
// 34, and an id outside 1265 to 1292 is dropped.
Plan personalExtraPlan(int id)
{
    QString container;
    if (id == 1265)
        container = QStringLiteral("wdgTop");
    else if (in(id, 1266, 1277))
        container = QStringLiteral("wdgPer");
    else if (in(id, 1278, 1292))
        container = QStringLiteral("page_34");
    else
        return Plan();
    Plan p = own(Build::PersonalExtra, 56, id, container);
    p.textRow = oneOf(id, {1267, 1276, 1277, 1280, 1289, 1290, 1291, 1292});
    return p;
}

Plan extraKeysPlan(int id)
{
    struct Entry { int id; int page; Build build; };
    static const Entry entries[] = {
        {826, 14, Build::KeyItem}, {827, 14, Build::KeyItem}, {828, 15, Build::KeyItem}, {829, 15, Build::KeyItem},
        {830, 32, Build::KeyAndPicture}, {831, 32, Build::KeyItem}, {832, 32, Build::KeyItem},
        {833, 26, Build::KeyItem}, {834, 26, Build::KeyItem}, {835, 24, Build::KeyItem}, {836, 24, Build::KeyItem},
        {837, 14, Build::TextItem}, {838, 15, Build::TextItem}, {839, 24, Build::TextItem},
        {840, 26, Build::TextItem}, {841, 32, Build::TextItem},
        {842, 34, Build::KeyItem}, {843, 34, Build::KeyItem}, {844, 34, Build::PictureItem},
        {845, 34, Build::TextItem},
    };
    // The Plan keeps page 38 as its page and takes only the container from the entry: id 830 is
    // placed on page_32. An id without an entry is dropped.
    for (const Entry &e : entries)
        if (e.id == id)
            return own(e.build, 38, id, PageRules::containerName(e.page));
    return Plan();
}

Plan dispensePlan(int id)
{
    Plan p = standard(30, id);
    p.placePic3 = true;
    if (id == 716) {
        add(p, T::SelectionPicture);
        return p;
    }
    // Id 720 gets both steps, DispenseText before ToppingArea; 717 to 719 get the text alone.
    if (in(id, 717, 720)) {
        add(p, T::DispenseText);
        if (id == 720)
            add(p, T::ToppingArea);
    }
    if (id == 713 || id == 714)
        add(p, T::CreditDisplay);
    return p;
}

Plan dispenseSnackPlan(int id)
{
    Plan p = standard(31, id);
    if (in(id, 726, 731))
        add(p, T::LinkedProductKey);
    // This chain and the next are separate so that id 738, the last of this range, gets
    // BackgroundAsPix1 here and Caption below. Joining them would lose the caption.
    if (in(id, 732, 738))
        add(p, T::BackgroundAsPix1);
    else if (id == 744)
        add(p, T::Hidden);
    if (in(id, 741, 743))
        add(p, T::DispenseText);
    else if (id == 738)
        add(p, T::Caption);
    else if (id == 740)
        add(p, T::PlaceOverlays);
    if (id == 723 || id == 724)
        add(p, T::CreditDisplay);
    return p;
}

// One list serves both payment pages, 57 and 58; an id that is not in it leaves textRow false.
bool isPaymentTextRow(int id)
{
    return oneOf(id, {1296, 1297, 1298, 1302, 1303, 1304, 1306, 1308, 1310, 1312, 1313,
                      1317, 1318, 1319, 1323, 1324, 1325, 1327, 1328, 1329, 1330});
}

} // namespace

bool PageRules::Plan::has(Treatment t) const
{
    for (const Step &s : steps)
        if (s.treatment == t)
            return true;
    return false;
}

// The excluded pages have rows but no widget of their own. Their plans use other containers: 40
// goes to page_31, 62 to page_59, 71 to page_69, 70 to four home pages, and 56 to page_34 and two
// group widgets.
bool PageRules::hasContainer(int page)
{
    return page >= 1 && page <= 72 && page != 40 && page != 56 && page != 62 && page != 70 && page != 71;
}

// Only forms the name. It does not check the page, so it also answers for numbers that
// hasContainer rejects.
QString PageRules::containerName(int page)
{
    return QStringLiteral("page_") + QString::number(page);
}

bool PageRules::installsEventFilter(int page)
{
    static const int pages[] = {4, 5, 6, 7, 8, 10, 14, 15, 19, 20, 21, 22, 23, 24, 26, 29, 34, 45, 46, 47,
                                50, 51, 52, 53, 54, 55, 59, 60, 63, 64, 65, 66, 72};
    return std::find(std::begin(pages), std::end(pages), page) != std::end(pages);
}

// Being listed here does not replace the row's plan: ids 291 and 292 are also hidden by menuPlan.
// The last eight, 1578 to 1585, are the rows that page 70 spreads over the home pages. The list is
// built on the first call, and the reference stays valid afterwards.
const QVector<int> &PageRules::preselectionKeys()
{
    static const QVector<int> ids = {
        105, 106, 136, 137, 167, 168, 198, 199, 229, 230, 260, 261, 291, 292, 463, 464, 494, 495, 525, 526,
        556, 557, 587, 588, 705, 706, 947, 948, 978, 979, 1073, 1074, 1110, 1111, 1147, 1148, 1184, 1185,
        1221, 1222, 1258, 1259, 1373, 1374, 1403, 1404, 1470, 1471, 1503, 1504, 1535, 1536, 1568, 1569,
        1578, 1579, 1580, 1581, 1582, 1583, 1584, 1585};
    return ids;
}

bool PageRules::isPreselectionKey(int id)
{
    return preselectionKeys().contains(id);
}

// Same pages in the same order as kHomes, so position i here owns the stored rectangles 3 * i to 3
// * i + 2. The two lists must change together.
const QVector<int> &PageRules::homePages()
{
    static const QVector<int> pages = {1, 2, 3, 16, 17, 18, 48, 49};
    return pages;
}

// The lower bands join up: 1198 + 276 is 1474, where wdgSnack starts, and 1474 + 446 ends at 1920.
// Changing one height means moving the bands under it.
const QVector<PageRules::Group> &PageRules::page45Groups()
{
    static const QVector<Group> groups = {
        {"wdgPer", 0, 786, 1080, 274},
        {"wdgScp", 0, 1050, 1080, 138},
        {"wdgTop", 0, 1198, 1080, 276},
        {"wdgSnack", 0, 1474, 1080, 446},
    };
    return groups;
}

// A page is either in one table or in the switch, so the order of the lookups does not affect the
// result. Between them they cover 1 to 72, and the default at the end serves only a page number
// that is given no rule.
PageRules::Plan PageRules::plan(int page, int id)
{
    if (page < 1 || page > 72)
        return Plan();

    // The index is passed along because homePlan computes the rectangle slots from it.
    for (int i = 0; i < int(std::size(kHomes)); ++i)
        if (kHomes[i].page == page)
            return homePlan(kHomes[i], i, id);
    for (const FamilyIds &f : kFamilies)
        if (f.page == page)
            return familyPlan(f, id);
    for (const StructuredIds &s : kStructured)
        if (s.page == page)
            return structuredPlan(s, id);
    for (const ConfirmIds &c : kConfirms)
        if (c.page == page)
            return confirmPlan(c, id);

    switch (page) {
    case 9:
    case 28:
        return spiralPlan(page, id);
    case 10:
    case 29:
        return menuPlan(page, id);
    case 11:
    case 25:
        return sugarPlan(page, id);
    case 12: {
        Plan p = standard(12, id);
        p.fontStep = false;
        return p;
    }
    case 13:
    case 27:
    case 33:
    case 37:
        return own(Build::InfoPopup, page, id, containerName(page));
    case 15:
    case 24:
        return toppingPlan(page, id);
    case 30:
        return dispensePlan(id);
    case 31:
        return dispenseSnackPlan(id);
    case 32:
    case 34:
        return multitoppingPlan(page, id);
    case 35: {
        Plan p = standard(35, id);
        if (id == 811 || id == 812)
            add(p, T::CreditDisplay);
        return p;
    }
    // Each row of page 36 gets DispenseText; 815 and 816 get CreditDisplay as a second step.
    case 36: {
        Plan p = standard(36, id);
        add(p, T::DispenseText);
        if (id == 815 || id == 816)
            add(p, T::CreditDisplay);
        return p;
    }
    case 38:
        return extraKeysPlan(id);
    case 39:
        return own(Build::TouchPopup, 39, id, containerName(39));
    case 40:
        // A single row is placed, on page 31's container; other ids of page 40 are dropped.
        return id == 850 ? own(Build::AreaItem, 40, id, containerName(31)) : Plan();
    case 43:
        if (id == 878)
            return own(Build::AreaItem, 43, id, containerName(31));
        if (id == 879)
            return own(Build::AreaItem, 43, id, containerName(30));
        return Plan();
    case 44:
        return id == 880 ? own(Build::CreditPopup, 44, id, containerName(44)) : Plan();
    case 45:
        return personalPlan(id);
    case 56:
        return personalExtraPlan(id);
    case 57:
    case 58: {
        Plan p = own(Build::PaymentPopup, page, id, containerName(page));
        p.textRow = isPaymentTextRow(id);
        return p;
    }
    case 59:
    case 60:
        return directPlan(page, id);
    case 61: {
        Plan p = standard(61, id);
        p.recordBackground = true;
        add(p, T::WaterRow);
        return p;
    }
    // The rows are shown on page 59 but keep 62 as their page. Each gets FamilyKey, and 1443 also
    // gets KeypadLabel after it.
    case 62: {
        Plan p = standard(62, id);
        p.container = containerName(59);
        p.eventFilter = false;
        p.noBackground = id == 22;
        add(p, T::FamilyKey);
        if (id == 1443)
            add(p, T::KeypadLabel);
        return p;
    }
    case 67:
        return own(Build::StatePopup67, 67, id, containerName(67));
    case 68:
        return own(Build::StatePopup68, 68, id, containerName(68));
    // Page 71 shares page 69's container and build kind; Plan::page still tells the two apart.
    case 69:
    case 71:
        return own(Build::StatePopup69, page, id, containerName(69));
    case 70: {
        static const int pages[] = {1, 1, 2, 2, 3, 3, 48, 48};
        // Must come before the lookup below, because it keeps the index within 0 to 7. Id 1582,
        // for example, gives index 4 and so page 3, while an id outside the range is dropped.
        if (!in(id, 1578, 1585))
            return Plan();
        return own(Build::Preselection, 70, id, containerName(pages[id - 1578]));
    }
    default:
        break;
    }
    return Plan();
}
