#include "screenview.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

ScreenView::ScreenView(QWidget *parent)
    : QGraphicsView(parent)
{
}

ScreenView::~ScreenView()
{
    // The scene's proxy would delete the form it holds: take the form out first.
    if (m_ownsForm && m_proxy)
        m_proxy->setWidget(nullptr);
}

void ScreenView::present(QGraphicsScene *scene, QGraphicsProxyWidget *proxy)
{
    setStyleSheet(QStringLiteral("QWidget{background-color:black}"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (proxy->scene() != scene)
        scene->addItem(proxy);
    setScene(scene);
    setAlignment(Qt::AlignLeft);
    carry(proxy);
}

ScreenView *ScreenView::forForm(QWidget *form, QWidget *parent)
{
    // The form is a window of its own before it is carried, as the main window shows it.
    form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto *view = new ScreenView(parent);
    auto *scene = new QGraphicsScene(view);
    auto *proxy = new QGraphicsProxyWidget;
    proxy->setWidget(form);
    view->present(scene, proxy);
    view->m_ownsForm = true;
    form->installEventFilter(view);
    // A form that closes itself is deleted: its view goes too, off the screen at once.
    QObject::connect(form, &QObject::destroyed, view, [view] {
        view->hide();
        view->deleteLater();
    });
    return view;
}

void ScreenView::carry(QGraphicsProxyWidget *proxy)
{
    m_proxy = proxy;
    fit();
}

qreal ScreenView::fitScale(const QSize &screen, const QSize &window)
{
    if (window.isEmpty() || screen.isEmpty())
        return 1.0;
    if (screen.width() >= window.width() && screen.height() >= window.height())
        return 1.0;
    return qMin(qreal(screen.width()) / window.width(), qreal(screen.height()) / window.height());
}

QRect ScreenView::fitRect(const QSize &screen, const QSize &window)
{
    const qreal s = fitScale(screen, window);
    if (s >= 1.0)
        return QRect(QPoint(0, 0), window);
    const QSize shown(qRound(window.width() * s), qRound(window.height() * s));
    return QRect(QPoint((screen.width() - shown.width()) / 2, (screen.height() - shown.height()) / 2), shown);
}

void ScreenView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

bool ScreenView::eventFilter(QObject *watched, QEvent *event)
{
    // Black over the panel is no use to anyone: a form that hides takes its view with it.
    if (m_ownsForm && event->type() == QEvent::Hide && m_proxy && watched == m_proxy->widget())
        hide();
    return QGraphicsView::eventFilter(watched, event);
}

void ScreenView::fit()
{
    if (!m_proxy)
        return;
    const QRectF window = m_proxy->geometry();
    // A screen as large as the window keeps the view as it always was, frame and all; a
    // smaller one fits the window into the part of the view that draws.
    const QSize whole = window.size().toSize();
    const qreal s = fitScale(size(), whole) >= 1.0 ? 1.0 : fitScale(viewport()->size(), whole);
    if (s < 1.0) {
        // Only the window is centred: the video items beside it do not move it off centre.
        setSceneRect(window);
        setAlignment(Qt::AlignCenter);
        setTransform(QTransform::fromScale(s, s));
    } else {
        setSceneRect(QRectF());
        setAlignment(Qt::AlignLeft);
        resetTransform();
    }
}

QImage ScreenView::screenAt(const QSize &screen) const
{
    QImage image(screen, QImage::Format_RGB32);
    image.fill(Qt::black);
    if (!m_proxy || !scene())
        return image;
    const QRectF window = m_proxy->geometry();
    const qreal s = fitScale(screen, window.size().toSize());
    // Scaled: the whole window. Unscaled: the part of it that the screen holds.
    const QRectF target = QRectF(fitRect(screen, window.size().toSize())) & QRectF(image.rect());
    const QRectF source(window.topLeft(), target.size() / s);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scene()->render(&painter, target, source, Qt::IgnoreAspectRatio);
    return image;
}

QGraphicsProxyWidget *ScreenView::carried() const
{
    return m_proxy;
}

qreal ScreenView::settledScale() const
{
    if (m_proxy && isFullScreen() && screen())
        return fitScale(screen()->size(), m_proxy->geometry().size().toSize());
    return shownScale();
}
