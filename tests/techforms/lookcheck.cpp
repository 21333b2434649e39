#include "lookcheck.h"

#include <QAbstractButton>
#include <QHash>
#include <QIcon>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextDocument>
#include <QWidget>
#include <cmath>

namespace LookCheck {

namespace {
QRect rectIn(const QWidget *root, const QWidget *w)
{
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// The part of a widget its parents let show, in root's coordinates.
QRect shownRect(const QWidget *root, const QWidget *w)
{
    QRect r = rectIn(root, w);
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        r &= rectIn(root, p);
    return r & root->rect();
}

// A control inside another control's machinery (a list's scroll bars and viewport) is part
// of that control.
bool insideScrollArea(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSlider *>(w)
           || qobject_cast<const QProgressBar *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

QString plainText(const QLabel *l)
{
    const QString text = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return text;
}

QString shownText(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return plainText(l);
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    return QString();
}

// A text drawn in a transparent colour is no text a technician sees.
bool transparentText(const QWidget *w)
{
    return w->styleSheet().contains(QLatin1String("color:transparent"))
           || w->palette().color(QPalette::WindowText).alpha() == 0;
}

QString name(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

int step(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

// A distance of form pixels on a screen that shows them at scale; at least one pixel.
int scaled(int formPixels, double scale)
{
    return qMax(1, qRound(formPixels * scale));
}

bool isKey(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w);
}

// Every widget of the pages, the pages included, outside the machinery of scroll areas.
QList<QWidget *> widgetsOf(QWidget *root, const QList<QWidget *> &pages)
{
    QList<QWidget *> out;
    for (QWidget *page : pages)
        for (QWidget *w : QList<QWidget *>{page} + page->findChildren<QWidget *>())
            if (!insideScrollArea(w, root) && !out.contains(w))
                out << w;
    return out;
}

// A key that shows a caption a technician reads.
bool captioned(QWidget *root, const QWidget *w)
{
    return isKey(w) && w->isVisibleTo(root) && !transparentText(w) && !shownText(w).trimmed().isEmpty()
           && !shownRect(root, w).isEmpty();
}
} // namespace

Face face(const QImage &shot, const QRect &rect, double scale)
{
    Face f;
    const QRect inside = rect.intersected(shot.rect());
    if (inside.isEmpty())
        return f;
    // What lies behind a pixel is judged by the page just outside the control, on the pixel's
    // own row and column: a page whose picture changes colour across the control (a title
    // band's edge) does not make a bare control look drawn.
    const int ring = scaled(kRing, scale);
    const int left = inside.left() - ring, right = inside.right() + ring;
    const int top = inside.top() - ring, bottom = inside.bottom() + ring;
    const QRect page = shot.rect();
    if (!page.contains(left, top) && !page.contains(right, bottom) && !page.contains(left, bottom)
        && !page.contains(right, top))
        return f; // the control covers the whole page: nothing around it to judge by
    int drawn = 0;
    qint64 steps = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            int nearest = 255;
            for (const QPoint &at : {QPoint(left, y), QPoint(right, y), QPoint(x, top), QPoint(x, bottom)})
                if (page.contains(at))
                    nearest = qMin(nearest, step(p, shot.pixel(at)));
            drawn += nearest > kChannelStep;
            steps += nearest;
        }
    }
    // The counts stand for form pixels: a screen that shows the form smaller draws fewer.
    const double perFormPixel = scale * scale;
    f.area = qRound(inside.width() * inside.height() / perFormPixel);
    f.meanStep = double(steps) / (inside.width() * inside.height());
    f.judged = true;
    f.drawn = qRound(drawn / perFormPixel);
    f.share = double(drawn) / (inside.width() * inside.height());
    return f;
}

QString captionOffFace(const QImage &shot, const QImage &bare, const QRect &rect, double scale)
{
    const QRect r = rect & shot.rect() & bare.rect();
    if (r.isEmpty())
        return QString();
    // The caption: what differs from the key drawn without it.
    int left = r.right() + 1, right = r.left() - 1, top = r.bottom() + 1, bottom = r.top() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (step(shot.pixel(x, y), bare.pixel(x, y)) <= kCaptionStep)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (left > right)
        return QString(); // nothing of it drawn
    // The face: on the middle row of the caption, the colour most of the key shows under it.
    const int y = (top + bottom) / 2;
    QHash<QRgb, int> under;
    for (int x = left; x <= right; ++x)
        ++under[bare.pixel(x, y) & 0xFFFFFF];
    QRgb face = 0;
    int most = 0;
    for (auto it = under.constBegin(); it != under.constEnd(); ++it)
        if (it.value() > most) {
            most = it.value();
            face = it.key();
        }
    // Under the caption and a clearance round it, the face and nothing else (a rim, a border);
    // a face that reaches the key's edge lets the caption reach it too.
    const int clearance = scaled(kCaptionClearance, scale);
    const int from = qMax(r.left(), left - clearance), to = qMin(r.right(), right + clearance);
    for (int x = from; x <= to; ++x) {
        if (step(bare.pixel(x, y), face) > kChannelStep)
            return QStringLiteral("caption drawn from x %1 to %2 runs onto its key's rim at x %3 (row %4), "
                                  "%5 px round it must show the key's face")
                .arg(left)
                .arg(right)
                .arg(x)
                .arg(y)
                .arg(clearance);
    }
    return QString();
}

QString acrossEdge(const QImage &under, const QRect &rect, const QTransform &toShot)
{
    // The ring runs round the key kRing form pixels out (at least one screen pixel), on the
    // screen's own pixels.
    const QRectF shown = toShot.mapRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()));
    const int d = scaled(kRing, toShot.m11());
    const QRect around(QPoint(int(std::floor(shown.left())) - d, int(std::floor(shown.top())) - d),
                       QPoint(int(std::ceil(shown.right())) + d - 1, int(std::ceil(shown.bottom())) + d - 1));
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    QPoint lowAt[3], highAt[3];
    // A ring pixel that differs from its neighbour outwards or inwards holds an edge itself (a
    // card's edge a few form pixels round the key, on a screen that shows the form smaller): it
    // tells neither surface.
    auto differs = [&](QRgb p, int x, int y) { return under.rect().contains(x, y) && step(p, under.pixel(x, y)) > kChannelStep; };
    auto take = [&](int x, int y, int dx, int dy) {
        const QPoint pixel(x, y);
        if (!under.rect().contains(pixel))
            return;
        const QRgb p = under.pixel(pixel);
        if (differs(p, x + dx, y + dy) || differs(p, x - dx, y - dy))
            return;
        const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
        for (int k = 0; k < 3; ++k) {
            if (c[k] < low[k]) {
                low[k] = c[k];
                lowAt[k] = pixel;
            }
            if (c[k] > high[k]) {
                high[k] = c[k];
                highAt[k] = pixel;
            }
        }
    };
    // The corners lie beside the key, not across from it: left out.
    for (int x = around.left() + 1; x < around.right(); ++x) {
        take(x, around.top(), 0, -1);
        take(x, around.bottom(), 0, 1);
    }
    for (int y = around.top() + 1; y < around.bottom(); ++y) {
        take(around.left(), y, -1, 0);
        take(around.right(), y, 1, 0);
    }
    for (int k = 0; k < 3; ++k) {
        if (high[k] - low[k] > kChannelStep)
            return QStringLiteral("lies across an edge of the picture under it (round it, at %5,%6 %7x%8 on the "
                                  "screen, (%1, %2) and (%3, %4) differ)")
                .arg(lowAt[k].x())
                .arg(lowAt[k].y())
                .arg(highAt[k].x())
                .arg(highAt[k].y())
                .arg(around.x())
                .arg(around.y())
                .arg(around.width())
                .arg(around.height());
    }
    return QString();
}

Pictures take(QWidget *root, const QList<QWidget *> &pages, const std::function<QImage()> &grab,
              const QTransform &toShot)
{
    Pictures out;
    out.toShot = toShot;
    auto rgb = [](const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); };
    out.shot = rgb(grab());
    const QList<QWidget *> all = widgetsOf(root, pages);
    // The keys without their captions (an icon beside a caption is part of it).
    struct Caption
    {
        QAbstractButton *key;
        QString text;
        QIcon icon;
    };
    QList<Caption> captions;
    for (QWidget *w : all)
        if (captioned(root, w)) {
            auto *key = static_cast<QAbstractButton *>(w);
            captions << Caption{key, key->text(), key->icon()};
            key->setText(QString());
            key->setIcon(QIcon());
        }
    out.bare = rgb(grab());
    for (const Caption &c : captions) {
        c.key->setText(c.text);
        c.key->setIcon(c.icon);
    }
    // The pictures alone: every control and every text out of the way.
    QList<QWidget *> hidden;
    for (QWidget *w : all) {
        if (w == root || w->isHidden() || pages.contains(w))
            continue;
        if (isControl(w) || !shownText(w).trimmed().isEmpty()) {
            hidden << w;
            w->hide();
        }
    }
    out.under = rgb(grab());
    for (QWidget *w : hidden)
        w->show();
    return out;
}

QString cutText(const QWidget *w)
{
    QString text = shownText(w);
    // Blank lines at the end (the logs end every record with one) take no room that counts.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.trimmed().isEmpty())
        return QString();
    const QFontMetrics fm = w->fontMetrics();
    QRect area = w->contentsRect();
    int flags = 0;
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        area = area.adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap())
            flags = Qt::TextWordWrap;
    } else if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        // A button keeps a little room at its sides, and its icon beside the text.
        area = area.adjusted(2, 0, -2, 0);
        if (!b->icon().isNull())
            area.setLeft(area.left() + b->iconSize().width() + 4);
    }
    int widest = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (flags & Qt::TextWordWrap) {
            for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = qMax(widest, fm.horizontalAdvance(word));
        } else {
            widest = qMax(widest, fm.horizontalAdvance(line));
        }
    }
    if (widest > area.width() + 1)
        return QStringLiteral("text \"%1\" needs %2 px, has %3").arg(text.left(40)).arg(widest).arg(area.width());
    const int height = fm.boundingRect(QRect(0, 0, qMax(1, area.width()), 100000), flags, text).height();
    if (height > area.height() + 1)
        return QStringLiteral("text \"%1\" needs %2 px high, has %3").arg(text.left(40)).arg(height).arg(area.height());
    return QString();
}

QList<QWidget *> usableControls(QWidget *root, QWidget *page)
{
    QList<QWidget *> all = page->findChildren<QWidget *>();
    all.prepend(page);
    QList<QWidget *> out;
    for (QWidget *w : all) {
        if (!isControl(w) || insideScrollArea(w, root))
            continue;
        if (!w->isVisibleTo(root) || !w->isEnabled())
            continue;
        if (shownRect(root, w).isEmpty())
            continue;
        out << w;
    }
    return out;
}

QStringList faults(QWidget *root, const QList<QWidget *> &pages, const Pictures &pictures)
{
    QStringList out;
    QList<QWidget *> controls;
    for (QWidget *page : pages)
        controls += usableControls(root, page);
    const double scale = pictures.scale();
    auto onShot = [&](const QWidget *w) { return pictures.toShot.mapRect(shownRect(root, w)); };
    for (QWidget *w : controls) {
        if (isKey(w)) {
            const QString edge = acrossEdge(pictures.under, shownRect(root, w), pictures.toShot);
            if (!edge.isEmpty())
                out << QStringLiteral("%1: %2").arg(name(w), edge);
        }
        // A face is judged where the screen shows the form at its own size: shown smaller, a
        // caption's strokes blur below the step that makes a pixel count as drawn.
        if (scale < 1.0)
            continue;
        const Face f = face(pictures.shot, onShot(w), scale);
        if (!f.visible())
            out << QStringLiteral("%1: no face of its own (%2 px, %3% of it drawn)")
                       .arg(name(w))
                       .arg(f.drawn)
                       .arg(f.share * 100, 0, 'f', 1);
    }
    for (QWidget *w : widgetsOf(root, pages)) {
        if (!captioned(root, w))
            continue;
        const QString off = captionOffFace(pictures.shot, pictures.bare, onShot(w), scale);
        if (!off.isEmpty())
            out << QStringLiteral("%1: %2").arg(name(w), off);
    }
    static const QRegularExpression fillUp(QStringLiteral("^Message \\d+$"));
    QList<QWidget *> texts;
    for (QWidget *page : pages)
        texts += QList<QWidget *>{page} + page->findChildren<QWidget *>();
    for (QWidget *w : texts) {
        if (!(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) || insideScrollArea(w, root))
            continue;
        if (!w->isVisibleTo(root) || transparentText(w) || shownRect(root, w).isEmpty())
            continue;
        const QString text = shownText(w).trimmed();
        if (text.isEmpty())
            continue;
        if (fillUp.match(text).hasMatch())
            out << QStringLiteral("%1: reads the fill-up text \"%2\"").arg(name(w), text);
        const QString cut = cutText(w);
        if (!cut.isEmpty())
            out << QStringLiteral("%1: %2").arg(name(w), cut);
        if (shownRect(root, w) != rectIn(root, w))
            out << QStringLiteral("%1: reaches past its page or the screen").arg(name(w));
    }
    return out;
}

} // namespace LookCheck
