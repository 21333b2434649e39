// Label and price of the current selection for a payment order.
#include "mainwindow.h"

#include "selectionpaymentinfo.h"

QStringList MainWindow::getInfoBev(int kind)
{
    SelectionPaymentInfo::Inputs in;
    in.selectedDrink = selectedDrink;
    in.snackStep = snackStep;
    in.codeEntry = codeEntry;
    in.snackCode = snackCode;
    in.currentLanguage = currentLanguage;
    in.priceDecimals = priceDecimals;
    in.prices = *prices;
    in.cmd6ValuesA = *cmd6ValuesA;
    in.cmd6ValuesB = *cmd6ValuesB;
    in.cmd16Values = *cmd16Values;
    in.toppingMasks = *toppingMasks;
    in.toppingState = toppingState;
    in.multiToppingData = multiToppingData;
    in.cmd12ValuesA = *cmd12ValuesA;
    in.cmd13Values = *cmd13Values;
    in.multiTopValuesA = *multiTopValuesA;
    in.multiTopValuesC = *multiTopValuesC;
    in.extraPrice = extraPrice;
    in.products = *products;
    return SelectionPaymentInfo::getInfoBev(in, kind);
}
