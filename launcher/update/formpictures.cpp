/*
 * Paints the named pictures with QPainter on each call, without image files or a cache. pixmap()
 * prepares a transparent pixmap and passes its painter and full rectangle to the draw function
 * that matches the name; icon() wraps the result. The draw functions take their measures from that
 * rectangle, so the shapes scale with it. They set the pen and brush they need themselves and do
 * not restore them.
 */
#include "formpictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x1f, 0x3b, 0x57);
const QColor kGreen(0x2e, 0x9e, 0x4f);
const QColor kRed(0xd0, 0x3b, 0x32);
const QColor kBlue(0x2b, 0x6c, 0xb0);

// In a 100 x 100 rectangle the corners are (30, 20), (75, 50) and (30, 80).
void drawArrow(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    const qreal m = r.height() * 0.2;
    path.moveTo(r.left() + r.width() * 0.3, r.top() + m);
    path.lineTo(r.right() - r.width() * 0.25, r.center().y());
    path.lineTo(r.left() + r.width() * 0.3, r.bottom() - m);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(path);
}

void drawDelete(QPainter &p, const QRectF &r)
{
    // Taking the shorter side keeps the disc round and centred in an oblong rectangle: 120 x 80
    // gives d = 64 and a top left corner at (28, 8).
    const qreal d = qMin(r.width(), r.height()) * 0.8;
    const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(c);
    p.setPen(QPen(Qt::white, d * 0.12, Qt::SolidLine, Qt::RoundCap));
    // The ends of the cross lie about 0.31 d from the centre, and the round caps add 0.06 d, so it
    // stays inside the disc's radius of 0.5 d.
    const qreal k = d * 0.22;
    p.drawLine(QPointF(c.center().x() - k, c.center().y() - k), QPointF(c.center().x() + k, c.center().y() + k));
    p.drawLine(QPointF(c.center().x() + k, c.center().y() - k), QPointF(c.center().x() - k, c.center().y() + k));
}

void drawConfirm(QPainter &p, const QRectF &r)
{
    const qreal d = qMin(r.width(), r.height()) * 0.8;
    const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(c);
    p.setPen(QPen(Qt::white, d * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(c.left() + d * 0.27, c.top() + d * 0.52);
    tick.lineTo(c.left() + d * 0.44, c.top() + d * 0.68);
    tick.lineTo(c.left() + d * 0.74, c.top() + d * 0.34);
    // drawPath() also fills, closing an open path for it; with no brush only the tick's stroke is
    // drawn.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void drawRestore(QPainter &p, const QRectF &r)
{
    // Smaller than the 0.8 of the disc pictures, because the arrow head rises 0.14 d above the
    // ring.
    const qreal d = qMin(r.width(), r.height()) * 0.62;
    const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(QPen(kGreen, d * 0.14, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
    // starts at 60 degrees and ends at 350, which leaves a gap of 70 degrees at the right; the
    // head sits at its upper end.
    p.drawArc(c, 60 * 16, 290 * 16);
    QPainterPath head;
    const QPointF tip(c.center().x() + d * 0.25, c.top() - d * 0.02);
    head.moveTo(tip + QPointF(d * 0.2, -d * 0.12));
    head.lineTo(tip + QPointF(d * 0.2, d * 0.24));
    head.lineTo(tip + QPointF(-d * 0.12, d * 0.1));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPath(head);
}

void drawUsb(QPainter &p, const QRectF &r)
{
    // All measures come from the height: body and plug together are 0.95 of it wide (0.5 * 1.9),
    // so a rectangle narrower than that cuts off the ends.
    const qreal h = r.height() * 0.5;
    const qreal w = h * 1.9;
    const QRectF body(r.center().x() - w / 2, r.center().y() - h / 2, w * 0.72, h);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(body, h * 0.15, h * 0.15);
    const QRectF plug(body.right(), r.center().y() - h * 0.32, w * 0.28, h * 0.64);
    p.setBrush(QColor(0xb8, 0xc2, 0xcc));
    p.drawRect(plug);
    // Two contacts on the plug, placed as shares of its size so they stay inside it.
    p.setBrush(kInk);
    p.drawRect(QRectF(plug.left() + plug.width() * 0.3, plug.top() + plug.height() * 0.2, plug.width() * 0.25,
                      plug.height() * 0.2));
    p.drawRect(QRectF(plug.left() + plug.width() * 0.3, plug.top() + plug.height() * 0.6, plug.width() * 0.25,
                      plug.height() * 0.2));
}

void drawInsert(QPainter &p, const QRectF &r)
{
    const qreal d = qMin(r.width(), r.height()) * 0.8;
    const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(c, d * 0.2, d * 0.2);
    p.setPen(QPen(Qt::white, d * 0.14, Qt::SolidLine, Qt::RoundCap));
    // Both bars stop 0.25 d short of the edges, so each is 0.5 d long before its round caps.
    p.drawLine(QPointF(c.center().x(), c.top() + d * 0.25), QPointF(c.center().x(), c.bottom() - d * 0.25));
    p.drawLine(QPointF(c.left() + d * 0.25, c.center().y()), QPointF(c.right() - d * 0.25, c.center().y()));
}

void drawLogo(QPainter &p, const QRectF &r)
{
    const qreal d = qMin(r.width(), r.height()) * 0.8;
    const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    QLinearGradient g(c.topLeft(), c.bottomRight());
    g.setColorAt(0, kBlue);
    g.setColorAt(1, kInk);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c);
    // Two arcs: the remote link.
    p.setPen(QPen(Qt::white, d * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The radii are 0.18 d and 0.36 d. Each box starts 0.6 s above the disc's centre, so for d =
    // 100 the arcs peak 10.8 and 21.6 above it; 45 to 135 degrees is the top quarter of the
    // circle.
    for (int i = 1; i <= 2; ++i) {
        const qreal s = d * 0.18 * i;
        p.drawArc(QRectF(c.center().x() - s, c.center().y() - s * 0.6, 2 * s, 2 * s), 45 * 16, 90 * 16);
    }
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(c.center().x(), c.center().y() + d * 0.16), d * 0.06, d * 0.06);
}

void drawPopupBackground(QPainter &p, const QRectF &r)
{
    // Fills the whole rectangle, without a margin or transparent corners.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x16, 0x2a, 0x3e));
    g.setColorAt(1, QColor(0x0b, 0x15, 0x20));
    p.fillRect(r, g);
}

} // namespace

QPixmap FormPictures::pixmap(const QString &name, const QSize &size)
{
    // A default QSize is -1 x -1 and would give a null pixmap, which cannot be painted on.
    QPixmap pm(size.isValid() ? size : QSize(1, 1));
    // A new pixmap's content is undefined; this also makes the empty picture for an unknown name.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(pm.size()));
    // Names are compared in lower case, so "logoYFM.PNG" finds its picture. A name added below
    // must be written in lower case or it never matches.
    const QString n = name.toLower();
    if (n == QLatin1String("arrow.png"))
        drawArrow(p, r);
    else if (n == QLatin1String("delete.png"))
        drawDelete(p, r);
    else if (n == QLatin1String("conferma.png"))
        drawConfirm(p, r);
    else if (n == QLatin1String("restore.png"))
        drawRestore(p, r);
    else if (n == QLatin1String("usb.png"))
        drawUsb(p, r);
    else if (n == QLatin1String("insert.png"))
        drawInsert(p, r);
    else if (n == QLatin1String("logoyfm.png"))
        drawLogo(p, r);
    else if (n == QLatin1String("sfondopopup.png"))
        drawPopupBackground(p, r);
    return pm;
}

// The icon holds this one pixmap, and QIcon does not enlarge it, so ask for the size it is shown
// at.
QIcon FormPictures::icon(const QString &name, const QSize &size)
{
    return QIcon(pixmap(name, size));
}
