#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Label and price text of the current selection for a QR payment order.
// Serves MainWindow::getInfoBev: the wrapper copies the members below and calls compose().
class SelectionPaymentInfo
{
public:
    struct Inputs
    {
        int selectedDrink = 0;
        int snackStep = 0;
        int codeEntry = 0;
        QString snackCode;
        int currentLanguage = 0;
        int priceDecimals = 0;
        QList<double> prices;
        QList<double> cmd6ValuesA;
        QList<double> cmd6ValuesB;
        QList<double> cmd16Values;
        QList<int> toppingMasks;
        int toppingState = 0;
        bool multiToppingData = false;
        QList<double> cmd12ValuesA;
        QList<double> cmd13Values;
        QList<double> multiTopValuesA;
        QList<double> multiTopValuesC;
        double extraPrice = 0.0;
        QStringList products;
    };

    // kind 1: drink or promotion; 2: snack or coded product. Returns [label, price text].
    // Every lookup is bounds-checked: a base price outside its list is 0; an option price
    // outside its list leaves the base price as it is.
    static QStringList getInfoBev(const Inputs &in, int kind);

    // The price in currency units with exactly `decimals` decimals and a point.
    static QString formatPrice(double value, int decimals);
    // Position of a three-character spiral code in the 140 spiral prices (side A 0-69,
    // side B 70-139); codes of another length give -1000, outside every list.
    static int spiralPosition(const QString &code);
};
