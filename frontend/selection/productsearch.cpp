/*
 * Builds a name-sorted list of "position;name" entries and narrows it as text is typed. searchList
 * makes the entries, typed changes the prefix, and narrow filters by that prefix and collects the
 * characters that can follow. The position travels with each entry as text, and productRow turns
 * such text back into a checked number.
 */
#include "productsearch.h"

#include "productstable.h"

#include <algorithm>

namespace {
// Keys 1-39 in their order on the form: digits, the three letter rows, "<" at 30, the bottom
// letter row with "Z" at 38, "_" at 37 and "DEL" at 39.
const char *const kKeyTexts[ProductSearch::KeyCount] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
    "A", "S", "D", "F", "G", "H", "J", "K", "L",
    "<", "X", "C", "V", "B", "N", "M", "_", "Z", "DEL",
};
// These must match the texts in kKeyTexts, as typed and isControlKey recognise the keys by them.
const QString kBack = QStringLiteral("<");
const QString kBlank = QStringLiteral("_");
const QString kClear = QStringLiteral("DEL");

QString nameOf(const QString &entry)
{
    // Takes the second field only, so a name ends at its first ";".
    return entry.section(QLatin1Char(';'), 1, 1);
}
}

QString ProductSearch::keyText(int n)
{
    return n >= 1 && n <= KeyCount ? QString::fromLatin1(kKeyTexts[n - 1]) : QString();
}

bool ProductSearch::isControlKey(const QString &text)
{
    return text == kBack || text == kBlank || text == kClear;
}

QString ProductSearch::keyObjectName(int n)
{
    return QStringLiteral("butt_Q_") + QString::number(n);
}

bool ProductSearch::orderProd(const QString &a, const QString &b)
{
    return nameOf(a).toUpper() < nameOf(b).toUpper();
}

QStringList ProductSearch::searchList(const QStringList &products, int language)
{
    QStringList list;
    list.reserve(products.size());
    for (int i = 0; i < products.size(); ++i)
        list << QString::number(i) + QLatin1Char(';') + ProductsTable::name(products, i, language);
    // Stable, so products with equal names keep their order.
    std::stable_sort(list.begin(), list.end(), orderProd);
    return list;
}

QString ProductSearch::typed(const QString &text, const QString &key)
{
    // Empty text asks for left(-1), which returns the whole string, so it stays empty.
    if (key == kBack)
        return text.left(text.size() - 1);
    if (key == kClear)
        return QString();
    if (key == kBlank)
        return text + QLatin1Char(' ');
    return text + key;
}

ProductSearch::View ProductSearch::narrow(const QStringList &searchResults, const QString &prefix)
{
    View v;
    for (const QString &entry : searchResults) {
        const QString name = nameOf(entry);
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        v.entries << Entry{name.toUpper(), entry.section(QLatin1Char(';'), 0, 0)};
        // The name is fully typed: it stays listed, but no key follows from it.
        if (name.size() <= prefix.size())
            continue;
        // With prefix "CA", the name "Caffe" gives "F".
        const QString next = name.mid(prefix.size(), 1).toUpper();
        // A blank or a character without a key continues nothing.
        bool hasKey = false;
        for (int n = 1; n <= KeyCount && !hasKey; ++n)
            hasKey = !isControlKey(keyText(n)) && keyText(n) == next;
        if (hasKey && !v.enabledKeys.contains(next))
            v.enabledKeys << next;
    }
    return v;
}

int ProductSearch::productRow(const QVariant &data, int productCount)
{
    bool ok = false;
    const int row = data.toString().toInt(&ok);
    // toInt gives 0 on failure, so without `ok` unreadable data would pass as row 0.
    return ok && row >= 0 && row < productCount ? row : -1;
}
