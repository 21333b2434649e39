/*
 * Supplies the two snack confirmation pages with their item ids, the product to show and the size
 * of the description box. A product comes either from a table row found by its code or from
 * numbers worked out from a snack key. The fit estimates the wrapped line count from text widths
 * alone, without laying the text out.
 */
#include "snackconfirmpage.h"

#include "productstable.h"

namespace {
const SnackConfirmPage::Items kPage41{41, 851, 852, 853, 854, 855, 856, 857, 858, 859, 860, 861, 862, 863, 851, 863, false, {852, 853}};
const SnackConfirmPage::Items kPage42{42, 864, 865, 866, 867, 868, 869, 870, 871, 872, 873, 875, 876, 874, 864, 877, true, {865, 867}};

// A text that overflows the frame by a few pixels is cut to the frame instead of scrolling.
int trimmed(int height, int frameHeight)
{
    // With a frame of 300, a height of 303 becomes 293, while 305 stays and overflows.
    return height > frameHeight && height - frameHeight < 5 ? frameHeight - 7 : height;
}
}

const SnackConfirmPage::Items *SnackConfirmPage::items(int page)
{
    if (page == 41)
        return &kPage41;
    if (page == 42)
        return &kPage42;
    return nullptr;
}

SnackConfirmPage::Product SnackConfirmPage::fromCode(const QStringList &products, const QString &code, int language)
{
    Product p;
    const int row = ProductsTable::findByCode(products, code);
    if (row >= 0) {
        p.description = ProductsTable::description(products, row, language);
        p.name = ProductsTable::name(products, row, language);
        p.picturePath = ProductsTable::field(products, row, 0);
    }
    // Also covers a product that was found but has an empty picture field.
    if (p.picturePath.isEmpty())
        p.pictureNumber = DefaultPicture;
    return p;
}

SnackConfirmPage::Product SnackConfirmPage::fromKey(int sb)
{
    Product p;
    // Key 1 gives picture 74, name message 43 and description message 93.
    p.pictureNumber = 2 * sb + 72;
    p.nameMessage = sb + 42;
    p.descriptionMessage = sb + 92;
    return p;
}

SnackConfirmPage::Fit SnackConfirmPage::fit(bool accessible, const Metrics &m)
{
    const int lineHeight = qMax(1, m.lineHeight);
    const int usable = qMax(1, m.labelWidth - 30);
    // Each "<br>" counts as one line and its own width is taken out of the text. Width 1000 with
    // two breaks of 20 over 300 usable pixels gives 2 + 960 / 300 = 5 lines.
    const int lines = m.brCount + (m.textWidth - m.brWidth * m.brCount) / usable;
    const int fw = m.frame.width();
    const int fh = m.frame.height();
    Fit f;
    f.scrolls = fh / lineHeight < lines;
    if (f.scrolls) {
        const int height = accessible ? int((lines + 2) * lineHeight * 1.5) : lineHeight * lines;
        f.label = QSize(fw - 40, trimmed(height, fh) - 40);
        f.area = accessible ? QSize(fw, 220) : QSize(int(408 * m.ratio), 300);
    } else {
        f.label = QSize(fw - 25, fh - 35);
        f.area = accessible ? QSize(int(520 * m.ratio), int(220 * m.ratioY)) : QSize(int(408 * m.ratio), int(435 * m.ratioY));
    }
    return f;
}
