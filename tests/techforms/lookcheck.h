#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// What a technician sees of a page, judged on its screenshot: every control that can be
// pressed or moved shows a face of its own (its drawn area differs from what lies around it,
// whether the control or the page's picture draws it), and every text is shown whole and is
// no table's fill-up text.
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

// The face of rect in shot, against the page just around it.
Face face(const QImage &shot, const QRect &rect);

// Why a label's or a button's text is not shown whole (empty when it is), measured with the
// widget's own font at its size: a line wider than the widget, or more lines than it holds.
QString cutText(const QWidget *w);

// The controls of a page a technician can use: buttons, sliders, bars and lists under root
// that are shown and enabled, in root's coordinates.
QList<QWidget *> usableControls(QWidget *root, QWidget *page);

// Every fault of what pages show on root's screenshot: one line per control that has no face,
// per text that is cut and per text that is a table's fill-up ("Message 2745").
QStringList faults(QWidget *root, const QList<QWidget *> &pages, const QImage &shot);

} // namespace LookCheck
