#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <functional>

class QWidget;

// What a technician sees of a page, judged on its screenshot: every control that can be
// pressed or moved shows a face of its own (its drawn area differs from what lies around it,
// whether the control or the page's picture draws it), every text is shown whole and is no
// table's fill-up text, every key's caption lies on the key's face clear of its rim, and every
// key lies on one card of the pictures under it, not across a card's edge.
namespace LookCheck {

// A pixel of a control's rectangle counts as drawn when it differs, by more than this in some
// colour channel, from each of the page's pixels just outside the control on its row and on
// its column; a page's watermarks and gradients stay below it.
constexpr int kChannelStep = 60;
// A face needs this share of its rectangle drawn, and at least kMinDrawn pixels: a caption of
// a few letters is a face, a stray dot is not.
constexpr double kMinShare = 0.01;
constexpr int kMinDrawn = 150;
// A large control (a list) whose whole area stands apart from the page by this much on average
// shows as a box even where its own lines are faint.
constexpr int kMinAreaStep = 12;
constexpr int kLargeArea = 10000;
// How far outside the control the page is looked at.
constexpr int kRing = 4;

// A key's caption keeps this far (in form pixels) from the rim its picture draws round its face.
constexpr int kCaptionClearance = 3;
// A pixel of the screenshot belongs to a caption when it differs by more than this from the
// same key drawn without its caption.
constexpr int kCaptionStep = 40;

struct Face
{
    double share = 0;    // drawn share of the rectangle
    int drawn = 0;       // drawn pixels
    int area = 0;        // pixels of the rectangle on the screen
    double meanStep = 0; // how far the rectangle's pixels stand from the page, on average
    bool judged = false; // false: no surroundings to judge against (a full-screen control)
    bool visible() const
    {
        return !judged || (share >= kMinShare && drawn >= kMinDrawn)
               || (area >= kLargeArea && meanStep >= kMinAreaStep);
    }
};

// The face of rect in shot, against the page just around it; scale is the screen's size of a
// form pixel (the counts of pixels scale with the area).
Face face(const QImage &shot, const QRect &rect, double scale = 1.0);

// Why the caption of the key at rect runs off the key's face (empty when it does not): shot
// shows the key with its caption, bare the same key without it. The face is what the key shows
// round the middle of the caption's height, from the key's centre out to the rim its picture
// draws (or to the key's edge where there is none); the caption's drawn letters must lie on it,
// clear of the rim.
QString captionOffFace(const QImage &shot, const QImage &bare, const QRect &rect, double scale = 1.0);

// Why the key at rect lies across an edge of the pictures under it (empty when it lies on one
// surface): under shows the page without its controls and texts. Just around the key, the
// pictures under it must be one surface (a card, a band, the page), not two (a card's edge, the
// edge of a band, a picture's border).
// rect is in the form's coordinates, toShot maps them onto under.
QString acrossEdge(const QImage &under, const QRect &rect, const QTransform &toShot = QTransform());

// The pictures a page is judged on, as the screen shows them: shot the page as it is, bare
// the same without the keys' captions, under the pictures alone (every control and text
// hidden); toShot maps the form's coordinates onto them.
struct Pictures
{
    QImage shot, bare, under;
    QTransform toShot;
    double scale() const { return toShot.m11(); }
};
// Takes the pictures of root's pages with grab (root as the screen shows it), leaving every
// caption and control as it was.
Pictures take(QWidget *root, const QList<QWidget *> &pages, const std::function<QImage()> &grab,
              const QTransform &toShot = QTransform());

// Why a label's or a button's text is not shown whole (empty when it is), measured with the
// widget's own font at its size: a line wider than the widget, or more lines than it holds.
QString cutText(const QWidget *w);

// The controls of a page a technician can use: buttons, sliders, bars and lists under root
// that are shown and enabled, in root's coordinates.
QList<QWidget *> usableControls(QWidget *root, QWidget *page);

// Every fault of what pages show on root's pictures: one line per control that has no face,
// per text that is cut, per text that is a table's fill-up ("Message 2745"), per caption off its
// key's face and per key across an edge of the pictures under it.
QStringList faults(QWidget *root, const QList<QWidget *> &pages, const Pictures &pictures);

} // namespace LookCheck
