/*
 * Turns a running sale into a series of pictures by polling the window. Each timer tick runs
 * look(), which has screen() condense the window into one string and saves a picture when that
 * string differs from the last; a screen that comes and goes between two ticks is missed.
 */
#include "salewatch.h"
#include "panelshot.h"

#include "itemform.h"
#include "mainwindow.h"

#include <QLabel>
#include <QPixmap>
#include <QTextStream>

SaleWatch::SaleWatch(MainWindow &window, const QString &shotsFolder, QTextStream &out, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_folder(shotsFolder)
    , m_out(out)
{
    m_poll.setInterval(5);
    connect(&m_poll, &QTimer::timeout, this, &SaleWatch::look);
}

// What the customer sees, as a text: the page on top, and on a dispensing page its cup and its
// wait text.
QString SaleWatch::screen(int *page) const
{
    *page = 0;
    // Qt keeps children in stacking order and raise() moves a widget to the end, so the last page
    // not hidden is the top one.
    QString top;
    for (QObject *child : m_window.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && child->objectName().startsWith(QLatin1String("page_")) && !widget->isHidden())
            top = child->objectName();
    }
    *page = top.mid(5).toInt();
    QString shown = top;
    const int cup = *page == 31 ? 739 : 715;
    const int text = *page == 31 ? 742 : 718;
    if (*page == 30 || *page == 31) {
        // The cache key changes when the pixmap's contents are replaced, which tells cup steps
        // apart without comparing pixels.
        if (ItemForm *item = m_window.pageItem(cup))
            shown += QLatin1Char(' ') + QString::number(item->itemPic->pixmap(Qt::ReturnByValue).cacheKey());
        if (ItemForm *item = m_window.pageItem(text))
            shown += QLatin1Char(' ') + item->itemText1->text();
    }
    return shown;
}

void SaleWatch::look()
{
    int page = 0;
    const QString now = screen(&page);
    if (now == m_last || page == 0)
        return;
    m_last = now;
    // Three cup steps on page 30 give three pictures but a single 30 in the page list.
    if (page != m_lastPage) {
        m_lastPage = page;
        m_pages += QLatin1Char(' ') + QString::number(page);
    }
    ++m_count;
    const QString file = QStringLiteral("%1/sale-%2-page-%3.png")
                             .arg(m_folder)
                             .arg(m_count, 2, 10, QLatin1Char('0'))
                             .arg(page);
    m_out << (PanelShot::save(m_window, &m_window, file) ? "screen: " : "cannot write ") << file << Qt::endl;
}
