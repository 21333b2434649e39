#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The product search of the on-screen keyboard: the list of products by name, what a key
// does to the typed text, and which entries and keys remain for a typed prefix. The window's
// keyboard (page_43) shows the answers.
class ProductSearch
{
public:
    // The 39 keys "butt_Q_1" to "butt_Q_39" and what each types; "<", "_" and "DEL" are the
    // control keys and are always usable.
    static constexpr int KeyCount = 39;
    static QString keyText(int n);          // n 1-39; empty outside
    static bool isControlKey(const QString &text);
    static QString keyObjectName(int n);    // "butt_Q_<n>"

    // The search list: one entry per product, its position in `products`, ";" and its name in
    // `language`, sorted by name whatever its case. A product without a name field is listed
    // with an empty name.
    static QStringList searchList(const QStringList &products, int language);
    // The sort of the search list: by the second ";" field, compared in upper case.
    static bool orderProd(const QString &a, const QString &b);

    // The typed text after key `key`: "<" drops the last character, "DEL" empties it, "_"
    // types a blank, every other key types its text.
    static QString typed(const QString &text, const QString &key);

    struct Entry
    {
        QString shown;      // the name in capitals, as plain text
        QString row;        // the product's position (the list entry's role-1 data)
    };
    struct View
    {
        QList<Entry> entries;
        QStringList enabledKeys;   // key texts, besides the control keys, that continue a name
    };
    // The entries whose name begins with `prefix` (whatever the case) and the keys that
    // continue at least one of them.
    static View narrow(const QStringList &searchResults, const QString &prefix);

    // The product position a list entry's role-1 data names, or -1 when it is not a position
    // of `productCount` products.
    static int productRow(const QVariant &data, int productCount);
};
