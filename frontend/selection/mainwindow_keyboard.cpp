// The on-screen keyboard of the product search (page_43): 39 keys, the typed text in name_P
// and the list of products whose name begins with it. Only keys that continue a listed name
// are usable, besides "<", "_" and "DEL".
#include "mainwindow.h"

#include "productsearch.h"
#include "ui_mainwindow.h"

#include <QListWidget>
#include <QListWidgetItem>
#include <QPushButton>
#include <QScrollBar>

namespace {
constexpr int kProductRowRole = 1;   // as on_listWidget_itemClicked reads it
const char kKeyOn[] = "QPushButton{color:white;background-color: transparent}";
const char kKeyOff[] = "QPushButton{color:gray;background-color: transparent}";
const char kListBar[] =
    "QScrollBar::vertical{width:25px;background-color:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 "
    "rgba(207,222,247,0), stop:0.5 rgba(230,240,247,0),stop:1 rgba(255,255,255,0))} "
    "QScrollBar::add-line:vertical{image: url(:/QMZ/Image/down-row.png);} "
    "QScrollBar::sub-line:vertical{image: url(:/QMZ/Image/up-row.png);} "
    "QScrollBar::handle:vertical{margin: 25px 0px 25px 0px ;border-image: url(:/QMZ/Image/handle.jpg);}";

void setKeyOn(QPushButton *key, bool on)
{
    key->setEnabled(on);
    key->setStyleSheet(QLatin1String(on ? kKeyOn : kKeyOff));
}
}

void MainWindow::openTastiera()
{
    ui->page_43->setGeometry(0, 0, 1080, 1920);
    ui->widget_2->setGeometry(40, pages.accessibleMode ? 1200 : 140, 1000, 670);
    ui->page_43->show();
    // Over the page it was opened from, whichever container was raised last.
    ui->page_43->raise();
    ui->listWidget->clear();
    ui->name_P->setTextFormat(Qt::PlainText);
    ui->name_P->setText(QString());
    sale.keyboardOpen = true;

    sale.keyboardKeys->clear();
    for (QWidget *w : ui->page_43->findChildren<QWidget *>()) {
        w->show();
        auto *button = qobject_cast<QPushButton *>(w);
        if (!button)
            continue;
        // Each key has exactly one connection, however often the keyboard opens.
        if (button->objectName().startsWith(QLatin1String("butt_Q_"))) {
            disconnect(button, &QPushButton::clicked, this, &MainWindow::pushButtonTastiera);
            connect(button, &QPushButton::clicked, this, &MainWindow::pushButtonTastiera);
            setKeyOn(button, ProductSearch::isControlKey(button->text()));
            sale.keyboardKeys->append(button);
        } else if (button == ui->exit_T) {
            disconnect(button, &QPushButton::clicked, this, &MainWindow::exitTastiera);
            connect(button, &QPushButton::clicked, this, &MainWindow::exitTastiera);
        }
    }
    showSearchList(QString());

    auto *bar = new QScrollBar(Qt::Vertical, ui->listWidget);
    bar->setStyleSheet(QLatin1String(kListBar));
    ui->listWidget->setVerticalScrollBar(bar);
    bar->setValue(0);
}

void MainWindow::pushButtonTastiera()
{
    const QObject *key = sender();
    if (!key)
        return;
    const QString text = ProductSearch::typed(ui->name_P->text(), key->property("text").toString());
    ui->name_P->setText(text);
    upDateTastiera(text);
}

void MainWindow::upDateTastiera(QString prefix)
{
    for (QPushButton *key : *sale.keyboardKeys)
        if (!ProductSearch::isControlKey(key->text()))
            setKeyOn(key, false);
    showSearchList(prefix);
}

// Lists the products whose name begins with `prefix` and makes usable the keys that continue
// them; the other keys keep their state.
void MainWindow::showSearchList(const QString &prefix)
{
    ui->listWidget->clear();
    const ProductSearch::View view = ProductSearch::narrow(*sale.searchResults, prefix);
    for (const ProductSearch::Entry &entry : view.entries) {
        // List entries are plain text: a product name never becomes markup.
        auto *item = new QListWidgetItem(entry.shown, ui->listWidget);
        item->setData(kProductRowRole, entry.row);
    }
    for (const QString &text : view.enabledKeys) {
        for (QPushButton *key : *sale.keyboardKeys) {
            if (key->text() == text) {
                setKeyOn(key, true);
                break;
            }
        }
    }
}

void MainWindow::exitTastiera()
{
    ui->page_43->hide();
}
