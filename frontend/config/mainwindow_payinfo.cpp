// Label and price of the current selection for a payment order.
#include "mainwindow.h"

#include "selectionpaymentinfo.h"

QStringList MainWindow::getInfoBev(int kind)
{
    // The selection rules work on a snapshot of the window's state, so they need no access to the
    // window. The lists behind pointers are dereferenced here and must exist before the call. A
    // further input has to be filled in here as well as declared in Inputs.
    SelectionPaymentInfo::Inputs in;
    in.selectedDrink = sale.selectedDrink;
    in.snackStep = sale.snackStep;
    in.codeEntry = sale.codeEntry;
    in.snackCode = sale.snackCode;
    in.currentLanguage = board.currentLanguage;
    in.priceDecimals = board.priceDecimals;
    in.prices = *board.prices;
    in.cmd6ValuesA = *board.cmd6ValuesA;
    in.cmd6ValuesB = *board.cmd6ValuesB;
    in.cmd16Values = *board.cmd16Values;
    in.toppingMasks = *board.toppingMasks;
    in.toppingState = sale.toppingState;
    in.multiToppingData = board.multiToppingData;
    in.cmd12ValuesA = *board.cmd12ValuesA;
    in.cmd13Values = *board.cmd13Values;
    in.multiTopValuesA = *board.multiTopValuesA;
    in.multiTopValuesC = *board.multiTopValuesC;
    in.extraPrice = sale.extraPrice;
    in.products = *config.products;
    return SelectionPaymentInfo::getInfoBev(in, kind);
}
