#include "lookcheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextDocument>
#include <QWidget>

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
} // namespace

Face face(const QImage &shot, const QRect &rect)
{
    Face f;
    const QRect inside = rect.intersected(shot.rect());
    if (inside.isEmpty())
        return f;
    // What lies behind a pixel is judged by the page just outside the control, on the pixel's
    // own row and column: a page whose picture changes colour across the control (a title
    // band's edge) does not make a bare control look drawn.
    const int left = inside.left() - kRing, right = inside.right() + kRing;
    const int top = inside.top() - kRing, bottom = inside.bottom() + kRing;
    const QRect page = shot.rect();
    if (!page.contains(left, top) && !page.contains(right, bottom) && !page.contains(left, bottom)
        && !page.contains(right, top))
        return f; // the control covers the whole page: nothing around it to judge by
    auto step = [](QRgb a, QRgb b) {
        return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
    };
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
    f.area = inside.width() * inside.height();
    f.meanStep = double(steps) / f.area;
    f.judged = true;
    f.drawn = drawn;
    f.share = double(drawn) / f.area;
    return f;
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

QStringList faults(QWidget *root, const QList<QWidget *> &pages, const QImage &shot)
{
    QStringList out;
    QList<QWidget *> controls;
    for (QWidget *page : pages)
        controls += usableControls(root, page);
    for (QWidget *w : controls) {
        const Face f = face(shot, shownRect(root, w));
        if (!f.visible())
            out << QStringLiteral("%1: no face of its own (%2 px, %3% of it drawn)")
                       .arg(name(w))
                       .arg(f.drawn)
                       .arg(f.share * 100, 0, 'f', 1);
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
