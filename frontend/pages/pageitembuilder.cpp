/*
 * Turns one line of the page-layout table into an ItemForm with scaled geometry, texts, pictures
 * and a wired key. build() parses the line, asks PageRules for a plan, and then either runs
 * standardBuild() followed by the plan's steps in apply(), or hands the row to ownBuild(). Sizes
 * and rectangles needed after building are left in m_results. pictureRequests() reads the same
 * line and plan without making widgets and lists the pictures in the sizes that background() and
 * picture() use, so a change to those sizes has to be made on both sides.
 */
#include "pageitembuilder.h"

#include "itemform.h"
#include "picturecache.h"
#include "textstyler.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

using Build = PageRules::Build;
using T = PageRules::Treatment;
using C = LayoutRow::Column;

// One parsed table line together with its scaled rectangles. v() reads raw column values such as
// text, picture and key numbers, while positions and sizes must come from s, which has the scale
// applied.
struct PageItemBuilder::Row
{
    explicit Row(const QString &line, const LayoutScale &scale)
        : row(line)
        , s(ScaledRow::from(row, scale))
    {
    }
    int v(int column) const { return row.value(column); }
    int w() const { return s.item.width(); }
    int h() const { return s.item.height(); }
    // The item's full area in its own frame's coordinates, hence the origin at 0,0. The frame
    // itself is placed with s.item, which keeps the position within the container.
    QRect whole() const { return QRect(0, 0, s.item.width(), s.item.height()); }

    // row must stay declared before s: members are initialised in declaration order, and s is
    // computed from row.
    LayoutRow row;
    ScaledRow s;
};

PageItemBuilder::PageItemBuilder(Services services)
    : m_s(std::move(services))
{
}

PageItemBuilder::~PageItemBuilder()
{
    // Deleting the holder also deletes the child widgets still on it. When no container was ever
    // missing there is no holder, and deleting a null pointer does nothing.
    delete m_orphans;
}

// Finds the parent widget for an item and does not return null, so build() can use the result
// unchecked.
QWidget *PageItemBuilder::containerFor(const QString &name, int page, int id)
{
    QWidget *w = m_s.container ? m_s.container(name) : nullptr;
    if (w)
        return w;
    // A form without this container: the item is still made, on a hidden holder, so that the
    // items after it keep their positions.
    if (!m_missingContainers.contains(name)) {
        // Remembering the name keeps the log to one warning per missing container instead of one
        // for each of its rows.
        m_missingContainers.insert(name);
        if (m_s.warn)
            m_s.warn(QStringLiteral("page %1, row %2: no container \"%3\"").arg(page).arg(id).arg(name));
    }
    // One holder serves all missing containers. It has no parent, so the destructor has to delete
    // it.
    if (!m_orphans) {
        m_orphans = new QWidget;
        m_orphans->hide();
    }
    return m_orphans;
}

// Looks up a message by number and gives an empty string when there is no list or the number is
// out of range. Number 0 is a valid index here, so a caller for whom 0 means "no text" has to test
// for that itself, as the CreditDisplay step does.
QString PageItemBuilder::message(int number) const
{
    if (!m_s.messages || number < 0 || number >= m_s.messages->size())
        return QString();
    return m_s.messages->at(number);
}

QString PageItemBuilder::picturePath(int number) const
{
    if (!m_s.imagePaths || number < 0 || number >= m_s.imagePaths->size())
        return QString();
    return m_s.imagePaths->at(number);
}

// Unlike message numbers, a picture number of 0 or less means no picture. The result is then a
// null pixmap, and setting it on a label leaves the label without a picture.
QPixmap PageItemBuilder::picture(int number, const QSize &size)
{
    if (number <= 0 || !m_s.pictures)
        return QPixmap();
    return m_s.pictures->scaled(picturePath(number), size);
}

// Gives the row's background at the item's scaled size, or a null pixmap when the row has no
// background or an empty area.
QPixmap PageItemBuilder::background(const Row &r)
{
    const int number = r.v(C::Background);
    if (number <= 0 || r.w() <= 0 || r.h() <= 0 || !m_s.pictures)
        return QPixmap();
    // Pre-selection keys keep the picture's original size. pictureRequests() makes the same
    // distinction and has to stay in step with this test.
    if (PageRules::isPreselectionKey(r.v(C::Id)))
        return m_s.pictures->original(picturePath(number));
    return m_s.pictures->scaled(picturePath(number), r.s.item.size());
}

// The styler receives the label as well as the text. Without a styler the plain text is returned,
// so items still show their messages.
QString PageItemBuilder::styled(const QString &text, int style, int mode, QLabel *label) const
{
    if (!m_s.styler)
        return text;
    return m_s.styler->getString(text, style, mode, label);
}

QString PageItemBuilder::styledVexo(const QString &text, int style, QLabel *label) const
{
    if (!m_s.styler)
        return text;
    return m_s.styler->getStringVexo(text, style, label);
}

void PageItemBuilder::setText(QLabel *label, const QString &text, int style, int mode)
{
    label->setText(styled(text, style, mode, label));
}

void PageItemBuilder::borderImage(QLabel *label, int pictureNumber)
{
    const QString path = picturePath(pictureNumber);
    // Returning early leaves the label's present style sheet alone. Otherwise setStyleSheet()
    // replaces the whole sheet of the label.
    if (pictureNumber <= 0 || path.isEmpty())
        return;
    label->setStyleSheet(QStringLiteral("QLabel {border-image: url(") + path + QStringLiteral(");}"));
}

// Makes the item's button cover the whole item and connects it. A key number of 0 or less means
// the item cannot be pressed, and its button is then neither placed nor shown here.
void PageItemBuilder::wire(ItemForm *item, const Row &r, bool raise)
{
    const int key = r.v(C::Key);
    if (key <= 0)
        return;
    // The key number is stored before the callback runs, so that wireKey can read it from the
    // item.
    item->setnPuls(key);
    item->itemButton->setGeometry(r.whole());
    if (m_s.wireKey)
        m_s.wireKey(item);
    item->itemButton->show();
    // Raising puts the button above its sibling widgets, so that the pictures and labels do not
    // take the presses.
    if (raise)
        item->itemButton->raise();
}

// Works out which pictures a row needs, so that they can be prepared before the row is built. It
// takes the scale and the path list as arguments and makes no widgets. A row that builds nothing
// gives an empty list.
QVector<PictureCache::Request> PageItemBuilder::pictureRequests(const QString &line, int page,
                                                                const LayoutScale &scale,
                                                                const QList<QString> *imagePaths)
{
    QVector<PictureCache::Request> out;
    const Row r(line, scale);
    if (!PageRules::plan(page, r.v(C::Id)).builds() || !imagePaths)
        return out;
    auto path = [imagePaths](int number) {
        // A number outside the list gives an empty path, the same result picturePath() has for it.
        return number > 0 && number < imagePaths->size() ? imagePaths->at(number) : QString();
    };
    const int bg = r.v(C::Background);
    if (bg > 0 && r.w() > 0 && r.h() > 0) {
        if (PageRules::isPreselectionKey(r.v(C::Id)))
            out.append({path(bg), QSize(), true});
        else
            out.append({path(bg), r.s.item.size(), false});
    }
    const QPair<int, QRect> pictures[] = {{r.v(C::Pic1), r.s.pic1}, {r.v(C::Pic2), r.s.pic2}, {r.v(C::Pic3), r.s.pic3}};
    for (const auto &p : pictures)
        if (p.first > 0 && p.second.width() > 0 && p.second.height() > 0)
            out.append({path(p.first), p.second.size(), false});
    return out;
}

// Builds the item for one table line, or returns nullptr when the plan says the row makes none, so
// callers must check the result. The new item is created on its container, or on the hidden holder
// if that container is missing.
ItemForm *PageItemBuilder::build(const QString &line, int page)
{
    const Row r(line, m_s.scale);
    const int id = r.v(C::Id);
    const PageRules::Plan plan = PageRules::plan(page, id);
    if (!plan.builds())
        return nullptr;
    // A short line is reported but still built.
    if (!r.row.isComplete() && m_s.warn)
        m_s.warn(QStringLiteral("page %1, row %2: %3 fields instead of %4; the missing ones count as empty")
                     .arg(page).arg(id).arg(r.row.fieldCount()).arg(LayoutRow::FieldCount));

    if (plan.eventFilter && m_s.watchContainer) {
        // The widget watched is the container of the plan's page, which need not be the container
        // the item itself is put on.
        if (QWidget *pageContainer = m_s.container ? m_s.container(PageRules::containerName(plan.page)) : nullptr)
            m_s.watchContainer(pageContainer);
    }
    // The panels are placed from fixed coordinates in PageRules and not from the table line. A
    // panel the form lacks is skipped.
    if (plan.placeGroups && m_s.container) {
        for (const PageRules::Group &g : PageRules::page45Groups())
            if (QWidget *group = m_s.container(QString::fromLatin1(g.name)))
                group->setGeometry(g.x, g.y, g.w, g.h);
    }

    QWidget *parent = containerFor(plan.container, page, id);
    // The item starts with zero geometry; standardBuild() or ownBuild() sets the real rectangles
    // from the scaled row.
    auto *item = new ItemForm(parent, id, 0, 0, 0, 0, 0, 0, 0);
    if (plan.build == Build::Standard) {
        standardBuild(item, r, plan);
        // Steps run in plan order on top of the standard build, so a later step overrides what an
        // earlier one set on the same widget.
        for (const PageRules::Step &step : plan.steps)
            apply(item, r, plan, step);
    } else {
        ownBuild(item, r, plan);
    }
    return item;
}

// Lays out what ordinary items share: frame, background, picture and text rectangles, key and
// background picture. The texts stay unset and the smaller pictures empty until a step in apply()
// fills them.
void PageItemBuilder::standardBuild(ItemForm *item, const Row &r, const PageRules::Plan &plan)
{
    item->itemFrame->setGeometry(r.s.item);
    item->itemFrame->show();
    item->itemPic->setGeometry(r.whole());
    // The widget numbers run one ahead of the table's: itemPic holds the background, so the first
    // picture column goes to itemPic2, the second to itemPic3 and the third to itemPic4.
    item->itemPic2->setGeometry(r.s.pic1);
    if (plan.placePic3)
        item->itemPic3->setGeometry(r.s.pic2);
    item->itemText1->setGeometry(r.s.label1);
    item->itemText2->setGeometry(r.s.label2);
    item->itemPic->show();
    if (plan.clearsOptions)
        m_results.optionsCleared = true;
    // A style number of 0 or less leaves the item's own default in place.
    if (plan.fontStep) {
        if (r.v(C::Font1) > 0)
            item->setFont1(r.v(C::Font1));
        if (r.v(C::Font2) > 0)
            item->setFont2(r.v(C::Font2));
    }
    wire(item, r, plan.raiseKey);
    const int bg = r.v(C::Background);
    if (bg > 0) {
        if (!plan.noBackground)
            item->itemPic->setPixmap(background(r));
        // The number is recorded even when noBackground keeps the picture from being drawn, so
        // that it can still be read from the item.
        if (plan.recordBackground)
            item->setPixB(bg);
    }
}

// Fills the two pictures and two texts shared by the three product key treatments, and records
// their numbers on the item beside drawing them. recordPrice decides only whether the number of
// the second label's background is stored; that background is drawn either way.
void PageItemBuilder::productKey(ItemForm *item, const Row &r, bool recordPrice)
{
    item->itemPic3->setGeometry(r.s.pic2);
    item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
    item->itemPic3->setPixmap(picture(r.v(C::Pic2), r.s.pic2.size()));
    item->itemPic2->show();
    item->itemPic3->show();
    item->itemText1->show();
    item->itemText2->show();
    item->setText1(r.v(C::Text1));
    item->setText2(r.v(C::Text2));
    item->setPix1(r.v(C::Pic1));
    item->setPix2(r.v(C::Pic2));
    if (recordPrice)
        item->setPixPrz(r.v(C::Label2Background));
    setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
    // The second text uses styler mode 1 where the first uses 0. Several other treatments make the
    // same split, so the mode should be kept when lines are moved between cases.
    setText(item->itemText2, message(r.v(C::Text2)), r.v(C::Font2), 1);
    borderImage(item->itemText2, r.v(C::Label2Background));
}

// Applies one treatment to an item that standardBuild() has already placed. The cases rely on
// that: most set only the rectangles and pictures the standard build left out.
void PageItemBuilder::apply(ItemForm *item, const Row &r, const PageRules::Plan &plan, const PageRules::Step &step)
{
    switch (step.treatment) {
    case T::Hidden:
        // The item is still built and wired; only its frame is hidden, so showing the frame later
        // is enough to bring it back.
        item->itemFrame->hide();
        break;
    case T::Caption:
        item->itemText1->show();
        item->setText1(r.v(C::Text1));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        break;
    case T::CreditDisplay:
        item->itemText1->show();
        item->itemText2->show();
        item->setText1(r.v(C::Text1));
        item->setText2(r.v(C::Text2));
        // Here a text number of 0 means an empty line. Without the test, message(0) would put the
        // first message of the list into the display.
        setText(item->itemText1, r.v(C::Text1) > 0 ? message(r.v(C::Text1)) : QString(), r.v(C::Font1), 1);
        setText(item->itemText2, r.v(C::Text2) > 0 ? message(r.v(C::Text2)) : QString(), r.v(C::Font2), 1);
        break;
    case T::FamilyKey:
        item->itemPic2->show();
        item->itemText1->show();
        item->setText1(r.v(C::Text1));
        item->setPix1(r.v(C::Pic1));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        break;
    case T::InfoKey:
        item->setPix1(r.v(C::Pic1));
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        item->itemPic2->show();
        break;
    case T::ProductKey:
        productKey(item, r, true);
        // The alignment places the picture at the right edge of its rectangle and leaves the
        // pixmap's size unchanged.
        if (plan.pic1AlignRight)
            item->itemPic2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case T::ProductKeyPic3:
        productKey(item, r, true);
        item->itemPic4->setGeometry(r.s.pic3);
        item->itemPic4->setPixmap(picture(r.v(C::Pic3), r.s.pic3.size()));
        item->itemPic4->show();
        item->setPix3(r.v(C::Pic3));
        break;
    case T::LinkedProductKey:
        // A linked product key does not store the price background number, and it keeps its third
        // picture as a number without drawing it.
        productKey(item, r, false);
        item->setPix3(r.v(C::Pic3));
        break;
    case T::KeypadLabel: {
        const QString path = picturePath(r.v(C::Label1Background));
        if (r.v(C::Label1Background) > 0 && !path.isEmpty())
            item->itemText1->setStyleSheet(QStringLiteral("QLabel {background-image: url(") + path
                                           + QStringLiteral(");}"));
        item->setText1(r.v(C::Text1));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 1);
        item->itemText1->show();
        break;
    }
    case T::CentredPicture:
        item->itemPic->setAlignment(Qt::AlignCenter);
        break;
    case T::StoredRect:
        // The index comes from the plan and is checked against the array's size, so one out of
        // range stores nothing. The rectangle is the frame's scaled geometry within its container.
        if (step.arg >= 0 && step.arg < PageBuildResults::StoredRects)
            m_results.itemRects[step.arg] = item->itemFrame->geometry();
        break;
    case T::VideoStandard:
        m_results.videoArea = r.s.item;
        // The flag tells a rectangle stored by a row apart from one that was never set.
        m_results.videoAreaSet = true;
        break;
    case T::VideoAccessible:
        m_results.videoAccessible = r.s.item;
        m_results.videoAccessibleSet = true;
        break;
    case T::MenuKey:
        item->itemPic2->show();
        item->itemText1->show();
        item->setText1(r.v(C::Text1));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        break;
    case T::SubFamilyKey:
        item->itemPic2->show();
        item->itemPic3->setGeometry(r.s.pic2);
        item->itemText1->show();
        item->setText1(r.v(C::Text1));
        item->setPix1(r.v(C::Pic1));
        // The text style of a sub-family key ends as column 34; the sub-family drawing restyles
        // these texts with styles of its own.
        if (r.v(C::Font1) > 0)
            item->setFont1(r.v(C::Font1));
        item->setFont1(r.v(C::Font2));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        item->itemPic3->setPixmap(picture(r.v(C::Pic2), r.s.pic2.size()));
        break;
    case T::ToppingKey:
        // Unlike a product key, a topping key stores no picture numbers on the item, and its
        // second text is styled in mode 0.
        item->itemPic3->setGeometry(r.s.pic2);
        item->itemText1->show();
        item->itemText2->show();
        item->setText1(r.v(C::Text1));
        item->setText2(r.v(C::Text2));
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        item->itemPic2->show();
        item->itemPic3->setPixmap(picture(r.v(C::Pic2), r.s.pic2.size()));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        setText(item->itemText2, message(r.v(C::Text2)), r.v(C::Font2), 0);
        borderImage(item->itemText2, r.v(C::Label2Background));
        break;
    case T::OptionKey32:
    case T::OptionKey34:
    case T::OptionKey45: {
        // The three option treatments share one case: 34 and 45 add a third picture, and 45 also
        // prepares a second text.
        const bool third = step.treatment != T::OptionKey32;
        item->itemPic3->setGeometry(r.s.pic2);
        if (third)
            item->itemPic4->setGeometry(r.s.pic3);
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        // The first picture is loaded but kept hidden, so it can be revealed later without being
        // set again. The second one is visible from the start.
        item->itemPic2->hide();
        item->itemPic3->setPixmap(picture(r.v(C::Pic2), r.s.pic2.size()));
        item->itemPic3->show();
        if (third)
            item->itemPic4->setPixmap(picture(r.v(C::Pic3), r.s.pic3.size()));
        item->itemText1->show();
        item->setText1(r.v(C::Text1));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        if (step.treatment == T::OptionKey45) {
            item->setText2(r.v(C::Text2));
            item->setFont2(r.v(C::Font2));
            // The second text is filled in but not shown here.
            setText(item->itemText2, message(r.v(C::Text2)), r.v(C::Font2), 1);
        }
        break;
    }
    case T::BackgroundAsPix1:
        item->setPix1(r.v(C::Background));
        break;
    case T::SugarBarPicture:
        item->itemPic->setGeometry(r.whole());
        item->itemPic->setAlignment(Qt::AlignCenter);
        item->itemPic->show();
        break;
    case T::SnackKey45:
        item->itemPic3->setGeometry(r.s.pic2);
        item->itemPic4->setGeometry(r.s.pic3);
        // This replaces the full-item rectangle from standardBuild(): on these keys the background
        // label takes the place of the second picture, which is hidden below.
        item->itemPic->setGeometry(r.s.pic2);
        item->itemPic->setPixmap(background(r));
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        item->itemPic2->show();
        item->itemPic3->setPixmap(picture(r.v(C::Pic2), r.s.pic2.size()));
        item->itemPic3->hide();
        item->itemPic4->setPixmap(picture(r.v(C::Pic3), r.s.pic3.size()));
        item->itemPic4->show();
        item->itemText1->show();
        item->itemText2->show();
        item->setText1(r.v(C::Text1));
        item->setText2(r.v(C::Text2));
        item->setFont2(r.v(C::Font2));
        item->setPix1(r.v(C::Pic1));
        item->setPix2(r.v(C::Pic2));
        item->setPix3(r.v(C::Pic3));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        setText(item->itemText2, message(r.v(C::Text2)), r.v(C::Font2), 1);
        borderImage(item->itemText2, r.v(C::Label2Background));
        break;
    case T::CentredCaption:
        item->setText1(r.v(C::Text1));
        if (r.v(C::Font1) > 0)
            item->setFont1(r.v(C::Font1));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        item->itemText1->setAlignment(Qt::AlignCenter);
        item->itemText1->show();
        break;
    case T::SelectionPicture:
        // These are the scaled width and height of the whole item, not those of one of its
        // pictures.
        m_results.dispPicW = r.w();
        m_results.dispPicH = r.h();
        m_results.dispPicSet = true;
        item->itemPic4->setGeometry(r.s.pic3);
        break;
    case T::DispenseText:
        item->itemText1->show();
        item->setText1(r.v(C::Text1));
        // The second text number is only recorded; this step draws nothing for it.
        item->setText2(r.v(C::Text2));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        break;
    case T::ToppingArea:
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        item->itemPic2->show();
        // standardBuild() has already shown the background label, so it has to be hidden again to
        // leave just the first picture visible.
        item->itemPic->hide();
        break;
    case T::PlaceOverlays:
        item->itemPic3->setGeometry(r.s.pic2);
        item->itemPic4->setGeometry(r.s.pic3);
        break;
    case T::WaterRow:
        item->itemPic2->setPixmap(picture(r.v(C::Pic1), r.s.pic1.size()));
        item->itemPic2->show();
        item->itemText1->show();
        item->setText1(r.v(C::Text1));
        // The second text, the second picture and the price background are stored as numbers
        // without being drawn, so that the item carries them for later use.
        item->setText2(r.v(C::Text2));
        item->setPix1(r.v(C::Pic1));
        item->setPix2(r.v(C::Pic2));
        item->setPixPrz(r.v(C::Label2Background));
        setText(item->itemText1, message(r.v(C::Text1)), r.v(C::Font1), 0);
        break;
    }
}

// Builds the kinds of item that do not follow the standard layout. No steps run afterwards, so
// each case must place, fill, show and wire all that its item needs. The frame's position is
// common to them and is set before the switch.
void PageItemBuilder::ownBuild(ItemForm *item, const Row &r, const PageRules::Plan &plan)
{
    QWidget *frame = item->itemFrame;
    const int bg = r.v(C::Background);
    const int text1 = r.v(C::Text1);
    const int font1 = r.v(C::Font1);
    frame->setGeometry(r.s.item);

    switch (plan.build) {
    case Build::Preselection:
        frame->show();
        item->itemPic->setGeometry(r.whole());
        item->itemPic->show();
        if (bg > 0) {
            item->setPixB(bg);
            // For a pre-selection key background() returns the picture at its original size,
            // although the label covers the whole item.
            item->itemPic->setPixmap(background(r));
        }
        wire(item, r);
        break;

    case Build::PersonalExtra:
        frame->show();
        if (bg > 0) {
            item->setPixB(bg);
            item->itemPic->setPixmap(background(r));
        }
        if (plan.textRow) {
            item->itemText1->setGeometry(r.s.label1);
            setText(item->itemText1, message(text1), font1, 0);
            if (font1 > 0)
                item->setFont1(font1);
            // In the wdgPer container a text number of 0 is not recorded and the item keeps the
            // value it had. In other containers the number is stored as it is.
            if (plan.container != QLatin1String("wdgPer") || text1 > 0)
                item->setText1(text1);
            item->itemText1->show();
        }
        item->itemPic->setGeometry(r.whole());
        item->itemPic->show();
        wire(item, r);
        break;

    case Build::KeyItem:
    case Build::PictureItem:
    case Build::KeyAndPicture:
        frame->show();
        // The three kinds differ only in which half they get: a key without a picture area, a
        // picture area without a key, or both. The picture itself is not set here.
        if (plan.build != Build::PictureItem)
            wire(item, r);
        if (plan.build != Build::KeyItem) {
            item->itemPic->setGeometry(r.whole());
            item->itemPic->setAlignment(Qt::AlignCenter);
            item->itemPic->show();
        }
        break;

    case Build::TextItem:
        item->setText1(text1);
        if (font1 > 0)
            item->setFont1(font1);
        frame->show();
        item->itemText1->setGeometry(r.s.label1);
        item->itemText1->setAlignment(Qt::AlignCenter);
        setText(item->itemText1, message(text1), font1, 0);
        item->itemText1->show();
        break;

    case Build::AreaItem:
        // Item 850 is laid out like the other areas, but its frame is not shown at this point.
        if (r.v(C::Id) != 850)
            frame->show();
        item->itemPic->setGeometry(r.whole());
        item->itemPic->setAlignment(Qt::AlignCenter);
        item->itemPic->show();
        break;

    case Build::InfoPopup: {
        frame->show();
        item->itemPic->setGeometry(r.whole());
        if (plan.page == 13)
            item->itemPic->setAlignment(Qt::AlignCenter);
        item->itemPic2->setGeometry(r.s.pic1);
        item->itemText1->setGeometry(r.s.label1);
        // The scroll area covers the same rectangle as the first text.
        item->itemScroll->setGeometry(r.s.label1);
        item->itemText2->setGeometry(r.s.label2);
        item->itemPic->show();
        if (bg > 0) {
            if (plan.page == 13)
                item->setPix(bg);
            // This call goes to the cache directly because the popup needs a faded picture at 0.9,
            // so it has to repeat the checks for a cache and a non-empty size that background()
            // otherwise makes.
            if (m_s.pictures && r.w() > 0 && r.h() > 0)
                item->itemPic->setPixmap(m_s.pictures->faded(picturePath(bg), r.s.item.size(), 0.9));
        }
        wire(item, r);
        item->itemText1->show();
        item->setText1(text1);
        if (font1 > 0)
            item->setFont1(font1);
        setText(item->itemText1, message(text1), font1, 0);
        break;
    }

    case Build::TouchPopup:
        frame->show();
        item->itemPic->setGeometry(r.whole());
        item->itemText1->setGeometry(r.s.label1);
        item->setText1(text1);
        if (font1 > 0)
            item->setFont1(font1);
        // The background number is recorded but the picture is not drawn here.
        item->setPix(bg);
        item->itemText1->setText(styledVexo(message(text1), font1, item->itemText1));
        item->itemText1->show();
        item->itemPic->show();
        wire(item, r);
        break;

    case Build::CreditPopup:
        frame->show();
        item->itemPic->setGeometry(r.whole());
        item->itemPic->setAlignment(Qt::AlignCenter);
        item->itemPic->setPixmap(background(r));
        item->itemText1->setGeometry(r.s.label1);
        item->setText1(text1);
        // Stored without the usual test for a positive number, so 0 replaces the item's default
        // style.
        item->setFont1(font1);
        item->itemText1->setText(styledVexo(message(text1), font1, item->itemText1));
        item->itemPic->show();
        item->itemText1->show();
        // The popup has no working key, whatever its key column holds.
        break;

    case Build::PaymentPopup:
        frame->show();
        item->itemPic->setGeometry(r.whole());
        item->itemPic->show();
        if (bg > 0) {
            item->setPixB(bg);
            item->itemPic->setPixmap(background(r));
        }
        if (plan.textRow) {
            item->itemText1->setGeometry(r.s.label1);
            setText(item->itemText1, message(text1), font1, 0);
            if (font1 > 0)
                item->setFont1(font1);
            // A row without a text of its own leaves the item's text number unchanged, though its
            // label is still shown.
            if (text1 > 0)
                item->setText1(text1);
            item->itemText1->show();
        }
        wire(item, r);
        break;

    case Build::StatePopup67:
    case Build::StatePopup68:
    case Build::StatePopup69: {
        frame->show();
        item->itemPic->setGeometry(r.whole());
        item->itemPic2->setGeometry(r.s.pic1);
        item->itemText1->setGeometry(r.s.label1);
        const int text2 = r.v(C::Text2);
        const int font2 = r.v(C::Font2);
        // The first of three popups that share the rectangles above. It leaves the switch before
        // any wire() call, so it has no working key from here, and a text number of 0 gives an
        // empty text instead of message 0.
        if (plan.build == Build::StatePopup67) {
            item->itemPic->show();
            if (font1 > 0)
                item->setFont1(font1);
            if (bg > 0)
                item->itemPic->setPixmap(background(r));
            item->setText1(text1);
            item->setText2(text2);
            setText(item->itemText1, text1 > 0 ? message(text1) : QString(), font1, 1);
            item->itemText1->show();
            break;
        }
        // This popup shows both texts and has a key. Its background is set without a test because
        // background() gives a null pixmap when there is none.
        if (plan.build == Build::StatePopup68) {
            item->itemText2->setGeometry(r.s.label2);
            item->setText1(text1);
            item->itemPic->setPixmap(background(r));
            if (font1 > 0)
                item->setFont1(font1);
            item->setPix(bg);
            if (font2 > 0)
                item->setFont2(font2);
            setText(item->itemText1, message(text1), font1, 0);
            setText(item->itemText2, message(text2), font2, 1);
            item->itemText1->show();
            item->itemText2->show();
            item->itemPic->show();
            wire(item, r);
            break;
        }
        item->setText1(text1);
        item->itemPic->setPixmap(background(r));
        if (font1 > 0)
            item->setFont1(font1);
        item->setPix(bg);
        setText(item->itemText1, message(text1), font1, 0);
        // Row 1576 of page 69 is the one row of this kind that uses the second text; for the
        // others that label is neither placed nor filled.
        if (plan.page == 69 && r.v(C::Id) == 1576) {
            item->itemText2->setGeometry(r.s.label2);
            setText(item->itemText2, message(text2), font2, 1);
            if (font2 > 0)
                item->setFont2(font2);
            item->itemText2->show();
        }
        item->itemText1->show();
        item->itemPic->show();
        wire(item, r);
        break;
    }

    // Neither kind adds anything to the frame position set above. Standard rows take the other
    // branch in build() and do not come here.
    case Build::None:
    case Build::Standard:
        break;
    }
}
