#pragma once

#include "layoutrow.h"
#include "pagerules.h"
#include "picturecache.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <functional>

class ItemForm;
class PictureCache;
class QLabel;
class QWidget;
class TextStyler;

// What building the pages records besides the items: the stored rectangles of the home
// pages' extra keys, the two video areas, the size of the dispensing page's drink picture and
// whether the option flags were cleared.
struct PageBuildResults
{
    static constexpr int StoredRects = 24;
    QRect itemRects[StoredRects];
    QRect videoArea;            // standard home pages
    QRect videoAccessible;      // accessible home pages
    bool videoAreaSet = false;
    bool videoAccessibleSet = false;
    int dispPicW = 0;
    int dispPicH = 0;
    bool dispPicSet = false;
    bool optionsCleared = false;
};

// Turns one layout row into one page item on its container, following PageRules: places and
// fills the item's parts from the columns, prepares its pictures through the shared picture
// cache, styles its texts and hands its key to the window to be wired. Everything it needs from
// the window comes in through Services, so it works on any set of containers.
class PageItemBuilder
{
public:
    struct Services
    {
        const QList<QString> *messages = nullptr;
        const QList<QString> *imagePaths = nullptr;
        const TextStyler *styler = nullptr;
        PictureCache *pictures = nullptr;
        LayoutScale scale;
        // The container widget with this object name (page_N, wdgPer, wdgScp, wdgTop, wdgSnack).
        std::function<QWidget *(const QString &)> container;
        // Connect the item's key to the press dispatcher (clicked, pressed, released).
        std::function<void(ItemForm *)> wireKey;
        // Install the window as event filter of a page container.
        std::function<void(QWidget *)> watchContainer;
        // Receives a line for every row that is built in a way other than the table intends.
        std::function<void(const QString &)> warn;
    };

    explicit PageItemBuilder(Services services);
    ~PageItemBuilder();

    // Builds the row into an item, or returns nullptr when the page's rules drop the row
    // (a page outside 1 to 72, or an id that a pool page does not place).
    ItemForm *build(const QString &line, int page);

    const PageBuildResults &results() const { return m_results; }

    // The pictures that building the row will show, with the sizes it will show them at; the
    // page loader hands them to PictureCache::preload before building.
    static QVector<PictureCache::Request> pictureRequests(const QString &line, int page, const LayoutScale &scale,
                                                          const QList<QString> *imagePaths);

private:
    struct Row;

    QWidget *containerFor(const QString &name, int page, int id);
    QString message(int number) const;
    QString picturePath(int number) const;
    QPixmap picture(int number, const QSize &size);
    QPixmap background(const Row &r);
    QString styled(const QString &text, int style, int mode, QLabel *label) const;
    QString styledVexo(const QString &text, int style, QLabel *label) const;
    void setText(QLabel *label, const QString &text, int style, int mode);
    void wire(ItemForm *item, const Row &r, bool raise = false);
    void borderImage(QLabel *label, int pictureNumber);

    void standardBuild(ItemForm *item, const Row &r, const PageRules::Plan &plan);
    void ownBuild(ItemForm *item, const Row &r, const PageRules::Plan &plan);
    void apply(ItemForm *item, const Row &r, const PageRules::Plan &plan, const PageRules::Step &step);
    void productKey(ItemForm *item, const Row &r, bool recordPrice);

    Services m_s;
    PageBuildResults m_results;
    QWidget *m_orphans = nullptr;
    QSet<QString> m_missingContainers;
};
