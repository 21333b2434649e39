/*
 * Reads the prices back from the labels of the window's key forms, so the result is what is
 * displayed.
 */
#include "pricetexts.h"

#include "directselectionpages.h"
#include "itemform.h"
#include "mainwindow.h"

#include <QLabel>
#include <QTextDocument>

QStringList PriceTexts::page59(const MainWindow &window)
{
    using D = DirectSelectionPages;
    QStringList texts;
    for (int s = 0; s < D::Slots; ++s) {
        const ItemForm *key = window.pageItem(D::FirstKey59 + s);
        if (!key || key->itemFrame->isHidden() || !key->itemText2->isVisibleTo(key->itemFrame))
            continue;
        // The label may hold markup; the document reduces it to the plain text.
        QTextDocument doc;
        doc.setHtml(key->itemText2->text());
        texts << doc.toPlainText();
    }
    return texts;
}
