#pragma once

#include "configpaths.h"

#include <QString>
#include <QStringList>

// The products table Prodotti.csv. Each entry of the list is the product's picture path, ";"
// and the row as read: split at ";" field 2 is the product code, field 3 the picture name,
// field 10 + 2 x L the name and 11 + 2 x L the description in language L (0 to 5).
// Serves MainWindow::getProd.
class ProductsTable
{
public:
    static constexpr int DefaultPictureNumber = 339;

    struct Result
    {
        QStringList products;
        QString startupText;
    };

    static Result read(const QStringList &imagePaths,
                       const QString &machinePath = ConfigPaths::full(ConfigPaths::prodPath()),
                       const QString &imageFolder = ConfigPaths::imageFolder());

    // Position of the first product whose code (field 2) equals code, or -1.
    static int findByCode(const QStringList &products, const QString &code);
    // Field n of product entry p; the empty text when either is out of range.
    static QString field(const QStringList &products, int product, int n);
    static QString name(const QStringList &products, int product, int language);
    static QString description(const QStringList &products, int product, int language);
};
